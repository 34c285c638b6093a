/*
 * Checks the world boss at three levels: how the manager keeps its state across scripted server
 * replies, which attackers the ring shows and where they stand, and how the loaded prefab lies on
 * screen. The fixture's tests script a reply, run the call to its end with Finish, then read the
 * manager, the last request or the messages. The plain tests call static functions and need no
 * player. Picks and places are checked over many rounds against bounds instead of exact values.
 */
#include <set>

#include "app/resources/LoadManager.h"
#include "battle/records/DungeonResultRecords.h"
#include "battle/scene/world/WorldBossFigures.h"
#include "features/empires/CountryManager.h"
#include "features/empires/WorldBossSpot.h"
#include "features/empires/WorldBossViews.h"
#include "platform/render/Graphic.h"
#include "protocol/Empires.h"
#include "tests/support/PlayerTest.h"

namespace QZ::Game {
namespace {

using Server::Fail;
using Server::Ok;

// UIDs count up from firstUID while damage falls by one from 1000, so the list is already in order
// of damage and no UID repeats. Ranking(3) gives UIDs 1, 2, 3 with 1000, 999, 998.
std::vector<WorldBossAttacker> Ranking(int count, int firstUID = 1) {
    std::vector<WorldBossAttacker> ranking;
    for (int i = 0; i < count; ++i) ranking.push_back({.UID = firstUID + i, .TolDmg = 1000 - i});
    return ranking;
}

class WorldBossTest : public PlayerTest {
protected:
    static CountryManager& Empire() { return *API().CountryMgr; }

