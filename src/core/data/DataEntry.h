#pragma once
// One record of the data tree: a folder or a data item with its texts and times.
#include <cstdint>
#include <memory>

#include "base/Text.h"

namespace v3 {

// Kind bits. A record has exactly one of the four low bits; KIND_EXPANDED may accompany a folder bit.
inline constexpr std::uint8_t KIND_ONETIME = 0x01;    // pasted once, then deleted; never saved natively
inline constexpr std::uint8_t KIND_PERMANENT = 0x02;  // an ordinary data item
inline constexpr std::uint8_t KIND_FOLDER = 0x04;     // a regular folder
inline constexpr std::uint8_t KIND_HISTORY = 0x08;    // a history folder, receives copied texts
inline constexpr std::uint8_t KIND_EXPANDED = 0x10;   // the folder is shown expanded
inline constexpr std::uint8_t KIND_DATA_MASK = 0x03;
inline constexpr std::uint8_t KIND_FOLDER_MASK = 0x0C;

// Icon kinds of a data item. -1 (chosen automatically: no macro) shows the regular image too.
inline constexpr std::int8_t ICON_REGULAR = 0;
inline constexpr std::int8_t ICON_DATETIME = 1;
inline constexpr std::int8_t ICON_SHELL = 2;
inline constexpr std::int8_t ICON_RELATE = 3;
inline constexpr std::int8_t ICON_SELECTION = 4;
inline constexpr std::int8_t ICON_CLIPBOARD = 5;
inline constexpr std::int8_t ICON_PLUGIN = 6;
inline constexpr std::int8_t ICON_KEYPRESS = 7;

// Longest text of an item, in UTF-16 units: far above anything a user keeps, far below
// what would exhaust memory. The edit dialog's fields take this much too.
inline constexpr std::uint32_t MAX_ITEM_TEXT_LENGTH = 16u * 1024 * 1024;

// Parent id of a top-level record.
inline constexpr std::int32_t TOP_LEVEL_PARENT = -1;

// A text that few records have, kept on the heap only when it is not empty, so that it
// costs each of 100,000 records a pointer rather than a string. A value like Text.
class SparseText {
public:
    SparseText() = default;
    SparseText(Text text) { set(std::move(text)); }  // NOLINT(google-explicit-constructor): a value like Text
    SparseText(const char16_t* text) : SparseText(Text(text)) {}  // NOLINT(google-explicit-constructor)
    SparseText(const SparseText& other) : text_(other.text_ ? std::make_unique<Text>(*other.text_) : nullptr) {}
    SparseText(SparseText&&) noexcept = default;
    SparseText& operator=(const SparseText& other) { return *this = SparseText(other); }
    SparseText& operator=(SparseText&&) noexcept = default;

    const Text& get() const {
        static const Text none;
        return text_ ? *text_ : none;
    }
    void set(Text text) { text_ = text.empty() ? nullptr : std::make_unique<Text>(std::move(text)); }
    bool empty() const { return !text_; }
    friend bool operator==(const SparseText& a, const SparseText& b) { return a.get() == b.get(); }

private:
    std::unique_ptr<Text> text_;
};

struct DataEntry {
    std::uint8_t kind = KIND_PERMANENT;
    std::int8_t icon = 0;
    std::int32_t id = 0;
    std::int32_t parentId = 0;
    std::int32_t created = 0;   // seconds since 1970-01-01 UTC
    std::int32_t modified = 0;  // seconds since 1970-01-01 UTC
    Text title;
    Text data;           // the pasted text with its macros; empty for folders
    SparseText options;  // key=value lines, which most records do not have
    // What a data plug-in read for the record beyond these fields, in its own form (such
    // as members of its file that the program does not know): handed back at each write.
    SparseText extra;

    bool isFolder() const { return (kind & KIND_FOLDER_MASK) != 0; }
    bool isData() const { return (kind & KIND_DATA_MASK) != 0; }

    friend bool operator==(const DataEntry&, const DataEntry&) = default;
};

// Index of the record's normal image in the tree's image list (22 images in pairs:
// regular folder, history folder, one-time data, regular data, then icon kinds 1..7).
// The selected image is always this + 1.
int imageIndex(const DataEntry& entry);
inline int selectedImageIndex(const DataEntry& entry) { return imageIndex(entry) + 1; }

// Number of images the item image list holds.
inline constexpr int ITEM_IMAGE_COUNT = 22;

}  // namespace v3
