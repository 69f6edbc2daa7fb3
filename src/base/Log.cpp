#include "base/Log.h"

namespace v3::log {

namespace {
Sink* currentSink = nullptr;
Sink* currentTraceSink = nullptr;
}  // namespace

void setSink(Sink* s) { currentSink = s; }
Sink* sink() { return currentSink; }

void setTraceSink(Sink* s) { currentTraceSink = s; }
Sink* traceSink() { return currentTraceSink; }

}  // namespace v3::log
