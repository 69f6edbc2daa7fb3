// The data tree's file: read at start (or chosen in the first-start dialog), chosen
// again from the icon menu, and saved after every popup and at the end.
#include "core/features/DataSession.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/DataFile.h"
#include "core/data/DataFileFilters.h"
#include "core/data/LaunchConsent.h"
#include "core/features/AppMessage.h"
#include "core/io/FileIdentity.h"
#include "core/io/FileIO.h"

namespace v3 {

namespace {

// Where a data file is to be written: the first filter chosen, the native extension by
// default, and a question before a file is replaced.
FileDialogRequest dataFileSaveRequest(System& system, WindowHandle owner, std::vector<FileFilter> filters) {
    FileDialogRequest request;
    request.owner = owner;
    request.title = system.loadString(IDS_EXPORT_TITLE);
    request.filters = std::move(filters);
    request.filterIndex = 1;
    request.defaultExtension = Text(DATA_FILE_EXTENSION);
    request.promptOverwrite = true;
    return request;
}

}  // namespace

DataSession::DataSession(Platform& platform, CInit& init, const AppViews& views)
    : platform_(platform), init_(init), views_(views) {}

void DataSession::attachControl(TreeControl* control) {
    if (control == control_) return;
    tree_.reset();
    control_ = control;
    if (!control_) return;
    tree_ = std::make_unique<CVrilo3Tree>(*control_, platform_);
    tree_->useChangeCount(recordChanges_);
}

bool DataSession::open() {
    setUpTree();
    V3_LOG(u"Start");

    if (!openDataFileAtStart() && !runFirstStart()) return false;
    V3_LOG(u"read data file\"%s\" %s", init_.dataPath, init_.dataFormat);
    mergeEngineConflictCopies();
    return true;
}

void DataSession::setUpTree() {
    tree_->control().loadIcons(init_.treeviewStyleIconFile, init_.appPath);
    tree_->useCounters(init_.treeCounters);
    if (!init_.pluginsBlocked) tree_->discoverPlugins(init_.pluginPath);
}

bool DataSession::runFirstStart() {
    for (;;) {
        FirstStartView* firstStart = views_.firstStart();
        const int choice = firstStart ? firstStart->run() : 0;
        if (choice == IDC_FIRST_START_CREATE) {
            const Text path = askNewDataFilePath();
            if (path.empty()) continue;
            init_.dataPath = path;
            init_.dataFormat = FORMAT_NATIVE;
            // A new file is the user's to write, whatever the state said of the old one.
            init_.dataReadOnly = false;
            init_.writeStateData();
            dataFiles_.loaded(path, statFile(path));
            loadedPath_ = path;
            showMessage(IDS_NEW_DATA_FILE_SET, MessageIcon::Information);
            return true;
        }
        if (choice == IDC_FIRST_START_OPEN) {
            if (!SelectFile()) continue;
            showMessage(IDS_DATA_FILE_SET, MessageIcon::Information);
            return true;
        }
        return false;  // "Quit", Esc or the close box
    }
}

Text DataSession::askNewDataFilePath() {
    System& system = platform_.system();
    FileDialogRequest request = dataFileSaveRequest(system, 0,
                                                    {{system.loadString(IDS_NATIVE_FILTER_NAME),
                                                      system.loadString(IDS_NATIVE_FILTER_PATTERN)}});
    // Beside the settings (the program's own folder in portable mode), not wherever the last
    // file dialog of any program was: a portable copy then keeps its data with it.
    request.initialPath = init_.userPath + u"\\" + NEW_DATA_FILE_STEM + Text(DATA_FILE_SUFFIX);
    const std::optional<FileDialogResult> result = platform_.dialogs().saveFile(request);
    return result ? result->path : Text();
}


std::optional<ExportTarget> DataSession::askExportTarget() {
    System& system = platform_.system();
    const FileDialogRequest request =
        dataFileSaveRequest(system, views_.frame(),
                            tree_ ? v3::dataFileFilters(system, tree_->plugins()) : v3::dataFileFilters(system, {}));
    const std::optional<FileDialogResult> result = platform_.dialogs().saveFile(request);
    if (!result || result->path.empty()) return std::nullopt;
    const std::vector<PluginInfo> none;
    const std::vector<PluginInfo>& plugins = tree_ ? tree_->plugins() : none;
    const Text path = exportPathOf(plugins, result->filterIndex, result->path);
    // The dialog asked about the name it returned, not about the one renamed here.
    if (path != result->path && fileExists(path) &&
        showAppMessage(platform_, views_.frame(), formatText(system.loadString(IDS_EXPORT_REPLACE), path),
                       MessageIcon::Warning, MessageButtons::YesNo) != MessageResult::Yes)
        return std::nullopt;
    return ExportTarget{path, formatOfChoice(plugins, result->filterIndex, path)};
}

bool DataSession::SelectFile() {
    FileDialogRequest request;
    request.owner = views_.frame();
    request.filters = openFileFilters(platform_.system(), tree_->plugins());
    request.filterIndex = 1;
    request.fileMustExist = true;
    request.showReadOnly = true;
    const std::optional<FileDialogResult> result = platform_.dialogs().openFile(request);
    if (!result) {
        V3_LOG(u"SelectFile failed");
        return false;
    }
    V3_LOG(u"SelectFile \"%s\"", result->path);
    const Text format = formatOfChoice(tree_->plugins(), result->filterIndex, result->path);
    saveData();  // what the current file has not yet got, before a reader may take the tree
    // Someone else's file may come with items that start programs: they ask first.
    if (!tree_->reloadData(result->path, format, DataOrigin::Outside)) {
        // One message: the reader's words, if it had any, under the general one.
        showMessage(tree_->withFileProblem(platform_.system().loadString(IDS_UNKNOWN_FORMAT)), MessageIcon::Warning);
        return false;
    }
    watchLoadedDataFile(result->path, format);
    init_.dataPath = result->path;
    init_.dataFormat = format;
    init_.dataReadOnly = result->readOnly;
    init_.writeStateData();
    // Written at once, so that the questions are in the file before anything can end
    // the program: at the next start the file is the user's own and read as it stands.
    const DataList& records = tree_->records();
    if (std::any_of(records.begin(), records.end(), [](const DataEntry& entry) { return asksBeforeLaunch(entry); }))
        saveData();
    return true;
}

void DataSession::showMessage(int textId, MessageIcon icon) {
    showMessage(platform_.system().loadString(textId), icon);
}

void DataSession::showMessage(const Text& text, MessageIcon icon) {
    showAppMessage(platform_, views_.frame(), text, icon);
}

}  // namespace v3
