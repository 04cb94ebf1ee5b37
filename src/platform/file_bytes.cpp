#include "file_bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform.h"

namespace {
std::string lastLoadFailure;
}

std::string normalisePath(const std::string& path) {
    std::string normalised = path;
    for (char& c : normalised)
        if (c == '\\')
            c = '/';
    return normalised;
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
    std::FILE* file = std::fopen(normalisePath(path).c_str(), "rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    bytes.clear();
    std::uint8_t buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    bool failed = std::ferror(file) != 0;
    int readErrno = errno;
    std::fclose(file);
    if (failed) {
        reason = std::strerror(readErrno);
        return false;
    }
    return true;
}

void setLoadFailureReason(const std::string& reason) {
    lastLoadFailure = reason;
}

const std::string& loadFailureReason() {
    return lastLoadFailure;
}
