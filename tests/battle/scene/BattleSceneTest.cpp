#include <algorithm>
#include <set>

#include "battle/BattleCheck.h"
#include "battle/actors/DungeonActor.h"
#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonNPC.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/host/HeadlessBattle.h"
#include "battle/modes/DungeonLadderPVE.h"
#include "battle/others/OtherPlayerServices.h"
#include "battle/scene/GameInActor.h"
#include "battle/scene/GameInActorList.h"
#include "battle/scene/GameInCtrl.h"
#include "features/battle/DungeonManager.h"
#include "features/battle/DungeonView.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "network/calls/NetManager.h"
#include "platform/ui/Canvas.h"
#include "player/records/LadderFightRecords.h"
#include "protocol/Battles.h"
#include "protocol/Ladder.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/GameTest.h"
#include "tests/support/PlayerTest.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/overlay/DunActorUIInfo.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

using Server::Ok;

constexpr int kOpponent = 900004;

// A heroine's record, as a battle makes one.
// A fetch that the data is at hand for.
template <class T>
platform::Routine Serve(T record, std::shared_ptr<std::optional<T>> out) {
    *out = std::move(record);
    co_return;
}

class Heroine : public DungeonActor {
public:
    Heroine() : DungeonActor("AU0001") {
        ClassType = 0;
        IsInitOver = true;
        Attr.Set(6, 100);
        mCurHP = 100;
    }
    int UID() const override { return 7; }  // the player's own
    const std::string& Nick() const override { return mNick; }

private:
    std::string mNick = "艾拉";
};

class BattleSceneTest : public PlayerTest {
protected:
    BattleSceneTest() {
        ActorAttr attr;
        attr.Set(ALLAttrDef::生命, 50);
        Script<Calls::OnLFData>(Ok({{"Level", 3}, {"Nick", "Kit"}, {"AAttr", attr.ToBytesArr()}}));
        Script<Calls::OnDunOver>(Ok());
        API().NotifyMgr->Reg(NotifyKeys::OnShowDamageText, NotifyHandler([this](const NotifyParams& params) {
                                 mTexts.push_back(params.GetParams<std::string>("text").value_or("?"));
                             }));
    }

    static DungeonManager& Manager() { return *API().DungeonMgr; }

    static UserMyData MyRecord(const std::string& dunKey) {
        ActorAttr attr;
        attr.Set(ALLAttrDef::生命, 900);
        attr.Set(ALLAttrDef::物攻, 60);
        attr.Set(ALLAttrDef::命中, 100);
        return {
            .UID = kUID, .Level = 5, .Work = 1, .AttrData = attr.ToBytesArr(), .CK = BattleCheck::MakeCK(dunKey, kUID)};
    }

    std::shared_ptr<GameDungeon> StartLadder(const std::string& dunKey) {
        Script<Calls::OnGetMyFightData>(Ok(Calls::OnGetMyFightData::Reply{.DB = MyRecord(dunKey)}));
        Push("OnLadderDungeon", LadderSetup(dunKey));
        EXPECT_TRUE(RunUntil([] { return Manager().GDungeon() && Manager().GDungeon()->IsBuildSceneOver; }, 30));
        return Manager().GDungeon();
    }

    static KeyValues LadderSetup(const std::string& dunKey) {
        return {{"DunID", QZBase::StringEx::ToInt("天梯赛_dd7u7")},
                {"WorldKey", "w"},
                {"DunKey", dunKey},
                {"NetKey", 5},
                {"LData", LadderDungeonData{.ChallengeUID = kUID, .OpponentUID = kOpponent}}};
    }

    // What the servers judge a battle by, and what the fighters are left with.
    static std::vector<std::string> Outcome(GameDungeon& dungeon) {
        std::vector<std::string> outcome{fmt::format("time {}", dungeon.LeftDungeonTime())};
        for (const QZBase::KeyValue& entry : dungeon.MakeDungeonOverParamList())
            outcome.push_back(entry.Key + " " + entry.Val.ToString());
        for (const ActorPtr& actor : Fighters(dungeon))
            outcome.push_back(fmt::format("{} {}/{}", actor->DunActorKey(), actor->HP(), actor->MaxHP()));
        return outcome;
    }

