#pragma once
// Programs started and documents opened by macros, and the process's current folder
// against which their relative names are resolved.
#include <cstdint>

#include "base/Text.h"
#include "platform/Types.h"

namespace v3 {

class Processes {
public:
    virtual ~Processes() = default;

    // SetCurrentDirectoryW; false when the folder cannot be made current.
    virtual bool setCurrentDirectory(const Text& folder) = 0;

    // Opens a document, folder or address with the program the system associates with
    // it (the default verb, no parameters, shown normally). False when nothing opened.
    virtual bool openDocument(const Text& target) = 0;

    // Starts the command line as a new process (the program file `application` when it
    // is not empty, else the one the command line names; no inherited handles, our
    // environment and current folder), waits at most `inputIdleTimeoutMs` for it to
    // become ready for input, and lets it go. False when it did not start.
    virtual bool startProcess(const Text& application, const Text& commandLine, std::uint32_t inputIdleTimeoutMs) = 0;
};

}  // namespace v3
