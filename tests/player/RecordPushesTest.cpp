/*
 * Checks how the server's pushes change the player's records, and which events and messages
 * follow. Push delivers named values to the handler of one push; Watch notes the named events in
 * mEvents in the order they are raised, and TakeMessages gives the texts shown. The tests cover
 * values that are missing, empty, unreadable or of the wrong kind, because a push may carry just a
 * part of a record and the rest has to survive it.
 */
#include "foundation/events/NotifyManager.h"
#include "player/records/GameUserFullInfo.h"
#include "protocol/Profile.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using RecordPushesTest = PlayerTest;

// Packs the given attributes as a push carries them, as the bytes of an ActorAttr; kinds that
// aren't named keep its default.
Bytes AttrBytes(const std::map<int, int>& values) {
    ActorAttr attr;
    for (const auto& [kind, value] : values) attr.Set(kind, value);
    return attr.ToBytesArr();
}

TEST_F(RecordPushesTest, EachPushRaisesItsEventsInOrder) {
    Watch({"OnUserInfoUpdate", "OnTolRecUpdate", "OnUpdateHelperCollectionList", "OnRefreshFirstRechargeOpen",
           "OnRefreshActivityOpen", "OnRefreshActivityRedState", "OnUpdateLevel", "OnUpdateExp", "OnUpdateUserMoney",
           "OnUpdateUserAttr", "OnUpdateUserPower", "OnUpdateAddPoint", "OnMonthCardUpdate", "OnRefreshShopRedPoint",
           "OnShopViewBuyItem", "OnRefrashShopItemLimitData", "OnUserBagUpdate", "OnHelperBagUpdate"});
    // The cases run on one player, so their order counts. The base info sets level 5, and a later
    // OnLvExp with level 5 therefore raises OnUpdateExp alone; the next one, with level 4, changes
    // the level and raises the other four events before it.
    const struct {
        std::string Push;
        KeyValues Values;
        std::vector<std::string> Events;
    } cases[] = {
        {"OnUserBaseInfo", {}, {}},
        {"OnUserBaseInfo", {{"UInfo", GameUserFullInfo{.Level = 5}}}, {"OnUserInfoUpdate"}},
        {"OnTolRec", {}, {"OnTolRecUpdate"}},
        {"OnCollectionList", {}, {"OnUpdateHelperCollectionList"}},
        {"OnLvExp", {}, {}},
        {"OnLvExp", {{"Lv", GameUserLv{.Level = 5}}}, {"OnUpdateExp"}},
        {"OnLvExp",
         {{"Lv", GameUserLv{.Level = 4}}},
         {"OnRefreshFirstRechargeOpen", "OnRefreshActivityOpen", "OnRefreshActivityRedState", "OnUpdateLevel",
          "OnUpdateExp"}},
        {"OnMoney", {}, {"OnUpdateUserMoney"}},
        {"OnAAttr", {}, {}},
        {"OnAAttr", {{"Power", 1}}, {"OnUpdateUserPower"}},
        {"OnAAttr", {{"PRR", 1.5f}, {"Power", 1}}, {"OnUpdateUserAttr", "OnUpdateUserPower"}},
        {"OnAddPoint", {}, {}},
        {"OnAddPoint", {{"APData", UserAddPoint{}}}, {"OnUpdateAddPoint"}},
        {"OnSendMonthCardData", {}, {"OnMonthCardUpdate", "OnRefreshShopRedPoint"}},
        {"OnRefrashShopItemLimitData", {}, {}},
        {"OnRefrashShopItemLimitData",
         {{"Limit", UserShopLimitData{}}},
         {"OnShopViewBuyItem", "OnRefrashShopItemLimitData"}},
        {"OnUserBag", {}, {}},
        {"OnUserBag", {{"EBag", UserEquipBag{}}}, {"OnUserBagUpdate"}},
        {"OnUserBag",
         {{"HBag", UserHelperBag{}}, {"SSBag", UserStarSoulBag{}}},
         {"OnUserBagUpdate", "OnHelperBagUpdate"}},
    };
    for (const auto& [push, values, events] : cases) {
        Push(push, values);
        // Empties the list for the next case, so that an event left over from one push can't be
        // counted for another.
        EXPECT_EQ(std::exchange(mEvents, {}), events) << push;
    }
}

