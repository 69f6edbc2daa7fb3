#pragma once
// The data session: the data tree over the tree control the windows bring, the data
// file it was read from, and the dialogs that choose a new one.
#include <memory>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "core/config/Init.h"
#include "core/data/DataFileFilters.h"
#include "core/data/DataFileKeeper.h"
#include "core/data/Vrilo3Tree.h"
#include "core/features/Views.h"
#include "platform/Platform.h"

namespace v3 {

// The name the first start proposes for a new data file, in the settings' folder.
inline constexpr char16_t NEW_DATA_FILE_NAME[] = u"data.v3d";

class DataSession {
public:
    DataSession(Platform& platform, CInit& init, const AppViews& views);
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    // Null until a tree control is attached.
    CVrilo3Tree* tree() { return tree_.get(); }
    const CVrilo3Tree* tree() const { return tree_.get(); }

    // A control other than the current one gets a new, empty tree object (the old one and
    // its records go); the same control keeps the tree as it is.
    void attachControl(TreeControl* control);
    // At start: the item images, the counters, then the data file of the state or,
    // failing that, the first-start dialog; false when the user quits there.
    bool open();

    bool SelectFile();
    Text askNewDataFilePath();
    // The export dialog: the native file type first (the default), then one per data
    // plug-in; nothing when cancelled.
    std::optional<ExportTarget> askExportTarget();
    void saveData();
    // Gives a new tree object what the start gives it: the state counters, the item
    // images and the data plug-ins.
    void setUpTree();
    // A message box over the main frame.
    void showMessage(int textId, MessageIcon icon);
    void showMessage(const Text& text, MessageIcon icon);

private:
    // The first-start dialog until a data file is set; false when the user quits.
    bool runFirstStart();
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

    Platform& platform_;
    CInit& init_;
    const AppViews& views_;
    TreeControl* control_ = nullptr;
    std::unique_ptr<CVrilo3Tree> tree_;
    // Damaged files kept aside, backups, changes by other programs never overwritten.
    DataFileKeeper dataFiles_{platform_};
};

}  // namespace v3
