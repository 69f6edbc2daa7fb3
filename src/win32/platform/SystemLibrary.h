#pragma once
// A library of the system folder, loaded when one of its functions is first called (once:
// a missing one is not looked for again). The file and colour dialogs, sound, accessibility
// and the compositor are needed now and then; linked at start they and what they load in
// turn (printing, audio) would sit in every session's memory.
#include <memory>

#include "base/Text.h"
#include "platform/Libraries.h"

namespace v3::win32 {

class SystemLibrary {
public:
    explicit SystemLibrary(Text fileName) noexcept : fileName_(std::move(fileName)) {}

    // The export `name` as a `Function`, or null when the library or the export is missing.
    template <typename Function>
    Function* function(const char* name) {
        return reinterpret_cast<Function*>(symbol(name));
    }

private:
    void* symbol(const char* name);

    Text fileName_;
    std::unique_ptr<Library> library_;
    bool tried_ = false;
};

// The common dialogs' library (file and colour dialogs), shared by their callers. Like every
// SystemLibrary, used from the window thread only.
SystemLibrary& commonDialogs();

}  // namespace v3::win32
