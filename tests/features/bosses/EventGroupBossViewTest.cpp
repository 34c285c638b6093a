/*
 * Opens the boss team screen through the view manager with a scripted list of players for hire,
 * then checks what the screen shows, charges and sends. A test picks candidates into the left and
 * right places, by calling the view or by clicking a head, and reads the places, the remaining
 * list and the total cost back from the scene. The replies are scripted before the action that
 * asks for them, and time is run afterwards so that they can arrive. The cost formula is also
 * checked alone, without a screen.
 */
#include "features/bosses/EventGroupBossView.h"

#include "features/empires/CountryManager.h"
#include "foundation/util/StringEx.h"
#include "platform/scene/Stage.h"
#include "protocol/Empires.h"
#include "protocol/Events.h"
#include "tests/support/PlayerTest.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;
using testing::ElementsAre;
using testing::IsEmpty;

FightUser Traveller(int uid, int power) { return {.UID = uid, .Nick = "旅人" + std::to_string(uid), .Power = power}; }

// Keys run from 0 in the order given, and Count is taken from the same vector, so the two agree,
// for an empty list too.
Calls::HireablesReply PlayerList(const std::vector<FightUser>& users) {
    QZBase::MemoryStreamIntDic list;
    for (int i = 0; i < std::ssize(users); ++i) list.Set(i, users[i]);
    return {.Count = static_cast<int>(users.size()), .List = list};
}

class EventGroupBossViewTest : public PlayerTest {
protected:
    // Can be called again within a test while the screen is open. The list's reply is scripted
    // first because the opening asks for it, and the half second lets it arrive before mView is
    // fetched.
    void Open(const std::vector<FightUser>& users, std::string_view event = "首领战_朽木之王") {
        Script<Calls::GetEventBossPlayerList>(Ok(PlayerList(users)));
        EventBossParamsData params{.eventData = {.EventID = QZBase::StringEx::ToInt(event)}};
        API().ViewMgr->Open(ViewList::EventGroupBossView, ViewParams::NotCloseOher(params));
        RunSeconds(0.5f);
        mView = API().ViewMgr->TryGetView<EventGroupBossView>(ViewList::EventGroupBossView);
    }
    // The candidates that the list shows, by user id.
    std::vector<int> Listed() const {
        std::vector<int> uids;
        for (const auto& head : mView->Object().GetAllInChildren<EventGroupBossHeadUI>()) {
            // A head counts when it is active and holds a player, so one that is hidden or
            // unfilled is left out.
            if (head->Object().Name() == "Candidate" && head->Object().IsActiveInTree() && head->Player())
                uids.push_back(head->Player()->UID);
        }
        return uids;
    }
    // Does not check that the head is showing, unlike Listed, and gives null when no candidate
    // head holds that player. Callers use the result unchecked, so the uid must be one that was
    // listed.
    Ref<EventGroupBossHeadUI> Candidate(int uid) const {
        for (const auto& head : mView->Object().GetAllInChildren<EventGroupBossHeadUI>()) {
            if (head->Object().Name() == "Candidate" && head->Player() && head->Player()->UID == uid) return head;
        }
        return nullptr;
    }
    static Ref<EventGroupBossHeadUI> Place(std::string_view name) {
        return platform::Stage::Root().FindDescendant(name)->Get<EventGroupBossHeadUI>();
    }
    // An empty place gives nullopt rather than 0.
    static std::optional<int> PlaceUID(std::string_view name) {
        const auto& player = Place(name)->Player();
        return player ? std::optional(player->UID) : std::nullopt;
    }

    // Null until Open has run.
    Ref<EventGroupBossView> mView;
};

