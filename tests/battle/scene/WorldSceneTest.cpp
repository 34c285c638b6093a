#include <algorithm>
#include <limits>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "battle/scene/GameInSceneBackGround.h"
#include "battle/scene/world/MMOActor.h"
#include "battle/scene/world/MMOWorldBossAttacker.h"
#include "battle/scene/world/MMOWorldBossUI.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "battle/scene/world/MMOWorldFightGroup.h"
#include "features/adventure/cards/EventGroupBossMainUI.h"
#include "features/adventure/cards/MainViewModel.h"
#include "features/battle/DungeonResultViews.h"
#include "foundation/behaviours/ScenePools.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Stage.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/GameTaskStatus.h"
#include "protocol/Empires.h"
#include "protocol/Ladder.h"
#include "protocol/Profile.h"
#include "protocol/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"
#include "tests/support/FakeDeviceClock.h"
#include "tests/support/HeldBackReplies.h"
#include "tests/support/PlayerTest.h"
#include "ui/effects/AwardFlyPanel.h"
#include "ui/figures/CountryWeatherCtrl.h"
#include "ui/figures/RandomWeatherCtrl.h"

namespace QZ::Game {
namespace {

using namespace std::chrono_literals;
using Server::Ok;

constexpr char kSlime[] = "怪物_软泥怪";
constexpr int kOthers = 9;

std::string Ago(std::chrono::minutes minutes) { return (API().GetSvrTime() - minutes).ToString(); }

CountryWarFightGroup Fight(int key, int attacker, int defender) {
    return {.FightKey = key, .Attacker = {.UID = attacker}, .Defender = {.UID = defender}};
}

class WorldScene : public PlayerTest {
protected:
    WorldScene() {
        Script<Calls::GetOnHookStartTime>(Ok(Calls::GetOnHookStartTime::Reply{.STIME = Ago(0min)}));
        Script<Calls::OnLoadBaseMMOInfo>(
            Ok(Calls::OnLoadBaseMMOInfo::Reply{.MMODB = MMOUserBaseInfo{.TargetNPCID = StringEx::ToInt(kSlime)}}));
        ListOthers(kOthers);
        Script<Calls::OnMMOUser>(Ok({{"Nick", std::string("晨星")},
                                     {"Work", 2},
                                     {"Skills", std::vector{StringEx::ToInt("角色技能_法师_火球术")}},
                                     {"EquipShow", std::string()}}));
        Script<Calls::OnEnterWorld>(Ok());
        Script<Calls::OnQuitWorld>(Ok());
    }
    ~WorldScene() override { Stage::LoadScene("MainScene"); }

    FakeDeviceClock mClock{DateTime::Now()};

    // Others of the server, and the player's own entry, which the world leaves out.
    void ListOthers(int count) {
        std::vector<MMOUserFightLog> list{{.UID = kUID, .TargetNPCID = StringEx::ToInt(kSlime)}};
        for (int uid = 100; uid < 100 + count; ++uid)
            list.push_back({.UID = uid, .TargetNPCID = StringEx::ToInt(kSlime)});
        Script<Calls::OnGetMMOList>(Ok(Calls::OnGetMMOList::Reply{.DList = MemoryStreamIntDic::FromIMSList(list)}));
    }

    Ref<MMOWorldCtrl> Enter(const std::string& scene) {
        Stage::LoadScene(scene);
        EXPECT_TRUE(RunUntil([] { return API().MMOWorldCtrl() != nullptr; }, 5));
        return API().MMOWorldCtrl();
    }

