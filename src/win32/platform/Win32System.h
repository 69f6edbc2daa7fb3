#pragma once
// Process-wide facts of the running program: the single-instance mutex, its folders,
// the string table, one-step file replacement, the ANSI code page and the start at sign-in.
#include "platform/System.h"

namespace v3::win32 {

// The full path of the running program file; empty when it cannot be told.
Text programFilePath();

class Win32System : public System {
public:
    std::unique_ptr<InstanceLock> acquireInstanceLock(const Text& name) override;
    Text modulePath() override;
    Text roamingAppDataFolder() override;
    void debugOutput(const Text& text) override;
    Text loadString(int id) override;
    bool replaceFile(const Text& from, const Text& to) override;
    bool appendToFile(const Text& path, std::string_view bytes) override;
    std::optional<std::uint64_t> freeDiskSpace(const Text& folder) override;
    Text computerName() override;
    bool isOnNetworkShare(const Text& path) override;
    Text ansiToText(std::string_view bytes) override;
    // A value under HKCU\Software\Microsoft\Windows\CurrentVersion\Run.
    std::optional<Text> logonStartCommand(const Text& name) override;
    bool setLogonStartCommand(const Text& name, const Text& command) override;
    bool othersMayWrite(const Text& folder) override;
};

}  // namespace v3::win32