    static void Seed(std::uint64_t seed) {
        QZRandom::Seed(seed);
        API().MyRandom = QZBase::RandomStream(seed);
    }

    static std::vector<ActorPtr> Fighters(const GameDungeon& dungeon) {
        std::vector<ActorPtr> all;
        for (const ActorList* list : {&dungeon.ListA(), &dungeon.ListB()}) {
            for (const ActorPtr& actor : *list) {
                if (actor) all.push_back(actor);
            }
        }
        return all;
    }

    // An opponent who holds out long enough for a battle to be judged by its course.
    static KeyValues SturdyOpponent() {
        ActorAttr attr;
        attr.Set(ALLAttrDef::生命, 2400);
        attr.Set(ALLAttrDef::物攻, 45);
        attr.Set(ALLAttrDef::命中, 90);
        attr.Set(ALLAttrDef::暴击, 30);
        return {{"Level", 5}, {"Nick", "Kit"}, {"Work", 2}, {"AAttr", attr.ToBytesArr()}};
    }

    // The same battle without a scene, fed the same records at once; it is nobody's current battle.
    static std::vector<std::string> UnseenOutcome(const std::string& dunKey, std::uint64_t seed,
                                                  const KeyValues& opponentData) {
        QZBase::MemoryStreamDic opponent;
        for (const auto& [key, value] : opponentData) opponent.Set(key, value);
        QZBase::MemoryStreamDic push;
        for (const auto& [key, value] : LadderSetup(dunKey)) push.Set(key, value);
        const auto unseen = std::make_shared<DungeonLadderPVE>(push.Get<int>("DunID"));
        Seed(seed);
        unseen->InitByMyUser();
        unseen->InitDataFromMsg(&push);
        const OtherPlayerServices before = OtherPlayers();
        const auto fetchMine = Battle().GetMyFightData;
        OtherPlayers().IsCurrent = nullptr;
        OtherPlayers().LoadFightData = [&](int, auto out) { return Serve(opponent, std::move(out)); };
        Battle().GetMyFightData = [&](auto out, bool, int) { return Serve(MyRecord(dunKey), std::move(out)); };
        HeadlessBattle battle(unseen);
        battle.Build();
        const bool over = battle.RunToEnd(1.0f / 60, 300);
        OtherPlayers() = before;
        Battle().GetMyFightData = fetchMine;
        EXPECT_TRUE(over);
        EXPECT_GT(battle.Scene().HitCount, 10);
        return Outcome(*unseen);
    }

    std::vector<std::string> mTexts;
};

