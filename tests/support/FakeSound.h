#pragma once
#include <set>
#include <vector>

#include "platform/Sound.h"

namespace v3::test {

class FakeSound : public Sound {
public:
    // Every request in order: the file path, or u"*asterisk*" for the system sound.
    std::vector<Text> played;
    // Paths that "do not exist": playFile still records them, then answers false.
    std::set<Text> missingFiles;

    bool playFile(const Text& path) override {
        played.push_back(path);
        return missingFiles.count(path) == 0;
    }
    void playSystemAsterisk() override { played.push_back(u"*asterisk*"); }
};

}  // namespace v3::test
