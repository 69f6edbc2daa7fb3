#pragma once
// Where the program's resources come from. Menus, dialog templates and strings are
// taken from the language module when one is loaded (and holds the resource), else
// from the program itself, so a language module may translate as much as it likes.
#include <windows.h>

#include "base/Text.h"
#include "win32/Handles.h"

namespace v3::win32 {

HINSTANCE programModule() noexcept;

// The language module, or null to use the program's own resources again. The caller
// keeps the module loaded while it is set.
void setLanguageModule(HMODULE module) noexcept;
HMODULE languageModule() noexcept;

// The module that holds the resource: the language module when it has it, else the program.
HINSTANCE resourceModuleFor(LPCWSTR type, int id) noexcept;

// The one way strings are loaded: a text of the string table, empty when missing.
Text loadString(int id);

// A menu resource; null when missing.
MenuOwner loadMenu(int id) noexcept;

// An icon of the program's own module at the given size; null when missing.
IconOwner loadIcon(int id, int size) noexcept;

}  // namespace v3::win32
