#pragma once
#include "platform/Processes.h"

namespace v3::win32 {

class Win32Processes : public Processes {
public:
    bool setCurrentDirectory(const Text& folder) override;
    bool openDocument(const Text& target) override;
    bool startProcess(const Text& application, const Text& commandLine, std::uint32_t inputIdleTimeoutMs) override;
};

}  // namespace v3::win32
