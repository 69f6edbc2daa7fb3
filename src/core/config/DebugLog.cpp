#include "core/config/DebugLog.h"

#include <filesystem>
#include <system_error>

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

void DebugLog::installTrace() { log::setTraceSink(this); }

void DebugLog::uninstall() {
    if (log::sink() == this) log::setSink(nullptr);
    if (log::traceSink() == this) log::setTraceSink(nullptr);
}

void DebugLog::write(std::string_view sourceFile, int line, const Text& message) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!system_ || !clock_) return;
    const LocalTime now = clock_->localTime();
    const Text stamp =
        formatText(u"%.4d/%.2d/%.2d %.2d:%.2d:%.2d", now.year, now.month, now.day, now.hour, now.minute, now.second);
    const Text entry = formatText(u"%s %s [%s:%d]", stamp, message, fromUtf8(sourceFile), line);
    system_->debugOutput(entry + u"\n");
    if (!filePath_.empty()) appendToFile(toUtf8(entry) + "\r\n");
}

// UTF-8, so that no character cuts an entry short; opened per entry, as a crash must not
// lose what was written before it.
void DebugLog::appendToFile(const std::string& bytes) {
    const std::filesystem::path path = toPath(filePath_);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size + bytes.size() > FILE_LIMIT) {
        const std::filesystem::path older = path.parent_path() / toPath(OLDER_FILE_NAME);
        std::filesystem::remove(older, error);
        std::filesystem::rename(path, older, error);
        // A file that cannot be moved aside (held open elsewhere) is not written past the limit.
        if (error) return;
    }
    // Other copies of the program may append to the same file at the same moment.
    system_->appendToFile(filePath_, bytes);
}

}  // namespace v3
