#pragma once
// What belongs to a file rather than to its content: the access rules set on the file
// itself and its attributes. A save writes a new file and renames it into place, which
// replaces the old one in one step; handing these over to the new file first keeps them.
#include <string>

namespace v3::win32 {

// Gives `replacement` the rules set on `replaced` itself (not those it inherits from its
// folder, which the replacement inherits anyway) and its hidden, system and indexing
// attributes. Best effort: what cannot be handed over is left as the replacement has it.
void handOverFileTraits(const std::wstring& replaced, const std::wstring& replacement) noexcept;

// The file a symbolic link (or a chain of them) ends at; `path` itself when it is none.
std::wstring finalFileOf(const std::wstring& path);

}  // namespace v3::win32
