#include "ui/AboutDialog.h"

#include <string>
#include <vector>

#include "base/ResourceIds.h"

namespace v3::ui {

namespace {

// ProductName and ProductVersion of the program file, in the first language and code
// page its translation table lists; empty when missing.
struct ProductStrings {
    std::wstring name;
    std::wstring version;
};

ProductStrings readProductStrings() {
    wchar_t path[MAX_PATH] = {};
    if (!::GetModuleFileNameW(nullptr, path, MAX_PATH)) return {};
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return {};
    std::vector<unsigned char> block(size);
    if (!::GetFileVersionInfoW(path, 0, size, block.data())) return {};
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                          &length) ||
        length < sizeof(Translation))
        return {};
    auto value = [&](const wchar_t* name) {
        wchar_t query[64];
        ::swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\%ls", translations->language, translations->codePage, name);
        wchar_t* text = nullptr;
        UINT textLength = 0;
        if (!::VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&text), &textLength) || !text)
            return std::wstring();
        return std::wstring(text);
    };
    return {value(L"ProductName"), value(L"ProductVersion")};
}

}  // namespace

CAboutDlg::CAboutDlg() noexcept : Dialog(IDD_ABOUTBOX) {}

bool CAboutDlg::OnInitDialog() {
    const ProductStrings product = readProductStrings();
    // "<name> Version <version>"; a missing part is left out.
    std::wstring line = product.name;
    if (!product.version.empty()) line += (line.empty() ? L"Version " : L" Version ") + product.version;
    if (!line.empty()) ::SetDlgItemTextW(handle(), IDC_ABOUT_PRODUCT_LINE, line.c_str());
    return true;
}

}  // namespace v3::ui
