/*
 * Builds PVE battles from table rows and a player's fighting data that the tests supply, then
 * looks at the actors, the outcome and the report. A test first pushes its parameters and sets the
 * answer, because the build reads both; Build then runs the battle's set-up to its end. Where a
 * battle must go on, the test marks the scene as built and calls the updates itself, with no scene
 * behind it.
 */
#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonNPC.h"
#include "battle/actors/DungeonPlayer.h"
#include "battle/dungeon/GameDungeonPVE.h"
#include "tests/battle/BattleFixture.h"

namespace QZ::Game {
namespace {

// Hands over the data without ever waiting, so whoever awaits it goes on at once. The parameters
// are taken by value because a coroutine may outlive its caller's arguments; the co_return is what
// makes this function a coroutine.
platform::Routine Deliver(std::shared_ptr<std::optional<UserMyData>> out, std::optional<UserMyData> data) {
    *out = std::move(data);
    co_return;
}

class Adventure : public BattleTest {
protected:
    Adventure() {
        FreeDraws = true;
        Battle().RoleData = [] { return DungeonRoleData{.UID = 1001, .Nick = "灯守"}; };
        // Makes 副本_序章 the guide battle; any other key used here builds an ordinary one.
        Param("引导关卡_关联副本", "STRING", "副本_序章");
        Push(TableDef::FIGHTPET, "战宠_灯狐",
             {{TABFightPet::ShowName, "灯狐"}, {TABFightPet::Skills, "宠技_甲|宠技_乙"}});
        Push(TableDef::FIGHTPET, "战宠_苔龟", {{TABFightPet::ShowName, "苔龟"}});
    }

    // The type says how the text is read: a STRINGLIST is split at each "|".
    void Param(std::string_view key, std::string_view type, std::string_view value) {
        Push(TableDef::PARAMETER, key,
             {{TABParameter::DBType, std::string(type)}, {TABParameter::Data, std::string(value)}});
    }
    // Call it before Build, which asks for the data. The lambda keeps its own copy, so one answer
    // serves several battles; nullopt stands for data that could not be fetched.
    void Answer(std::optional<UserMyData> data) {
        Battle().GetMyFightData = [data](std::shared_ptr<std::optional<UserMyData>> out, bool, int) {
            return Deliver(std::move(out), data);
        };
    }
    // Takes 0 to 2 pets: the first goes to FPet1, the second to FPet2, and a third would overwrite
    // the second. The UID is that of the role data above.
    static UserMyData Record(int pets) {
        UserMyData umd;
        umd.UID = 1001;
        umd.Level = 5;
        umd.Work = 1;
        umd.EquipList.emplace();
        for (int i = 0; i < pets; ++i) {
            FightPetItem pet;
            pet.PItem = PetItem{.PetID = QZBase::StringEx::ToInt("战宠_苔龟"), .Level = 3};
            (i == 0 ? umd.FPet1 : umd.FPet2) = pet;
        }
        return umd;
    }
    // Builds the battle as the battle manager does, and gives it.
    std::shared_ptr<GameDungeonPVE> Build(std::string_view dungeonKey) {
        auto dungeon = std::make_shared<GameDungeonPVE>(QZBase::StringEx::ToInt(dungeonKey));
        platform::Scheduler::Start(dungeon->InitGameDungeon(), this);
        // Holds without a single frame run, because Deliver does not suspend the set-up.
        EXPECT_TRUE(dungeon->IsBuildDungeonOver);
        built.push_back(dungeon);
        return dungeon;
    }
    // The actors let go of their links to one another while the battles still exist; `built`
    // itself is destroyed after this body.
    ~Adventure() override {
        for (const auto& dungeon : built) {
            dungeon->ForAllList(
                [](DungeonActor& actor) {
                    actor.ReleaseBattleLinks();
                    return true;
                },
                10);
        }
    }

