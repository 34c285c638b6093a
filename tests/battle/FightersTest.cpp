/*
 * Builds monsters, players and pets from rows pushed into the tables or from hand-made records,
 * births them and compares their attributes, skills and states with figures worked out beforehand.
 * Growth packs the entries a monster grows by, and Made registers an actor with the fixture, which
 * has it let go of its battle links once the test is over. Later tests turn to a monster killed,
 * revived and killed again, a companion's skill asked for by hand, the merging of buff lists and
 * the record of highest attributes.
 */
#include "battle/actors/DungeonFightPet.h"
#include "battle/actors/DungeonNPC.h"
#include "battle/actors/DungeonPlayer.h"
#include "tables/codecs/BlobCodec.h"
#include "tables/codecs/BlobRecords.h"
#include "tests/battle/BattleFixture.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

class Fighters : public BattleTest {
protected:
    Fighters() { FreeDraws = true; }
    // The members are destroyed after this body, so `made` still holds the actors while their
    // links are released.
    ~Fighters() override {
        for (const ActorPtr& actor : made) actor->ReleaseBattleLinks();
    }

    // An entry reads attribute, value, start level, levels per step: {6, 100, 10, 5} gives
    // attribute 6 a value of 100 at level 10 and 200 at level 15.
    static platform::Bytes Growth(std::initializer_list<std::array<int, 4>> entries) {
        GameTableByteFieldList<AttrGrowthVO> list;
        for (const auto& [kind, value, start, step] : entries) {
            AttrGrowthVO& vo = list.List.emplace_back();
            vo.AttrType = kind;
            vo.AttrValue = value;
            vo.StartLevel = start;
            vo.EachLevel = step;
        }
        return list.ToBytesArr();
    }
    // Hands back the pointer it was given, so a test can wrap make_shared in it and keep the
    // concrete type.
    template <class T>
    std::shared_ptr<T> Made(std::shared_ptr<T> actor) {
        made.push_back(actor);
        return actor;
    }

    std::vector<ActorPtr> made;
};

TEST_F(Fighters, AMonsterGrowsWithItsStrengthenedLevelAndGetsANormalAttackPerClassWord) {
    // The step of 0 leaves attribute 8 at its plain 7, although the monster counts as level 15.
    Push(TableDef::AttrGrowth, "怪物_战士法师", {{TABAttrGrowth::Growth, Growth({{6, 100, 10, 5}, {8, 7, 1, 0}})}});
    // Growth goes by 10 × 1.5 = 15. In Attr an entry led by 2 adds percent and one led by 1 adds a
    // plain number, so attribute 6 gains 50 % and attribute 9 gains 30.
    const int npc = Push(TableDef::NPC, "怪物_双修",
                         {{TABNPC::Level, 10},
                          {TABNPC::GrowKind, "怪物_战士法师"},
                          {TABNPC::Strengthen, "1.5"},
                          {TABNPC::Attr, "2,6,50|1,9,30"}});
    const auto monster = Made(std::make_shared<DungeonNPC>(npc, "BM0001", 0));
    EXPECT_EQ(monster->Level, 10);
    EXPECT_FLOAT_EQ(monster->AttrLevel(), 15);
    ASSERT_TRUE(monster->OnBirth());
    EXPECT_EQ(monster->MaxHP(), 300);  // 100 × ((15 − 10) / 5 + 1), then 50 % more
    EXPECT_EQ(monster->Attr[8], 7);
    EXPECT_EQ(monster->Attr[9], 30);
    EXPECT_EQ(monster->HP(), 300);
    // The two class words stand in the GrowKind name, and the attacks come in the order of those
    // words.
    ASSERT_EQ(monster->SkillList().size(), 2u);
    EXPECT_EQ(monster->SkillList()[0]->SkillID, ToInt("通用_怪物普通攻击_战士"));
    EXPECT_EQ(monster->SkillList()[1]->SkillID, ToInt("通用_怪物普通攻击_法师"));
    EXPECT_GE(monster->BirthTime(), 100);
    EXPECT_LT(monster->BirthTime(), 500);
}

