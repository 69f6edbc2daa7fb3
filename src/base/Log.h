#pragma once
// The debug log. A sink is installed only when the "debug" setting was on at start,
// so a call site with logging off formats nothing.
#include <string_view>

#include "base/Format.h"

namespace v3::log {

class Sink {
public:
    virtual ~Sink() = default;
    virtual void write(std::string_view sourceFile, int line, const Text& message) = 0;
};

void setSink(Sink* sink);
Sink* sink();

// The sink of the few entries written whatever the "debug" setting (to the debugger
// output always, to the file too when the log is on); installed at every start.
void setTraceSink(Sink* sink);
Sink* traceSink();

}  // namespace v3::log

// One entry per call site, with its source file and line, to the sink `sinkOf()` gives.
#define V3_LOG_TO_(sinkOf, ...)                                                   \
    do {                                                                          \
        if (::v3::log::Sink* v3LogSink_ = sinkOf())                               \
            v3LogSink_->write(__FILE__, __LINE__, ::v3::formatText(__VA_ARGS__)); \
    } while (0)

#define V3_LOG(...) V3_LOG_TO_(::v3::log::sink, __VA_ARGS__)

// An entry that goes out with logging off as well.
#define V3_TRACE(...) V3_LOG_TO_(::v3::log::traceSink, __VA_ARGS__)
