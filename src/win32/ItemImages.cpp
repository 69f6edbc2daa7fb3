#include "win32/ItemImages.h"

#include <shlwapi.h>

#include "win32/Resources.h"
#include "win32/WideText.h"

namespace v3::win32 {

namespace {

BitmapOwner loadBitmapFile(const Text& iconFile, const Text& folder) {
    if (iconFile.empty()) return {};
    std::wstring path = toWide(iconFile);
    if (::PathIsRelativeW(path.c_str()) && !folder.empty()) {
        std::wstring base = toWide(folder);
        if (base.back() != L'\\' && base.back() != L'/') base += L'\\';
        path = base + path;
    }
    return BitmapOwner(static_cast<HBITMAP>(
        ::LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
}

BitmapOwner loadBitmapResource() {
    HINSTANCE module = resourceModuleFor(MAKEINTRESOURCEW(2) /* RT_BITMAP */, ITEM_BITMAP_RESOURCE);
    return BitmapOwner(static_cast<HBITMAP>(
        ::LoadImageW(module, MAKEINTRESOURCEW(ITEM_BITMAP_RESOURCE), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

ImageListOwner imageListFrom(HBITMAP bitmap) {
    BITMAP info{};
    if (!::GetObjectW(bitmap, sizeof(info), &info) || info.bmHeight == 0) return {};
    const int size = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    // The images lie side by side; the list holds as many as the bitmap is wide.
    const int imageCount = info.bmWidth / size;
    ImageListOwner list(::ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, imageCount, 2));
    if (!list) return {};
    if (::ImageList_AddMasked(list.get(), bitmap, RGB(0, 255, 0)) < 0) return {};
    return list;
}

}  // namespace

ImageListOwner createItemImageList(const Text& iconFile, const Text& folder) noexcept {
    try {
        // Other relative names of the settings (sounds, styles) are resolved against it too.
        if (!folder.empty()) ::SetCurrentDirectoryW(toWide(folder).c_str());
        if (BitmapOwner fromFile = loadBitmapFile(iconFile, folder)) {
            if (ImageListOwner list = imageListFrom(fromFile.get())) return list;
        }
        if (BitmapOwner own = loadBitmapResource()) return imageListFrom(own.get());
    } catch (...) {
    }
    return {};
}

}  // namespace v3::win32
