#pragma once
// Folders "watched" by name; a test says that a change came with `changeIn`.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/FileWatching.h"

namespace v3::test {

class FakeFileWatching : public FileWatching {
public:
    std::vector<Text> watched;  // every folder a watch was asked for, in order
    std::set<Text> refused;     // folders that give no notices

    // A change in `folder`, seen by the watch of it that lives now (if any).
    void changeIn(const Text& folder) {
        if (const auto found = pending_.find(folder); found != pending_.end()) *found->second = true;
    }

    std::unique_ptr<FolderWatch> watchFolder(const Text& folder) override {
        watched.push_back(folder);
        if (refused.count(folder)) return nullptr;
        auto pending = std::make_shared<bool>(false);
        pending_[folder] = pending;
        return std::make_unique<Watch>(pending);
    }

private:
    class Watch : public FolderWatch {
    public:
        explicit Watch(std::shared_ptr<bool> pending) : pending_(std::move(pending)) {}
        bool takeChange() override { return std::exchange(*pending_, false); }

    private:
        std::shared_ptr<bool> pending_;
    };
    std::map<Text, std::shared_ptr<bool>> pending_;
};

}  // namespace v3::test
