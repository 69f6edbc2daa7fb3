#pragma once
// The hotkeys: the popup and stock-mode hotkeys with their double taps, the hotkeys of
// folders and data items, the tap hook, and the dispatch of WM_HOTKEY.
#include <cstdint>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "core/config/Init.h"
#include "core/data/ChangeCount.h"
#include "core/features/AppState.h"
#include "core/features/AppClipboard.h"
#include "core/features/FolderHotkeys.h"
#include "core/keys/HotkeyKinds.h"
#include "core/features/Messages.h"
#include "core/features/RefusedHotkey.h"
#include "core/features/TargetFocus.h"
#include "platform/Platform.h"
#include "platform/TreeControl.h"

namespace v3 {

class ClipboardCapture;
class DataSession;
class PasteEngine;
class PopupSession;
struct DataEntry;

// A hotkey defined by a folder or item option.
struct AdditionalHotkey {
    unsigned modifiers = 0;
    int keyCode = 0;
    bool doubleTap = false;
    TreeItem item = nullptr;
    std::uint32_t lastTap = 0;
    Text kind;   // "hotkey" or "directcopykey"
    Text text;   // the option's value, for the debug log
    Text owner;  // the item and the kind, for the message of a refused hotkey
};

// As FolderHotkeys: the folder hotkeys (and the stock-mode paste key).
class HotkeyDispatch : public FolderHotkeys, public MainHotkeyCheck {
public:
    HotkeyDispatch(Platform& platform, const CInit& init, AppStatus& status, TargetFocus& target, DataSession& data,
                   PasteEngine& paste, ClipboardCapture& capture, PopupSession& popup, CClipBoard& clipBoard);

    void registerHotkeys();
    void unregisterHotkeys();
    // The hotkeys the latest registrations were refused, the main ones first.
    std::vector<RefusedHotkey> refusedHotkeys() const;
    // Tells the user, in one message owned by `owner`, of each refused hotkey not told of
    // before in this run: a hotkey that does nothing must not look like one that works.
    void tellRefusedHotkeys(WindowHandle owner);
    std::optional<RefusedHotkey> firstUnavailableMainHotkey(const CInit& settings) override;
    // Registers the folder hotkeys that are not in force (and the stock-mode paste key
    // while stock mode is on); the list is made from the tree's "hotkey" and
    // "directcopykey" options again only when the tree changed since it was made.
    void registerAdditionalHotkeys();
    // Unregisters the stock-mode paste key and the folder hotkeys; the list stays.
    void stopAppendHotKey();
    // Unregisters the stock-mode paste key only: while the popup is open, the close pastes
    // with those keys, and the folder hotkeys stay in force (outside idle they do nothing).
    void stopStockPasteKey();
    const std::vector<AdditionalHotkey>& additionalHotkeys() const { return additionalHotkeys_; }
    // True while the folder hotkeys are registered (not while the popup is open).
    bool folderHotkeysInForce() const { return folderHotkeysRegistered_; }
    // The folder hotkeys of a tree that goes (or whose key names may read differently):
    // unregistered and forgotten, made again at the next registration.
    void forgetFolderHotkeys();

    // A tap of Shift, Ctrl or Alt reported by the hook becomes the hotkey that waits for
    // it: `message` is rewritten into that WM_HOTKEY. True when it was such a tap.
    bool translateTap(QueuedMessage& message);
    // A WM_HOTKEY; `fromTap` when the tap hook reported the press. True when handled.
    bool dispatchHotkey(const QueuedMessage& message, bool fromTap);
    // Hotkey id HOTKEY_FOLDER_BASE + index, while idle (FolderHotkeys.cpp).
    void onAdditionalHotkey(int index);

    void pause() override { stopAppendHotKey(); }
    void resume() override { registerAdditionalHotkeys(); }
    void pauseStockPasteKey() override { stopStockPasteKey(); }
    bool inForce() const override { return folderHotkeysInForce(); }
    void forget() override { forgetFolderHotkeys(); }
    void tellRefused(WindowHandle owner) override { tellRefusedHotkeys(owner); }

private:
    // The tap hook runs only while some hotkey is a double tap.
    void updateTapHook();
    // The list of folder hotkeys from a walk over the tree, none registered.
    void collectFolderHotkeys();
    void stopFolderHotkeys();
    // A hotkey with Alt, while Alt is still down: taps an unassigned key, so that the
    // program the hotkey came from sees no lone Alt and keeps its menu bar closed.
    void maskAltRelease(const QueuedMessage& hotkey);
    // ---- Refusals (HotkeyRefusals.cpp)
    // "Ctrl+Alt+J" for the combination.
    Text combinationText(unsigned modifiers, unsigned keyCode) const;
    // The popup and stock-mode hotkeys as the settings give them, each with what it is for.
    struct MainHotkey {
        int id;
        HotkeyCombination combination;
        int usedForTextId;
    };
    static std::vector<MainHotkey> mainHotkeys(const CInit& settings);

    // ---- The actions of folder and item hotkeys (FolderHotkeys.cpp)
    void waitForHotkeyReleased(const AdditionalHotkey& hotkey);
    ClipboardText copyTargetSelection();
    // The target's selection to keep as an item's data: empty when the copy gave nothing or
    // when the copied program marked it private and the user does not want it stored.
    Text selectionToStore();
    void copySelectionIntoFolder(const AdditionalHotkey& hotkey, const DataEntry& folder);
    void copySelectionIntoItem(const AdditionalHotkey& hotkey);
    void pasteItemDirectly(const AdditionalHotkey& hotkey, const DataEntry& entry, const ClipboardText& oldClipboard);
    void actOnDataItem(const AdditionalHotkey& hotkey, const DataEntry& entry);

    Platform& platform_;
    const CInit& init_;
    AppStatus& status_;
    TargetFocus& target_;
    DataSession& data_;
    PasteEngine& paste_;
    ClipboardCapture& capture_;
    PopupSession& popup_;
    CClipBoard& clipBoard_;
    std::vector<AdditionalHotkey> additionalHotkeys_;
    std::vector<RefusedHotkey> mainRefused_;
    std::vector<RefusedHotkey> folderRefused_;
    std::vector<RefusedHotkey> told_;
    ChangeCount::Stamp builtFrom_ = ChangeCount::kNothingSeen;  // the tree the list was made from
    bool mainHotkeysRegistered_ = false;                        // ids 0 and 1 are in force
    bool folderHotkeysRegistered_ = false;                      // the additionalHotkeys ids are in force
    std::uint32_t popupTapTime_ = 0;
    std::uint32_t stockTapTime_ = 0;
};

}  // namespace v3
