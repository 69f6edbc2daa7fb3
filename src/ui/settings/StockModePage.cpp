// "Stock Mode": the paste behaviour, the two sounds with Test, Browse and None, and the options.
#include "base/ResourceIds.h"
#include "core/config/Init.h"
#include "platform/Platform.h"
#include "core/settings/SoundPath.h"
#include "ui/settings/SettingsPages.h"

namespace v3::ui {

namespace {
constexpr int kBehaviors = 3;
// The radio buttons in the order of stockmode.behavior 0, 1, 2 (their ids are not consecutive).
constexpr int kBehaviorIds[kBehaviors] = {IDC_STK_NOTHING, IDC_STK_FIFO, IDC_STK_LIFO};

constexpr CheckSetting kChecks[] = {
    {IDC_STK_CLEANUP, &CInit::stockmodeCleanupAtTurnOff},
    {IDC_STK_AUTO_OFF, &CInit::stockmodeAutoTurnOff},
    {IDC_STK_DONT_SAVE_SAME, &CInit::stockmodeDontSaveSameDataAsLast},
};
}  // namespace

COptFifo::COptFifo(SettingsContext& context) : SettingsPage(IDD_SETTINGS_STOCK, context) {}

bool COptFifo::OnInitDialog() {
    const CInit& init = context_.init;
    checkRadio(kBehaviorIds, choiceNumber(init.stockmodeBehavior));
    setText(IDC_STK_COPY_SOUND, init.stockmodeSoundCopy);
    setText(IDC_STK_PASTE_SOUND, init.stockmodeSoundPaste);
    loadChecks(kChecks);
    return false;
}

void COptFifo::onShown() {
    const std::int32_t behavior = choiceNumber(context_.init.stockmodeBehavior);
    focus(kBehaviorIds[behavior >= 0 && behavior < kBehaviors ? behavior : 0]);
}

void COptFifo::browseSound(int editId) {
    const Text& appPath = context_.init.appPath;
    if (const auto chosen = chooseFile(IDS_FILTER_WAVE, u"wav", true, appPath))
        setText(editId, soundPathForSetting(*chosen, appPath));
}

bool COptFifo::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode != BN_CLICKED) return false;
    switch (id) {
    case IDC_STK_COPY_TEST:
    case IDC_STK_PASTE_TEST: {
        const Text sound = text(id == IDC_STK_COPY_TEST ? IDC_STK_COPY_SOUND : IDC_STK_PASTE_SOUND);
        if (!sound.empty()) context_.platform.sound().playFile(sound);
        return true;
    }
    case IDC_STK_COPY_BROWSE:
        browseSound(IDC_STK_COPY_SOUND);
        return true;
    case IDC_STK_PASTE_BROWSE:
        browseSound(IDC_STK_PASTE_SOUND);
        return true;
    case IDC_STK_COPY_NONE:
        setText(IDC_STK_COPY_SOUND, Text());
        return true;
    case IDC_STK_PASTE_NONE:
        setText(IDC_STK_PASTE_SOUND, Text());
        return true;
    default:
        return false;
    }
}

void COptFifo::store(WholeNumberFields&) {
    CInit& init = context_.init;
    if (const auto behavior = checkedRadio(kBehaviorIds)) init.stockmodeBehavior = StockOrder(*behavior);
    init.stockmodeSoundCopy = text(IDC_STK_COPY_SOUND);
    init.stockmodeSoundPaste = text(IDC_STK_PASTE_SOUND);
    storeChecks(kChecks);
}

}  // namespace v3::ui
