#pragma once
// The popup's tree as the key and selection tests use it: F1 [a, b], c, F2 (collapsed) [d].
#include "core/data/DataTreeFixture.h"

namespace v3::test {

class PopupTreeFixture : public DataTreeTest {
protected:
    PopupTreeFixture() {
        load({record(KIND_FOLDER | KIND_EXPANDED, 1, -1, u"F1"), record(KIND_PERMANENT, 2, 1, u"a"),
              record(KIND_PERMANENT, 3, 1, u"b"), record(KIND_PERMANENT, 4, -1, u"c"),
              record(KIND_FOLDER, 5, -1, u"F2"), record(KIND_PERMANENT, 6, 5, u"d")});
    }
    // The item of a title; null for a null title.
    TreeItem at(const char16_t* title) const { return title ? itemWithTitle(title) : nullptr; }
    Text label(TreeItem item) const { return item ? control.itemText(item) : u"(none)"; }
};

}  // namespace v3::test
