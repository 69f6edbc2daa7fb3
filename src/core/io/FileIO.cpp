#include "core/io/FileIO.h"

#include <algorithm>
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
    if (in.eof() || size <= 0) in.clear();
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeFileAtomically(System& system, const Text& path, std::string_view bytes) {
    AtomicFileWriter writer(system, path);
    return writer.write(bytes) && writer.commit();
}

AtomicFileWriter::AtomicFileWriter(System& system, const Text& path)
    : system_(system), path_(path), temporary_(path + u".tmp") {
    out_.open(toPath(temporary_), std::ios::binary | std::ios::trunc);
    failed_ = !out_;
}

AtomicFileWriter::~AtomicFileWriter() {
    if (committed_) return;
    if (out_.is_open()) out_.close();
    std::error_code ignored;
    std::filesystem::remove(toPath(temporary_), ignored);
}

bool AtomicFileWriter::write(std::string_view bytes) {
    if (failed_) return false;
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    failed_ = !out_;
    return !failed_;
}

bool AtomicFileWriter::commit() {
    if (failed_ || committed_) return false;
    out_.flush();
    out_.close();
    if (out_.fail()) {
        failed_ = true;
        return false;
    }
    committed_ = system_.replaceFile(temporary_, path_);
    failed_ = !committed_;
    return committed_;
}

std::vector<Text> filesWithExtension(const Text& folder, TextView extension) {
    std::vector<Text> names;
    std::error_code error;
    std::filesystem::directory_iterator it(toPath(folder), error);
    Text wanted(1, u'.');
    wanted += asciiLower(extension);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError)) continue;
        Text name = it->path().filename().u16string();
        if (name.size() > wanted.size() && asciiLower(TextView(name).substr(name.size() - wanted.size())) == wanted)
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const Text& a, const Text& b) { return asciiLower(a) < asciiLower(b); });
    return names;
}

bool removeFile(const Text& path) {
    std::error_code error;
    std::filesystem::remove(toPath(path), error);
    return !error;
}

bool fileExists(const Text& path) {
    std::error_code error;
    return std::filesystem::exists(toPath(path), error);
}

}  // namespace v3