TEST_F(BattleSceneTest, ALadderBattleIsShownWithCampBMirroredAndPlaysToItsEnd) {
    const auto dungeon = StartLadder("ladder_0_s");
    ASSERT_NE(dungeon, nullptr);
    const Ref<GameInCtrl> ctrl = API().GameInCtrl();
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(Battle().Scene, ctrl.Get());

    // Every fighter gets a figure, and its figure tells the battle that it is ready.
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto all = Fighters(*dungeon);
            return all.size() == 2 && std::ranges::all_of(all, [](const ActorPtr& a) { return a->IsPrepareOK(); });
        },
        30));
    const Ref<GameInActor> mine = ctrl->GetActor(dungeon->ListA()[1]->DunActorKey());
    const Ref<GameInActor> theirs = ctrl->GetActor(dungeon->ListB()[1]->DunActorKey());
    ASSERT_TRUE(mine && theirs);
    EXPECT_TRUE(mine->ObjActor() && theirs->ObjActor()) << "both figures are loaded";
    EXPECT_GT(mine->Object().LocalScale().x, 0);
    EXPECT_LT(theirs->Object().LocalScale().x, 0) << "camp B faces left";
    EXPECT_LT(mine->OPos().x, theirs->OPos().x);
    EXPECT_EQ(ctrl->ActorList->GetActorByPos(1), theirs) << "camp B's entry answers for a shared slot";

    const bool over = RunUntil([&] { return dungeon->OverKind != DungeonOverKind::NotOver; }, 120);
    ASSERT_TRUE(over) << testing::PrintToString(mTexts) << " " << dungeon->ListB()[1]->HP();
    EXPECT_EQ(dungeon->OverKind, DungeonOverKind::AllMonsterDie);
    EXPECT_FALSE(mTexts.empty()) << "hits float their texts";
    EXPECT_TRUE(std::ranges::all_of(mTexts, [](const std::string& text) {
        return text.empty() || text[0] == '-' || text.starts_with("暴击") || text == "闪避" || text == "防御";
    }));

    // Leaving while the scene still shows the end is safe, and takes the controller with the scene.
    Manager().QuitGameInScene(DungeonManager::kToMain);
    RunSeconds(3);
    EXPECT_FALSE(API().GameInCtrl());
    EXPECT_EQ(Battle().Scene, nullptr);
}

// Every fighter of the player's class is dressed as its own fight data says it dresses: the player as she does, not
// in her class's first look, and another player as he does, not as she.
TEST_F(BattleSceneTest, EachPlayerOfTheSameClassWearsTheLooksOfItsOwnFightData) {
    KeyValues opponent = SturdyOpponent();
    std::ranges::find(opponent, std::string("Work"), &QZBase::KeyValue::Key)->Val = 1;
    opponent.push_back({"MCloth", StringEx::ToInt("时装_战士_02阶")});
    opponent.push_back({"MWeapon", StringEx::ToInt("武器_战士_01阶")});
    Script<Calls::OnLFData>(Ok(opponent));
    UserMyData mine = MyRecord("ladder_0_s");
    mine.ModelClothTreeID = StringEx::ToInt("时装_战士_01阶");
    mine.ModelWeaponTreeID = StringEx::ToInt("武器_战士_02阶");
    Script<Calls::OnGetMyFightData>(Ok(Calls::OnGetMyFightData::Reply{.DB = mine}));
    Push("OnLadderDungeon", LadderSetup("ladder_0_s"));
    ASSERT_TRUE(RunUntil(
        [] {
            const auto dungeon = Manager().GDungeon();
            if (!dungeon || !dungeon->IsBuildSceneOver) return false;
            const auto all = Fighters(*dungeon);
            return all.size() == 2 && std::ranges::all_of(all, [](const ActorPtr& a) { return a->IsPrepareOK(); });
        },
        30));
    const auto dungeon = Manager().GDungeon();
    const auto worn = [&](const ActorPtr& actor) {
        const Ref<GameInActor> shown = API().GameInCtrl()->GetActor(actor->DunActorKey());
        const Ref<UISkeloChange> figure = shown ? shown->CommonPlayer() : nullptr;
        std::vector<std::string> names;
        for (const char* slot : {"body", "weapon"}) {
            const auto sprite =
                figure ? figure->sa->GetSkin().Attachment(figure->sa->Figure()->FindSlot(slot), slot) : nullptr;
            names.push_back(sprite ? sprite->Name.substr(sprite->Name.rfind('/') + 1) : "none");
        }
        return names;
    };
    EXPECT_EQ(dungeon->ListB()[1]->ClassType, 1);
    EXPECT_EQ(worn(dungeon->ListA()[1]), (std::vector<std::string>{"warrior_body1_side", "warrior_weapon2"}));
    EXPECT_EQ(worn(dungeon->ListB()[1]), (std::vector<std::string>{"warrior_body2_side", "warrior_weapon1"}));
}

