#include "core/io/FileIO.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/System.h"

namespace v3 {

std::filesystem::path toPath(const Text& path) {
#ifdef _WIN32
    return std::filesystem::path(path);
#else
    // The core forms Windows paths; where the tests run, a backslash separates too.
    Text native = path;
    for (char16_t& c : native)
        if (c == u'\\') c = u'/';
    return std::filesystem::path(native);
#endif
}

std::optional<std::string> readFileBytes(const Text& path) {
    std::ifstream in(toPath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeFileAtomically(System& system, const Text& path, std::string_view bytes) {
    const Text temporary = path + u".tmp";
    {
        std::ofstream out(toPath(temporary), std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        out.close();
        if (out.fail()) {
            std::error_code ignored;
            std::filesystem::remove(toPath(temporary), ignored);
            return false;
        }
    }
    if (!system.replaceFile(temporary, path)) {
        std::error_code ignored;
        std::filesystem::remove(toPath(temporary), ignored);
        return false;
    }
    return true;
}

bool fileExists(const Text& path) {
    std::error_code error;
    return std::filesystem::exists(toPath(path), error);
}

}  // namespace v3
