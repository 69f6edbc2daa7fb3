#pragma once
// A platform that records what the core asks of Windows and answers from a script.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "support/FakeClipboard.h"
#include "support/FakeFileWatching.h"
#include "support/FakeHotkeys.h"
#include "support/FakeInput.h"
#include "support/FakeProcesses.h"
#include "support/FakeSound.h"
#include "support/FakeTimers.h"
#include "support/FakeWindows.h"

namespace v3::test {

class FakeClock : public Clock {
public:
    std::int64_t utcSeconds = 1767225600;  // 2026-01-01 00:00:00 UTC
    LocalTime local{};
    std::uint32_t tick = 1000;
    std::vector<std::uint32_t> sleeps;
    // Called after each sleep, so a test can change the world while the core waits.
    std::function<void()> onSleep;
    // Called after each sleep too: the messages other programs sent meanwhile were served.
    std::function<void()> servedSentMessages;

    std::int64_t nowUtcSeconds() override { return utcSeconds; }
    LocalTime localTime() override { return local; }
    std::uint32_t tickMs() override { return tick; }
    void sleepMs(std::uint32_t ms) override {
        sleeps.push_back(ms);
        tick += ms;  // time passes while the core waits
        if (onSleep) onSleep();
        if (servedSentMessages) servedSentMessages();
    }
};

class FakeDialogs : public Dialogs {
public:
    struct ShownMessage {
        WindowHandle owner;
        Text text;
        Text caption;
        MessageButtons buttons;
        MessageIcon icon;
        // Kept last with a default, because messageBox fills only the five fields before it.
        bool systemModal = false;
    };
    std::vector<ShownMessage> messages;
    std::vector<Text> messageTexts() const {
        std::vector<Text> texts;
        for (const ShownMessage& shown : messages) texts.push_back(shown.text);
        return texts;
    }
    std::deque<MessageResult> messageAnswers;  // Ok when empty
    // Called as each box shows, so a test can change the world while the user reads it.
    std::function<void()> onMessage;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<std::optional<FileDialogResult>> fileAnswers;  // cancelled when empty

    MessageResult messageBox(WindowHandle owner, const Text& text, const Text& caption, MessageButtons buttons,
                             MessageIcon icon) override;
    MessageResult systemModalMessageBox(WindowHandle owner, const Text& text, const Text& caption,
                                        MessageButtons buttons, MessageIcon icon) override {
        const MessageResult answer = messageBox(owner, text, caption, buttons, icon);
        // Relies on messageBox having just appended its record, so the last entry is the one for
        // this call.
        messages.back().systemModal = true;
        return answer;
    }
    std::optional<FileDialogResult> openFile(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) override;
};

class FakeLibraries : public Libraries {
public:
    // Exports of the libraries that "exist", by full path.
    std::map<Text, std::map<std::string, void*>> available;
    std::vector<Text> loads;  // every load attempt, in order
    // Libraries loaded and not yet destroyed, ordinary ones and language modules together. It
    // returns to 0 once every returned object is gone, so a test can tell whether the core
    // released them.
    int openLibraries = 0;

    std::unique_ptr<Library> load(const Text& path) override;
    // Language modules come from `available` too; their loads are kept apart.
    std::vector<Text> languageModuleLoads;
    std::unique_ptr<Library> loadLanguageModule(const Text& path) override;
    // The plug-in host runs the request here, through `available`, unless `hostOutcome`
    // says how the next runs end instead (a crash, a hang, no host).
    std::optional<PluginHostRun> hostOutcome;
    std::vector<std::uint32_t> hostTimeoutsMs;  // the time limit of every run, in order
    PluginHostRun runDataPlugin(std::string_view request, std::uint32_t timeoutMs) override;
};

class FakeSystem : public System {
public:
    // Names in force now. Acquiring a lock adds its name and destroying the lock removes it; a
    // test can insert a name itself to act as another running instance.
    std::set<Text> heldLocks;
    Text programPath = u"C:\\Program Files\\Vrilo3\\vrilo3.exe";
    Text appData = u"C:\\Users\\user\\AppData\\Roaming";
    std::vector<Text> debugLines;
    std::map<int, Text> strings;  // the string table; a missing id reads as "#<id>"

    std::unique_ptr<InstanceLock> acquireInstanceLock(const Text& name) override;
    Text modulePath() override { return programPath; }
    Text roamingAppDataFolder() override { return appData; }
    void debugOutput(const Text& text) override { debugLines.push_back(text); }
    Text loadString(int id) override;
    bool failReplace = false;  // makes the next replaceFile calls fail
    Text failReplaceOnly;      // with failReplace: only the replace of this file fails
    bool replaceFile(const Text& from, const Text& to) override;
    bool appendToFile(const Text& path, std::string_view bytes) override;
    std::optional<std::uint64_t> freeSpace;  // what freeDiskSpace answers; the real disk's when unset
    std::optional<std::uint64_t> freeDiskSpace(const Text& folder) override;
    Text computer = u"THIS-PC";
    std::set<Text> networkShares;  // paths that count as lying on a network share
    Text computerName() override { return computer; }
    bool isOnNetworkShare(const Text& path) override { return networkShares.count(path) != 0; }
    std::map<Text, Text> logonStart;  // the sign-in entries by name
    bool failLogonStart = false;
    std::optional<Text> logonStartCommand(const Text& name) override {
        const auto found = logonStart.find(name);
        if (found == logonStart.end()) return std::nullopt;
        return found->second;
    }
    bool setLogonStartCommand(const Text& name, const Text& command) override {
        if (failLogonStart) return false;
        if (command.empty()) logonStart.erase(name);
        else logonStart[name] = command;
        return true;
    }
    std::set<Text> openFolders;  // folders other users may write
    bool othersMayWrite(const Text& folder) override { return openFolders.count(folder) > 0; }
    // Windows-1252, the ANSI code page of a western system.
    Text ansiToText(std::string_view bytes) override {
        static constexpr char16_t high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                              0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        Text text;
        text.reserve(bytes.size());
        for (unsigned char c : bytes) text.push_back(c >= 0x80 && c < 0xA0 ? high[c - 0x80] : char16_t(c));
        return text;
    }
};

class FakePlatform : public Platform {
public:
    FakePlatform() {
        clipboardFake.clock = &clockFake;
        clockFake.servedSentMessages = [this] { clipboardFake.targetCatchesUp(); };
    }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakeClock clockFake;
    FakeDialogs dialogsFake;
    FakeFileWatching fileWatchingFake;
    FakeLibraries librariesFake;
    FakeSystem systemFake;
    FakeClipboard clipboardFake;
    FakeHotkeys hotkeysFake;
    FakeInput inputFake;
    FakeProcesses processesFake;
    FakeSound soundFake;
    FakeTimers timersFake;
    FakeWindows windowsFake;

    Clipboard& clipboard() override { return clipboardFake; }
    Clock& clock() override { return clockFake; }
    Dialogs& dialogs() override { return dialogsFake; }
    FileWatching& fileWatching() override { return fileWatchingFake; }
    Hotkeys& hotkeys() override { return hotkeysFake; }
    Input& input() override { return inputFake; }
    Libraries& libraries() override { return librariesFake; }
    Processes& processes() override { return processesFake; }
    Sound& sound() override { return soundFake; }
    System& system() override { return systemFake; }
    Timers& timers() override { return timersFake; }
    Windows& windows() override { return windowsFake; }
};

}  // namespace v3::test
