/*
 * Sorts a path by its first characters alone, without asking the system, and leaves drive paths
 * undecided for the caller.
 */
#include "platform/NetworkPaths.h"

namespace v3 {

std::optional<bool> isNetworkPathByForm(TextView path) {
    if (startsWith(path, u"\\\\?\\UNC\\")) return true;
    if (path.size() > 2 && path[0] == u'\\' && path[1] == u'\\')
        return !(path.size() > 3 && (path[2] == u'?' || path[2] == u'.') && path[3] == u'\\');
    if (path.size() < 3 || path[1] != u':') return false;
    return std::nullopt;
}

}  // namespace v3
