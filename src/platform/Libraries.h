#pragma once
// Dynamic libraries: the language module, the plug-ins and the system libraries we call
// into only where the system has them.
#include <memory>

#include "base/Text.h"

namespace v3 {

class Library {
public:
    virtual ~Library() = default;  // frees the library
    virtual void* symbol(const char* name) = 0;  // null when the export is missing
};

class Libraries {
public:
    virtual ~Libraries() = default;
    // Loads exactly the file named (a full path); null when it cannot be loaded.
    virtual std::unique_ptr<Library> load(const Text& path) = 0;
    // Loads exactly the file named (a full path) as a resource-only language module: none
    // of its code runs. While the returned object lives, strings, menus and dialog
    // templates are taken from it first. Null when it cannot be loaded.
    virtual std::unique_ptr<Library> loadLanguageModule(const Text& path) = 0;
    // Loads a library of the system folder by its file name ("dwmapi.dll"), never one of
    // the same name elsewhere; null when it cannot be loaded.
    virtual std::unique_ptr<Library> loadSystemLibrary(const Text& fileName) = 0;
};

}  // namespace v3
