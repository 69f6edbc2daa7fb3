#include "ui/EditDialog.h"

#include <algorithm>

#include "base/ResourceIds.h"
#include "core/config/Init.h"
#include "core/data/DataEntry.h"
#include "core/data/LaunchConsent.h"
#include "core/features/AppMessage.h"
#include "core/popup/EditRules.h"
#include "platform/Platform.h"
#include "ui/FileFilters.h"
#include "ui/GuideHelp.h"
#include "win32/ComboBox.h"
#include "win32/Resources.h"
#include "win32/WideText.h"
#include "win32/WindowText.h"
#include "win32/WorkArea.h"

namespace v3::ui {

namespace {

// In 96-DPI pixels, as the state keeps the size: scaled to the dialog's DPI when used.
constexpr int kMinWidth = 368;
constexpr int kMinHeight = 460;
constexpr int kDataEditId = IDC_EDIT_DATA;
// The controls that stay where they are when the dialog is resized.
bool staysAtTopLeft(int id) { return id == IDC_EDIT_SNIPPETS || id == IDC_EDIT_FILE_PATH; }

constexpr int kLayoutIds[] = {IDC_EDIT_SNIPPETS,
                              IDC_EDIT_FILE_PATH,
                              IDC_EDIT_DATA,
                              IDC_EDIT_NAME_LABEL,
                              IDC_EDIT_NAME,
                              IDC_EDIT_KIND_LABEL,
                              IDC_EDIT_KIND,
                              IDC_EDIT_ICON_LABEL,
                              IDC_EDIT_ICON,
                              IDC_EDIT_OPTIONS_GROUP,
                              IDC_EDIT_OPTION_TEMPLATES,
                              IDC_EDIT_OPTIONS,
                              IDOK,
                              IDCANCEL};

// The row carries its own data because a list may show a selection of the templates: row 0 can
// stand for template 3.
int addListItem(HWND list, const Text& text, LPARAM data) {
    const int index = win32::addComboString(list, text);
    if (index >= 0) ::SendMessageW(list, CB_SETITEMDATA, static_cast<WPARAM>(index), data);
    return index;
}

// Gives CB_ERR, which is -1, when no row is selected.
int selectedIndex(HWND list) { return static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0)); }

}  // namespace

// The settings, the platform and the entry are held by reference and must outlive the dialog.
CEditDialog::CEditDialog(CInit& init, Platform& platform, DataEntry& entry, int mode) noexcept
    : Dialog(IDD_EDIT), init_(init), platform_(platform), entry_(entry), mode_(mode), currentKind_(entry.kind) {}

bool CEditDialog::OnInitDialog() {
    HWND self = handle();
    dataEdit_.attach(self, IDC_EDIT_DATA);
    nameEdit_.attach(self, IDC_EDIT_NAME);
    optionEdit_.attach(self, IDC_EDIT_OPTIONS);
    // An edit control takes 30,000 characters unless told more; an item holds far more.
    for (int id : {IDC_EDIT_DATA, IDC_EDIT_NAME, IDC_EDIT_OPTIONS})
        ::SendMessageW(item(id), EM_SETLIMITTEXT, MAX_ITEM_TEXT_LENGTH, 0);
    rememberLayout();

    // The state keeps the size at 96 DPI (sizes written in pixels by older versions read the
    // same way: they were written at 96 DPI, the only scale those versions looked right at).
    if (init_.editWidth > 0 && init_.editHeight > 0)
        ::SetWindowPos(self, nullptr, 0, 0, win32::toWindowPixels(self, init_.editWidth),
                       win32::toWindowPixels(self, init_.editHeight), SWP_NOMOVE | SWP_NOZORDER);
    win32::setWindowText(self, win32::loadString(mode_ == EDIT_NEW ? IDS_ADD_ITEM : IDS_EDIT_ITEM));
    win32::setWindowText(item(IDC_EDIT_DATA), entry_.data);
    win32::setWindowText(item(IDC_EDIT_NAME), entry_.title);
    // The question of an item from another file is the program's, not an option to edit.
    win32::setWindowText(item(IDC_EDIT_OPTIONS), optionsWithoutConsent(entry_.options.get()));

    fillKindList();
    if (entry_.isFolder()) {
        // A folder has a name, a kind and options only.
        for (int id : {IDC_EDIT_ICON_LABEL, IDC_EDIT_ICON, IDC_EDIT_DATA, IDC_EDIT_SNIPPETS, IDC_EDIT_FILE_PATH})
            ::ShowWindow(item(id), SW_HIDE);
        ::EnableWindow(item(IDC_EDIT_ICON), FALSE);
        ::SetFocus(item(IDC_EDIT_NAME));
    } else {
        fillIconList();
        fillSnippetList();
        ::SetFocus(item(IDC_EDIT_DATA));
    }
    fillOptionList();
    initialized_ = true;
    return false;  // the focus is set
}