// Where fighters stand and what stands over them is worked out from what their figures draw: a striker stands as far
// from its target as keeps the two figures apart (it stood a unit off whatever their size, and a lord stood on the
// heroine), and a lane's focus marker moves off a figure that reaches under it, as off a name.
TEST_F(BattleSceneTest, AStrikerStandsClearOfItsTargetAndTheFocusMarkerClearOfTheFigureInItsLane) {
    const auto dungeon = StartLadder("ladder_0_s");
    ASSERT_NE(dungeon, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto all = Fighters(*dungeon);
            return all.size() == 2 && std::ranges::all_of(all, [](const ActorPtr& a) { return a->IsPrepareOK(); });
        },
        30));
    const Ref<GameInCtrl> ctrl = API().GameInCtrl();
    const Ref<GameInActor> mine = ctrl->GetActor(dungeon->ListA()[1]->DunActorKey());
    const Ref<GameInActor> theirs = ctrl->GetActor(dungeon->ListB()[1]->DunActorKey());
    ASSERT_TRUE(mine && theirs);
    RunFrames();
    for (const auto& [striker, target] : {std::pair{mine, theirs}, std::pair{theirs, mine}}) {
        SceneObject& figure = striker->Object();
        const Vec3 home = figure.Position();
        figure.SetPosition(target->StrikePointFor(*striker));
        EXPECT_TRUE(striker->FigureOnScreen().Intersection(target->FigureOnScreen()).IsEmpty())
            << striker->ActorKey() << " strikes " << target->ActorKey();
        EXPECT_LT(std::abs(figure.Position().x - target->OPos().x), std::abs(home.x - target->OPos().x))
            << "it still goes to its target";
        figure.SetPosition(home);
    }

    const auto view = API().ViewMgr->TryGetView<DungeonView>(ViewList::DungeonView);
    ASSERT_TRUE(view);
    API().NotifyMgr->Notify(NotifyKeys::DungeonPointTarget, "Camp", CampB, "Index", 1, "Time", 5.0f, "MaxTime", 5.0f,
                            "CD", 0.0f, "MaxCD", 6.0f);
    RunFrames();
    const SceneObject& marker = view->TargetFlagForB->Object();
    ASSERT_TRUE(marker.IsActive());
    EXPECT_TRUE(ScreenRectOf(marker).Intersection(mine->FigureOnScreen()).IsEmpty());
    EXPECT_TRUE(ScreenRectOf(marker).Intersection(ScreenRectOf(mine->UIInfo()->Object())).IsEmpty());
}

// What the scene draws comes from a stream of its own, its delayed effects land in the frames of a headless battle, and
// a figure that is at hand at its fighter's birth lets it fight no earlier than one that has to be loaded: from the
// same seed a battle fights out the same shown or unseen.
TEST_F(BattleSceneTest, ASeedGivesTheSameBattleShownAndUnseen) {
    const KeyValues opponent = SturdyOpponent();
    Script<Calls::OnLFData>(Ok(opponent));
    for (const std::uint64_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        const std::string dunKey = fmt::format("ladder_{}_s", seed);
        Seed(seed);
        const auto shown = StartLadder(dunKey);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(RunUntil([&] { return shown->OverKind != DungeonOverKind::NotOver; }, 300));
        const std::vector<std::string> expected = Outcome(*shown);
        Manager().QuitGameInScene(DungeonManager::kToMain);
        RunSeconds(3);
        ASSERT_FALSE(API().GameInCtrl());

        EXPECT_EQ(UnseenOutcome(dunKey, seed, opponent), expected);
    }
}

TEST_F(BattleSceneTest, LeavingInTheMiddleOfASkillStopsItsDamage) {
    const auto dungeon = StartLadder("ladder_0_t");
    ASSERT_NE(dungeon, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !mTexts.empty(); }, 30));
    Manager().QuitGameInScene(DungeonManager::kToMain);
    RunSeconds(3);
    EXPECT_FALSE(API().GameInCtrl());
    const std::size_t shown = mTexts.size();
    RunSeconds(2);
    EXPECT_EQ(mTexts.size(), shown) << "no hit lands once the scene is gone";
}

