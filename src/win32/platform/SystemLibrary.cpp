#include "win32/platform/SystemLibrary.h"

#include "win32/platform/Win32Libraries.h"

namespace v3::win32 {

void* SystemLibrary::symbol(const char* name) {
    if (!tried_) {
        tried_ = true;  // a library that is missing once stays missing
        library_ = Win32Libraries().loadSystemLibrary(fileName_);
    }
    return library_ ? library_->symbol(name) : nullptr;
}

SystemLibrary& commonDialogs() {
    static SystemLibrary library(u"comdlg32.dll");
    return library;
}

}  // namespace v3::win32
