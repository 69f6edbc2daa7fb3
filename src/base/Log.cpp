/*
 * Keeps the one sink pointer, unowned; null makes V3_LOG skip formatting.
 */
#include "base/Log.h"

namespace v3::log {

namespace {
Sink* currentSink = nullptr;
}

void setSink(Sink* s) { currentSink = s; }
Sink* sink() { return currentSink; }

}  // namespace v3::log
