#pragma once
#include "platform/Sound.h"

namespace v3::win32 {

class Win32Sound : public Sound {
public:
    bool playFile(const Text& path) override;
    void playSystemAsterisk() override;
};

}  // namespace v3::win32
