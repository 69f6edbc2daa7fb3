#pragma once
#include <set>
#include <vector>

#include "platform/Processes.h"

namespace v3::test {

// Records every request in one list, so tests can assert the exact order of documents
// opened and programs started; nothing is ever run.
class FakeProcesses : public Processes {
public:
    enum class Kind { SetCurrentDirectory, OpenDocument, StartProcess };
    struct Call {
        Kind kind;
        Text argument;
        std::uint32_t timeoutMs = 0;  // StartProcess only
        friend bool operator==(const Call&, const Call&) = default;
    };
    std::vector<Call> calls;
    std::set<Text> failing;          // arguments whose request fails
    std::vector<Text> applications;  // the program file of each StartProcess, empty when not given apart

    bool setCurrentDirectory(const Text& folder) override {
        calls.push_back({Kind::SetCurrentDirectory, folder});
        return !failing.count(folder);
    }
    bool openDocument(const Text& target) override {
        calls.push_back({Kind::OpenDocument, target});
        return !failing.count(target);
    }
    bool startProcess(const Text& application, const Text& commandLine, std::uint32_t inputIdleTimeoutMs) override {
        calls.push_back({Kind::StartProcess, commandLine, inputIdleTimeoutMs});
        applications.push_back(application);
        return !failing.count(commandLine);
    }

    // The documents and programs only, without the current-folder changes.
    std::vector<Call> launches() const {
        std::vector<Call> result;
        for (const Call& call : calls)
            if (call.kind != Kind::SetCurrentDirectory) result.push_back(call);
        return result;
    }
};

}  // namespace v3::test
