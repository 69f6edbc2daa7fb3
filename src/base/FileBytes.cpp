/*
 * Reads a file in binary mode, so line ends stay as stored, in a block sized by seeking to the end
 * plus a final pass for the rest.
 */
#include "base/FileBytes.h"

#include <fstream>
#include <iterator>

namespace v3 {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One read of the whole file, then whatever it grew by meanwhile.
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
    }
    // A size of 0 or -1 skips the block read, and the pass below then collects all there is.
    if (in.eof() || size <= 0) in.clear();
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace v3