    // With nullopt the reply has no RankDic key at all, which is not the same as an empty ranking.
    // MyRank is 3 so that a rank taken from the reply differs from the 0 expected after a failure.
    static Server::Message BossInfo(const WorldBossData& boss, std::optional<std::vector<WorldBossAttacker>> ranking) {
        Calls::BossInfoReply reply{.BossData = boss, .MyRank = 3, .MyData = WorldBossMyData{.Count = 2}};
        QZBase::KeyValues values = Calls::Values(reply);
        // Whatever Values wrote for the ranking goes first; otherwise the key could stand twice,
        // or remain in a reply meant to lack it.
        std::erase_if(values, [](const auto& pair) { return pair.Key == "RankDic"; });
        if (ranking) values.push_back({"RankDic", QZBase::MemoryStreamIntDic::FromIMSList(*ranking)});
        return Ok(values);
    }
};

TEST_F(WorldBossTest, TheBossRecordComesWholeOrNotAtAllAndItsHitPointsStayWithinItsLife) {
    SignOnToEmpire(5);
    const WorldBossData boss{.BOSSKey = "B", .CurHP = 80, .TolHP = 100, .GroupID = "G"};
    Finish(Empire().OnGetBossHP());
    EXPECT_FALSE(LastRequest<Calls::OnGetBossHP>()) << "nothing is asked without a boss";

    Script<Calls::OnGetBossInfo>(BossInfo(boss, Ranking(4)));
    Finish(Empire().OnGetBossInfo());
    EXPECT_TRUE(Empire().HasWorldBoss());
    EXPECT_EQ(Empire().MyWBossRank(), 3);
    EXPECT_EQ(Empire().WBossRankList().size(), 4u);
    // Each pair is the value sent and the value kept. The reply carries hit points alone, so the
    // upper bound of 100 has to come from the TolHP of the stored record.
    for (const auto [hp, clamped] : {std::pair<std::int64_t, std::int64_t>{-5, 0}, {150, 100}, {42, 42}}) {
        Script<Calls::OnGetBossHP>(Ok(Calls::OnGetBossHP::Reply{.HP = hp}));
        Finish(Empire().OnGetBossHP());
        EXPECT_EQ(Empire().WBoss()->CurHP, clamped) << hp;
    }
    EXPECT_EQ(*LastRequest<Calls::OnGetBossHP>()->GID, "G");

    Script<Calls::OnGetBossInfo>(BossInfo({.CurHP = 9, .Status = WorldBossData::STATUS_DISAPPEAR}, std::nullopt));
    Finish(Empire().OnGetBossInfo());
    EXPECT_FALSE(Empire().HasWorldBoss()) << "a boss that is gone does not count";
    EXPECT_EQ(Empire().WBossRankList().size(), 4u) << "a reply without a ranking keeps the last";
    // A failure drops the boss and the player's rank, but the four attackers of the first reply
    // outlast this one too.
    Script<Calls::OnGetBossInfo>(Fail(1));
    Finish(Empire().OnGetBossInfo());
    EXPECT_FALSE(Empire().WBoss());
    EXPECT_EQ(Empire().MyWBossRank(), 0);
    EXPECT_EQ(Empire().WBossRankList().size(), 4u);
}

TEST_F(WorldBossTest, AFailedEntryNamesItsReasonAndAnUnknownOneItsNumber) {
    // The first two codes have a text of their own; 10599 has none, so the general text takes the
    // number after an underscore.
    for (const auto& [errNo, text] : std::vector<std::pair<int, std::string>>{
             {10524, "讨伐次数已经用完"}, {10522, "世界魔头已被击败"}, {10599, "讨伐世界魔头失败_10599"}}) {
        Script<Calls::OnEnterWorldBoss>(Fail(errNo));
        Finish(Empire().TryEnterWorldBoss());
        EXPECT_THAT(TakeMessages(), testing::ElementsAre(text));
    }
}

TEST(WorldBossRing, FillsASmallRankingTrimsALargeOneAndKeepsThePlayer) {
    const std::vector<std::string> heads = {"0101", "0202"};
    for (int round = 0; round < 20; ++round) {
        // One attacker is filled up to somewhere from 13 to 20. The 0 stands for no player in the
        // list, since the UIDs of Ranking start at 1.
        const auto one = CountryWorldBossMapUI::RingOf(Ranking(1), 0, heads);
        EXPECT_GE(one.size(), 13u);
        EXPECT_LE(one.size(), 20u);
    }
    EXPECT_EQ(CountryWorldBossMapUI::RingOf(Ranking(20), 0, heads).size(), 20u);
    EXPECT_EQ(CountryWorldBossMapUI::RingOf(Ranking(21), 0, heads).size(), 21u);
    EXPECT_TRUE(CountryWorldBossMapUI::RingOf({}, 0, heads).empty()) << "no made-up attackers for nobody";
    for (int round = 0; round < 20; ++round) {
        // Thirty are cut to 21, and UID 17, the player here, has to survive each cut.
        const auto ring = CountryWorldBossMapUI::RingOf(Ranking(30), 17, heads);
        EXPECT_EQ(ring.size(), 21u);
        EXPECT_TRUE(std::ranges::any_of(ring, [](const auto& a) { return a.UID == 17; }));
    }
}

TEST(WorldBossRing, StandsOffTheBandBelowTheBossAndStrikesWithAFewAtATime) {
    for (const Vec2& place : CountryWorldBossMapUI::RingPlaces(21)) {
        // The forbidden band is open at its edges: (0, -200) would fail, while (300, -200) and (0,
        // -400) pass.
        EXPECT_FALSE(place.y > -400 && place.y < 0 && place.x > -265 && place.x < 265) << place.x << "," << place.y;
        EXPECT_LE(glm::length(place), 500.0f + 60);
    }
    for (int round = 0; round < 50; ++round) {
        const std::vector<int> three = WorldBossFigures::AttackersOfARound(3);
        // A set drops duplicates, so equal sizes mean that no attacker strikes twice in one round.
        EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), three.size());
        EXPECT_LE(three.size(), 3u);
        EXPECT_LE(WorldBossFigures::AttackersOfARound(21).size(), 12u);
    }
    EXPECT_TRUE(WorldBossFigures::AttackersOfARound(0).empty());
}

// What an object draws, in the scene's units.
Rect Drawn(const SceneObject& object) {
    Rect drawn = Rect::Nothing();
    // Hidden graphics are skipped, so an object that shows nothing gives an empty rectangle, which
    // would pass as apart from everything. The caller rules that out for the attacker before it
    // compares.
    for (const Ref<platform::Graphic>& graphic : object.GetAllInChildren<platform::Graphic>(platform::Hidden::Skip)) {
        const Rect bounds = graphic->WorldBounds();
        drawn.Include(bounds.Min);
        drawn.Include(bounds.Max);
    }
    return drawn;
}

