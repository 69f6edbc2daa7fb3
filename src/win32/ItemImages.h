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

// `iconFile` (relative to `folder` unless absolute; `folder` also becomes the current
// directory) or, when it is empty or cannot be loaded, the item bitmap resource.
// Null when neither gives an image list.
ImageListOwner createItemImageList(const Text& iconFile, const Text& folder) noexcept;

}  // namespace v3::win32
