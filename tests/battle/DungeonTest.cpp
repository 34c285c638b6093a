/*
 * Runs battles of up to three slots a camp and checks the battle's own rules: start and end, focus
 * fire, lane switching, slot effects, waves of monsters and the final report. Most tests fill both
 * camps with ready fighters and then call one update directly with a chosen time, while a few run
 * whole frames. The fixture counts focus events and keeps the last announced switch time, both
 * heard over the bus. Luck runs from the seeded stream, since a battle draws in places these tests
 * do not script.
 */
#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonNPC.h"
#include "battle/actors/DungeonPlayer.h"
#include "platform/routines/Time.h"
#include "tests/battle/BattleFixture.h"

namespace QZ::Game {
namespace {

constexpr int kSelf = static_cast<int>(SKILLTarget::自身释放);
constexpr int kOneEnemy = static_cast<int>(SKILLTarget::单个敌人);
// Besides dodge, variation and crits, this also rules out cancelling the damage, so 10 in a row
// means 10 HP.
constexpr int kPlainHit = static_cast<int>(DamageAccept::不可闪避) | static_cast<int>(DamageAccept::不可浮动) |
                          static_cast<int>(DamageAccept::不可暴击) | static_cast<int>(DamageAccept::不可抵消);

class Dungeons : public BattleTest {
protected:
    Dungeons() {
        FreeDraws = true;
        // The focus rows are in milliseconds, while the updates and CD count in seconds: 5 s of
        // focus, then 6 s of cooldown.
        Param("战斗_集火_集火时间", "INT", "5000");
        Param("战斗_集火_集火CD", "INT", "6000");
        dungeon = std::make_shared<GameDungeon>(0);
        mBus.Reg("DungeonPointTarget", [this](const NotifyParams&) { ++focusEvents; });
        mBus.Reg("DungeonSwitchPosition", [this](const NotifyParams& p) { lastWait = *p.GetParams<float>("Time"); });
    }
    // The base destructor releases only fighters made by Fighter(). Pets and a player are put into
    // camp A by hand, so they are released here, while the battle still exists. Slots can be
    // empty.
    ~Dungeons() override {
        for (const ActorPtr& actor : dungeon->ListA()) {
            if (actor) actor->ReleaseBattleLinks();
        }
    }

    // Parameter rows keep every value as text next to the name of its type, so numbers are passed
    // as strings.
    void Param(std::string_view key, std::string_view type, std::string_view value) {
        Push(TableDef::PARAMETER, key,
             {{TABParameter::DBType, std::string(type)}, {TABParameter::Data, std::string(value)}});
    }
    // Camps of ready fighters, and a running battle.
    void Camps(int a, int b) {
        for (int i = 0; i < a; ++i) dungeon->AddToListA(i, Fighter("AU000" + std::to_string(i)));
        for (int i = 0; i < b; ++i) dungeon->AddToListB(i, Fighter("BM000" + std::to_string(i)));
        dungeon->RefreshActorIndex();
        // Both flags are needed before a frame does anything, so a test that runs frames must have
        // them set.
        dungeon->IsBuildDungeonOver = true;
        dungeon->IsBuildSceneOver = true;
        dungeon->CheckDunTime(-3600);
    }
    // The cast is unchecked: use A and B only for slots that hold a TestFighter, not for empty
    // ones or for slots with a pet, a player or a monster from the wave maker.
    TestFighter& A(int slot) { return static_cast<TestFighter&>(*dungeon->ListA()[slot]); }
    TestFighter& B(int slot) { return static_cast<TestFighter&>(*dungeon->ListB()[slot]); }
    // The time step is in seconds; 0.016 counts as 16 ms in the battle's timers.
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) dungeon->OnMainUpdate(dt);
    }

    std::shared_ptr<GameDungeon> dungeon;
    int focusEvents = 0;
    float lastWait = 0;
};

