#pragma once
// The debug log: one entry per call, "YYYY/MM/DD hh:mm:ss message [file:line]", sent to
// the debugger output and, once enabled, appended to debug.log as UTF-8 with CR LF.
#include <string_view>

#include "base/Log.h"
#include "base/Text.h"

namespace v3 {

class Clock;
class System;

class DebugLog : public log::Sink {
public:
    DebugLog() = default;
    DebugLog(const DebugLog&) = default;
    DebugLog& operator=(const DebugLog&) = default;
    ~DebugLog() override;  // uninstalls itself when it is the installed sink

    // The debugger output and the clock to use; entries before this go nowhere.
    void attach(System& system, Clock& clock);
    // From now on entries are also appended to this file.
    void enableFile(const Text& logPath);
    bool fileEnabled() const { return !filePath_.empty(); }

    // Makes every V3_LOG call site reach this log.
    void install();
    void uninstall();

    void write(std::string_view sourceFile, int line, const Text& message) override;

private:
    System* system_ = nullptr;
    Clock* clock_ = nullptr;
    Text filePath_;
};

}  // namespace v3
