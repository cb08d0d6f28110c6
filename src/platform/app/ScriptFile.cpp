/*
 * Loads a whole script into memory in 64 KB pieces and turns each kind of failure into false with
 * a short reason.
 */
#include "platform/app/ScriptFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

bool readScriptFile(const std::string& path, std::string& out, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "it is a directory";
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    out.clear();
    char buf[64 * 1024];
    size_t n = 0;
    bool tooLong = false;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        // Tested before appending, so out never grows past the limit: exactly 1,048,576 bytes
        // pass, one more is refused.
        if (out.size() + n > kMaxScriptBytes) {
            tooLong = true;
            break;
        }
        out.append(buf, n);
    }
    // fread returns 0 at the end and on an error alike, and the stream cannot be asked after
    // fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (tooLong) {
        error = "longer than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    if (failed) {
        error = "read error";
        return false;
    }
    return true;
}

}  // namespace platform
