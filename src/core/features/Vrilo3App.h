#pragma once
// The application object: owns the configuration, the data tree and the process-wide
// state, and makes every decision of the program. It is portable: the Win32 side runs
// the message loop, hands each queued message to preTranslateMessage, and gives the
// object its windows through the view interfaces.
//
// Each feature implements its member functions in a file of its own in this folder
// (Startup.cpp, HotkeyDispatch.cpp, PopupPlacement.cpp, PasteEngine.cpp, Capture.cpp,
// FolderHotkeys.cpp, ...), and keeps its members in its own section below.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "core/features/CaptureQueue.h"
#include "core/features/ClipBoard.h"
#include "core/features/FocusInfo.h"
#include "core/features/KeyNames.h"
#include "core/features/MenuCommandHost.h"
#include "core/features/Messages.h"
#include "core/features/SettingsCommand.h"
#include "core/features/Views.h"
#include "core/config/Init.h"
#include "core/config/KeyEvent.h"
#include "platform/TreeControl.h"
#include "core/data/DataFileKeeper.h"
#include "core/data/DataFileFilters.h"
#include "core/data/Vrilo3Tree.h"
#include "core/macro/MarkedText.h"
#include "platform/Platform.h"

namespace v3 {

// Values of CVrilo3App::state.
inline constexpr int STATE_STARTING = 0;
inline constexpr int STATE_IDLE = 1;
inline constexpr int STATE_POPUP = 2;
inline constexpr int STATE_SETTINGS = 4;
inline constexpr int STATE_BUSY = 8;  // recording a copied text or acting on a folder hotkey

// A hotkey defined by a folder or item option.
struct AdditionalHotkey {
    unsigned modifiers = 0;
    int keyCode = 0;
    bool doubleTap = false;
    TreeItem item = nullptr;
    std::uint32_t lastTap = 0;
    Text kind;  // "hotkey" or "directcopykey"
};

class CVrilo3App {
    // Declared first, so that the members below may be built with it.
    Platform& platform_;

public:
    explicit CVrilo3App(Platform& platform);
    ~CVrilo3App();
    CVrilo3App(const CVrilo3App&) = delete;
    CVrilo3App& operator=(const CVrilo3App&) = delete;

    Platform& platform() { return platform_; }

    // ---- Start and end
    // The Win32 side creates the windows and hands them over before initApplication.
    // A tree control other than the current one gets a new, empty tree object (the old
    // one and its records go); the same control keeps the tree as it is.
    void attachViews(MainFrameView* mainFrame, PopupView* popup, FirstStartView* firstStart, TreeControl* treeControl);
    // What comes before any window: the single-instance lock (false: another copy runs,
    // end silently), the focus capture and the language module. Then the Win32 side
    // creates the windows, attaches them, and calls InitInstance.
    bool claimInstance();
    bool InitInstance();
    bool initApplication();
    bool SelectFile();
    Text askNewDataFilePath();
    void saveData();
    void OnExit();
    void ExitInstance();

    // ---- Message dispatch: true when the message was handled here.
    bool PreTranslateMessage(QueuedMessage& message);

    // ---- Members named by the application's description
    CInit init;
    std::unique_ptr<CVrilo3Tree> tree;
    PopupView* treeDialog = nullptr;
    MainFrameView* mainFrame = nullptr;
    WindowHandle ownerWindow = 0;
    std::unique_ptr<InstanceLock> instanceMutex;
    std::unique_ptr<Library> languageModule;
    FocusInfo focusInfo;
    int state = STATE_STARTING;
    bool popupKeyPending = false;
    // The modifiers of the hotkey that opened the popup: the target saw them go down and
    // the popup took their release, so the target believes them down until it sees one.
    std::uint32_t targetHeldModifiers = 0;
    bool stockMode = false;
    TreeItem pendingSelectItem = nullptr;
    std::uint32_t popupTapTime = 0;
    std::uint32_t stockTapTime = 0;
    Text lastStockedText;
    KeyEventEntry currentKeyEvent;
    std::vector<AdditionalHotkey> additionalHotkeys;
    WindowHandle lastKeyEventWindow = 0;

