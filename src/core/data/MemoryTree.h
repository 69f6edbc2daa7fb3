#pragma once
// The in-memory tree control lives beside the interface it implements, where the Win32
// tree view can keep its items in one too.
#include "platform/MemoryTree.h"