    std::vector<std::shared_ptr<GameDungeonPVE>> built;
};

TEST_F(Adventure, ThePlayerStandsInTheMiddleWithAPetOnEachSide) {
    Answer(Record(2));
    const auto dungeon = Build("副本_暮色森林");
    EXPECT_TRUE(std::dynamic_pointer_cast<DungeonPlayer>(dungeon->ListA()[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<DungeonFightPet>(dungeon->ListA()[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<DungeonFightPet>(dungeon->ListA()[2]));
    EXPECT_EQ(dungeon->ListA()[1]->DunActorKey().substr(0, 2), "AU");
    EXPECT_EQ(dungeon->ListA()[0]->DunActorKey().substr(0, 2), "AP");
}

TEST_F(Adventure, WithoutFightingDataTheBattleSaysSoAndIsLost) {
    Answer(std::nullopt);
    const auto dungeon = Build("副本_暮色森林");
    EXPECT_THAT(Messages, testing::ElementsAre("创建战斗失败，请检查您的网络或重新登录！"));
    // No scene is built here, so the flag is set by hand; one update is then enough to end the
    // battle.
    dungeon->IsBuildSceneOver = true;
    dungeon->OnMainUpdate(0.016f);
    EXPECT_EQ(dungeon->OverKind, DungeonOverKind::AllPlayerDie);
}

TEST_F(Adventure, TheGuideBattleLendsItsPetsAndSkills) {
    Param("引导关卡_战宠", "STRINGLIST", "战宠_灯狐");
    // Four skills are listed but the player gets three: 技能_三 is found below and 技能_四 is not.
    Param("引导关卡_战士_技能", "STRINGLIST", "技能_一|技能_二|技能_三|技能_四");
    // The list goes in pairs, a skill and then its helper, so 援技_乙 must come with the HelperID of
    // 援助_乙.
    Param("引导关卡_援助技能", "STRINGLIST", "援技_甲|援助_甲|援技_乙|援助_乙");
    for (const char* key : {"技能_一", "技能_二", "技能_三", "技能_四", "援技_甲", "援技_乙"}) {
        Push(TableDef::SKILL, key, {{TABSkill::Target, static_cast<int>(SKILLTarget::单个敌人)}});
    }
    Answer(Record(2));
    const auto dungeon = Build("副本_序章");
    ASSERT_TRUE(dungeon->IsGuideDungeon());
    const auto first = std::dynamic_pointer_cast<DungeonFightPet>(dungeon->ListA()[0]);
    const auto second = std::dynamic_pointer_cast<DungeonFightPet>(dungeon->ListA()[2]);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->PetID(), QZBase::StringEx::ToInt("战宠_灯狐"));
    EXPECT_EQ(first->PItem.SkillList,
              (std::vector<int>{QZBase::StringEx::ToInt("宠技_甲"), QZBase::StringEx::ToInt("宠技_乙")}));
    EXPECT_EQ(second->PetID(), QZBase::StringEx::ToInt("战宠_苔龟"));  // one loaned pet: the player's second stays

    const DungeonActor& player = *dungeon->ListA()[1];
    EXPECT_TRUE(player.FindSkill(QZBase::StringEx::ToInt("技能_三")));
    EXPECT_FALSE(player.FindSkill(QZBase::StringEx::ToInt("技能_四")));
    const ActorSkillInfo* loaned = player.FindSkill(QZBase::StringEx::ToInt("援技_乙"));
    ASSERT_TRUE(loaned);
    EXPECT_EQ(loaned->HelperID, QZBase::StringEx::ToInt("援助_乙"));
}

TEST_F(Adventure, ATrackedMonsterAddsItsChecksRightAfterTheEvent) {
    Answer(Record(0));
    const auto keysOf = [](const QZBase::KeyValues& list) {
        std::vector<std::string> names;
        for (const auto& kv : list) names.push_back(kv.Key);
        return names;
    };
    // Built before the tracking parameter exists, this battle gives the plain list of keys to
    // compare with.
    const auto plain = Build("副本_暮色森林");
    EXPECT_THAT(keysOf(plain->MakeDungeonOverParamList()),
                testing::ElementsAre("WorldKey", "DunKey", "NetKey", "OverKind", "UED", "AAU", "DropList", "KillNPC",
                                     "MaxAttr", "ECData"));

    // Entries are split at "|" and their parts at ":". The wolf has eleven values after its name
    // and is tracked; the bear has two, and no row in the NPC table here, and is left out.
    Param("数据校验_怪物战斗属性校验", "PVE_ENEMY_CHECK_DATA", "怪物_狼:100:0.5:1:2:3:4:5:6:7:8:9|怪物_熊:1:1");
    // Attribute 6 is 1000, which must come back below as the tracked monster's total health at the
    // start.
    const int wolf = Push(TableDef::NPC, "怪物_狼", {{TABNPC::Level, 3}, {TABNPC::Attr, "1,6,1000|1,19,5"}});
    const auto tracked = Build("副本_暮色森林");
    EXPECT_EQ(tracked->NeedTrackingNPCIDList(), std::vector<int>{wolf});
    tracked->NPCMaker.AddNPC(wolf, 1, 0);
    tracked->IsBuildSceneOver = true;
    for (int i = 0; i < 4; ++i) {
        tracked->OnMainUpdate(0.016f);
        // The test itself sends the notice that the actor was created. ListB is read unchecked, so
        // the wolf must be in it by the end of the first update.
        mBus.Notify("OnCreateActorOK", "data", tracked->ListB()[0]);
    }
    ASSERT_EQ(tracked->TrackingData().TrackingNPCID, wolf);
    EXPECT_EQ(tracked->TrackingData().TrackingOpponentInitTotalHealth, 1000);
    // The four tracking keys stand together between UED and AAU, and the others keep their order;
    // ElementsAre fails on any other order.
    EXPECT_THAT(keysOf(tracked->MakeDungeonOverParamList()),
                testing::ElementsAre("WorldKey", "DunKey", "NetKey", "OverKind", "UED", "PVE_CHCK_NPCID",
                                     "PVE_CHCK_MINTTLHP", "PVE_CHCK_ATTRLIST", "PVE_CHCK_MAXINJRY2HP", "AAU",
                                     "DropList", "KillNPC", "MaxAttr", "ECData"));

    ActorAttr older;
    older.Set(6, 500);
    older.Set(19, 5);
    ActorAttr newer;
    newer.Set(6, 400);
    newer.Set(19, 9);
    // The older set is changed in place and takes the newer values whether they fall, as from 500
    // to 400, or rise, as from 5 to 9.
    GameDungeonPVE::CheckPveAttrChange(&older, &newer);
    EXPECT_EQ(older[6], 400);
    EXPECT_EQ(older[19], 9);
}

}  // namespace
}  // namespace QZ::Game
