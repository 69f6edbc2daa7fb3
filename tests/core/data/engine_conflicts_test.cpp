#include <gtest/gtest.h>

#include "core/data/EngineConflicts.h"

namespace v3 {
namespace {

TEST(EngineConflictsTest, KnowsEachEnginesCopiesOfTheDataFileAndNothingElse) {
    const struct {
        const char16_t* name;
        bool copy;
    } cases[] = {
        {u"data.sync-conflict-20270103-051200-ABCDEF1.v3d", true},
        {u"DATA.sync-conflict-20270103-051200-abcdef1.V3D", true},
        {u"data (Hanako's conflicted copy 2027-01-03).v3d", true},
        {u"data (Hanako's conflicted copy 2027-01-03 (1)).v3d", true},
        {u"data-DESKTOP-1AB2CD.v3d", true},
        {u"data-LAPTOP.v3d", true},
        {u"data.v3d", false},
        {u"data.conflict-20270103-051200.v3d", false},  // our own conflict copy
        {u"data.sync-conflict-2027013-051200-ABCDEF1.v3d", false},
        {u"data.sync-conflict-20270103-051200-.v3d", false},
        {u"data.sync-conflict-20270103-051200-ABCDEF1.json", false},
        {u"data (copy).v3d", false},
        {u"data-old.v3d", false},
        {u"data-2.v3d", false},
        {u"data-A-VERY-LONG-NAME-OF-A-PC.v3d", false},
        {u"other.sync-conflict-20270103-051200-ABCDEF1.v3d", false},
        {u"database-PC1.v3d", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isEngineConflictCopy(u"data.v3d", c.name), c.copy) << toUtf8(c.name);
}

}  // namespace
}  // namespace v3
