#include "core/data/DataEntry.h"

namespace v3 {

int imageIndex(const DataEntry& entry) {
    if (entry.kind & KIND_FOLDER) return 0;
    if (entry.kind & KIND_HISTORY) return 2;
    if (entry.kind & KIND_PERMANENT) {
        // Nothing produces icon kinds above 7, but a file may hold one: show it as regular
        // rather than pointing past the image list.
        if (entry.icon <= 0 || entry.icon > ICON_KEYPRESS) return 6;
        return entry.icon * 2 + 6;
    }
    return 4;
}

}  // namespace v3
