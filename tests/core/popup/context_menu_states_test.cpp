/*
 * Checks which context menu entries are enabled, depending on the item hit, the selection,
 * multi-select and a copied item. A helper turns the returned list into a map by command, so each
 * test can ask for single entries.
 */
#include "core/popup/ContextMenuStates.h"

#include <gtest/gtest.h>

#include <map>

#include "core/data/DataEntry.h"

namespace v3 {
namespace {

// The selection flag comes last here, though second in the tested call, so that it can default to
// true. Reading with at() throws for a command that is not listed, so a missing entry cannot pass
// as disabled.
std::map<int, bool> statesOf(const DataEntry* hit, bool multiSelectUsed, bool copied, bool hasSelection = true) {
    std::map<int, bool> states;
    for (const MenuEntryState& state : contextMenuStates(hit, hasSelection, multiSelectUsed, copied))
        states[state.command] = state.enabled;
    return states;
}

TEST(ContextMenuStatesTest, EntriesFollowTheHitItem) {
    DataEntry oneTime;
    oneTime.kind = KIND_ONETIME;
    DataEntry folder;
    folder.kind = KIND_FOLDER;

    // A one-time item can be made permanent but not one-time again. Pasting is off because nothing
    // was copied.
    const auto onData = statesOf(&oneTime, false, false);
    EXPECT_TRUE(onData.at(ID_POPUP_EDIT));
    EXPECT_TRUE(onData.at(ID_POPUP_MAKE_PERMANENT));
    EXPECT_FALSE(onData.at(ID_POPUP_MAKE_ONETIME));
    EXPECT_FALSE(onData.at(ID_POPUP_EMPTY_FOLDER));
    EXPECT_TRUE(onData.at(ID_POPUP_ICON_KEYS));
    EXPECT_FALSE(onData.at(ID_POPUP_PASTE_COPIED_ITEM));

    // With both flags on, starting a multiple selection is off and pasting is on.
    const auto onFolder = statesOf(&folder, true, true);
    EXPECT_TRUE(onFolder.at(ID_POPUP_EMPTY_FOLDER));
    EXPECT_FALSE(onFolder.at(ID_POPUP_MAKE_PERMANENT));
    EXPECT_FALSE(onFolder.at(ID_POPUP_ICON_REGULAR));
    EXPECT_FALSE(onFolder.at(ID_POPUP_SELECT_MULTIPLE));
    EXPECT_TRUE(onFolder.at(ID_POPUP_PASTE_COPIED_ITEM));

    const auto onNothing = statesOf(nullptr, false, false);
    EXPECT_FALSE(onNothing.at(ID_POPUP_DELETE));
    EXPECT_FALSE(onNothing.at(ID_POPUP_RENAME));
    EXPECT_TRUE(onNothing.at(ID_POPUP_SELECT_MULTIPLE));  // acts on the selection, which stays
    EXPECT_TRUE(onNothing.at(ID_POPUP_EXPORT));

    // An empty tree: nothing to mark or export.
    const auto emptyTree = statesOf(nullptr, false, false, false);
    EXPECT_FALSE(emptyTree.at(ID_POPUP_SELECT_MULTIPLE));
    EXPECT_FALSE(emptyTree.at(ID_POPUP_EXPORT));
    // Pasting needs only a copied item, so it stays possible in an empty tree.
    EXPECT_TRUE(statesOf(nullptr, false, true, false).at(ID_POPUP_PASTE_COPIED_ITEM));
}

}  // namespace
}  // namespace v3
