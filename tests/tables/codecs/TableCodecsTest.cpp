// The codecs that belong to one table each.
#include <gmock/gmock.h>

#include "tables/codecs/DungeonCodecs.h"
#include "tables/codecs/EquipCodecs.h"
#include "tables/codecs/PotencyCodecs.h"
#include "tables/codecs/ShopCodecs.h"
#include "tables/codecs/StoryCodecs.h"
#include "tests/support/TestTables.h"

using namespace QZ::Game;
using namespace testing;

namespace {

// Reads the text into the codec's list and writes CatchValue anew from that list, so the result
// shows which entries survived and which defaults filled them.
template <class Codec>
std::string Rewritten(std::string text) {
    Codec codec("name", "show");
    codec.CatchValue = std::move(text);
    codec.BuildCatch();
    codec.BuildListCatchString();
    return codec.CatchValue;
}

TEST(TableCodecs, EachHasItsOwnDefaultsAndKeepsOrDropsBadEntries) {
    // Each codec has its own idea of a bad entry. In the first case the empty piece and "b", which
    // has no colon, are dropped, while the unreadable count of "c:x" becomes 1; other codecs keep
    // a place for a bad entry and fill it with defaults.
    const struct {
        std::string (*Rewrite)(std::string);
        std::string Text;
        std::string Expected;
    } cases[] = {
        {Rewritten<SqlTabNPCGroup>, "a:2||b|c:x", "a:2|c:1"},
        {Rewritten<SqlTabNPCMakerList>, "1,wolf|1,wolf,abc", "1,wolf,100000"},
        {Rewritten<SqlTabNPCMakerList>, "x,wolf,500,0,0|3,,1000,5", "0,wolf,500|3,,1000,5,5"},
        {Rewritten<GSDBTabDungeonCompleteCondition>, "1:boss01|2", "1:boss01|0:"},
        {Rewritten<SqlTabEquipModel>, "cloak,cape||a,b,c,d|3,weapon,axe", "1,cloak,cape|1,,|3,weapon,axe"},
        {Rewritten<GSDBValueRange>, "a:1.5", "0:1.5"},
        {Rewritten<GSDBValueRange>, "2", "1:1"},
        {Rewritten<GSDBFieldTabActiveCondition>, "p|3", "|0|0"},
        {Rewritten<GSDBFieldTabActiveCondition>, "p|x|20", "p|0|20"},
        {Rewritten<GSDBFieldTabActiveCondition>, "p:3:20", "p:3:20"},
        {Rewritten<GSDBFieldTabSysPos>, "a:1:2||b:3", "a:1:2|:0:0|:0:0"},
        {Rewritten<GSDBChapterEventPool>, "a:x:bg|b", "a:1:bg|:0:"},
        {Rewritten<SqlTabTaskConditionList>, "1,wolf,x|5,,20|2,ev|7,a,b,c", "1,wolf,1|5,,20"},
        {Rewritten<SqlTabTaskDialogList>, "a,t1|b|c,t2,bg", "a,t1|c,t2,bg"},
        {Rewritten<SqlTabShopShowLimit>, "1:20||x|3:6:9", "1:20|3:6"},
        {Rewritten<SqlTabActivityContentList>, "2&a|b|1&c&d|x&e", "2&a|0&e"},
    };
    for (const auto& [rewrite, text, expected] : cases) EXPECT_EQ(rewrite(text), expected) << text;
}

// The second text is read over the first: entry one becomes 1:boss01, and "2" has no colon, so
// entry two stays 2:60. The third entry goes, as the new text has two. A fresh codec gives "0:"
// for the same piece, as the table above shows.
TEST(TableCodecs, ACompletionEntryWithoutAColonKeepsItsEarlierValues) {
    GSDBTabDungeonCompleteCondition codec("name", "show");
    for (const char* text : {"0:|2:60|1:x", "1:boss01|2"}) {
        codec.CatchValue = text;
        codec.ReBuildList();
    }
    EXPECT_EQ(codec.MakeCacheValue(), "1:boss01|2:60");
}

TEST(TableCodecs, ABadModelEntryIsLoggedAndTheOthersAreDelivered) {
    TestTables tables;
    tables.Load();
    // Load must come first, since Push looks the table up and takes the row's width from it.
    const int id = tables.Push(TableDef::EQUIP, "set", {{TABEquip::Model, "x,hat,cap|cloak,cape|3,weapon,axe|boot,"}});

    // Starts after Push, so the text checked below comes from AddEquipPart.
    const CapturedLog log;
    std::map<std::string, std::string> pictures{{"weapon", "old"}};
    SqlTabEquipModel::AddEquipPart(id, pictures);
    // "cloak,cape" needs no leading number, "3,weapon,axe" replaces the old picture, and "boot,"
    // with its empty second half adds nothing.
    EXPECT_THAT(pictures, ElementsAre(Pair("cloak", "cape"), Pair("weapon", "axe")));
    EXPECT_THAT(log.Text(), HasSubstr("x,hat,cap"));
}

}  // namespace