    // ---- Clipboard, key names and the paste engine (ClipBoard.cpp, KeyNames.cpp,
    // PasteEngine.cpp, PasteKeys.cpp, PasteTarget.cpp)
    CClipBoard clipBoard{platform_, init};
    KeyNames keyNames;
    // The key-name rule with the keyboard layout loaded at start; characterMode is false
    // for hotkey texts and true for key-press macros.
    int keyNameToCode(TextView keyText, bool characterMode);
    // WM_TREE_CLOSE while the popup is open: 1 an item was chosen, anything else cancelled.
    void closeTreeWindow(int how);
    // Delivers one chosen entry; with `paste` false the expanded text only goes to the
    // clipboard. `last` is true for the last (or only) entry of one choice.
    void playData(DataEntry* entry, const Text& oldClipboard, const Text& selection, bool paste, bool last);
    // Pastes the text once with every by-window configuration that matches the target's
    // caption, or once with `keyEvent` when none matches.
    void pasteToTarget(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target);
    // One paste action: clipboard, then the paste keys or the paste message. When the
    // text did not reach the clipboard nothing is sent and pasteFailed is set.
    void pasteData(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target);
    bool pasteFailed = false;
    // Copies the target's selection through the clipboard; empty when the copy gave nothing.
    Text GetSelectedText();
    // Chooses the key configuration for a window; false (and `keyEvent` unchanged) for a
    // null window, the window chosen for last time, or a window without caption.
    bool setAppendKeyInit(WindowHandle window, KeyEventEntry& keyEvent);
    // A key chord "KEY,KEY;repeat;delay" pressed, released and waited for.
    void sendKeySequence(const Text& keys);
    // After the focus went back: waits, polling, at most TARGET_FOCUS_WAIT_MS until the
    // target is the foreground window and its control has the focus; false on time-out.
    bool waitForTargetFocus();
    // True when the window belongs to a process of higher integrity than ours: Windows
    // then blocks our synthesised input to it.
    bool targetRefusesInput(WindowHandle window);
    // After a paste of `item`: the "move" option (the caret follows the moved item when
    // `moveCaret`) and the one-time rule. The item's handle afterwards, null when it was
    // deleted or could not be moved.
    TreeItem applyOptionsAfterPaste(TreeItem item, bool moveCaret);

    // ---- Macro expansion and key-press macros (MacroCommands.cpp)
    // The macro mode for pasting `item`: the "macro" option of the item or its nearest
    // folder that sets it, else the data file's format (data.format).
    Text findMacroMode(TreeItem item) const;
    // The text to paste for `entry`; shows the plug-in warnings itself.
    Text expandMacro(const DataEntry& entry, const Text& selection, const Text& clipboard, const Text& mode);
    // Pastes `text` into `target` piece by piece with pasteToTarget and sends its key-press
    // blocks with sendKeySequence, with the "beforkey"/"afterkey" chords of `item` (may be null).
    void processKeyMacros(const Text& text, const KeyEventEntry& keyEvent, WindowHandle target, TreeItem item);
    // The pair to use when pasting: the expansion keeps which characters came from the
    // selection, the clipboard or a plug-in, so that key-press tags in them are pasted as
    // text and never pressed. expandMacro(...) is expandMacroMarked(...).text().
    MarkedText expandMacroMarked(const DataEntry& entry, const Text& selection, const Text& clipboard,
                                 const Text& mode);
    void processKeyMacros(const MarkedText& text, const KeyEventEntry& keyEvent, WindowHandle target, TreeItem item);

    // ---- Folder hotkeys (FolderHotkeys.cpp)
    // Hotkey id HOTKEY_FOLDER_BASE + index, while idle.
    void onAdditionalHotkey(int index);

    // ---- Hotkeys and dispatch (HotkeyDispatch.cpp)
    void registerHotkeys();
    void unregisterHotkeys();
    // Rebuilds additionalHotkeys from the tree's "hotkey" and "directcopykey" options and
    // registers them (and the stock-mode paste key while stock mode is on).
    void registerAdditionalHotkeys();
    // Unregisters the stock-mode paste key and the folder hotkeys; the list stays.
    void stopAppendHotKey();
    // The tap hook runs only while some hotkey is a double tap.
    void updateTapHook();
    bool mainHotkeysRegistered = false;    // ids 0 and 1 are in force
    bool folderHotkeysRegistered = false;  // the additionalHotkeys ids are in force
    // Step 3 of PreTranslateMessage; `fromTap` when the tap hook reported the press.
    bool dispatchHotkey(const QueuedMessage& message, bool fromTap);
    // A hotkey with Alt, while Alt is still down: taps an unassigned key, so that the
    // program the hotkey came from sees no lone Alt and keeps its menu bar closed.
    void maskAltRelease(const QueuedMessage& hotkey);
    // Once the target has the focus back: releases the modifiers it still believes down
    // (targetHeldModifiers) and not held any more, before any key of ours reaches it.
    void releaseModifiersTargetSawDown();

    // ---- Popup placement and focus capture (PopupPlacement.cpp)
    void captureFocusInfo();
    // The caret's lower left corner in screen coordinates into `point` (left as it was
    // when nothing can be found) and, when given, the target into `info`.
    void captureCaretPosition(Point& point, FocusInfo* info);
    void setFocusInfo();
    bool forceForeground(WindowHandle window);
    void getPopupPos(Point& point, int kind);
    void reviseWindowPos(Point& point);
    void popupTreeWindow(bool keepSelection, TreeItem startItem, int x, int y);
    // The popup's size in pixels at `point`: the state values treeview.width and
    // treeview.height (kept at 96 DPI) scaled to that monitor's DPI.
    Size popupPixelSize(Point point);

