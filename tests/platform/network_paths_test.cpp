#include "platform/NetworkPaths.h"

#include <gtest/gtest.h>

namespace v3::test {
namespace {

TEST(NetworkPaths, TheFormOfAPathTellsAShareExceptForADrive) {
    struct Case {
        const char16_t* path;
        std::optional<bool> network;
    };
    const Case cases[] = {
        {u"\\\\server\\share\\data.v3d", true},
        {u"\\\\?\\UNC\\server\\share\\data.v3d", true},
        {u"\\\\?\\C:\\data.v3d", false},  // the long form of a local path
        {u"\\\\.\\C:\\data.v3d", false},  // a device path
        {u"data.v3d", false},
        {u"C:", false},                   // no path on the drive
        {u"C:\\data.v3d", std::nullopt},  // the system knows whether the drive is mapped
        {u"Z:relative.v3d", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(isNetworkPathByForm(c.path), c.network) << toUtf8(c.path);
}

}  // namespace
}  // namespace v3::test