TEST_F(Fighters, AKilledMonsterWithoutDropsIsStillCounted) {
    const int npc = Push(TableDef::NPC, "怪物_穷鬼", {{TABNPC::Level, 4}, {TABNPC::Attr, "1,6,10"}});
    GameDungeon dungeon(0);
    const auto monster = Made(std::make_shared<DungeonNPC>(npc, "BM0001", 0));
    dungeon.AddToListB(0, monster);
    monster->OnBirth();
    const auto killer = Fighter("AU0001");
    // The flags keep dodge, luck and crit out of it, so 50 damage is sure to fell a monster of 10
    // hit points.
    AttackData hit(1, AttackSource::Skill, killer, monster, DamageKind::致命一击, 50,
                   static_cast<int>(DamageAccept::不可闪避) | static_cast<int>(DamageAccept::不可浮动) |
                       static_cast<int>(DamageAccept::不可暴击));
    monster->Attack(hit, 0);
    EXPECT_TRUE(monster->IsDieOrQuit());
    // One kill adds two numbers, the row's key and the level, which is why a size of 2 after the
    // second fall still means a single kill.
    EXPECT_EQ(dungeon.KillNPCList(), (std::vector<int>{npc, 4}));
    EXPECT_TRUE(dungeon.NPCDropList().empty());

    // A revived monster that falls again is not counted twice.
    AttackData revive(1, AttackSource::Skill, killer, monster, DamageKind::复活治疗, 5, hit.Accept);
    monster->Attack(revive, 0);
    AttackData again(1, AttackSource::Skill, killer, monster, DamageKind::致命一击, 50, hit.Accept);
    monster->Attack(again, 0);
    EXPECT_EQ(dungeon.KillNPCList().size(), 2u);
}

TEST_F(Fighters, PlayersAndPetsFightWithinTheirCaps) {
    ActorAttr attr;
    attr.Set(6, 100);
    attr.Set(8, 900000);
    attr.Set(14, 1000000);
    attr.Set(13, 250);
    attr.Set(1, 123456);
    UserMyData umd;
    umd.Level = 10;
    umd.Work = 2;
    umd.EquipList.emplace();
    umd.AttrData = attr.ToBytesArr();
    const DungeonRoleData role{.UID = 9, .Nick = "灯守"};
    const auto player = Made(std::make_shared<DungeonPlayer>(&role, &umd, "AUplay"));
    ASSERT_TRUE(player->OnBirth());
    // Both caps end in the attribute's own number: 899900 + 8 here and 899900 + 14 on the next
    // line.
    EXPECT_EQ(player->Attr[8], 899908);
    EXPECT_EQ(player->Attr[14], 899914);
    EXPECT_EQ(player->Attr[13], 200);
    EXPECT_EQ(player->Attr[1], 99999);
    EXPECT_EQ(player->BirthTime(), 600);
    EXPECT_EQ(player->SkillList().back()->SkillID, ToInt("通用_普通攻击_法师"));

    FightPetItem item;
    item.PItem = PetItem{.PetID = ToInt("战宠_无"), .Level = 3};
    item.BaseAAttr = attr.ToBytesArr();
    const auto pet = Made(std::make_shared<DungeonFightPet>(player, item, "APpet1"));
    ASSERT_TRUE(pet->OnBirth());
    // A pet's caps lie higher than a player's: 900000 passes as it is, and 1000000 is cut to
    // 999900 + 14.
    EXPECT_EQ(pet->Attr[8], 900000);
    EXPECT_EQ(pet->Attr[14], 999914);

    // Without its owner a pet is never born and counts as gone.
    auto orphanOwner = std::make_shared<TestFighter>("AU0002");
    // The owner is kept out of `made`, because a reference there would hold it alive past the
    // reset below. When the birth is refused it still exists, as a bare TestFighter that was never
    // born itself.
    const auto orphan = Made(std::make_shared<DungeonFightPet>(orphanOwner, item, "APpet2"));
    EXPECT_FALSE(orphan->OnBirth());
    orphanOwner.reset();
    EXPECT_TRUE(orphan->IsQuit());
    EXPECT_TRUE(orphan->IsDieOrQuit());
}