TEST_F(BattleSceneTest, APlayerFigureThatCannotBeLoadedIsLoggedAndStillReported) {
    // A record without a class takes the player's own, and this one has no figure.
    User().Work = static_cast<UserWork>(9);
    std::vector<ActorPtr> reported;
    API().NotifyMgr->Reg("OnCreateActorOK", NotifyHandler([&](const NotifyParams& params) {
                             reported.push_back(params.GetParams<ActorPtr>("data").value_or(nullptr));
                         }));
    LogManager::Ins().SetLogOpen(true);
    const CapturedLog log;
    const auto heroine = std::make_shared<Heroine>();
    const Ref<SceneObject> holder = SceneObject::Create("AU0001");
    const Ref<GameInActor> figure = holder->Add<GameInActor>();
    Finish(figure->Init(heroine));
    EXPECT_FALSE(figure->ObjActor());
    EXPECT_THAT(log.Text(), testing::HasSubstr("错误的玩家职业类型：UID=7 Nick=艾拉 Work=0"));
    EXPECT_THAT(log.Text(),
                testing::HasSubstr("未能加载模型 艾拉:9:prefibs/skeloprefabs/Playerskelo/SkeloRenderPlayer_9"));
    EXPECT_EQ(reported, std::vector<ActorPtr>{heroine});
}

TEST_F(BattleSceneTest, HitTextsHaveTheirWordsAndColours) {
    using K = SkillResultKind;
    constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kCyan{0, 1, 1, 1}, kYellow{1, 0.921569f, 0.0156863f, 1};
    constexpr Color kMana{0.3f, 0.5f, 1, 1}, kMagenta{1, 0, 1, 1};
    const struct {
        int Damage;
        DamageKind Kind;
        K Result;
        std::string Text;
        Color Colour;
    } cases[] = {
        {-35, DamageKind::治疗, K::normal, "治疗 35", kGreen},
        {-35, DamageKind::治疗, K::crit, "暴击 治疗 35", kGreen},
        {-12, DamageKind::吸蓝, K::normal, "吸魔 12", kCyan},
        {-7, DamageKind::回蓝, K::normal, "回魔 7", kCyan},
        {-9, DamageKind::复活治疗, K::normal, "复活 9", kGreen},
        {-5, DamageKind::吸血, K::normal, "吸血 5", kGreen},
        {-5, DamageKind::物理伤害, K::crit, "", kRed},
        {120, DamageKind::物理伤害, K::normal, "-120", kRed},
        {120, DamageKind::物理伤害, K::crit, "暴击 -120", kYellow},
        {30, DamageKind::损失魔法, K::normal, "魔法 -30", kMana},
        {30, DamageKind::损失魔法, K::crit, "暴击 魔法 -30", kMana},
        {0, DamageKind::物理伤害, K::normal, "", kRed},
        {0, DamageKind::物理伤害, K::miss, "闪避", kMagenta},
        {0, DamageKind::魔法伤害, K::immune, "免疫", kGreen},
        {40, DamageKind::魔法伤害, K::defense, "防御", kGreen},
    };
    for (const auto& c : cases) {
        const auto [text, colour] = GameInCtrl::DamageText(c.Damage, c.Kind, c.Result);
        EXPECT_EQ(text, c.Text) << c.Damage << " " << static_cast<int>(c.Kind);
        EXPECT_EQ(std::tuple(colour.R, colour.G, colour.B), std::tuple(c.Colour.R, c.Colour.G, c.Colour.B)) << c.Text;
    }
}

