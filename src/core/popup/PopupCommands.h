#pragma once
// The commands of the popup's context menu: what each does to the tree and which
// questions it asks. The popup window hands the menu's ids to its controller, which runs
// them here; the window lends what only a window can do (the edit dialog, label editing,
// the focus) through PopupCommandHost.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "base/Format.h"
#include "base/Text.h"
#include "core/data/DataFileFilters.h"
#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "platform/TreeControl.h"
#include "platform/Types.h"

namespace v3 {

class CVrilo3Tree;
struct DataEntry;

class PopupCommandHost {
public:
    virtual ~PopupCommandHost() = default;
    // The popup window: owner of the message boxes.
    virtual WindowHandle window() const = 0;
    // Set while a command waits for the user, so that losing the focus to a message box,
    // a file dialog or the edit dialog does not close the popup.
    virtual bool busy() const = 0;
    virtual void setBusy(bool busy) = 0;
    // Runs the edit dialog over the popup on `entry` in EDIT_EXISTING or EDIT_NEW mode;
    // true when it ended with OK (and changed the entry).
    virtual bool editEntry(DataEntry& entry, int mode) = 0;
    // Opens the item's label for typing a new name.
    virtual void beginRename(TreeItem item) = 0;
    virtual void focusTree() = 0;
    virtual void redrawFrame() = 0;
    // The item check boxes were used: the popup remembers it for as long as it lives.
    virtual void noteMultiSelectUsed() = 0;
    // The application's settings command, as the icon menu's "Settings..." runs it.
    // The popup may be gone when it returns: the caller touches nothing afterwards.
    virtual void openSettings() = 0;
};

// What the commands need of the core.
class PopupCommandCore {
public:
    virtual ~PopupCommandCore() = default;
    // The data tree as it is now: a question lets messages through, and the popup may
    // close and its tree view be made anew meanwhile. Null before the data is loaded.
    virtual CVrilo3Tree* tree() = 0;
    // The hidden main frame: the owner of the file dialogs.
    virtual WindowHandle frame() const = 0;
    // The export dialog: where to and in which format; nothing when cancelled.
    virtual std::optional<ExportTarget> askExportTarget() = 0;
    // Saves what the data file has not yet got, as after a popup: before a data plug-in
    // is called, so that whatever the call does costs none of the session's work.
    virtual void savePendingChanges() = 0;
};

class PopupCommands {
public:
    // `platform`: the questions and file dialogs the commands show.
    PopupCommands(PopupCommandCore& core, PopupCommandHost& host, Platform& platform)
        : core_(core), host_(host), platform_(platform) {}

    // Runs one command of the menu on the selected item; false for an id that is not a
    // command of this class.
    bool run(int command);

private:
    // Questions and dialogs let messages through, and the stock-mode keys act in any
    // state: after one, the item may be gone (null then).
    TreeItem stillThere(TreeItem item) const;
    void edit(TreeItem selected);
    void remove(TreeItem selected);
    void setIcon(TreeItem selected, int icon);
    void setDataKind(TreeItem selected, std::uint8_t kind);
    void emptyFolder(TreeItem selected);
    void newData(TreeItem selected);
    void newFolder(TreeItem selected);
    void reselectIcons();
    void selectMultiple(TreeItem selected);
    void pasteCopied(TreeItem selected);
    void importFile(TreeItem selected);
    // The open dialog with the native type and each data plug-in's; nothing when cancelled.
    std::optional<FileDialogResult> askFileToImport(const CVrilo3Tree& tree);
    // Reads the chosen file and puts its items in a new folder after `selected`, unless
    // they would nest too deep there; a file that did not read is said so.
    void importChosen(CVrilo3Tree& tree, TreeItem selected, const FileDialogResult& chosen);
    // One message: how many items came, how many of them start programs, and why none did.
    void tellImported(const CVrilo3Tree& tree, std::size_t count, std::size_t launching, bool read);
    void exportItem(TreeItem selected);

    // A message box of the string `textId` formatted with `arguments`; a Yes/No box
    // redraws the popup's frame afterwards.
    MessageResult ask(int textId, MessageButtons buttons, MessageIcon icon,
                      std::initializer_list<FormatArg> arguments = {});
    // A message with OK only, over the popup.
    void tell(const Text& message, MessageIcon icon);
    Text text(int textId);

    PopupCommandCore& core_;
    PopupCommandHost& host_;
    Platform& platform_;
};

}  // namespace v3
