#pragma once
// A scratch program folder for the configuration tests. The core forms Windows paths
// with backslashes; off Windows the file functions take them as separators, so the
// fake platform reports this folder in that form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "base/Text.h"
#include "support/FakePlatform.h"
#include "support/ScratchFolder.h"

namespace v3::test {

class ConfigFolder {
public:
    ConfigFolder() {
        root = freshScratchFolder("v3config-");
        std::filesystem::create_directories(root / "program");
        std::filesystem::create_directories(root / "Roaming");
    }
    ~ConfigFolder() { std::filesystem::remove_all(root); }

    // "/tmp/x/program/vrilo3.exe" as "\tmp\x\program\vrilo3.exe".
    static Text windowsPath(const std::filesystem::path& path) {
        Text text = path.u16string();
        for (char16_t& c : text)
            if (c == u'/') c = u'\\';
        return text;
    }

    std::filesystem::path program() const { return root / "program"; }
    std::filesystem::path roaming() const { return root / "Roaming"; }
    std::filesystem::path user() const { return roaming() / "Vrilo3"; }

    static void write(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::optional<std::string> read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // The fake platform's program in program(), its roaming folder roaming(), English.
    void pointAt(FakePlatform& platform) const {
        platform.systemFake.programPath = windowsPath(program() / "vrilo3.exe");
        platform.systemFake.appData = windowsPath(roaming());
        platform.systemFake.strings[129] = u"en";
    }

    std::filesystem::path root;
};

inline std::string goldenFile(const char* name) {
    std::ifstream in(std::filesystem::path(VRILO3_TEST_DATA) / "config" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace v3::test
