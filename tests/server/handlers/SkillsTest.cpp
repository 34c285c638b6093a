/*
 * Checks how a role chooses its skills, buys and places its blessings, and takes both into a
 * battle. The fixture writes skills that differ in class, level and target, so that each rule has
 * a row that breaks it. Choices are sent through the client, then compared with the reply, the
 * saved record and, in the last test, the record of the battle that follows.
 */
#include "battle/dungeon/UserMyData.h"
#include "protocol/Battles.h"
#include "protocol/Heroes.h"
#include "tests/server/PlayerServer.h"
#include "tests/support/Eventually.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;

using Game::SKILLTarget;
using Game::TABSkill;
namespace TableDef = Game::TableDef;

class Skills : public PlayerServer {
protected:
    // Four active skills of level 1 are open to the role. The others are each barred from its list
    // for one reason: passive, level 20, another class, or a blessing.
    Skills() {
        Skill("角色技能_战士_斩", kWarrior, 1, SKILLTarget::单个敌人);
        Skill("角色技能_战士_盾", kWarrior, 1, SKILLTarget::单个敌人);
        Skill("角色技能_战士_旋风", kWarrior, 1, SKILLTarget::所有敌人);
        Skill("角色技能_战士_怒吼", kWarrior, 1, SKILLTarget::所有敌人);
        Skill("角色技能_战士_坚韧", kWarrior, 1, SKILLTarget::被动技能);
        Skill("角色技能_战士_天崩", kWarrior, 20, SKILLTarget::所有敌人);
        Skill("角色技能_法师_陨星", 2, 1, SKILLTarget::所有敌人);
        // The cost is a currency and an amount: 1,2000 is 2000 gold and 2,30 is 30 diamonds.
        Skill("祝福_泉水", 0, 1, SKILLTarget::三路塔技能, "1,2000");
        Skill("祝福_星辉", 0, 1, SKILLTarget::三路塔技能, "2,30");
        mUID = MakeRole("晨星");
        mClient = &LogIn(mUID);
    }

    void Skill(std::string_view name, int work, int level, SKILLTarget target, std::string unlockCost = "") {
        Row(TableDef::SKILL, name,
            {{TABSkill::Work, work},
             {TABSkill::Level, level},
             {TABSkill::Target, static_cast<int>(target)},
             {TABSkill::UnLockCost, unlockCost}});
    }
    Message Call(const std::string& function, const QZBase::KeyValues& values = {}) {
        return mClient->CellCall(function, values);
    }
    Message Call(const auto& declared) { return mClient->CellCall(declared); }
    // Turns names into keys. An empty name becomes 0, which stands for a lane left empty.
    static std::vector<int> Ids(std::initializer_list<std::string_view> names) {
        std::vector<int> ids;
        for (const std::string_view name : names) ids.push_back(name.empty() ? 0 : Key(name));
        return ids;
    }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Skills, TheSavedListIsEchoedAndOnlyTheClassesOpenActiveSkillsAreTaken) {
    // Not the order of the rows, so an answer that sorted the list would be noticed.
    const std::vector<int> chosen = Ids({"角色技能_战士_旋风", "角色技能_战士_斩"});
    const Message saved = Call(Calls::OnTestSetSkills{.Skills = chosen});
    EXPECT_EQ(*Calls::ReplyOf<Calls::OnTestSetSkills>(saved).Data, chosen);
    EXPECT_EQ(Saved(mUID).Skills, chosen);
    std::vector<Message> pushes = Settle(*mClient);
    ASSERT_THAT(Names(pushes), ElementsAre("OnUserSkill"));
    EXPECT_THAT(Keys(pushes[0]), ElementsAre("Skills"));

    // In turn: another class, too high a level, a passive skill, a blessing, the same skill twice,
    // and four skills at once, though each of the four is open to the role.
    for (const auto& wrong :
         {Ids({"角色技能_法师_陨星"}), Ids({"角色技能_战士_天崩"}), Ids({"角色技能_战士_坚韧"}), Ids({"祝福_泉水"}),
          Ids({"角色技能_战士_斩", "角色技能_战士_斩"}),
          Ids({"角色技能_战士_斩", "角色技能_战士_盾", "角色技能_战士_旋风", "角色技能_战士_怒吼"})}) {
        EXPECT_EQ(Result(Call(Calls::OnTestSetSkills{.Skills = wrong})), 0) << wrong.size();
    }
    EXPECT_EQ(Saved(mUID).Skills, chosen);
    // An empty list is a valid choice and clears the skills; it is not treated as a missing value.
    EXPECT_EQ(Result(Call(Calls::OnTestSetSkills{.Skills = std::vector<int>()})), 1);
    EXPECT_THAT(Saved(mUID).Skills, IsEmpty());
}

