// One libFuzzer target; FUZZ_ENTRY names which reader it feeds.
#include "fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FUZZ_ENTRY(data, size);
    return 0;
}