TEST_F(Dungeons, NothingRunsBeforeBothBuildsAndNoSkillBeforeTheStartDelay) {
    const int id = Push(TableDef::SKILL, "技能_起手", {{TABSkill::Target, kSelf}});
    dungeon->AddToListA(1, Fighter("AU0001"));
    dungeon->AddToListB(1, Fighter("BM0001"));
    A(1).AddSkill(id);
    // With only one of the two builds done, ten frames must neither shorten the 800 ms delay nor
    // take anyone from the birth queue.
    dungeon->IsBuildDungeonOver = true;
    Frames(10, 0.016f);
    EXPECT_EQ(dungeon->DungeonCreateMilSec, 800);
    EXPECT_EQ(dungeon->NewActorQueueSize(), 2u);

    dungeon->IsBuildSceneOver = true;
    const auto uses = [&] { return A(1).GetSkillCheckData().UseSkillDataDic.Get<int>("技能_起手"); };
    // 49 frames of 16 ms make 784, so 16 ms of the delay are left and the skill has not been used.
    Frames(49, 0.016f);
    EXPECT_EQ(dungeon->NewActorQueueSize(), 0u);  // one birth a frame
    EXPECT_EQ(uses(), 0);
    // The fiftieth frame brings the delay to 0, and the skill goes off in that same frame.
    Frames(1, 0.016f);
    EXPECT_EQ(dungeon->DungeonCreateMilSec, 0);
    EXPECT_EQ(uses(), 1);
    Frames(1, 0.0009f);  // 0 ms: no timer moves
    EXPECT_EQ(dungeon->DungeonCreateMilSec, 0);
}

TEST_F(Dungeons, ACampIsDownWhenAllItsBornFightersAreAndPlayersLoseTies) {
    Camps(1, 3);
    for (int slot = 0; slot < 3; ++slot) B(slot).SetHP(0);
    dungeon->NPCMaker.AddNPC(QZBase::StringEx::ToInt("怪物_后援"), 1, 0);
    EXPECT_EQ(dungeon->NPCMaker.LeftCount(), 1);
    int closed = 0;
    // Adds 1 only when the battle passed in is this one, so a call for another battle would not
    // count.
    Battle().CloseDungeon = [&](GameDungeon& battle) { closed += &battle == dungeon.get(); };
    Frames(1, 0.016f);
    EXPECT_EQ(dungeon->OverKind, DungeonOverKind::NotOver);  // the queued monster keeps camp B up

    // Both camps down in one frame: the players lose.
    dungeon->NPCMaker.Clear();
    A(0).SetHP(0);
    // Two frames run but the close is counted once, so a finished battle is not closed again on
    // each frame.
    Frames(2, 0.016f);
    EXPECT_EQ(dungeon->OverKind, DungeonOverKind::AllPlayerDie);
    EXPECT_EQ(closed, 1);

    int visited = 0;
    // A false result ends the walk: 1 < 1 fails on the first fighter. The second walk goes on with
    // true each time, and with 2 as its last argument it makes three visits, taking the count from
    // 1 to 4.
    dungeon->ForAllList([&](DungeonActor&) { return ++visited < 1; }, 10);
    EXPECT_EQ(visited, 1);
    dungeon->ForAllList([&](DungeonActor&) { return ++visited > 0; }, 2);
    EXPECT_EQ(visited, 4);
}

TEST_F(Dungeons, KeysAreUniqueAndNameTheirCampAndKind) {
    std::set<std::string> keys;
    // The set drops repeats, so 500 entries after 500 calls mean that no key came twice.
    for (int i = 0; i < 500; ++i) keys.insert(dungeon->MakeActorKey(CampB, KindMonster));
    EXPECT_EQ(keys.size(), 500u);
    EXPECT_EQ(keys.begin()->substr(0, 2), "BM");
    EXPECT_EQ(keys.begin()->size(), 6u);
}