TEST_F(RecordPushesTest, APushReplacesWhatItCarriesAndKeepsTheRest) {
    const GameUserFullInfo info{.Level = 9, .Work = 2, .Gold = 50, .Diamond = 6, .LRTripPointsTime = "2024-03-07"};
    Push("OnUserBaseInfo", {{"UInfo", info}, {"TransKind", 3}, {"TripLimit", SaveTripTimeLimit{.SaveCount = 2}}});
    // The second push has no trip limit, and the first one's must still be there afterwards;
    // TransKind is in both, and the later 4 wins.
    Push("OnUserBaseInfo", {{"UInfo", info}, {"TransKind", 4}, {"7Day", UserSevenDays{}}});
    EXPECT_EQ(std::tie(User().Level, User().Work, User().TransKind), std::tuple(9, UserWork::法师, 4));
    EXPECT_EQ(User().HeadFrame, "headframeicon:1000");
    EXPECT_EQ(User().DTLastResetTrioPoint, DateTime(2024, 3, 7));
    EXPECT_EQ(User().SaveTripLimitData.value().SaveCount, 2);
    // The pushed week carries no such time, so it is stamped on arrival.
    EXPECT_GT(User().USevenDay.value().LastRefrashTime, DateTime());
    EXPECT_TRUE(User().URecGift);

    // Here a missing value does clear: this push without its record removes the trip limit.
    Push("OnRefrashTripLimitData");
    EXPECT_FALSE(User().SaveTripLimitData);

    // Negative gold becomes 0, the diamonds keep their 6 as they aren't named, and a text that is
    // no date resets the time to the default.
    Push("OnMoney", {{"Gold", -5}, {"Physical", 30}, {"LastResetDT", "never"}});
    EXPECT_EQ(std::tie(User().CurGold, User().CurDiamond, User().CurPhysical), std::tuple(0, 6, 30));
    EXPECT_EQ(User().DTLastResetTrioPoint, DateTime());

    Push("OnCollectionList", {{"List", std::vector{1, 2}}});
    // An empty list doesn't wipe the collection, and the single companion is added to it: 1, 2 and
    // then 5.
    Push("OnCollectionList", {{"List", std::vector<int>{}}, {"HID", 5}});
    EXPECT_THAT(User().HelperCollectionList(), ElementsAre(1, 2, 5));

    Push("OnUserSkill",
         {{"Skills", std::vector{1}}, {"TSkills", std::vector{2}}, {"UnLockTSkills", std::vector{2, 3}}});
    // Raw bytes in place of the list empty the skills in use. The temple skills aren't named and
    // stay, with 3 unlocked but not in use.
    Push("OnUserSkill", {{"Skills", Bytes{1, 2}}});
    EXPECT_THAT(User().UseSkillList(), IsEmpty());
    EXPECT_TRUE(User().IfTempleSkillInUse(2) && User().IfTempleSkillUnLock(3) && !User().IfTempleSkillInUse(3));
}

// A value of another kind than its key's is read as a missing one: it clears nothing, and stands for nothing that came.
TEST_F(RecordPushesTest, AValueOfAnotherKindIsReadAsAMissingOne) {
    Push("OnMoney", {{"Gold", 50}, {"LastResetDT", "2024-03-07"}});
    Push("OnAAttr", {{"Power", 7}});
    Push("OnUserSkill", {{"Skills", std::vector{1}}});
    // Watched from here on, so the events of the three valid pushes above aren't noted.
    Watch({"OnUpdateUserPower", "OnUpdateUserAttr", "OnUserBagUpdate", "OnHelperBagUpdate"});
    Push("OnMoney", {{"Gold", "999"}, {"LastResetDT", 5}});
    // Even a wider integer counts as another kind: the 9 is not taken, and the power stays 7.
    Push("OnAAttr", {{"Power", std::int64_t{9}}, {"AAttr", "strong"}});
    Push("OnUserSkill", {{"Skills", "unreadable"}});
    Push("OnUserBag", {{"EBag", 5}, {"HBag", "none"}});
    EXPECT_EQ(std::tie(User().CurGold, User().Power), std::tuple(50, 7));
    // A number in place of the date keeps the old date, unlike an unreadable text, which resets
    // it.
    EXPECT_EQ(User().DTLastResetTrioPoint, DateTime(2024, 3, 7));
    EXPECT_THAT(User().UseSkillList(), ElementsAre(1));
    EXPECT_THAT(mEvents, IsEmpty());
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(RecordPushesTest, AttributeGainsAreAnnouncedExceptAtLogin) {
    // The first vector after login is the base for later comparisons and is taken in silence.
    Push("OnAAttr", {{"AAttr", AttrBytes({{6, 100}, {8, 50}})}});
    EXPECT_THAT(TakeMessages(), IsEmpty());
    // Kind 6 is unchanged and 8 falls from 50 to 40, so neither is announced. Kinds 12 and 13 rise
    // from nothing and are, the latter as a percentage; 1 and 18 rise too but have no message.
    Push("OnAAttr", {{"AAttr", AttrBytes({{1, 9}, {6, 100}, {8, 40}, {12, 30}, {13, 5}, {18, 7}})}});
    EXPECT_THAT(TakeMessages(), ElementsAre("暴击+30", "攻速+5%"));
}

// The language has to be chosen as the fixture is built, so the English messages need a fixture of
// their own.
class EnglishPushesTest : public PlayerTest {
protected:
    EnglishPushesTest() : PlayerTest(Language::English) {}
};

TEST_F(EnglishPushesTest, TheMessagesAreTranslated) {
    // From level 1 the role passes 3, and saves its starting skills, which this server does not take.
    Push("OnLvExp", {{"Lv", GameUserLv{.Level = 8}}});
    // A push without its record counts as a failed load and says so.
    Push("OnUserBaseInfo");
    Push("OnNetTips", {{"Tips", "Welcome"}});
    Script<Calls::OnSetHead>(Server::Fail(3));
    Finish(User().SetHeadIcon("headicon:icon2", 0));
    // The failed saving of the skills is told after "Welcome", although the level push set it off:
    // it waits for a reply, while the pushes speak at once. An error that isn't listed is shown by
    // its number, 3 here.
    EXPECT_THAT(TakeMessages(), ElementsAre("Level up to 8", "Your hero's data could not be loaded", "Welcome",
                                            "The skills could not be saved", "It could not be set, error 3"));
}

}  // namespace
}  // namespace QZ::Game