void CEditDialog::rememberLayout() {
    startClient_ = win32::dialogContentSize(handle());
    for (int id : kLayoutIds) {
        HWND control = item(id);
        RECT rect{};
        if (!control || !::GetWindowRect(control, &rect)) continue;
        ::MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&rect), 2);
        placed_.push_back({id, rect});
    }
}

bool CEditDialog::OnSize(UINT kind, int width, int height) {
    if (kind == SIZE_MINIMIZED || placed_.empty()) return false;
    const int dx = width - startClient_.cx;
    const int dy = height - startClient_.cy;
    HDWP positions = ::BeginDeferWindowPos(static_cast<int>(placed_.size()));
    for (const Placed& at : placed_) {
        if (staysAtTopLeft(at.id) || !positions) continue;
        RECT rect = at.rect;
        if (at.id == kDataEditId) {
            rect.right += dx;
            rect.bottom += dy;
        } else {
            ::OffsetRect(&rect, 0, dy);
        }
        positions = ::DeferWindowPos(positions, item(at.id), nullptr, rect.left, rect.top, rect.right - rect.left,
                                     rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (positions) ::EndDeferWindowPos(positions);
    ::InvalidateRect(handle(), nullptr, TRUE);

    if (initialized_) {
        RECT outer{};
        ::GetWindowRect(handle(), &outer);
        init_.editWidth = win32::toBasePixels(handle(), outer.right - outer.left);
        init_.editHeight = win32::toBasePixels(handle(), outer.bottom - outer.top);
    }
    return true;
}

std::optional<LRESULT> CEditDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_GETMINMAXINFO) return std::nullopt;
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    // Never more than the screen can show: on a small screen at a large scale the data box
    // gives up its room first.
    const std::optional<RECT> work = win32::workAreaOf(handle());
    limits->ptMinTrackSize.x = win32::toWindowPixels(handle(), kMinWidth);
    limits->ptMinTrackSize.y = win32::toWindowPixels(handle(), kMinHeight);
    if (work) {
        limits->ptMinTrackSize.x = std::min<LONG>(limits->ptMinTrackSize.x, work->right - work->left);
        limits->ptMinTrackSize.y = std::min<LONG>(limits->ptMinTrackSize.y, work->bottom - work->top);
    }
    return 0;
}

bool CEditDialog::OnHelp() { return showGuidePage(platform_, init_, handle(), u"edit.html"); }

void CEditDialog::fillKindList() {
    HWND list = item(IDC_EDIT_KIND);
    const bool folder = entry_.isFolder();
    // The order of the two rows matters: onKindChanged and onOK use the row number as the choice,
    // and the item data is not read.
    addListItem(list, win32::loadString(folder ? IDS_KIND_FOLDER : IDS_KIND_PERMANENT), 0);
    addListItem(list, win32::loadString(folder ? IDS_KIND_HISTORY : IDS_KIND_ONETIME), 1);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(kindChoiceOf(entry_)), 0);
}

void CEditDialog::fillIconList() {
    HWND list = item(IDC_EDIT_ICON);
    for (int choice = 0; choice < ICON_CHOICE_COUNT; ++choice)
        addListItem(list, win32::loadString(IDS_ICON_AUTO + choice), choice);
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(iconChoiceOf(entry_, mode_)), 0);
}

void CEditDialog::fillSnippetList() {
    HWND list = item(IDC_EDIT_SNIPPETS);
    const std::vector<std::size_t> choices = snippetChoices(init_.snippetList);
    for (std::size_t index : choices) addListItem(list, init_.snippetList[index].caption, static_cast<LPARAM>(index));
    win32::fitDroppedWidth(list);
    ::EnableWindow(list, !choices.empty());
}

void CEditDialog::fillOptionList() {
    HWND list = item(IDC_EDIT_OPTION_TEMPLATES);
    ::SendMessageW(list, CB_RESETCONTENT, 0, 0);
    // The templates offered depend on the mode and on the kind now chosen, not on the kind stored
    // in the entry, which changes only on OK.
    const std::vector<std::size_t> choices = optionChoices(init_.optionList, mode_, currentKind_);
    for (std::size_t index : choices) addListItem(list, init_.optionList[index].caption, static_cast<LPARAM>(index));
    win32::fitDroppedWidth(list);
    ::EnableWindow(list, !choices.empty());
}

