#pragma once
// The debug log: one entry per call, "YYYY/MM/DD hh:mm:ss message [file:line]", sent to
// the debugger output and, once enabled, appended to debug.log as UTF-8 with CR LF. The
// entries name window captions, file paths, key codes and counts; a text someone copied,
// pasted or selected, or an item's text, appears only as logText gives it. The file stops
// growing at FILE_LIMIT bytes: it then becomes debug.old.log (replacing an older one) and
// a new debug.log begins.
#include <cstdint>
#include <mutex>
#include <string_view>

#include "base/Log.h"
#include "base/Text.h"

namespace v3 {

class Clock;
class System;

class DebugLog : public log::Sink {
public:
    static constexpr std::uintmax_t FILE_LIMIT = 5 * 1024 * 1024;
    static constexpr char16_t OLDER_FILE_NAME[] = u"debug.old.log";

    DebugLog() = default;
    // A copy takes the settings, not the lock.
    DebugLog(const DebugLog& other) : system_(other.system_), clock_(other.clock_), filePath_(other.filePath_) {}
    DebugLog& operator=(const DebugLog& other) {
        if (this == &other) return *this;
        system_ = other.system_;
        clock_ = other.clock_;
        filePath_ = other.filePath_;
        return *this;
    }
    ~DebugLog() override;  // uninstalls itself when it is the installed sink

    // The debugger output and the clock to use; entries before this go nowhere.
    void attach(System& system, Clock& clock);
    // From now on entries are also appended to this file.
    void enableFile(const Text& logPath);
    bool fileEnabled() const { return !filePath_.empty(); }

    // Makes every V3_LOG call site reach this log; installTrace the V3_TRACE ones only.
    void install();
    void installTrace();
    void uninstall();

    // Any thread may write: a helper thread's failed system call is logged too.
    void write(std::string_view sourceFile, int line, const Text& message) override;

private:
    void appendToFile(const std::string& bytes);

    std::mutex mutex_;
    System* system_ = nullptr;
    Clock* clock_ = nullptr;
    Text filePath_;
};

}  // namespace v3
