#pragma once
// The tree's item images: square images as high as the bitmap, 24-bit colour with a
// mask, pure green (0, 255, 0) transparent.
#include <windows.h>
#include <commctrl.h>

#include "base/Text.h"
#include "win32/Handles.h"

namespace v3::win32 {

// Bitmap resource of the item images, 22 images in pairs (see imageIndex).
inline constexpr int ITEM_BITMAP_RESOURCE = 134;

// `iconFile` (relative to `folder` unless absolute; the current directory stays as it was)
// or, when it is empty or cannot be loaded, the item bitmap resource, with its
// images drawn at the size that suits `dpi`. Null when neither gives an image list.
ImageListOwner createItemImageList(const Text& iconFile, const Text& folder, int dpi = 96) noexcept;

// The side of the item images on a screen of `dpi`: 16 pixels at 96 DPI, then 20, 24
// or 32, whichever is nearest to 16 scaled to that DPI; a bitmap drawn larger keeps its size.
int itemImageSize(int bitmapSize, int dpi) noexcept;

}  // namespace v3::win32
