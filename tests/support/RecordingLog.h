#pragma once
// Catches every debug-log entry for the life of the object, as if "debug" were on.
#include <string_view>
#include <vector>

#include "base/Log.h"

namespace v3::test {

class RecordingLog : public log::Sink {
public:
    RecordingLog() { log::setSink(this); }
    ~RecordingLog() override { log::setSink(nullptr); }
    RecordingLog(const RecordingLog&) = delete;
    RecordingLog& operator=(const RecordingLog&) = delete;

    void write(std::string_view, int, const Text& message) override { messages.push_back(message); }
    // True when some entry holds `text`.
    bool mentions(TextView text) const {
        for (const Text& message : messages)
            if (message.find(text) != Text::npos) return true;
        return false;
    }

    std::vector<Text> messages;
};

}  // namespace v3::test
