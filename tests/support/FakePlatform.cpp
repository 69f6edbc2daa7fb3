#include "support/FakePlatform.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/data/PluginCalls.h"
#include "core/io/FileIO.h"

namespace v3::test {

MessageResult FakeDialogs::messageBox(WindowHandle owner, const Text& text, const Text& caption, MessageButtons buttons,
                                      MessageIcon icon) {
    messages.push_back({owner, text, caption, buttons, icon});
    if (onMessage) onMessage();
    if (messageAnswers.empty()) return MessageResult::Ok;
    const MessageResult answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

std::optional<FileDialogResult> FakeDialogs::openFile(const FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

// Open and save requests share one list and one answer queue, so a test queues answers in the
// order of the calls, whichever kind they are.
std::optional<FileDialogResult> FakeDialogs::saveFile(const FileDialogRequest& request) { return openFile(request); }

namespace {

class FakeLibrary : public Library {
public:
    FakeLibrary(std::map<std::string, void*> exports, int& openCount)
        : exports_(std::move(exports)), openCount_(openCount) {
        ++openCount_;
    }
    ~FakeLibrary() override { --openCount_; }
    void* symbol(const char* name) override {
        auto it = exports_.find(name);
        return it == exports_.end() ? nullptr : it->second;
    }

private:
    // A copy, so a later change to `available` does not reach libraries already loaded.
    std::map<std::string, void*> exports_;
    int& openCount_;
};

class FakeLock : public InstanceLock {
public:
    // The insert reads the member, since the parameter has already been moved from.
    FakeLock(std::set<Text>& held, Text name) : held_(held), name_(std::move(name)) { held_.insert(name_); }
    ~FakeLock() override { held_.erase(name_); }

private:
    std::set<Text>& held_;
    Text name_;
};

}  // namespace

std::unique_ptr<Library> FakeLibraries::load(const Text& path) {
    loads.push_back(path);
    auto it = available.find(path);
    // The attempt is already in `loads` at this point, so failed loads can be checked as well.
    if (it == available.end()) return nullptr;
    return std::make_unique<FakeLibrary>(it->second, openLibraries);
}

std::unique_ptr<Library> FakeLibraries::loadLanguageModule(const Text& path) {
    languageModuleLoads.push_back(path);
    auto it = available.find(path);
    if (it == available.end()) return nullptr;
    return std::make_unique<FakeLibrary>(it->second, openLibraries);
}

PluginHostRun FakeLibraries::runDataPlugin(std::string_view request, std::uint32_t timeoutMs) {
    hostTimeoutsMs.push_back(timeoutMs);
    if (hostOutcome) return *hostOutcome;
    std::optional<PluginRequest> decoded = decodePluginRequest(request);
    if (!decoded) return {PluginHostRun::Outcome::Crashed, 2, {}};
    std::unique_ptr<Library> library = load(decoded->libraryPath);
    if (!library) return {PluginHostRun::Outcome::Finished, 0, encodeLibraryNotLoaded()};
    return {PluginHostRun::Outcome::Finished, 0, servePluginRequest(*decoded, *library)};
}

std::unique_ptr<InstanceLock> FakeSystem::acquireInstanceLock(const Text& name) {
    // A name stays refused while its lock object lives and is free again once that is destroyed.
    if (heldLocks.count(name)) return nullptr;
    return std::make_unique<FakeLock>(heldLocks, name);
}

Text FakeSystem::loadString(int id) {
    auto it = strings.find(id);
    return it != strings.end() ? it->second : u"#" + fromAscii(std::to_string(id));
}

bool FakeSystem::replaceFile(const Text& from, const Text& to) {
    if (failReplace && (failReplaceOnly.empty() || failReplaceOnly == to)) return false;
    std::error_code error;
    std::filesystem::rename(toPath(from), toPath(to), error);
    return !error;
}

// A stream in append mode: on the systems the tests run on, every write goes to the end.
bool FakeSystem::appendToFile(const Text& path, std::string_view bytes) {
    std::ofstream out(toPath(path), std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

std::optional<std::uint64_t> FakeSystem::freeDiskSpace(const Text& folder) {
    if (freeSpace) return freeSpace;
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(toPath(folder), error);
    if (error) return std::nullopt;
    return space.available;
}

}  // namespace v3::test
