#include <gtest/gtest.h>

#include "core/data/DataTreeFixture.h"
#include "core/macro/NearestOption.h"

namespace v3::test {
namespace {

class NearestOptionTest : public DataTreeTest {};

TEST_F(NearestOptionTest, NearestItemSettingTheKeyWins) {
    load({record(KIND_FOLDER, 1, TOP_LEVEL_PARENT, u"outer", u"", u"beforkey=CTRL,HOME\nafterkey=Enter"),
          record(KIND_FOLDER, 2, 1, u"inner", u"", u"BeforKey="), record(KIND_PERMANENT, 3, 2, u"deep"),
          record(KIND_PERMANENT, 4, 1, u"shallow", u"", u"macro=no"),
          record(KIND_PERMANENT, 5, TOP_LEVEL_PARENT, u"alone")});
    const TreeItem deep = itemWithTitle(u"deep");
    const TreeItem shallow = itemWithTitle(u"shallow");
    EXPECT_EQ(nearestTextOption(tree, deep, u"beforkey"), Text());  // an empty nearer value
    EXPECT_EQ(nearestTextOption(tree, deep, u"afterkey"), u"Enter");
    EXPECT_EQ(nearestTextOption(tree, shallow, u"beforkey"), u"CTRL,HOME");
    EXPECT_EQ(nearestTextOption(tree, shallow, u"macro"), u"no");
    EXPECT_EQ(nearestTextOption(tree, itemWithTitle(u"alone"), u"beforkey"), std::nullopt);
    EXPECT_EQ(nearestTextOption(tree, nullptr, u"beforkey"), std::nullopt);
}

}  // namespace
}  // namespace v3::test