TEST_F(Skills, BlessingsAreBoughtOnceAndThenPlacedInTheLanes) {
    // Refused for lack of gold, as the role has none yet. Placing a blessing that has not been
    // bought is refused as well.
    EXPECT_EQ(Call(Calls::UnLockTempleSkill{.SkillID = Key("祝福_泉水")}).Get<int>("ErrNo"), 10021);
    EXPECT_EQ(Result(Call(Calls::SetTempleSkills{.TSkills = Ids({"祝福_泉水"})})), 0);
    Command(fmt::format("grant {} gold 2500", mUID));
    Command(fmt::format("grant {} diamond 30", mUID));
    // Drops the pushes of the grants, so that the next ones belong to the unlocking.
    Settle(*mClient);

    Message unlocked = Call(Calls::UnLockTempleSkill{.SkillID = Key("祝福_泉水")});
    EXPECT_EQ(*Calls::ReplyOf<Calls::UnLockTempleSkill>(unlocked).UnLockTSkills, Ids({"祝福_泉水"}));
    EXPECT_THAT(Names(Settle(*mClient)), ElementsAre("OnMoney", "OnUserSkill"));
    EXPECT_EQ(Call(Calls::UnLockTempleSkill{.SkillID = Key("祝福_泉水")}).Get<int>("ErrNo"), 10011);
    EXPECT_EQ(Result(Call(Calls::UnLockTempleSkill{.SkillID = Key("祝福_星辉")})), 1);
    EXPECT_EQ(Result(Call(Calls::UnLockTempleSkill{.SkillID = Key("角色技能_战士_斩")})), 0);
    // 2500 less 2000: the repeated purchase and the attempt on an ordinary skill cost nothing. The
    // 30 diamonds went on the second blessing.
    EXPECT_EQ(Saved(mUID).Gold, 500);
    EXPECT_EQ(Saved(mUID).Diamond, 0);

    // The first lane stays empty, and the zero must come back in its place.
    const std::vector<int> lanes = Ids({"", "祝福_星辉", "祝福_泉水"});
    EXPECT_EQ(*Calls::ReplyOf<Calls::SetTempleSkills>(Call(Calls::SetTempleSkills{.TSkills = lanes})).TSkills, lanes);
    // One blessing cannot stand in two lanes, and the refusal leaves the lanes saved before.
    EXPECT_EQ(Result(Call(Calls::SetTempleSkills{.TSkills = Ids({"祝福_星辉", "祝福_星辉"})})), 0);
    EXPECT_EQ(Saved(mUID).TempleSkills, lanes);
}

TEST_F(Skills, TheNextBattleFightsWithTheSavedLoadout) {
    const std::vector<int> chosen = Ids({"角色技能_战士_怒吼", "角色技能_战士_斩"});
    ASSERT_EQ(Result(Call(Calls::OnTestSetSkills{.Skills = chosen})), 1);
    Command(fmt::format("grant {} gold 2000", mUID));
    ASSERT_EQ(Result(Call(Calls::UnLockTempleSkill{.SkillID = Key("祝福_泉水")})), 1);
    const std::vector<int> lanes = Ids({"", "", "祝福_泉水"});
    ASSERT_EQ(Result(Call(Calls::SetTempleSkills{.TSkills = lanes})), 1);
    // Needed so that the first push seen below comes from the battle and not from the changes
    // above.
    Settle(*mClient);

    Command(fmt::format("adventure {}", mUID));
    std::vector<Message> pushes;
    // Taking the pushes empties the client, so the batch is kept in the same step that tests it.
    ASSERT_TRUE(Eventually([&] { return !(pushes = mClient->TakePushes()).empty(); }));
    const auto begun = Calls::Read<Calls::OnEventDungeon>(pushes.back());
    const auto record =
        Calls::ReplyOf<Calls::OnGetMyFightData>(Call(Calls::OnGetMyFightData{.DunKey = begun.DunKey})).DB.Value;
    ASSERT_TRUE(record);
    EXPECT_EQ(record->UseSkillList, chosen);
    EXPECT_EQ(record->TempleSkillList, lanes);
}

}  // namespace
}  // namespace QZ::Server