// The ring stood round the boss's feet, and the attackers above them hid its head and its name: the figure now stands
// with its middle on the ring's centre, the bar over the ring and the buttons under it, and its shake leaves it there.
TEST_F(WorldBossTest, TheRingGoesRoundTheBossClearOfItsHeadItsNameAndItsButtons) {
    for (const auto& [boss, model] :
         {std::pair("世界魔头_吞沙巨虫", "boss_eclipse_sand"), std::pair("世界魔头_食日之龙", "boss_eclipse")}) {
        SCOPED_TRACE(model);
        const Ref<SceneObject> object = LoadManager::LoadSceneobj("prefibs/WorldBossIcon", {});
        ASSERT_TRUE(object);
        const Ref<CountryWorldBossMapUI> spot = object->Get<CountryWorldBossMapUI>();
        Finish(spot->TryInitWorldBossShow(WorldBossData{.NPCID = StringEx::ToInt(boss)}));
        const Ref<SceneObject> figure = spot->ModelRoot->Find(model);
        ASSERT_TRUE(figure);
        // Drawn measures active parts only, so the figure has to be switched on before its bounds
        // mean anything.
        figure->SetActive(true);
        const Ref<SceneObject> head = figure->Find("Body/Head");
        ASSERT_TRUE(head);
        const float rest = figure->LocalPosition().y;
        EXPECT_LT(rest, -200) << "it stands below the ring's centre";
        EXPECT_NEAR(Drawn(*figure).Center().y, spot->ModelRoot->Position().y, 1);

        const auto attacker =
            API().LoadMgr->Instantiate<CountryWorldBossAttackerUI>(spot->ModelRoot, spot->PrefabAttacker);
        ASSERT_TRUE(attacker);
        // The head but for the edges of its picture, where a horn's tip may meet a figure of the ring.
        const Rect whole = Drawn(*head);
        // A fifth is cut from each side: a head 100 wide counts from 20 to 80.
        const Rect face{whole.Min + whole.Size() * 0.2f, whole.Max - whole.Size() * 0.2f};
        const Rect name = Drawn(spot->BossHP->Object());
        const Rect buttons = Drawn(*object->Find("Buttons"));
        const auto apart = [](const Rect& a, const Rect& b) { return a.Intersection(b).IsEmpty(); };
        for (int round = 0; round < 20; ++round) {
            for (const Vec2& place : CountryWorldBossMapUI::RingPlaces(21)) {
                // One attacker is moved through the places by a new Init each time, not created
                // anew.
                attacker->Init(WorldBossAttacker{.Nick = "Kit·Fox"}, place);
                const Rect stands = Drawn(attacker->Object());
                ASSERT_FALSE(stands.IsEmpty());
                EXPECT_TRUE(apart(stands, face) && apart(stands, name) && apart(stands, buttons))
                    << place.x << "," << place.y;
            }
        }

        Finish(WorldBossFigures::ShakeBoss(figure));
        EXPECT_EQ(figure->LocalPosition(), Vec3(0, rest, 0));
        object->DestroyNow();
    }
}

TEST(WorldBossScreens, CountTheWindowTheAttemptsAndTheDamage) {
    // From 10000 on, the number is divided by 10000 and marked W, without trailing zeros.
    // 123456789 becomes 12345.6789, which seven figures round to 12345.68.
    EXPECT_EQ(WorldBossResultViewParams::MakeDamageStr(9999), "9999");
    EXPECT_EQ(WorldBossResultViewParams::MakeDamageStr(10000), "1W");
    EXPECT_EQ(WorldBossResultViewParams::MakeDamageStr(12345), "1.2345W");
    // Seven figures at most, the last rounded.
    EXPECT_EQ(WorldBossResultViewParams::MakeDamageStr(9463681), "946.3681W");
    EXPECT_EQ(WorldBossResultViewParams::MakeDamageStr(123456789), "12345.68W");
    EXPECT_EQ(WorldBossInfoView::WindowText("2027-01-02 20:00:00", 90), "每天20:00~21:30");
    // A length of 0 counts as an hour.
    EXPECT_EQ(WorldBossInfoView::WindowText("2027-01-02 20:00:00", 0), "每天20:00~21:00");
    EXPECT_FALSE(WorldBossInfoView::WindowText("soon", 60));
    // The limit comes first, then the attempts used. 5 - 7 stops at 0, and a negative use counts
    // as none, giving 5 and not 6.
    EXPECT_EQ(WorldBossInfoView::AttemptsLeft(5, 7), 0);
    EXPECT_EQ(WorldBossInfoView::AttemptsLeft(5, 2), 3);
    EXPECT_EQ(WorldBossInfoView::AttemptsLeft(5, -1), 5);
}

}  // namespace
}  // namespace QZ::Game