TEST_F(Fighters, ACompanionSkillOnDemandMustBeReadyAndAffordable) {
    const int strike =
        Push(TableDef::SKILL, "援技_斩",
             {{TABSkill::Target, static_cast<int>(SKILLTarget::单个敌人)}, {TABSkill::Cost, 50}, {TABSkill::CD, 9000}});
    const auto player = Made(std::make_shared<DungeonPlayer>(nullptr, nullptr, "AUplay"));
    ActorSkillInfo& skill = *player->AddSkill(strike);
    skill.HelperID = 77;
    // Starts at a value that none of the answers uses, so the first check also proves that err was
    // written.
    int err = -1;
    EXPECT_FALSE(player->OnSetNextUseHelperSkill(ToInt("援技_无"), err));
    EXPECT_EQ(err, 1);
    EXPECT_FALSE(player->OnSetNextUseHelperSkill(strike, err));
    EXPECT_EQ(err, 2);  // no mana
    player->Attr.Set(7, 100);
    player->SetMP(100);
    // With the mana at hand, one millisecond left of the skill's own cooldown is enough for a
    // refusal, with the same answer as an unknown skill.
    skill.CDmsec = 1;
    EXPECT_FALSE(player->OnSetNextUseHelperSkill(strike, err));
    EXPECT_EQ(err, 1);
    skill.CDmsec = 0;
    // The common cooldown does not stand in the way: accepting the skill wipes the 700 that were
    // left.
    player->SetPubCDmsec(700);
    EXPECT_TRUE(player->OnSetNextUseHelperSkill(strike, err));
    EXPECT_EQ(err, 0);
    EXPECT_EQ(player->CurSkill(), &skill);
    EXPECT_EQ(player->PubCDmsec(), 0);
    EXPECT_TRUE(player->IsHelperUseSkill());
}

TEST_F(Fighters, TheFirstSourceOfABattleBuffWinsAndNonBattleBuffsAreLeftOut) {
    const int shared = Push(TableDef::BUFF, "增益_共有", {});
    const int quiet =
        Push(TableDef::BUFF, "增益_静", {{TABBuff::BuffType, static_cast<int>(BUFFType::非战斗属性Buff)}});
    const int passive = Push(TableDef::SKILL, "被动_共有", {{TABSkill::BeBuff, "增益_共有"}});
    UserEquipEquipList worn;
    worn.AllBuffList = {BuffAddDB::Get(shared, 1), BuffAddDB::Get(quiet, 1)};
    UserHelperEquipList team;
    team.AllBuffList = {BuffAddDB::Get(shared, 4)};
    std::vector<BuffAddDB> c;
    // The order of these calls decides which source wins. The equipment brings the shared buff
    // with 1, so the passive skill and the team's 4 find it already listed, and a null suit adds
    // nothing.
    DungeonActor::CombineBuffListEquip(c, &worn);
    DungeonActor::CombineBuffListBeSkill(c, {passive});
    DungeonActor::CombineBuffListHelper(c, &team);
    DungeonActor::CombineBuffListSuit(c, nullptr);
    EXPECT_EQ(c, std::vector<BuffAddDB>{BuffAddDB::Get(shared, 1)});
}

TEST_F(Fighters, CheckTextsNameEveryHighestAttribute) {
    const auto fighter = Fighter("AU0001");
    std::string zeros = "0";
    // The text starts with one zero, so the loop adds Length − 1 more.
    for (int i = 1; i < ActorAttr::Length; ++i) zeros += ":0";
    EXPECT_EQ(fighter->MakeMaxAttrCheckString(), zeros);
    fighter->Attr.Set(6, 500);
    fighter->RefreshActorAttribute();
    // The second refresh sees a lower value, and the record has to stay at 500.
    fighter->Attr.Set(6, 200);
    fighter->RefreshActorAttribute();
    EXPECT_EQ(fighter->MaxAttr()[6], 500);
}

}  // namespace
}  // namespace QZ::Game
