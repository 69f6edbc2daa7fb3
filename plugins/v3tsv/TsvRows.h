#pragma once
// The cell syntax of tab-separated files as spreadsheets write and read them: rows end
// at CR LF, LF or CR; a cell that starts with a quote runs to the next lone quote, with
// doubled quotes inside standing for one and tabs and line breaks kept. The texts of the
// cells are the caller's to interpret.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace v3tsv {

enum class CellForm {
    // A cell that starts with a quote must be a whole quoted cell.
    Spreadsheet,
    // Files of the older backslash form, written with no quoting at all: a cell that
    // starts with a quote is read as quoted only where a spreadsheet that saved the file
    // again would have put the quotes (a whole quoted cell holding a quote, a tab or a
    // line break); any other is text up to the next tab.
    Escaped,
};

struct TsvRow {
    std::vector<std::u16string> cells;
    std::size_t number = 0;  // 1 for the first row of the file
    bool ended = false;      // by a line break, not by the end of the text
};

class TsvRowReader {
public:
    enum class Fault { None, UnclosedQuote, TextAfterQuote };

    explicit TsvRowReader(std::u16string_view text) : text_(text) {}
    void setForm(CellForm form) { form_ = form; }

    // The next row; nothing at the end of the text or at a row that cannot be read, which
    // fault() and faultRow() then name.
    std::optional<TsvRow> next();
    Fault fault() const { return fault_; }
    std::size_t faultRow() const { return faultRow_; }
    // Rows begun so far.
    std::size_t rowsRead() const { return rows_; }

private:
    // A quoted cell from the quote at `at`: its text and the position after the closing
    // quote; nothing when the text ends first.
    std::optional<std::pair<std::u16string, std::size_t>> quotedCell(std::size_t at) const;
    bool endsCell(std::size_t at) const;
    std::optional<TsvRow> failed(Fault fault);

    std::u16string_view text_;
    CellForm form_ = CellForm::Spreadsheet;
    std::size_t at_ = 0;
    std::size_t rows_ = 0;
    Fault fault_ = Fault::None;
    std::size_t faultRow_ = 0;
};

// `text` as a cell: in quotes, with its quotes doubled, when it starts with a quote or
// holds a tab, a CR or an LF; else as it is.
void appendCell(std::u16string& out, std::u16string_view text);

// The bytes of a file as text: UTF-8 (with or without its byte-order mark) or UTF-16 LE
// with its mark. `text` ends where the bytes stop being valid; `badByte` is then the
// offset of the first byte that is not.
struct DecodedText {
    std::u16string text;
    std::optional<std::size_t> badByte;
    bool utf16 = false;
};
DecodedText decodeText(std::string_view bytes);

}  // namespace v3tsv
