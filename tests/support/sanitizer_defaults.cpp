// The sanitizer runtime's own defaults, compiled into every program of a
// sanitizer build (the tests, the program the soaks start, the fuzzers), so
// that running one by hand behaves as the test command does. Options in
// ASAN_OPTIONS are read after these and win.
//
// intercept_tls_get_addr=0: the runtimes of GCC up to 13 and LLVM up to 16
// misread a dynamic TLS block whose address falls on one particular offset in
// their __tls_get_addr interceptor; the leak checker's tracer then dies with
// signal 11 at exit ("LeakSanitizer has encountered a fatal error") and the
// run fails though nothing leaked. Mesa's llvmpipe starts one thread a core,
// so whether a run meets that offset depends on the machine's core count.
// Take this out once the toolchain is past those versions.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
