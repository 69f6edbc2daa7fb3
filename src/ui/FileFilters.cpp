#include "ui/FileFilters.h"

namespace v3::ui {

std::vector<FileFilter> filtersOf(const Text& filterString) {
    std::vector<FileFilter> filters;
    std::vector<Text> parts;
    Text part;
    for (char16_t c : filterString) {
        if (c == u'|') {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) parts.push_back(part);
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty()) filters.push_back({parts[i], parts[i + 1]});
    return filters;
}

}  // namespace v3::ui
