// "Style": font, size, icon bitmap, the three colours with their swatches, the opacity,
// and "Read Style Settings File".
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>

#include "base/Log.h"
#include "base/ResourceIds.h"
#include "core/config/Init.h"
#include "core/io/FileIO.h"
#include "core/settings/StyleFields.h"
#include "ui/settings/SettingsPages.h"
#include "win32/CallbackGuard.h"
#include "win32/ComboBox.h"
#include "win32/Guards.h"
#include "win32/Handles.h"
#include "win32/WideText.h"
#include "win32/platform/SystemLibrary.h"

namespace v3::ui {

namespace {

struct ColorField {
    int editId;
    int swatchId;
    ColorValue CInit::*setting;
};
constexpr ColorField kColors[] = {
    {IDC_STY_BORDER, IDC_STY_BORDER_SWATCH, &CInit::treeviewStyleBorderColor},
    {IDC_STY_BACK, IDC_STY_BACK_SWATCH, &CInit::treeviewStyleBackgroundColor},
    {IDC_STY_TEXT, IDC_STY_TEXT_SWATCH, &CInit::treeviewStyleTextColor},
};

int CALLBACK addFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM names) noexcept {
    return win32::guardCallback("addFamily", 0, [&] {
        addFontFamily(*reinterpret_cast<std::vector<Text>*>(names), win32::fromWide(font->lfFaceName));
        return 1;
    });
}

// The family the popup's font really gets for the setting: an empty or missing name is
// given the system's choice, and the page names that instead of showing nothing.
Text fontInUse(HDC dc, const Text& setting) {
    const std::wstring face = win32::toWide(setting);
    const win32::FontOwner font(::CreateFontW(0, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                              DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
    if (!font) return setting;
    const HGDIOBJ old = ::SelectObject(dc, font.get());
    wchar_t name[LF_FACESIZE] = {};
    const int length = ::GetTextFaceW(dc, LF_FACESIZE, name);
    ::SelectObject(dc, old);
    return length > 0 ? win32::fromWide(name) : setting;
}

}  // namespace

COptStyle::COptStyle(SettingsContext& context) : SettingsPage(IDD_SETTINGS_STYLE, context) {}

bool COptStyle::OnInitDialog() {
    const CInit& init = context_.init;
    fillFontList();
    setNumber(IDC_STY_SIZE, init.treeviewStyleFontSize);
    setText(IDC_STY_ICON_FILE, init.treeviewStyleIconFile);
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        swatches_[i].attach(item(kColors[i].swatchId));
        swatches_[i].setColor(toColorRef(init.*kColors[i].setting));
        setText(kColors[i].editId, colorFieldText(init.*kColors[i].setting));
    }
    ::SendMessageW(item(IDC_STY_OPACITY), TBM_SETPOS, TRUE, init.treeviewOpacity);
    showOpacity();
    return false;
}

void COptStyle::fillFontList() {
    fontNames_.clear();
    const win32::WindowDC screen(nullptr);
    ::EnumFontFamiliesW(screen.get(), nullptr, &addFamily, reinterpret_cast<LPARAM>(&fontNames_));
    HWND list = item(IDC_STY_FONT);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    const Text shown = asciiLower(fontInUse(screen.get(), context_.init.treeviewStyleFontName));
    shownFontIndex_ = -1;
    for (std::size_t i = 0; i < fontNames_.size(); ++i) {
        win32::addComboString(list, fontNames_[i]);
        if (shownFontIndex_ < 0 && asciiLower(fontNames_[i]) == shown) shownFontIndex_ = static_cast<int>(i);
    }
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(shownFontIndex_), 0);
}

void COptStyle::onShown() { focus(IDC_STY_FONT); }

void COptStyle::colorTyped(int editId) {
    for (std::size_t i = 0; i < swatches_.size(); ++i)
        if (kColors[i].editId == editId) swatches_[i].setColor(toColorRef(parseColorField(text(editId)).value_or(0)));
}

void COptStyle::pickColor(int swatchId) {
    for (std::size_t i = 0; i < swatches_.size(); ++i) {
        if (kColors[i].swatchId != swatchId) continue;
        static COLORREF custom[16] = {};
        CHOOSECOLORW choose{};
        choose.lStructSize = sizeof(choose);
        choose.hwndOwner = handle();
        choose.rgbResult = swatches_[i].color();
        choose.lpCustColors = custom;
        choose.Flags = CC_RGBINIT;
        const auto chooseColor = win32::commonDialogs().function<BOOL WINAPI(CHOOSECOLORW*)>("ChooseColorW");
        if (!chooseColor || !chooseColor(&choose)) return;
        swatches_[i].setColor(choose.rgbResult);
        setText(kColors[i].editId, colorFieldText(toColorRef(choose.rgbResult)));
    }
}