// A battle that the server starts while another is shown takes its place under the same battle screen, which shows
// the names and bars of the new battle's fighters alone. Each is looked at 2 s in, and no blow can fell a fighter by
// then: the hardest that the player deals takes 58 of the opponent's 500 (an attack of 60, doubled by a critical hit,
// which a roll of 0 gives even without any chance of one, and halved as a blow between players).
TEST_F(BattleSceneTest, ABattleThatTakesThePlaceOfAnotherShowsOnlyItsOwnFightersPanels) {
    ActorAttr sturdy;
    sturdy.Set(ALLAttrDef::生命, 500);
    Script<Calls::OnLFData>(Ok({{"Level", 3}, {"Nick", "Kit"}, {"AAttr", sturdy.ToBytesArr()}}));
    using Panels = std::set<const DunActorUIInfo*>;
    const auto shownPanels = [] {
        Panels shown;
        if (const auto view = API().ViewMgr->GetOpenViewByKey(ViewList::DungeonView)) {
            for (const Ref<DunActorUIInfo>& info : view->Object().GetAllInChildren<DunActorUIInfo>()) {
                if (info->Object().IsActiveInTree()) shown.insert(info.Get());
            }
        }
        return shown;
    };
    // Those of the figures of the battle's fighters who stand.
    const auto standingFightersPanels = [](const GameDungeon& dungeon) {
        Panels panels;
        const Ref<GameInCtrl> ctrl = API().GameInCtrl();
        for (const ActorPtr& actor : Fighters(dungeon)) {
            const Ref<GameInActor> figure =
                ctrl && !actor->IsDieOrQuit() ? ctrl->GetActor(actor->DunActorKey()) : nullptr;
            if (figure && figure->UIInfo()) panels.insert(figure->UIInfo().Get());
        }
        return panels;
    };
    const auto first = StartLadder("ladder_0_s");
    ASSERT_NE(first, nullptr);
    RunSeconds(2);
    const Panels firstPanels = standingFightersPanels(*first);
    EXPECT_EQ(firstPanels.size(), 2);
    EXPECT_EQ(shownPanels(), firstPanels);
    const auto second = StartLadder("ladder_1_s");
    ASSERT_NE(second, first);
    RunSeconds(2);
    const Panels secondPanels = standingFightersPanels(*second);
    EXPECT_EQ(secondPanels.size(), 2);
    EXPECT_EQ(shownPanels(), secondPanels) << "the first battle's fighters are gone with their scene";
}

// The operator may start a battle at any moment, as the last one's report waits its second: the last battle lives on in
// that report while the new one's fighters are born. Those are made ready by their own battle alone, after the frame
// in which their figures came, so that the new battle fights out as it would unseen.
TEST_F(BattleSceneTest, ABattleStartedAsTheLastOneIsReportedFightsAsItWouldUnseen) {
    std::weak_ptr<GameDungeon> last;
    {
        const auto first = StartLadder("ladder_0_s");
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(RunUntil([&] { return first->OverKind != DungeonOverKind::NotOver; }, 60));
        last = first;
    }
    int bornWhileTheLastLives = 0;
    API().NotifyMgr->Reg("OnCreateActorOK", NotifyHandler([&](const NotifyParams&) {
                             if (!last.expired()) ++bornWhileTheLastLives;
                         }));
    const KeyValues opponent = SturdyOpponent();
    Script<Calls::OnLFData>(Ok(opponent));
    const std::string dunKey = "ladder_3_s";
    Seed(3);
    const auto shown = StartLadder(dunKey);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(RunUntil([&] { return shown->OverKind != DungeonOverKind::NotOver; }, 300));
    EXPECT_EQ(bornWhileTheLastLives, 2) << "both fighters are born while the last battle waits for its report";
    const std::vector<std::string> expected = Outcome(*shown);
    Manager().QuitGameInScene(DungeonManager::kToMain);
    RunSeconds(3);
    ASSERT_FALSE(API().GameInCtrl());
    EXPECT_EQ(UnseenOutcome(dunKey, 3, opponent), expected);
}