    // ---- Main frame actions (MainFrameActions.cpp)
    // WM_NOTIFY_ICON with the mouse message of the icon.
    void onNotifyIcon(unsigned mouseMessage);
    void onNotifyIconClick();
    void onClipboardUpdate();
    // A command of the icon menu other than "Exit(&X)".
    void onIconMenuCommand(int commandId);
    // True when the window belongs to a program of the stealthPrograms list.
    bool isStealthed(WindowHandle window);
    // The foreground window seen when the pointer last moved over the notification area.
    WindowHandle hoverForeground = 0;

    // ---- Clipboard capture and stock mode (Capture.cpp, StockMode.cpp)
    // A text read after a clipboard change (the change handler has left out stealthed
    // programs and private content): in stock mode onto the stock, then into the
    // history folders; only while idle and within the foreground window's copy limit.
    void Record(const Text& text);
    // The copies taken by the change notices and not recorded yet, oldest first.
    CaptureQueue captureQueue;
    // A change notice's copy, made in the window `copiedIn`: checked as Record checks it,
    // then queued for recording.
    void takeCopy(std::uint32_t sequence, const Text& text, WindowHandle copiedIn);
    // While idle: records queued copies, oldest first, a few milliseconds' worth (the
    // timer TIMER_RECORD_COPIES comes back for the rest) or, with `everything`, all.
    void recordQueuedCopies(bool everything = false);
    // What Record does once the copy is accepted: the stock and the history folders.
    void recordCopy(const Text& text);
    // The text as a one-time item at the top of the tree, unless it repeats the last
    // one and repeats are not wanted.
    void collectIntoStock(const DataEntry& entry);
    void toggleStockMode();
    // Hotkey id HOTKEY_PASTE: the next stocked text onto the clipboard, then the target's
    // own paste key let through.
    void fifoClipboard();
    // Timer TIMER_WINDOW_CHECK while idle in stock mode: the paste key follows the
    // configuration of the foreground window.
    void onWindowCheckTimer();
    // Timer TIMER_WINDOW_CHECK on the main frame, with the windowCheckInterval period;
    // no timer when that is 0 or less.
    void startWindowCheckTimer();
    void stopWindowCheckTimer();
    // Hotkey id HOTKEY_PASTE with the paste key of currentKeyEvent.
    bool registerPasteHotkey();
    // Set when the popup closes: the clipboard text found then came from a password
    // manager, so it stays out of the log and is put back with its marks.
    bool oldClipboardPrivate = false;
    TextView oldClipboardForLog(TextView oldClipboard) const;

    // ---- Keeping the data file safe (DataFileSafety.cpp): damaged files kept aside,
    // backups, changes by other programs never overwritten
    DataFileKeeper dataFiles{platform_};

    // ---- Application menu commands (MenuCommands.cpp)
    // The Win32 side lends the dialogs without parent and the popup's re-creation.
    void attachMenuHost(MenuCommandHost* host) { menuHost_ = host; }
    // A command of the icon menu that this feature runs; false for any other id.
    bool runMenuCommand(int commandId);
    // Destroys and re-creates the popup and the tree view, keeping every item.
    void rebuildTreeView();
    // The export dialog: the native file type first (the default), then one per data
    // plug-in; nothing when cancelled.
    std::optional<ExportTarget> askExportTarget();
    // "Settings..." of the icon menu and the popup's context menu (SettingsCommand.cpp).
    SettingsCommand settingsCommand{*this};

private:
    // The paste engine's steps (PasteEngine.cpp): the popup's choice, marked items
    // first; and one item delivered with `item` as the working item.
    void deliverChoice(const Text& oldClipboard, bool paste, bool mayCopy);
    void playItem(TreeItem item, DataEntry* entry, const Text& oldClipboard, const Text& selection, bool paste,
                  bool last);
    // ---- Start and end (Startup.cpp)
    void loadLanguageModule();
    // The first-start dialog until a data file is set; false when the user quits.
    bool runFirstStart();
    // Native filter, then one per discovered plug-in.
    std::vector<FileFilter> dataFileFilters();
    void showMessage(int textId, MessageIcon icon);
    void showMessage(const Text& text, MessageIcon icon);
    // ---- Keeping the data file safe (DataFileSafety.cpp)
    // The data file of the state at start; a missing file offers the newest backup.
    // False when neither was loaded.
    bool openDataFileAtStart();
    // After `path` was loaded in `format`: saves compare with it; a damaged file is
    // copied aside, the user told, and the newest backup offered.
    void watchLoadedDataFile(const Text& path, const Text& format);
    // Shows `text` with the question whether to open `backup`; on Yes loads it in place
    // of the records read. True when the backup was loaded.
    bool offerBackup(Text text, const Text& backup);
    // Gives a new tree object what the start gives it: the state counters, the item
    // images and the data plug-ins.
    void setUpTree();
    // ---- Application menu commands (MenuCommands.cpp)
    void addNewData();
    void switchDataFile();
    void exportWholeData();
    void openHelpPage(int commandId);

    FirstStartView* firstStartView_ = nullptr;
    MenuCommandHost* menuHost_ = nullptr;
    TreeControl* treeControl_ = nullptr;
};

}  // namespace v3