void COptStyle::showOpacity() {
    const auto position = static_cast<unsigned>(::SendMessageW(item(IDC_STY_OPACITY), TBM_GETPOS, 0, 0));
    setText(IDC_STY_OPACITY_TEXT, fromAscii(std::to_string(position)) + u"%");
}

void COptStyle::ReadStyleFile() {
    const auto path = chooseFile(IDS_FILTER_STYLE, u"json", false, context_.init.appPath);
    if (!path) return;
    V3_LOG(u"ReadStyleFile \"%s\"", *path);
    StyleFields fields{text(IDC_STY_BORDER), text(IDC_STY_BACK),
                       text(IDC_STY_TEXT),   static_cast<int>(::SendMessageW(item(IDC_STY_FONT), CB_GETCURSEL, 0, 0)),
                       text(IDC_STY_SIZE),   text(IDC_STY_ICON_FILE)};
    // A file that changes nothing says why, so it is not taken for one that was applied.
    const std::optional<std::string> bytes = readFileBytes(*path);
    const StyleFileResult result = bytes ? applyStyleFile(*bytes, fontNames_, fields) : StyleFileResult::Applied;
    if (!bytes || result != StyleFileResult::Applied) {
        const int textId = !bytes                               ? IDS_STYLE_FILE_UNREADABLE
                           : result == StyleFileResult::NotJson ? IDS_STYLE_FILE_NOT_JSON
                                                                : IDS_STYLE_FILE_NOT_OBJECT;
        showWarning(context_.platform, handle(), textId, {*path});
        return;
    }
    // Setting a colour text updates its swatch through EN_CHANGE.
    setText(IDC_STY_BORDER, fields.borderColor);
    setText(IDC_STY_BACK, fields.backgroundColor);
    setText(IDC_STY_TEXT, fields.textColor);
    ::SendMessageW(item(IDC_STY_FONT), CB_SETCURSEL, static_cast<WPARAM>(fields.fontIndex), 0);
    setText(IDC_STY_SIZE, fields.fontSize);
    setText(IDC_STY_ICON_FILE, fields.iconFile);
}

bool COptStyle::OnCommand(int id, int notifyCode, HWND control) {
    if (notifyCode == EN_CHANGE && (id == IDC_STY_BORDER || id == IDC_STY_BACK || id == IDC_STY_TEXT)) {
        colorTyped(id);
        return true;
    }
    if (notifyCode == STN_CLICKED &&
        (id == IDC_STY_BORDER_SWATCH || id == IDC_STY_BACK_SWATCH || id == IDC_STY_TEXT_SWATCH)) {
        pickColor(id);
        return true;
    }
    if (notifyCode != BN_CLICKED) return false;
    if (id == IDC_STY_ICON_BROWSE) {
        if (const auto chosen = chooseFile(IDS_FILTER_BITMAP, u"bmp", true, context_.init.appPath))
            setText(IDC_STY_ICON_FILE, *chosen);
        return true;
    }
    if (id == IDC_STY_READ_FILE) {
        ReadStyleFile();
        return true;
    }
    return false;
}

std::optional<LRESULT> COptStyle::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HSCROLL && reinterpret_cast<HWND>(lParam) == item(IDC_STY_OPACITY)) {
        showOpacity();
        return 0;
    }
    return std::nullopt;
}

void COptStyle::store(WholeNumberFields& numbers) {
    CInit& init = context_.init;
    storeNumber(IDC_STY_SIZE, init.treeviewStyleFontSize, numbers);
    init.treeviewStyleIconFile = text(IDC_STY_ICON_FILE);
    init.treeviewOpacity = static_cast<std::int32_t>(::SendMessageW(item(IDC_STY_OPACITY), TBM_GETPOS, 0, 0));
    for (const ColorField& color : kColors)
        if (const auto value = parseColorField(text(color.editId))) init.*color.setting = *value;
    // Without a chosen entry the font stays as it was: the first family the system lists
    // may well be a symbol font, which would leave the popup unreadable. The entry shown for
    // the font in use changes nothing either, so that an unset font keeps following the system.
    const auto selected = static_cast<int>(::SendMessageW(item(IDC_STY_FONT), CB_GETCURSEL, 0, 0));
    if (selected >= 0 && selected != shownFontIndex_ && static_cast<std::size_t>(selected) < fontNames_.size())
        init.treeviewStyleFontName = fontNames_[static_cast<std::size_t>(selected)];
}

}  // namespace v3::ui