TEST_F(BattleSceneTest, BeHitSoundsFollowTheResultAndTheFightersClass) {
    const Ref<SceneObject> holder = SceneObject::Create("SceneRoot");
    const Ref<GameInCtrl> ctrl = holder->Add<GameInCtrl>();
    DungeonRoleData role{.UID = 41, .Nick = "艾拉"};
    UserMyData record{.UID = 41, .Work = 1};
    DungeonPlayer warrior(&role, &record, "AU0002");
    warrior.ClassType = 1;
    EXPECT_EQ(ctrl->GetRandomBeAttackSound(SkillResultKind::miss, nullptr, &warrior), "战斗音效_闪避");
    const std::string hurt = ctrl->GetRandomBeAttackSound(SkillResultKind::crit, nullptr, &warrior);
    EXPECT_TRUE(hurt == "战斗音效_被击1" || hurt == "战斗音效_被击2") << hurt;
    EXPECT_EQ(ctrl->GetRandomBeAttackSound(SkillResultKind::immune, nullptr, &warrior), "");
    EXPECT_EQ(ctrl->GetRandomBeAttackSound(SkillResultKind::defense, nullptr, &warrior), "");
    EXPECT_EQ(ctrl->GetRandomBeAttackSound(SkillResultKind::normal, nullptr, nullptr), "");
}

class BattleNamesInEnglishTest : public GameTest {
protected:
    BattleNamesInEnglishTest() { StartGame(Language::English); }
};

// Monsters and pets go by the tables' names in the player's language; a name that a player gave stays as it is.
TEST_F(BattleNamesInEnglishTest, MonstersAndPetsAreNamedByTheTablesAndPlayersByThemselves) {
    const auto owner = std::make_shared<Heroine>();
    const auto pet = [&](std::string nick) {
        FightPetItem item{.PItem =
                              PetItem{.PetID = QZBase::StringEx::ToInt("战宠_灯狐_w7yh4"), .Nick = std::move(nick)}};
        return DungeonFightPet(owner, item, "AP0001").ShowName();
    };
    EXPECT_EQ(pet(""), "Lantern Fox");
    EXPECT_EQ(pet("灯狐"), "Lantern Fox");
    EXPECT_EQ(pet("小火"), "小火");
    EXPECT_EQ(DungeonNPC(QZBase::StringEx::ToInt("怪物_灰烬之影"), "BN0001", 1).ShowName(), "Ash Shade");
    EXPECT_EQ(owner->ShowName(), "艾拉");
    EXPECT_EQ(GameInCtrl::DamageText(120, DamageKind::物理伤害, SkillResultKind::crit).first, "Critical -120");
}

// Every word that floats over a fighter is in the player's language, for every kind of hit and every outcome.
TEST_F(BattleNamesInEnglishTest, EveryFloatingWordOfTheFightIsInEnglish) {
    using D = DamageKind;
    using K = SkillResultKind;
    for (const int damage : {-35, 0, 40})
        for (const D kind :
             {D::致命一击, D::损失魔法, D::物理伤害, D::魔法伤害, D::治疗, D::回蓝, D::复活治疗, D::吸血, D::吸蓝})
            for (const K result : {K::normal, K::immune, K::miss, K::defense, K::crit}) {
                const std::string text = GameInCtrl::DamageText(damage, kind, result).first;
                EXPECT_TRUE(std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
                    << text;
            }
    EXPECT_EQ(GameInCtrl::DamageText(-35, D::治疗, K::crit).first, "Critical Heal 35");
    EXPECT_EQ(GameInCtrl::DamageText(0, D::魔法伤害, K::immune).first, "Immune");
}

TEST(GameInActorTest, AFightScaleIsKeptAwayFromNothing) {
    const std::pair<std::string, float> cases[] = {{"0.005", 0.01f}, {"0", -0.01f}, {"-2", -2},
                                                   {"", 1},          {"big", 1},    {"1.5", 1.5f}};
    for (const auto& [cell, scale] : cases) EXPECT_FLOAT_EQ(FightScaleOf(cell), scale) << cell;
}

}  // namespace
}  // namespace QZ::Game
