#include "win32/ItemImages.h"

#include <shlwapi.h>

#include <cstdlib>

#include "win32/CallbackGuard.h"
#include "win32/Guards.h"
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

// The bitmap drawn at a new size, pixel by pixel, so that the pure green of the transparent
// parts stays pure.
BitmapOwner scaledBitmap(HBITMAP bitmap, int width, int height, int newWidth, int newHeight) {
    const WindowDC screen(nullptr);
    // Owned before the DCs and selections, so that they are undone before a failed bitmap is deleted.
    BitmapOwner scaled(::CreateCompatibleBitmap(screen.get(), newWidth, newHeight));
    const MemoryDC from(::CreateCompatibleDC(screen.get()));
    const MemoryDC to(::CreateCompatibleDC(screen.get()));
    if (!scaled || !from || !to) return {};
    const SelectedObject fromBitmap(from.get(), bitmap);
    const SelectedObject toBitmap(to.get(), scaled.get());
    ::SetStretchBltMode(to.get(), COLORONCOLOR);
    if (!::StretchBlt(to.get(), 0, 0, newWidth, newHeight, from.get(), 0, 0, width, height, SRCCOPY)) return {};
    return scaled;
}

ImageListOwner imageListFrom(HBITMAP bitmap, int dpi) {
    BITMAP info{};
    if (!::GetObjectW(bitmap, sizeof(info), &info) || info.bmHeight == 0) return {};
    const int size = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    // The images lie side by side; the list holds as many as the bitmap is wide.
    const int imageCount = info.bmWidth / size;
    const int shown = itemImageSize(size, dpi);
    BitmapOwner scaled;
    if (shown != size) scaled = scaledBitmap(bitmap, imageCount * size, size, imageCount * shown, shown);
    const int listSize = scaled ? shown : size;
    ImageListOwner list(::ImageList_Create(listSize, listSize, ILC_COLOR24 | ILC_MASK, imageCount, 2));
    if (!list) return {};
    if (::ImageList_AddMasked(list.get(), scaled ? scaled.get() : bitmap, RGB(0, 255, 0)) < 0) return {};
    return list;
}

}  // namespace

int itemImageSize(int bitmapSize, int dpi) noexcept {
    constexpr int kBaseDpi = 96;
    constexpr int kSizes[] = {16, 20, 24, 32};
    if (bitmapSize <= 0 || dpi <= kBaseDpi) return bitmapSize;
    const int wanted = ::MulDiv(bitmapSize, dpi, kBaseDpi);
    int best = bitmapSize;
    for (int size : kSizes)
        if (size >= bitmapSize && std::abs(size - wanted) < std::abs(best - wanted)) best = size;
    return best;
}

// A relative icon file is looked up in `folder` itself; the current folder stays as it was.
ImageListOwner createItemImageList(const Text& iconFile, const Text& folder, int dpi) noexcept {
    return guardCallback("createItemImageList", ImageListOwner(), [&] {
        if (BitmapOwner fromFile = loadBitmapFile(iconFile, folder)) {
            if (ImageListOwner list = imageListFrom(fromFile.get(), dpi)) return list;
        }
        if (BitmapOwner own = loadBitmapResource()) return imageListFrom(own.get(), dpi);
        return ImageListOwner();
    });
}

}  // namespace v3::win32
