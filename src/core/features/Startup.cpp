// The start of the program: single instance, language module, configuration, the data
// file or the first-start dialog, clipboard listener and hotkeys.
#include "base/Format.h"
#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/config/PortableFolders.h"
#include "core/features/AppMessage.h"
#include "core/features/Vrilo3App.h"
#include "core/io/FileIO.h"

namespace v3 {

namespace {

constexpr char16_t INSTANCE_MUTEX_NAME[] = u"Vrilo3";
constexpr char16_t LANGUAGE_MODULE_NAME[] = u"v3language.dll";

}  // namespace

bool CVrilo3App::claimInstance() {
    target_.captureFocusInfo();
    instanceMutex_ = platform_.system().acquireInstanceLock(INSTANCE_MUTEX_NAME);
    if (!instanceMutex_) return false;  // another copy runs: end without a word
    loadLanguageModule();
    return true;
}

// Only the program's own folder is searched, so a library of that name planted in the
// current folder or on the search path is never loaded.
void CVrilo3App::loadLanguageModule() {
    const Text folder = folderPrefixOf(platform_.system().modulePath());
    if (folder.empty()) return;
    languageModule_ = platform_.libraries().loadLanguageModule(folder + LANGUAGE_MODULE_NAME);
}

bool CVrilo3App::InitInstance() {
    if (!data_.tree() || !initApplication()) return false;
    target_.setFocusInfo();
    status_.startDone();
    dataFileWatch_.start();
    return true;
}

bool CVrilo3App::initApplication() {
    init_.readAllInitData(platform_);
    if (init_.portableMode) checkPortableFolders();

    Input& input = platform_.input();
    const Text layoutName = input.keyboardLayoutName();
    init_.keyboardLayout = input.loadKeyboardLayout(layoutName);
    V3_LOG(u"KeyLayoutName \"%s\"", layoutName);

    if (!data_.open()) return false;

    if (views_.mainFrame()) clipBoard_.setOwner(views_.frame());
    capture_.followCopyNeeds();
    paste_.useDefaultKeyEvent();
    // Before the popup hotkey: the first popup is as quick as the next.
    popup_.preparePopup();
    hotkeys_.registerHotkeys();
    hotkeys_.registerAdditionalHotkeys();
    hotkeys_.tellRefusedHotkeys(views_.frame());
    return true;
}

// Before any plug-in is looked at: once per start, with the folders named.
void CVrilo3App::checkPortableFolders() {
    const std::vector<Text> open = portableFoldersOpenToOthers(platform_.system(), init_.appPath);
    if (open.empty()) return;
    init_.pluginsBlocked = true;
    Text list;
    for (const Text& folder : open) list += (list.empty() ? u"" : u"\n") + folder;
    V3_LOG(u"plug-ins off: folders open to others %s", list);
    showAppMessage(platform_, views_.frame(),
                   formatText(platform_.system().loadString(IDS_PORTABLE_FOLDERS_OPEN), list), MessageIcon::Warning);
}

}  // namespace v3
