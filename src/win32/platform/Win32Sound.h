#pragma once
#include "platform/Sound.h"
#include "win32/platform/SystemLibrary.h"

namespace v3::win32 {

class Win32Sound : public Sound {
public:
    bool playFile(const Text& path) override;
    void playSystemAsterisk() override;

private:
    SystemLibrary multimedia_{u"winmm.dll"};  // stays loaded while a sound plays on
};

}  // namespace v3::win32