TEST_F(Dungeons, FocusRunsItsTimeThenCoolsAndOnlyThePlayerHearsARefusal) {
    Camps(3, 3);
    dungeon->UpdateForPointedTarget(0);
    // The index is a slot of the other camp: camp A focuses slot 2 of camp B. The target can be
    // asked for by fighter or by camp.
    dungeon->SetPointTarget(CampA, 2);
    EXPECT_EQ(dungeon->GetPointedTarget(A(0)).get(), &B(2));
    EXPECT_EQ(dungeon->GetPointedTarget(CampB), nullptr);
    dungeon->SetPointTarget(CampA, 0);
    EXPECT_THAT(Messages, testing::ElementsAre("正在集火"));

    // After 5 s the focus has run out and the cooldown starts at its full 6 s. The next attempt is
    // therefore refused with the second message, not the first.
    dungeon->UpdateForPointedTarget(5);
    EXPECT_EQ(dungeon->GetPointedTarget(CampA), nullptr);
    EXPECT_FLOAT_EQ(dungeon->PointTarget(CampA).CD, 6);
    dungeon->SetPointTarget(CampA, 0);
    dungeon->SetPointTarget(CampB, 1);
    dungeon->SetPointTarget(CampB, 2);  // camp B's own focus is refused in silence
    EXPECT_THAT(Messages, testing::ElementsAre("正在集火", "集火冷却中"));
    EXPECT_EQ(dungeon->GetPointedTarget(B(0)).get(), &A(1));
    // Six seconds end the cooldown of camp A, and its focus is back to zero, free to be set again.
    dungeon->UpdateForPointedTarget(6);
    EXPECT_TRUE(dungeon->PointTarget(CampA).IsZero());
    EXPECT_EQ(focusEvents, 5);

    // A focused fighter whose birth delay runs is no target, and the focus time runs on.
    B(2).Unborn(500);
    dungeon->SetPointTarget(CampA, 2);
    EXPECT_EQ(dungeon->GetPointedTarget(CampA), nullptr);
    EXPECT_TRUE(dungeon->PointTarget(CampA).IsInTarget());
}

// Under focus fire an enemy-aimed skill turns to the focused enemy; a skill for one's own side keeps its targets.
TEST_F(Dungeons, FocusTurnsOnlyWhatAimsAtEnemies) {
    Push(TableDef::SKILLEFF, "效果_打",
         {{TABSkillEff::Kind, static_cast<int>(DamageKind::物理伤害)},
          {TABSkillEff::DmgCalc, "10"},
          {TABSkillEff::DmgAccept, kPlainHit}});
    Push(TableDef::SKILLEFF, "效果_治",
         {{TABSkillEff::Kind, static_cast<int>(DamageKind::治疗)},
          {TABSkillEff::DmgCalc, "10"},
          {TABSkillEff::DmgAccept, kPlainHit}});
    const int strike = Push(TableDef::SKILL, "技能_打", {{TABSkill::Target, kOneEnemy}, {TABSkill::Effect, "效果_打"}});
    const int heal = Push(TableDef::SKILL, "技能_治", {{TABSkill::Target, kSelf}, {TABSkill::Effect, "效果_治"}});
    const int mend = Push(TableDef::SKILL, "技能_援",
                          {{TABSkill::Target, static_cast<int>(SKILLTarget::脚本选怪)},
                           {TABSkill::Scripts, "选择血量最少队友"},
                           {TABSkill::Effect, "效果_治"}});
    Camps(3, 3);
    // At 500 of 1000 HP this fighter is the weakest of its camp, so the script that picks the ally
    // with the least HP has one clear answer.
    A(2).SetHP(500);
    dungeon->UpdateForPointedTarget(0);
    dungeon->SetPointTarget(CampA, 2);

    ActorSkillInfo& hit = *A(1).AddSkill(strike);
    // The skill aims at slot 1 while the focus is on slot 2. The effect must reach slot 2 in what
    // the scene records, and the skill's own target list is rewritten as well.
    hit.Targets = {dungeon->ListB()[1]};
    A(1).HandleSkillEffect(&hit, "效果_打");
    EXPECT_EQ(mScene.Uses.back().Targets, ActorList{dungeon->ListB()[2]});
    EXPECT_EQ(hit.Targets, ActorList{dungeon->ListB()[2]});

    ActorSkillInfo& self = *A(1).AddSkill(heal);
    // Targets are chosen before the effect is handled, as the effect works on the list the skill
    // holds. A skill on oneself keeps that list despite the focus.
    self.AutoSelectSkillTarget(&A(1));
    A(1).HandleSkillEffect(&self, "效果_治");
    EXPECT_EQ(mScene.Uses.back().Targets, ActorList{dungeon->ListA()[1]});

    // The targets come from a script here, not from a fixed target kind, and the focus must still
    // leave a teammate in place.
    ActorSkillInfo& ally = *A(1).AddSkill(mend);
    ally.AutoSelectSkillTarget(&A(1));
    EXPECT_EQ(ally.Targets, ActorList{dungeon->ListA()[2]});
    A(1).HandleSkillEffect(&ally, "效果_治");
    EXPECT_EQ(mScene.Uses.back().Targets, ActorList{dungeon->ListA()[2]});
}

