#pragma once
// Tab-separated values (.tsv) for spreadsheets: a first row naming the columns, then one
// row per folder or item in tree order:
//
//   title	data	options	path	parent	kind	icon	id	created	modified
//   Greetings				folder+open		3	2026-01-31T12:00:00Z	2026-01-31T12:00:00Z
//   Hello	"Hello,
//   world"		/Greetings		data		4	...
//
// - Cells as spreadsheets write them: a cell that starts with a quote or holds a tab, a
//   CR or an LF is written in quotes with its quotes doubled; every other cell as it is,
//   backslashes included.
// - path: the folders above the row, each written "/" + its title ("" at the top level,
//   "/Work/Mail" two levels down), with "\/" for a slash and "\\" for a backslash inside
//   a title. A path names the latest folder row with that title under the folder before
//   it (so sibling folders may share a title); folders that no row names are made.
// - parent: the id of the row's folder, written instead of the path when the path would
//   be longer than kLongestPath characters, so that a deep tree costs no more per row
//   than a shallow one. It names the latest folder row above with that id, and when
//   given, the path is not read.
// - kind: data, onetime, folder or history, "+open" on an expanded folder; icon: auto,
//   regular (or empty), datetime, shell, open, selection, clipboard, plugin, keys.
// - id, created, modified may be empty: the program then gives a fresh id and the time
//   of reading. Times as 2026-01-31T12:00:00Z or seconds since 1970.
// Written as UTF-8 with a byte-order mark and CR LF line ends, as spreadsheets expect.
// Read: UTF-8 with or without the mark, or UTF-16 LE with its mark (a spreadsheet's
// "Unicode text"); invalid bytes are refused. Columns by the names of the first row, in
// any order, unknown ones ignored; rows with no text in any cell are passed over.
//
// Older versions wrote the nine columns path, title, data, options, kind, icon, id,
// created, modified in this order and no quotes, with a backslash, a tab, a line feed
// and a carriage return in a text written \\ \t \n \r (and \/ for a slash in a path). A
// file whose first row names exactly those columns in that order is read in that form.
#include "dataplugin/Format.h"

namespace v3tsv {

inline constexpr char16_t kFormatName[] = u"Tab-Separated Values";
inline constexpr char16_t kExtension[] = u"tsv";
// The longest path written, in UTF-16 units; deeper rows name their folder's id.
inline constexpr std::size_t kLongestPath = 256;

class TsvFormat : public v3data::Format {
public:
    using Format::write;
    std::u16string_view formatName() const override { return kFormatName; }
    std::u16string_view extension() const override { return kExtension; }
    v3data::ReadResult read(std::string_view bytes, v3data::Language language) const override;
    std::string write(const v3data::Records& records, std::u16string_view extra) const override;
};

const TsvFormat& tsvFormat();

}  // namespace v3tsv
