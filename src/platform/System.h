#pragma once
// Process-wide facts and objects: the single-instance lock, folders, debugger output.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "base/Text.h"

namespace v3 {

class InstanceLock {
public:
    virtual ~InstanceLock() = default;  // releases the named object
};

class System {
public:
    virtual ~System() = default;
    // Creates the named lock; null when another process holds it already.
    virtual std::unique_ptr<InstanceLock> acquireInstanceLock(const Text& name) = 0;
    virtual Text modulePath() = 0;            // full path of the running program file
    virtual Text roamingAppDataFolder() = 0;  // without trailing backslash; empty when unknown
    virtual void debugOutput(const Text& text) = 0;
    // A text of the string table (or of the language module when one is loaded); empty when missing.
    virtual Text loadString(int id) = 0;
    // Replaces `to` by `from` in one step (the old file stays whole if this fails), keeping
    // what belongs to the file rather than to its content: its own access rules and
    // attributes; a symbolic link stays one, and the file it points at is replaced.
    virtual bool replaceFile(const Text& from, const Text& to) = 0;
    // Adds `bytes` at the end of the file (made when missing) in one write that another
    // process's append at the same moment neither splits nor overwrites; false when the file
    // cannot be opened or the bytes not all written. Never logs: the debug log writes through it.
    virtual bool appendToFile(const Text& path, std::string_view bytes) = 0;
    // The bytes the user may still write on the drive of `folder`; nothing when unknown.
    virtual std::optional<std::uint64_t> freeDiskSpace(const Text& folder) = 0;
    // This computer's name, as its locks name it to other computers.
    virtual Text computerName() = 0;
    // True when `path` lies on a network share (a UNC path or a mapped network drive),
    // where other computers write the same files.
    virtual bool isOnNetworkShare(const Text& path) = 0;
    // Converts bytes in the ANSI code page of the thread (old data files) to UTF-16.
    virtual Text ansiToText(std::string_view bytes) = 0;
    // The per-user entry named `name` that starts a program at sign-in: its command line,
    // nothing when there is none.
    virtual std::optional<Text> logonStartCommand(const Text& name) = 0;
    // Writes the entry, or removes it when `command` is empty; false when refused.
    virtual bool setLogonStartCommand(const Text& name, const Text& command) = 0;
    // True when an account other than the user, SYSTEM and the Administrators may add,
    // change or remove files in the folder (a folder without access rules counts so).
    // False when it is missing or its rules cannot be read.
    virtual bool othersMayWrite(const Text& folder) = 0;
};

}  // namespace v3