    static std::vector<Ref<MMOWorldFightGroup>> Shown(const MMOWorldCtrl& world) {
        std::vector<Ref<MMOWorldFightGroup>> shown;
        for (const auto& group : world.OtherGroups()) {
            if (group->Object().IsActive()) shown.push_back(group);
        }
        return shown;
    }
};

TEST_F(WorldScene, TheMainCityStagesTheOwnDuelAndAtMostSixOthersRecedingIntoTheDepth) {
    const auto world = Enter("WorldScene");
    ASSERT_TRUE(RunUntil([&] { return Shown(*world).size() == 6 && Shown(*world)[5]->ActorB; }, 30));
    // The plain's own picture, not the black that stands in for a missing one.
    ASSERT_TRUE(world->BackGround && world->BackGround->SceneBK->GetSprite());
    EXPECT_GT(world->BackGround->SceneBK->Object().LocalScale().x, 0);
    const auto own = world->MyGroup;
    ASSERT_TRUE(own->ActorA && own->ActorB);
    EXPECT_EQ(own->ActorA->UID, kUID);
    EXPECT_EQ(own->ActorB->UID, StringEx::ToInt(kSlime));
    EXPECT_EQ(own->Nick1->GetText(), "Ada");
    EXPECT_LT(own->ActorB->Object().LocalScale().x, 0);
    EXPECT_TRUE(own->ActorA->BodyShadow);

    const auto groups = Shown(*world);
    for (std::size_t i = 1; i < groups.size(); ++i) {
        EXPECT_GT(groups[i]->Object().LocalPosition().z, groups[i - 1]->Object().LocalPosition().z);
    }
    EXPECT_EQ(groups[0]->Nick1->GetText(), "晨星");
    EXPECT_EQ(groups[0]->ActorA->SkillList().size(), 2u);

    // Two records later: the first two groups keep their places, the other four are hidden.
    const Vec3 first = groups[0]->Object().LocalPosition();
    ListOthers(2);
    User().SetLastRequestMmoDataTime(0);
    mClock.Advance(121s);
    ASSERT_TRUE(RunUntil([&] { return Shown(*world).size() == 2; }, 30));
    EXPECT_EQ(Shown(*world)[0]->Object().LocalPosition(), first);
    EXPECT_EQ(world->OtherGroups().size(), 6u);
}

// A group that the world hides while its first player's looks are on their way, as when the player leaves the world
// for a battle, makes no figure of the other side once they come: its creation would never run on the hidden group.
TEST_F(WorldScene, AGroupHiddenWhileItsPlayersLooksAreOnTheirWayMakesNoMoreFigures) {
    const HeldBackReplies held(mServer);
    const auto world = Enter("WorldScene");
    ASSERT_TRUE(RunUntil([&] { return Shown(*world).size() == 6 && Shown(*world)[5]->ActorB; }, 30));
    // The next call for a player's looks is answered five seconds late.
    int asked = 0;
    for (const std::string& line : platform::Split(mServer.Command("calls"), "\n")) {
        if (line.starts_with("OnMMOUser ")) asked = std::max(asked, std::stoi(line.substr(10)));
    }
    ASSERT_EQ(mServer.Command(fmt::format("fault OnMMOUser {} delay 5", asked + 1)), "ok");
    const Ref<MMOWorldFightGroup> group = Shown(*world)[0];
    API().StartRoutine(group->RefreshShow({.UID = 300, .TargetUID = 301}));
    RunFrames(2);
    EXPECT_FALSE(group->ActorA);
    group->Object().SetActive(false);
    RunSeconds(8);
    EXPECT_FALSE(group->ActorA);
    EXPECT_TRUE(!group->ActorB || group->ActorB->UID != 301);
}

// Each name stands just over its own figure, whatever its height: at one height for all, a slime's name floated far
// over it, among the figures of the duels behind, where it read as theirs.
TEST_F(WorldScene, EachNameStandsJustOverItsOwnFigure) {
    const auto world = Enter("WorldScene");
    ASSERT_TRUE(RunUntil([&] { return Shown(*world).size() == 6 && Shown(*world)[5]->ActorB; }, 30));
    RunSeconds(1);
    std::vector<Ref<MMOWorldFightGroup>> groups{world->MyGroup};
    for (const auto& group : Shown(*world)) groups.push_back(group);
    int checked = 0;
    for (const auto& group : groups) {
        for (const auto& [nick, actor] :
             {std::pair{group->Nick1, group->ActorA}, std::pair{group->Nick2, group->ActorB}}) {
            if (!nick || !actor || !actor->ObjModel) continue;
            float top = std::numeric_limits<float>::lowest();
            for (const auto& graphic : actor->ObjModel->GetAllInChildren<Graphic>(Hidden::Skip))
                top = std::max(top, graphic->WorldBounds().Max.y);
            const Rect name = nick->WorldBounds();
            EXPECT_GE(name.Max.y, top) << nick->GetText() << " stands over its figure";
            EXPECT_LE(name.Min.y, top + name.Height()) << nick->GetText() << " stands just over it";
            ++checked;
        }
    }
    EXPECT_GE(checked, 8);
}

// The duels recede into the depth, where their names would lie over one another: those that show never do, and the
// player's own duel is always named.
TEST_F(WorldScene, TheNamesThatShowLieOverNoNearerNameNorFigure) {
    const auto world = Enter("WorldScene");
    ASSERT_TRUE(RunUntil([&] { return Shown(*world).size() == 6 && Shown(*world)[5]->ActorB; }, 30));
    const auto onScreen = [&world](const Rect& bounds, float z) {
        const Vec3 a = world->mainCamera->WorldToScreen({bounds.Min.x, bounds.Min.y, z});
        const Vec3 b = world->mainCamera->WorldToScreen({bounds.Max.x, bounds.Max.y, z});
        return Rect{glm::min(Vec2(a), Vec2(b)), glm::max(Vec2(a), Vec2(b))};
    };
    const auto coversAny = [](const Rect& rect, const std::vector<Rect>& others) {
        return std::ranges::any_of(others, [&rect](const Rect& other) { return !rect.Intersection(other).IsEmpty(); });
    };
    // What is wrong with the names as they stand, or nothing. The figures finish loading and settle into their poses
    // over a few looks at the names, so the names are given a moment to follow.
    const auto fault = [&]() -> std::string {
        std::vector<Ref<MMOWorldFightGroup>> groups{world->MyGroup};
        for (const auto& group : Shown(*world)) groups.push_back(group);
        std::ranges::stable_sort(groups, {}, [](const auto& group) { return group->Object().Position().z; });
        // The names that show and the figures, of the duels nearer than the one at hand.
        std::vector<Rect> shown;
        std::vector<Rect> figures;
        for (const auto& group : groups) {
            for (const Ref<Text>& nick : {group->Nick1, group->Nick2}) {
                if (!nick || nick->GetText().empty()) continue;
                const Rect rect = onScreen(nick->WorldBounds(), nick->Object().Position().z);
                if (!nick->Object().IsActive()) {
                    // A name is left out only where it would lie over one of them, or come within a few pixels of one.
                    if (!coversAny({rect.Min - 8.0f, rect.Max + 8.0f}, shown) &&
                        !coversAny({rect.Min - 16.0f, rect.Max + 16.0f}, figures))
                        return nick->GetText() + " is left out for nothing";
                    continue;
                }
                if (coversAny(rect, shown)) return nick->GetText() + " lies over a nearer name";
                if (coversAny(rect, figures)) return nick->GetText() + " lies over a nearer figure";
                shown.push_back(rect);
            }
            for (const auto& actor : {group->ActorA, group->ActorB}) {
                if (!actor || !actor->ObjModel) continue;
                for (const auto& graphic : actor->ObjModel->GetAllInChildren<Graphic>(Hidden::Skip))
                    figures.push_back(onScreen(graphic->WorldBounds(), graphic->Object().Position().z));
            }
        }
        if (!world->MyGroup->Nick1->Object().IsActive() || !world->MyGroup->Nick2->Object().IsActive())
            return "the player's own duel is not named";
        if (shown.size() <= 4) return "only " + std::to_string(shown.size()) + " names show";
        return {};
    };
    std::string found;
    EXPECT_TRUE(RunUntil([&] { return (found = fault()).empty(); }, 3)) << found;
}

// The names over the player's own duel stand near the screen's sides: a long one shrinks rather than run off it.
TEST_F(WorldScene, ALongNameOverTheOwnDuelStaysOnTheScreenOnEveryShape) {
    for (const int height : {1920, 2400}) {
        SCOPED_TRACE(height);
        platform::Screen::SetSize(1080, height);
        const auto world = Enter("WorldScene");
        ASSERT_TRUE(RunUntil([&] { return world->MyGroup->ActorB != nullptr; }, 30));
        for (const Ref<Text>& nick : {world->MyGroup->Nick1, world->MyGroup->Nick2}) {
            nick->SetText("Amber Scorpion");
            RunFrames(2);
            const Rect bounds = nick->WorldBounds();
            const float z = nick->Object().Position().z;
            const Vec3 a = world->mainCamera->WorldToScreen({bounds.Min.x, bounds.Min.y, z});
            const Vec3 b = world->mainCamera->WorldToScreen({bounds.Max.x, bounds.Max.y, z});
            EXPECT_GE(std::min(a.x, b.x), 0.0f);
            EXPECT_LE(std::max(a.x, b.x), 1080.0f);
        }
    }
    platform::Screen::SetSize(platform::Screen::kDesignWidth, platform::Screen::kDesignHeight);
}

TEST_F(WorldScene, ASkillPlaysOnTheFighterAndItsBeHitOnTheTargetAndTheEffectsAreReused) {
    const auto world = Enter("WorldScene");
    const auto own = world->MyGroup;
    ASSERT_TRUE(RunUntil([&] { return own->ActorA && own->ActorB && own->ActorB->TFEffRoot(); }, 30));
    const int skill = StringEx::ToInt("角色技能_战士_旋风斩");
    const auto action =
        GSDBSkillActionPlay::Analyze(CellText(TableDef::GetTableString(TableDef::SKILL, skill, TABSkill::Action)));
    Finish(world->PlaySkillEffect(skill, action, own->ActorA, own->ActorB));
    ASSERT_TRUE(own->ActorA->TFEffRoot()->Find("cast_whirl"));
    const auto hit = own->ActorB->TFEffRoot()->Find("hit_slash");
    ASSERT_TRUE(hit);

    // Once its particles are over, the effect waits in the pool for the next skill that names it.
    RunSeconds(3);
    EXPECT_EQ(hit->Parent().Get(), &world->EfectPool->Object());
    Finish(world->PlaySkillEffect(skill, action, own->ActorA, own->ActorB));
    EXPECT_EQ(own->ActorB->TFEffRoot()->Find("hit_slash"), hit);
}

TEST_F(WorldScene, TheIdlePileGrowsThroughItsFourLooksAndStartsAgainAfterAClaim) {
    User().OnHookStartTime = Ago(10min);
    const auto world = Enter("WorldScene");
    RunFrames(2);
    // Idling pays once the story has reached its third chapter group.
    EXPECT_EQ(world->CurAwardLevel(), 0);
    GameTaskStatus task;
    task.ResetTask(StringEx::ToInt("主线_3_1"));
    Push("UpdateCurTask", {{"CurTask", task}});
    world->RefrashAwardShow();
    EXPECT_EQ(world->CurAwardLevel(), 1);
    for (const auto& [minutes, level] : {std::pair(119, 1), {121, 2}, {719, 3}, {720, 4}}) {
        world->SetOnHookAwardShow(minutes);
        EXPECT_EQ(world->CurAwardLevel(), level) << minutes;
        ASSERT_EQ(world->MyAward->Object().ChildCount(), 1);
        EXPECT_EQ(world->MyAward->Object().Child(0)->Name(), "Award");
    }

    // A claim starts the pile again from the new start: nothing for ten minutes, then the first look.
    User().OnHookStartTime = Ago(0min);
    API().NotifyMgr->Notify(NotifyKeys::OnMMOWorldViewAwardState);
    EXPECT_FALSE(world->MyAward->Object().IsActive());
    world->RefrashAwardShow();
    EXPECT_EQ(world->CurAwardLevel(), 0);
    User().OnHookStartTime = Ago(11min);
    API().NotifyMgr->Notify(NotifyKeys::OnMMOWorldViewAwardState);
    world->RefrashAwardShow();
    EXPECT_EQ(world->CurAwardLevel(), 1);
    EXPECT_TRUE(world->MyAward->Object().IsActive());

    // A start that does not parse shows nothing, whatever the check.
    User().OnHookStartTime = "noon";
    API().NotifyMgr->Notify(NotifyKeys::OnMMOWorldViewAwardState);
    world->RefrashAwardShow();
    world->SetOnHookAwardShow(-1);
    EXPECT_EQ(world->CurAwardLevel(), 0);
    EXPECT_FALSE(world->MyAward->Object().IsActive());
}

TEST_F(WorldScene, WarFightsComeAndGoAndOneThatTakesOverItsAttackersGroupEndsUnderItsOwnKey) {
    const auto world = Enter("CountryWar");
    EXPECT_FALSE(world->MyGroup);
    world->OnCountryWarFight(Fight(1, 100, 101));
    world->OnCountryWarFight(Fight(2, 102, 103));
    world->OnCountryWarFight(std::nullopt);
    ASSERT_EQ(world->WarGroups().size(), 2u);
    const auto first = world->WarGroups().at(1);

    // The attacker of fight 1 fights again: its group is reused and answers to the new key alone.
    world->OnCountryWarFight(Fight(3, 100, 104));
    EXPECT_EQ(world->WarGroups().size(), 2u);
    EXPECT_EQ(world->WarGroups().at(3), first);
    EXPECT_FALSE(world->WarGroups().contains(1));
    ASSERT_TRUE(RunUntil([&] { return first->ActorA && first->ActorB && first->ActorB->UID == 104; }, 30));

    // The attacker wins: side B dies, and the group is gone two seconds later.
    world->OnCountryWarFightOver(1, 100);
    world->OnCountryWarFightOver(3, 100);
    EXPECT_FALSE(world->WarGroups().contains(3));
    RunSeconds(2.1f);
    EXPECT_FALSE(first);
    EXPECT_EQ(world->WarGroups().size(), 1u);
}

// What is only shown draws from the scene's stream, apart from the game's rolls of cards, battles and drops: a play
// that stands longer in the world, or whose screens draw their weathers, places, heads and banners more often, rolls
// the same afterwards.
TEST_F(WorldScene, WhatIsOnlyShownLeavesTheGamesRollsAsTheyWere) {
    const auto world = Enter("WorldScene");
    ASSERT_TRUE(RunUntil([&] { return Shown(*world).size() == 6 && Shown(*world)[5]->ActorB; }, 30));
    world->SetOnHookAwardShow(30);  // the idle pile and its coins
    const auto weather = Show(R"(<RandomWeatherCtrl TFWeatherRoot="Root"><Object name="Root"/></RandomWeatherCtrl>)")
                             ->Get<RandomWeatherCtrl>();
    const auto country = Show("<CountryWeatherCtrl/>")->Get<CountryWeatherCtrl>();
    const auto banner = Show(R"(<Object behaviour="DungeonResultViewAutoWinPanel">
                                  <Image bind="resoultBgRT" size="900 180"><Text bind="resoultText"/></Image>
                                </Object>)")
                            ->Get<DungeonResultViewAutoWinPanel>();
    int fight = 0;
    const auto play = [&](int shown) {
        QZRandom::Seed(5);
        API().MyRandom = QZBase::RandomStream(5);
        std::vector<int> rolls;
        for (int round = 0; round < 3; ++round) {
            for (int draw = 0; draw < shown; ++draw) {
                weather->RandomWeather({}, "");
                country->RandomWeather("随机天气组_冒险界面");
                banner->ResetToBegin();
                MainUIBarViewAwardPanelUI::SetAwardPos(-50, 910, 50, 970, 5, 30);
                EventGroupBossMainUI::GetRandomArray(kOthers, 3);
                MainViewModel::RandomWork();
                ++fight;
                world->OnCountryWarFight(Fight(fight, 100 + fight % kOthers, 101 + fight % kOthers));
            }
            // The duels play their skills and the pile drops its coins for as long as the world stands.
            RunSeconds(4.0f * static_cast<float>(shown));
            rolls.push_back(QZRandom::NextInt(1'000'000));
            rolls.push_back(API().NextRandomInt(1'000'000));
        }
        return rolls;
    };
    EXPECT_EQ(play(1), play(3));
}

TEST_F(WorldScene, TheStartEndsWithTheSceneThatItStarts) {
    const auto world = Enter("WorldScene");
    Stage::LoadScene("MainScene");
    RunSeconds(1);
    EXPECT_FALSE(world);
    EXPECT_FALSE(API().MMOWorldCtrl());
    EXPECT_FALSE(LastRequest<Calls::OnGetMMOList>());
}

// The world-scene boss gives each of its twenty places once; a figure beyond them finds none rather than waiting.
TEST_F(WorldScene, TheWorldScenesBossGivesEachPlaceOnce) {
    const auto boss = Show(R"(<MMOWorldBossUI ModelRoot="Root" PrefabAttacker="Root/Attacker" BossIcon="Icon">
                                <Object name="Root"><MMOWorldBossAttacker name="Attacker" Icon="Icon" TextNick="Nick">
                                <Image name="Icon"/><Text name="Nick"/></MMOWorldBossAttacker></Object>
                                <Image name="Icon"/></MMOWorldBossUI>)")
                          ->Get<MMOWorldBossUI>();
    std::set<std::pair<float, float>> places;
    for (int i = 0; i < MMOWorldBossUI::randomIndexMaxCount; ++i) {
        const std::optional<Vec2> place = boss->TakePlace();
        ASSERT_TRUE(place);
        places.insert({place->x, place->y});
    }
    EXPECT_EQ(places.size(), 20u);
    EXPECT_TRUE(places.contains({-47, 392})) << "the last place too";
    EXPECT_FALSE(boss->TakePlace());
}

TEST_F(WorldScene, ABossAttackerShowsItsHeadAndJoltsTowardTheBossAndBack) {
    const auto attacker = Show(R"(<MMOWorldBossAttacker Icon="Icon" TextNick="Nick" size="120 160">
                                    <Image name="Icon" size="120 120"/><Text name="Nick"/></MMOWorldBossAttacker>)")
                              ->Get<MMOWorldBossAttacker>();
    IconManager& icons = *API().IconMgr;
    attacker->Init(WorldBossAttacker{.Work = static_cast<int>(UserWork::法师), .Nick = "晨星"}, {100, 0});
    EXPECT_EQ(attacker->Icon->GetSprite(), icons.GetComAtlasImg(DEFUserWork::GetDefWorkHead(UserWork::法师)));
    EXPECT_EQ(attacker->TextNick->GetText(), "晨星");
    attacker->Init(WorldBossAttacker{.Head = "0101", .Nick = "孤舟"}, {100, 0});
    EXPECT_EQ(attacker->Icon->GetSprite(), icons.GetAtlasImg("headicon", "0101"));

    attacker->StartRoutine(attacker->PlayAttackAnim());
    RunSeconds(0.2f);
    EXPECT_NEAR(attacker->Object().LocalPosition().x, 40, 4);
    RunSeconds(0.25f);
    EXPECT_EQ(attacker->Object().AnchoredPosition(), Vec2(100, 0));

    attacker->Init(std::nullopt, {0, 0});
    EXPECT_FALSE(attacker->Object().IsActive());
    EXPECT_EQ(attacker->TextNick->GetText(), "");
}

}  // namespace
}  // namespace QZ::Game
