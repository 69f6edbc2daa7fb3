// The start of the program: single instance, language module, configuration, the data
// file or the first-start dialog, clipboard listener and hotkeys; and the data file
// dialogs that the start shares with the icon menu.
#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/data/DataFileFilters.h"
#include "core/features/Vrilo3App.h"

namespace v3 {

namespace {

constexpr char16_t INSTANCE_MUTEX_NAME[] = u"Vrilo3";
constexpr char16_t LANGUAGE_MODULE_NAME[] = u"v3language.dll";

Text folderOf(const Text& path) { return path.substr(0, path.find_last_of(u'\\') + 1); }

}  // namespace

bool CVrilo3App::claimInstance() {
    captureFocusInfo();
    instanceMutex = platform_.system().acquireInstanceLock(INSTANCE_MUTEX_NAME);
    if (!instanceMutex) return false;  // another copy runs: end without a word
    loadLanguageModule();
    return true;
}

// Only the program's own folder is searched, so a library of that name planted in the
// current folder or on the search path is never loaded.
void CVrilo3App::loadLanguageModule() {
    const Text folder = folderOf(platform_.system().modulePath());
    if (folder.empty()) return;
    languageModule = platform_.libraries().loadLanguageModule(folder + LANGUAGE_MODULE_NAME);
}

bool CVrilo3App::InitInstance() {
    ownerWindow = mainFrame ? mainFrame->handle() : 0;
    if (!tree || !initApplication()) return false;
    setFocusInfo();
    state = STATE_IDLE;
    return true;
}

bool CVrilo3App::initApplication() {
    init.readAllInitData(platform_);

    Input& input = platform_.input();
    const Text layoutName = input.keyboardLayoutName();
    init.keyboardLayout = input.loadKeyboardLayout(layoutName);
    V3_LOG(u"KeyLayoutName \"%s\"", layoutName);

    setUpTree();
    V3_LOG(u"Start");

    if (!openDataFileAtStart() && !runFirstStart()) return false;
    V3_LOG(u"read data file\"%s\" %s", init.dataPath, init.dataFormat);

    if (mainFrame) clipBoard.setOwner(mainFrame->handle());
    clipBoard.startListening();
    currentKeyEvent = init.keyEventDefault;
    registerHotkeys();
    registerAdditionalHotkeys();
    return true;
}

void CVrilo3App::setUpTree() {
    tree->control().loadIcons(init.treeviewStyleIconFile, init.appPath);
    tree->nextIdRef = &init.internalTreeId;
    tree->selectIdRef = &init.internalSelectId;
    tree->recordNumberRef = &init.internalRecordNumber;
    tree->discoverPlugins(init.pluginPath);
}

bool CVrilo3App::runFirstStart() {
    for (;;) {
        const int choice = firstStartView_ ? firstStartView_->run() : 0;
        if (choice == IDC_FIRST_START_CREATE) {
            const Text path = askNewDataFilePath();
            if (path.empty()) continue;
            init.dataPath = path;
            init.dataFormat = FORMAT_NATIVE;
            // A new file is the user's to write, whatever the state said of the old one.
            init.dataReadOnly = false;
            init.writeStateData();
            dataFiles.loaded(path, statFile(path));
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

Text CVrilo3App::askNewDataFilePath() {
    System& system = platform_.system();
    FileDialogRequest request;
    request.title = system.loadString(IDS_EXPORT_TITLE);
    request.filters = {{system.loadString(IDS_NATIVE_FILTER_NAME), system.loadString(IDS_NATIVE_FILTER_PATTERN)}};
    request.filterIndex = 1;
    request.defaultExtension = u"v3d";
    request.promptOverwrite = true;
    const std::optional<FileDialogResult> result = platform_.dialogs().saveFile(request);
    return result ? result->path : Text();
}

std::vector<FileFilter> CVrilo3App::dataFileFilters() { return v3::dataFileFilters(platform_.system(), tree->plugins); }

bool CVrilo3App::SelectFile() {
    FileDialogRequest request;
    request.owner = ownerWindow;
    request.filters = dataFileFilters();
    request.filterIndex = 1;
    request.fileMustExist = true;
    request.showReadOnly = true;
    const std::optional<FileDialogResult> result = platform_.dialogs().openFile(request);
    if (!result) {
        V3_LOG(u"SelectFile failed");
        return false;
    }
    V3_LOG(u"SelectFile \"%s\"", result->path);
    const Text format = formatOfChoice(tree->plugins, result->filterIndex, result->path);
    if (!tree->reloadData(result->path, format)) {
        showMessage(IDS_UNKNOWN_FORMAT, MessageIcon::Warning);
        return false;
    }
    watchLoadedDataFile(result->path, format);
    init.dataPath = result->path;
    init.dataFormat = format;
    init.dataReadOnly = result->readOnly;
    init.writeStateData();
    return true;
}

void CVrilo3App::showMessage(int textId, MessageIcon icon) { showMessage(platform_.system().loadString(textId), icon); }

void CVrilo3App::showMessage(const Text& text, MessageIcon icon) {
    platform_.dialogs().messageBox(ownerWindow, text, platform_.system().loadString(IDS_APP_TITLE), MessageButtons::Ok,
                                   icon);
}

}  // namespace v3