TEST(HireCost, IsThePowerTimesTheCountPerFiftyThousandWithoutWrapping) {
    // The division drops the remainder: 123456 × 2 / 50000 is 4.9 and costs 4, and 49999 costs
    // nothing. 1500000 × 2000 is 3000000000, beyond a 32-bit int, yet must still give 60000.
    const struct {
        int Power, Count, Cost;
    } cases[] = {{123456, 2, 4}, {1'500'000, 2000, 60000}, {49'999, 1, 0}, {0, 2000, 0}};
    for (const auto& [power, count, cost] : cases)
        EXPECT_EQ(EventGroupBossHeadUI::CostOf(power, count), cost) << power << " × " << count;
}

TEST_F(EventGroupBossViewTest, TwoTeammatesAreChosenGivenBackAndCostedFromTheEventsGroup) {
    Open({Traveller(900001, 50000), Traveller(900002, 100000), Traveller(900003, 25000)});
    EXPECT_THAT(Listed(), ElementsAre(900001, 900002, 900003));
    EXPECT_EQ(mView->AllCostValue(), 0);

    mView->OnSelect(Candidate(900001));
    mView->OnSelect(Candidate(900002));
    EXPECT_EQ(PlaceUID("LeftPlayer"), 900001);
    EXPECT_EQ(PlaceUID("RightPlayer"), 900002);
    // 2000 gold for each 50000 power.
    EXPECT_EQ(mView->AllCostValue(), 6000);
    EXPECT_THAT(Listed(), ElementsAre(900003));

    // A third changes nothing; giving back the left one frees its place for the next choice.
    mView->OnSelect(Candidate(900003));
    EXPECT_THAT(Listed(), ElementsAre(900003));
    Place("LeftPlayer")->Uix_OnClickPlayer();
    EXPECT_EQ(PlaceUID("LeftPlayer"), std::nullopt);
    // The player given back returns to the front, where the list first had him, not to the end.
    EXPECT_THAT(Listed(), ElementsAre(900001, 900003));
    EXPECT_EQ(mView->AllCostValue(), 4000);
    Candidate(900003)->Uix_OnClickPlayer();
    EXPECT_EQ(PlaceUID("LeftPlayer"), 900003);
    // 4000 for the right place's 100000 power and 1000 for the 25000 now on the left.
    EXPECT_EQ(mView->AllCostValue(), 5000);

    // The own head does not react.
    Place("SelfHead")->Uix_OnClickPlayer();
    EXPECT_EQ(PlaceUID("SelfHead"), kUID);
}

TEST_F(EventGroupBossViewTest, AnotherOpeningStartsWithEmptyPlacesAndReusesTheHeads) {
    Open({Traveller(900001, 50000), Traveller(900002, 50000)});
    mView->OnSelect(Candidate(900001));
    Open({Traveller(900005, 50000)});
    EXPECT_EQ(PlaceUID("LeftPlayer"), std::nullopt);
    EXPECT_EQ(mView->AllCostValue(), 0);
    EXPECT_THAT(Listed(), ElementsAre(900005));

    // A failed list leaves none, and the player may still go alone, which costs nothing.
    Script<Calls::GetEventBossPlayerList>(Fail(3));
    // Opened by hand, since Open would script a successful list over the failure.
    EventBossParamsData params{.eventData = {.EventID = QZBase::StringEx::ToInt("首领战_朽木之王")}};
    API().ViewMgr->Open(ViewList::EventGroupBossView, ViewParams::NotCloseOher(params));
    RunSeconds(0.5f);
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_TRUE(mView->CheckCostEnough());
}

TEST_F(EventGroupBossViewTest, TooLittleGoldIsNamedAndAnEventWithoutAHireCostChargesNothing) {
    SignOnToEmpire(5);
    Open({Traveller(900001, 500000)});
    mView->OnSelect(Candidate(900001));
    // 500000 × 2000 / 50000, which is more gold than the test's player has.
    EXPECT_EQ(mView->AllCostValue(), 20000);
    EXPECT_FALSE(mView->CheckCostEnough());
    mView->Uix_OnClickStart();
    EXPECT_THAT(TakeMessages(), ElementsAre("金币不足"));

    // The same traveller and the same gold, so the event alone makes the difference.
    Open({Traveller(900001, 500000)}, "战斗_1_1");
    mView->OnSelect(Candidate(900001));
    EXPECT_EQ(mView->AllCostValue(), 0);
    EXPECT_TRUE(mView->CheckCostEnough());
}

TEST_F(EventGroupBossViewTest, EveryStartWritesBothPlacesSoThatAGivenBackTeammateIsNotSentAgain) {
    // Enough for the 62000 charged below, so that gold does not stop the start.
    User().CurPhysical = 100;
    User().CurGold = 100000;
    Script<Calls::OnClnEnterEvent>(Fail(11014));
    // Nothing starts while the player is in no empire.
    SignOnToEmpire(0);
    Open({Traveller(900001, 50000)});
    mView->OnSelect(Candidate(900001));
    mView->Uix_OnClickStart();
    RunSeconds(0.5f);
    EXPECT_FALSE(LastRequest<Calls::OnClnEnterEvent>().has_value());

    SignOnToEmpire(5);
    Open({Traveller(900001, 1'500'000), Traveller(900002, 50000)});
    mView->OnSelect(Candidate(900001));
    mView->OnSelect(Candidate(900002));
    // 60000 for the left place and 2000 for the right.
    EXPECT_EQ(mView->AllCostValue(), 62000);
    // Starts once and gives both places as the last request carried them. The scripted refusal
    // lets it be used again on the same screen.
    const auto sent = [&] {
        mView->Uix_OnClickStart();
        RunSeconds(0.5f);
        const auto event = LastRequest<Calls::OnClnEnterEvent>()->EData.Value.value();
        return std::tuple(event.LeftUID, event.LeftUserPower, event.RightUID, event.RightUserPower);
    };
    EXPECT_EQ(sent(), std::tuple(900001, 1'500'000, 900002, 50000));
    TakeMessages();

    // Refused: the player gives the right one back and starts again.
    Place("RightPlayer")->Uix_OnClickPlayer();
    // The emptied place is sent as zeros, while the left one keeps its values from the first
    // start.
    EXPECT_EQ(sent(), std::tuple(900001, 1'500'000, 0, 0));
}

TEST_F(EventGroupBossViewTest, AMemberRecordLostAtSignOnIsAskedForAgainSoThatTheStartGoes) {
    // Gold is not set, because the player starts alone and hires nobody.
    User().CurPhysical = 100;
    Script<Calls::OnClnEnterEvent>(Fail(11014));
    Script<Calls::GetSelfData>(Fail(3));
    Push("OnCountry", {{"NKey", 41}});
    RunSeconds(0.2f);
    ASSERT_FALSE(API().CountryMgr->UserData().has_value());

    // The screen's opening asks again, and the player's empire lets the start go.
    Script<Calls::GetSelfData>(
        Ok(Calls::MemberReply{.Data = CountryUserData{.UID = kUID, .CountryID = 5, .JoinLv = 1}}));
    Open({Traveller(900001, 50000)});
    EXPECT_EQ(API().CountryMgr->GetSelfCountry(), 5);
    mView->Uix_OnClickStart();
    RunSeconds(0.5f);
    EXPECT_TRUE(LastRequest<Calls::OnClnEnterEvent>().has_value());
}

}  // namespace
}  // namespace QZ::Game