TEST_F(Dungeons, EffectCodesChooseTheirOwnTargetsAndImmunities) {
    Push(TableDef::SKILLEFF, "效果_群",
         {{TABSkillEff::Kind, static_cast<int>(DamageKind::魔法伤害)},
          {TABSkillEff::DmgCalc, "10"},
          {TABSkillEff::DmgAccept, kPlainHit}});
    Push(TableDef::BUFF, "镜壁", {{TABBuff::Immune, static_cast<int>(DamageImmuneState::群体攻击免疫)}});
    const int strike = Push(TableDef::SKILL, "技能_单", {{TABSkill::Target, kOneEnemy}});
    Camps(3, 3);
    B(1).BuffMgr->AddBuff("镜壁");
    dungeon->UpdateForPointedTarget(0);
    dungeon->SetPointTarget(CampA, 2);
    ActorSkillInfo& skill = *A(1).AddSkill(strike);
    // A skill with a single target, so a second enemy in the result can only come from the code in
    // the effect key.
    skill.Targets = {dungeon->ListB()[0]};
    ActorList targets;
    ActorList immune;
    int code = 0;
    DamageKind dk{};
    // The number before the colon chooses the targets. The call strips it from the key, leaving
    // the plain effect name, and fills the lists for those hit and those immune separately.
    std::string key = "601:效果_群";
    A(1).ConvertSkillEffectTarget(&skill, key, targets, immune, code, dk);
    EXPECT_EQ(key, "效果_群");
    EXPECT_EQ(targets, ActorList({dungeon->ListB()[2], dungeon->ListB()[0]}));  // the focus first, once
    EXPECT_EQ(immune, ActorList{dungeon->ListB()[1]});

    ActorList own;
    // Both calls fill the same list: 101 and 201 together give the caster first and then its two
    // teammates, each once.
    dungeon->GetTempTarget(&A(1), 101, own);
    dungeon->GetTempTarget(&A(1), 201, own);
    EXPECT_EQ(own, ActorList({dungeon->ListA()[1], dungeon->ListA()[0], dungeon->ListA()[2]}));
    ActorList none;
    // A code that names no target group leaves the list empty instead of falling back to some
    // default target.
    dungeon->GetTempTarget(&A(1), 777, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(Dungeons, CampBFocusesByWeightAndRunsFromCampAsFocus) {
    std::deque<double> draws;
    // The camp AI draws from the application's stream, not from the fixture's. Reading the front
    // of an empty deque is undefined, so script a value for each draw the AI will make.
    QZBase::RandomStream app(std::function<double()>([&] {
        const double draw = draws.front();
        draws.pop_front();
        return draw;
    }));
    Battle().AppRandom = &app;
    Camps(3, 3);
    A(1).SetHP(0);
    dungeon->UpdateForPointedTarget(0);
    DungeonCampAI& ai = dungeon->CampAIForB;
    EXPECT_FLOAT_EQ(ai.MinPointTargetSec, 8);

    draws = {Roll(30, 50)};  // weights 30 and 20 without the fallen middle: 30 is the first of the third
    ai.AIForPointTargetOfRandom();
    EXPECT_EQ(dungeon->PointTarget(CampB).TargetIndex, 2);
    draws = {Roll(0, 50)};  // a running focus is left alone, though the draw is made
    ai.AIForPointTargetOfRandom();
    EXPECT_EQ(dungeon->PointTarget(CampB).TargetIndex, 2);

    ai.AIForRunAway();  // nothing focuses camp B: no draw
    dungeon->SetPointTarget(CampA, 0);
    // The first draw of 100 decides whether to move at all: 50 is too high and the camp stays
    // after one draw.
    draws = {Roll(50, 100)};
    ai.AIForRunAway();
    EXPECT_EQ(dungeon->SwitchPos(CampB), GameDungeon::ActorMoveDirection::NotMove);
    // 49 is low enough to move, so a second draw follows for the direction, and its 49 gives
    // MoveUp.
    draws = {Roll(49, 100), Roll(49, 100)};
    ai.AIForRunAway();
    EXPECT_EQ(dungeon->SwitchPos(CampB), GameDungeon::ActorMoveDirection::MoveUp);
    EXPECT_TRUE(draws.empty());
    // The stream is a local of this test, so the global pointer must be cleared before it goes out
    // of scope.
    Battle().AppRandom = nullptr;
}

TEST_F(Dungeons, LanesWaitByDistanceAndSpeedAndRotateForBothCamps) {
    // One step of 8 at speed 2 takes 4 s, the wait expected below; the minimum of 1 s does not
    // come into play.
    Param("战斗_移动每步距离", "FLOAT", "8");
    Param("战斗_真实移动速度", "FLOAT", "2");
    Param("战斗_最小移动时间", "FLOAT", "1");
    Param("战斗_玩家最小移动速度", "INT", "10");
    // Camp A has no player yet, so the request is turned down with a message.
    dungeon->SetSwitchDunPos(CampA, GameDungeon::ActorMoveDirection::MoveDown);
    EXPECT_THAT(Messages, testing::ElementsAre("玩家已战败，无法移动"));

    auto player = std::make_shared<DungeonPlayer>(nullptr, nullptr, "AUplay");
    // The player is no TestFighter and has no Ready(), so it is made ready by hand: born, prepared
    // and with HP above zero.
    player->IsInitOver = true;
    player->SetAsPrepareOK();
    player->Attr.Set(6, 100);
    player->SetHP(100);
    dungeon->AddToListA(1, player);
    dungeon->AddToListA(0, Fighter("AU0000"));
    dungeon->AddToListB(0, Fighter("BM0000"));
    dungeon->AddToListB(2, Fighter("BM0002"));
    dungeon->RefreshActorIndex();
    const ActorList before = dungeon->ListA();

    dungeon->SetSwitchDunPos(CampA, GameDungeon::ActorMoveDirection::MoveDown);
    EXPECT_FLOAT_EQ(lastWait, 4);
    // From the last slot a move down wraps round to the first, two steps away: 2 × 8 = 16. A speed
    // of 200 in the next line gives 2 s, half the usual 4.
    EXPECT_FLOAT_EQ(dungeon->CalcMoveDistance(2, GameDungeon::ActorMoveDirection::MoveDown), 16);
    EXPECT_FLOAT_EQ(dungeon->CalcSwitchPosWaitTime(8, 200), 2);
    // The switch is due at 4 s. At 3.9 nothing has moved, and the last 0.1 carries it out.
    dungeon->CheckSwitchPosA(3.9f);
    EXPECT_EQ(dungeon->ListA(), before);
    dungeon->CheckSwitchPosA(0.1f);
    // Everyone goes down one slot and the last comes round to the first. The empty slot 2 moves
    // along too, which puts the player from slot 1 into slot 2.
    EXPECT_EQ(dungeon->ListA(), ActorList({before[2], before[0], before[1]}));
    EXPECT_EQ(player->ActorIndex, 2);
    player->mADanger.Update(0);
    EXPECT_EQ(player->DangerValue(), 0);  // no base threat for four seconds

    dungeon->SetSwitchDunPos(CampB, GameDungeon::ActorMoveDirection::MoveUp);
    EXPECT_FLOAT_EQ(lastWait, 4);                                                // camp B ignores speed and wrap-around
    dungeon->SetSwitchDunPos(CampB, GameDungeon::ActorMoveDirection::MoveDown);  // ignored while pending
    const ActorList b = dungeon->ListB();
    dungeon->CheckSwitchPosB(4);
    // Up turns the other way: slot 0 goes to the end, and the empty slot 1 comes to the front.
    EXPECT_EQ(dungeon->ListB(), ActorList({b[1], b[2], b[0]}));

    Push(TableDef::BUFF, "眩晕", {{TABBuff::State, static_cast<int>(ActorState::眩晕状态)}});
    dungeon->SetSwitchDunPos(CampA, GameDungeon::ActorMoveDirection::MoveUp);
    player->BuffMgr->AddBuff("眩晕");
    const ActorList stunned = dungeon->ListA();
    // Ten seconds would be enough to finish the switch, but a stun gained while it was pending
    // cancels it: the order stays and the player is told.
    dungeon->CheckSwitchPosA(10);
    EXPECT_EQ(dungeon->ListA(), stunned);
    EXPECT_EQ(Messages.back(), "移动中断!");
    player->ReleaseBattleLinks();
}

TEST_F(Dungeons, SlotEffectsFireEachCooldownOnWhoeverStandsThere) {
    Push(TableDef::SKILLEFF, "效果_位",
         {{TABSkillEff::Kind, static_cast<int>(DamageKind::治疗)},
          {TABSkillEff::DmgCalc, "10"},
          {TABSkillEff::DmgAccept,
           static_cast<int>(DamageAccept::不可暴击) | static_cast<int>(DamageAccept::不可浮动)}});
    const int temple = Push(TableDef::SKILL, "三路_回春",
                            {{TABSkill::Target, static_cast<int>(SKILLTarget::三路塔技能)},
                             {TABSkill::CD, 5000},
                             {TABSkill::Effect, "效果_位"}});
    Camps(3, 0);
    // One entry for each slot, where 0 means no effect, so three entries give a single slot
    // effect.
    A(0).CurTempleSkills = std::vector<int>{temple, 0, 0};
    A(0).SetHP(500);
    // The effects are built by a routine, so it has to be started through the scheduler; the list
    // is expected to be filled as soon as Start returns.
    platform::Scheduler::Start(dungeon->InitPosEff(), this);
    ASSERT_EQ(dungeon->PosEffList().size(), 1u);
    dungeon->ResetAListPosEffect();
    // The first firing comes after a full cooldown of 5000 ms: not at 4999, but 1 ms later, for 10
    // HP.
    dungeon->PosEffUpdate(4999);
    EXPECT_EQ(A(0).HP(), 500);
    dungeon->PosEffUpdate(1);
    EXPECT_EQ(A(0).HP(), 510);
    // A step longer than the cooldown fires once, and the extra 200 ms count towards the next
    // round: 5000 - 200 = 4800 left.
    dungeon->PosEffUpdate(5200);
    EXPECT_EQ(A(0).HP(), 520);
    EXPECT_EQ(dungeon->PosEffList()[0]->CurCD(), 4800);
    EXPECT_EQ(dungeon->GetPosEff(A(0).DunActorKey()), dungeon->PosEffList()[0].get());
}

// The handler of "OnCreateActorOK" lives exactly as long as the battle, past the time limit too.
TEST_F(Dungeons, FightersBecomeReadyAtAnyTimeOfTheBattleAndNeverAfterIt) {
    Camps(1, 1);
    // Kept only to name the handler once the battle is gone; after the reset it must not be
    // dereferenced.
    GameDungeon* raw = dungeon.get();
    dungeon->CheckDunTime(3601);
    dungeon->AddToListB(1, Fighter("BM0009"));
    // Made without Ready(), so only the event can make it prepared.
    auto late = std::make_shared<TestFighter>("BM0008");
    dungeon->AddToListB(2, late);
    mBus.Notify("OnCreateActorOK", "data", ActorPtr(late), "actor", std::string("BM0008"));
    EXPECT_TRUE(late->IsPrepareOK());
    EXPECT_TRUE(mBus.IsReg("OnCreateActorOK", {raw, &GameDungeon::OnCreateActorOK}));
    dungeon.reset();
    EXPECT_FALSE(mBus.IsReg("OnCreateActorOK", {raw, &GameDungeon::OnCreateActorOK}));
    // The fixture's destructor walks the camp lists of the battle, so the test must leave one
    // behind.
    dungeon = std::make_shared<GameDungeon>(0);
}

TEST_F(Dungeons, AHitStillOnItsWayWhenTheBattleEndsLandsOnNoBattle) {
    Push(TableDef::SKILLEFF, "效果_慢",
         {{TABSkillEff::Kind, static_cast<int>(DamageKind::物理伤害)},
          {TABSkillEff::DmgCalc, "10"},
          {TABSkillEff::DmgAccept, kPlainHit},
          {TABSkillEff::ShowEff, "0|||500|"}});
    const int slow = Push(TableDef::SKILL, "技能_慢", {{TABSkill::Target, kOneEnemy}});
    Camps(1, 1);
    ActorSkillInfo& skill = *A(0).AddSkill(slow);
    skill.Targets = {dungeon->ListB()[0]};
    A(0).HandleSkillEffect(&skill, "效果_慢");
    // A pointer of its own, since the lists that hold the target go away with the battle.
    const ActorPtr target = dungeon->ListB()[0];
    dungeon = std::make_shared<GameDungeon>(0);
    // 40 frames of 1/60 s are about 667 ms, past the delay of 500. The hit still takes its 10 HP,
    // though the target no longer has a battle.
    for (int i = 0; i < 40; ++i) {
        platform::Time::Advance(1.0f / 60);
        platform::Scheduler::Resume(platform::Routine::Moment::Frame);
    }
    EXPECT_EQ(target->HP(), 990);
    EXPECT_EQ(target->Dungeon, nullptr);
}

TEST_F(Dungeons, TheReportCarriesKillsDropsAndTheirChecks) {
    Camps(1, 0);
    const auto keys = [](const QZBase::KeyValues& list) {
        std::vector<std::string> names;
        for (const auto& kv : list) names.push_back(kv.Key);
        return names;
    };
    QZBase::KeyValues report = dungeon->MakeDungeonOverParamList();
    // ElementsAre checks the order as well as the names, and the next lines rely on the check data
    // being the last entry.
    EXPECT_THAT(keys(report), testing::ElementsAre("WorldKey", "DunKey", "NetKey", "OverKind", "UED", "DropList",
                                                   "KillNPC", "MaxAttr", "ECData"));
    const auto ecd = report.back().Val.Get<UserGameEventCheckData>();
    ASSERT_TRUE(ecd);
    EXPECT_THAT(ecd->StringKey, testing::HasSubstr("|KN=0|DL=0|MMF=0|MP7="));

    const int item = QZBase::StringEx::ToInt("材料_余烬");
    // One entry of 1 and one of 0 for the same item, added twice: they merge into a single drop of
    // 2, and the zeros add nothing.
    const std::vector<DropResult> drops{{DropKind::Item, item, 1}, {DropKind::Item, item, 0}};
    dungeon->OnAddNPCDropList(&drops);
    dungeon->OnAddNPCDropList(&drops);
    dungeon->OnAddKillNPC(5, 10);
    // A first argument of 0 leaves no trace in the kill list.
    dungeon->OnAddKillNPC(0, 10);
    // The first report after the drops leaves the merged list standing; only the next one empties
    // it, though nothing was added in between.
    report = dungeon->MakeDungeonOverParamList();
    EXPECT_EQ(dungeon->NPCDropList(), (std::vector<DropResult>{{DropKind::Item, item, 2}}));
    EXPECT_EQ(dungeon->KillNPCList(), (std::vector<int>{5, 10}));

    // A list changed behind the records' back is corrected: no killed monster can give this.
    report = dungeon->MakeDungeonOverParamList();
    EXPECT_TRUE(dungeon->NPCDropList().empty());
}

TEST_F(Dungeons, PetsReportTheirVectorsAndTheirLargestValues) {
    auto owner = Fighter("AU0001");
    dungeon->AddToListA(1, owner);
    std::vector<std::shared_ptr<DungeonFightPet>> pets;
    for (const int slot : {0, 2}) {
        FightPetItem item;
        item.PItem = PetItem{};
        auto pet = std::make_shared<DungeonFightPet>(owner, item, "AP000" + std::to_string(slot));
        // The values cross on purpose: the pet in slot 0 leads in attribute 8 and the one in slot
        // 2 in attribute 9. The expected 100 and 70 show that the maximum is taken for each
        // attribute, not from one best pet.
        pet->BaseAttr.Set(8, slot == 0 ? 100 : 50);
        pet->BaseAttr.Set(9, slot == 0 ? 10 : 70);
        pet->RefreshActorAttribute();
        dungeon->AddToListA(slot, pet);
        pets.push_back(pet);
    }
    const QZBase::KeyValues report = dungeon->MakeDungeonOverParamList();
    std::vector<std::string> names;
    for (const auto& kv : report) names.push_back(kv.Key);
    EXPECT_THAT(names, testing::IsSupersetOf({"AAP1", "AAP2"}));
    const auto maxattr = std::find_if(report.begin(), report.end(), [](const auto& kv) { return kv.Key == "MaxAttr"; });
    const std::vector<int> values = maxattr->Val.Get<std::vector<int>>();
    ASSERT_EQ(values.size(), static_cast<std::size_t>(ActorAttr::Length));
    EXPECT_EQ(values[8], 100);
    EXPECT_EQ(values[9], 70);
}

TEST_F(Dungeons, TheWaveMakerQueuesByLevelAndShufflesOnRequest) {
    const int npc = Push(TableDef::NPC, "怪物_狼", {{TABNPC::Level, 10}});
    // The last argument is added to the level in the row: 10 + 2 = 12.
    dungeon->NPCMaker.AddNPC(npc, 3, 2);
    // 10 - 20 would be below zero, and the monster keeps the row's level 10 instead.
    dungeon->NPCMaker.AddNPC(npc, 1, -20);
    ASSERT_EQ(dungeon->NPCMaker.LeftCount(), 4);
    EXPECT_EQ(static_cast<DungeonNPCMakerVO&>(*dungeon->NPCMaker.NPCQueue[0]).Level, 12);
    EXPECT_EQ(static_cast<DungeonNPCMakerVO&>(*dungeon->NPCMaker.NPCQueue[3]).Level, 10);

    Push(TableDef::NPCMaker, "出怪_乱", {{TABNPCMaker::NPCOrder, static_cast<int>(NPCMakerNPCOrder::Random)}});
    GameDungeon shuffled(0);
    DungeonNPCMaker maker(shuffled, "出怪_乱");
    maker.AddNPC(npc, 1, 1);
    maker.AddNPC(npc, 1, 2);
    maker.ReOrderList();
    EXPECT_EQ(static_cast<DungeonNPCMakerVO&>(*maker.NPCQueue[0]).Level, 12);  // the first always ends up last

    // Free slots fill in order; a dead monster keeps its slot until it has vanished.
    dungeon->CheckMakeNPCList();
    // Camp B has three free slots, so three of the four queued monsters come out and one waits.
    EXPECT_EQ(dungeon->NPCMaker.LeftCount(), 1);
    const ActorPtr monster = dungeon->ListB()[0];
    ASSERT_TRUE(std::dynamic_pointer_cast<DungeonNPC>(monster));
    monster->IsInitOver = true;
    monster->SetHP(0);
    // A dead monster vanishes after 2500 ms. At 2499 its slot is still taken; 1 ms later the last
    // one in the queue gets it.
    monster->DieUpdate(2499);
    dungeon->CheckMakeNPCList();
    EXPECT_EQ(dungeon->ListB()[0], monster);
    monster->DieUpdate(1);
    dungeon->CheckMakeNPCList();
    EXPECT_NE(dungeon->ListB()[0], monster);
    EXPECT_EQ(dungeon->NPCMaker.LeftCount(), 0);
}

}  // namespace
}  // namespace QZ::Game