void CEditDialog::onKindChanged() {
    const int choice = selectedIndex(item(IDC_EDIT_KIND));
    currentKind_ = kindOfChoice(entry_.isFolder(), choice);
    // Only a folder's option templates are listed anew after a change of kind; for other entries
    // the list stays as first filled.
    if (entry_.isFolder()) fillOptionList();
}

void CEditDialog::insertTemplate(int listId, int editId) {
    HWND list = item(listId);
    const int index = selectedIndex(list);
    if (index < 0) return;
    const auto templateIndex =
        static_cast<std::size_t>(::SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
    const std::vector<SnippetEntry>& templates = listId == IDC_EDIT_SNIPPETS ? init_.snippetList : init_.optionList;
    if (templateIndex >= templates.size()) return;
    win32::CMyEditCtrl& edit = editId == IDC_EDIT_DATA ? dataEdit_ : optionEdit_;
    edit.replaceSelection(win32::toWide(templates[templateIndex].data).c_str());
    ::SetFocus(edit.handle());
}

void CEditDialog::insertFilePath() {
    HWND data = item(IDC_EDIT_DATA);
    // The selection is noted before the file dialog opens and set again afterwards, so the path
    // replaces what was selected and a cancelled choice leaves the selection as it was.
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(data, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));

    const Text filter = win32::loadString(IDS_ALL_FILES_FILTER);
    FileDialogRequest request;
    request.owner = reinterpret_cast<WindowHandle>(handle());
    request.filters = filtersOf(filter);
    if (request.filters.empty()) request.filters = {{filter, u"*.*"}};  // a text without bars
    request.fileMustExist = true;
    const std::optional<FileDialogResult> chosen = platform_.dialogs().openFile(request);

    ::SendMessageW(data, EM_SETSEL, start, end);
    if (chosen) {
        dataEdit_.replaceSelection(win32::toWide(chosen->path).c_str());
        ::SendMessageW(data, EM_SCROLLCARET, 0, 0);
    }
    ::SetFocus(data);
}

void CEditDialog::onOK() {
    EditFields fields;
    fields.data = win32::windowText(item(IDC_EDIT_DATA));
    fields.name = win32::windowText(item(IDC_EDIT_NAME));
    fields.options = win32::windowText(item(IDC_EDIT_OPTIONS));
    fields.kindChoice = selectedIndex(item(IDC_EDIT_KIND));
    // For a folder the icon list was never filled, so this is -1.
    fields.iconChoice = selectedIndex(item(IDC_EDIT_ICON));
    const EditRefusal refusal = applyEditFields(entry_, mode_, fields);
    if (refusal == EditRefusal::None) {
        endDialog(IDOK);
        return;
    }
    // A refusal other than NameEmpty gets the message that both fields are empty, with the focus
    // on the data edit.
    const bool nameMissing = refusal == EditRefusal::NameEmpty;
    showAppMessage(platform_, reinterpret_cast<WindowHandle>(handle()),
                   win32::loadString(nameMissing ? IDS_NAME_REQUIRED : IDS_BOTH_EMPTY), MessageIcon::Warning);
    ::SetFocus(item(nameMissing ? IDC_EDIT_NAME : IDC_EDIT_DATA));
}

bool CEditDialog::OnCommand(int id, int notifyCode, HWND control) {
    switch (id) {
    // OK is handled here and not in the base class, so that only onOK decides whether the dialog
    // may close; Cancel takes the default branch.
    case IDOK:
        onOK();
        return true;
    case IDC_EDIT_FILE_PATH:
        if (notifyCode == BN_CLICKED) insertFilePath();
        return true;
    case IDC_EDIT_KIND:
        if (notifyCode == CBN_SELCHANGE) onKindChanged();
        return true;
    case IDC_EDIT_SNIPPETS:
        if (notifyCode == CBN_SELCHANGE) insertTemplate(IDC_EDIT_SNIPPETS, IDC_EDIT_DATA);
        return true;
    case IDC_EDIT_OPTION_TEMPLATES:
        if (notifyCode == CBN_SELCHANGE) insertTemplate(IDC_EDIT_OPTION_TEMPLATES, IDC_EDIT_OPTIONS);
        return true;
    default:
        return Dialog::OnCommand(id, notifyCode, control);
    }
}

}  // namespace v3::ui
