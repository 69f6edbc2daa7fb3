#include "core/config/DebugLog.h"

#include <fstream>

#include "base/Format.h"
#include "core/io/FileIO.h"
#include "platform/Clock.h"
#include "platform/System.h"

namespace v3 {

DebugLog::~DebugLog() { uninstall(); }

void DebugLog::attach(System& system, Clock& clock) {
    system_ = &system;
    clock_ = &clock;
}

void DebugLog::enableFile(const Text& logPath) { filePath_ = logPath; }

void DebugLog::install() { log::setSink(this); }

void DebugLog::uninstall() {
    if (log::sink() == this) log::setSink(nullptr);
}

void DebugLog::write(std::string_view sourceFile, int line, const Text& message) {
    if (!system_ || !clock_) return;
    const LocalTime now = clock_->localTime();
    const Text stamp = formatText(u"%.4d/%.2d/%.2d %.2d:%.2d:%.2d", now.year, now.month, now.day, now.hour, now.minute,
                                  now.second);
    const Text entry = formatText(u"%s %s [%s:%d]", stamp, message, fromUtf8(sourceFile), line);
    system_->debugOutput(entry + u"\n");
    if (filePath_.empty()) return;
    // UTF-8, so that no character cuts an entry short; opened per entry, as a crash
    // must not lose what was written before it.
    std::ofstream out(toPath(filePath_), std::ios::binary | std::ios::app);
    if (!out) return;
    const std::string bytes = toUtf8(entry) + "\r\n";
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace v3
