#pragma once
// Dynamic libraries: the language module and the plug-ins.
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
};

}  // namespace v3
