#pragma once
// Fresh folders for a test's files in the system's temporary folder. A folder's name holds
// the test's name and a tag of this test process: test runs beside each other (from other
// work trees, or CI beside a developer) share the temporary folder, and one run's clean-up
// must never remove the files another run's test is writing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "base/Text.h"

namespace v3::test {

// Made once for the process.
inline const std::string& processTag() {
    static const std::string tag = [] {
        std::random_device device;
        char text[24];
        std::snprintf(text, sizeof text, "%08x%08x", static_cast<unsigned>(device()), static_cast<unsigned>(device()));
        return std::string(text);
    }();
    return tag;
}

// "<temporary folder>/<prefix><suite>-<test>-<process tag>" for the current test, made empty.
inline std::filesystem::path freshScratchFolder(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         (prefix + info->test_suite_name() + "-" + info->name() + "-" + processTag());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A fresh folder for the current test's files, made at the first path asked for and
// removed with this object.
class ScratchFolder {
public:
    explicit ScratchFolder(std::string prefix) : prefix_(std::move(prefix)) {}
    ~ScratchFolder() {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // `name` is a file name inside the folder.
    Text pathIn(const std::string& name) {
        if (folder_.empty()) folder_ = freshScratchFolder(prefix_);
        return (folder_ / name).u16string();
    }

private:
    std::string prefix_;
    std::filesystem::path folder_;
};

}  // namespace v3::test
