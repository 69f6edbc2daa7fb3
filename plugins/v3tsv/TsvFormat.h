#pragma once
// Tab-separated values (.tsv) for spreadsheets: a first row naming the columns, then one
// row per folder or item in tree order:
//
//   path	title	data	options	kind	icon	id	created	modified
//   	Greetings				folder+open		3	2026-01-31T12:00:00Z	2026-01-31T12:00:00Z
//   /Greetings	Hello	Hello, world		data		4	...
//
// - path: the folders above the row, each written "/" + its title ("" at the top level,
//   "/Work/Mail" two levels down). A path names the latest folder row with that path
//   above it (so sibling folders may share a title); folders that no row names are made.
// - kind: data, onetime, folder or history, "+open" on an expanded folder; icon: auto,
//   regular (or empty), datetime, shell, open, selection, clipboard, plugin, keys.
// - id, created, modified may be empty: the program then gives a fresh id and the time
//   of reading. Times as 2026-01-31T12:00:00Z or seconds since 1970.
// - In every cell a backslash, a tab, a line feed and a carriage return are written
//   \\ \t \n \r; in a path, a "/" inside a title is written \/.
// Written as UTF-8 with a byte-order mark and CR LF line ends, as spreadsheets expect.
// Read: UTF-8 with or without the mark, or UTF-16 LE with its mark (a spreadsheet's
// "Unicode text"); columns by the names of the first row, in any order, unknown ones
// ignored.
#include "dataplugin/Format.h"

namespace v3tsv {

inline constexpr char16_t kFormatName[] = u"Tab-Separated Values";
inline constexpr char16_t kExtension[] = u"tsv";

class TsvFormat : public v3data::Format {
public:
    std::u16string_view formatName() const override { return kFormatName; }
    std::u16string_view extension() const override { return kExtension; }
    v3data::ReadResult read(std::string_view bytes, v3data::Language language) const override;
    std::string write(const v3data::Records& records) const override;
};

const TsvFormat& tsvFormat();

// A cell's text escaped, and back. Unknown escapes stay as they are.
std::u16string escapeCell(std::u16string_view text);
std::u16string unescapeCell(std::u16string_view cell);

}  // namespace v3tsv
