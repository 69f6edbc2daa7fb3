#pragma once
// Records every timer call and keeps the running timers with their intervals.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/Timers.h"

namespace v3::test {

class FakeTimers : public Timers {
public:
    std::map<std::pair<WindowHandle, unsigned>, std::uint32_t> running;  // (window, id) -> interval
    std::vector<std::string> calls;                                      // "set 5 606 500", "kill 5 606"

    bool setTimer(WindowHandle window, unsigned id, std::uint32_t intervalMs) override {
        calls.push_back("set " + std::to_string(window) + " " + std::to_string(id) + " " + std::to_string(intervalMs));
        if (!window) return false;
        running[{window, id}] = intervalMs;
        return true;
    }
    void killTimer(WindowHandle window, unsigned id) override {
        calls.push_back("kill " + std::to_string(window) + " " + std::to_string(id));
        running.erase({window, id});
    }
};

}  // namespace v3::test
