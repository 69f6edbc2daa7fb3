#pragma once
// What the program knows of a data plug-in library: where it is and which format it reads.
#include "base/Text.h"

namespace v3 {

struct PluginInfo {
    Text dllPath;     // full path of the library
    Text formatName;  // as the library reports it
    Text extension;   // as the library reports it, without a leading dot

    friend bool operator==(const PluginInfo&, const PluginInfo&) = default;
};

}  // namespace v3
