/*
 * Checks mounts, wings, costumes, weapons and head frames through the calls of a logged-in role.
 * The fixture builds small upgrade lines, in which a node can depend on the one before it and has
 * a cost, and gives the role some gold and four horseshoes. The tests first activate a node, which
 * makes it owned, and then use it, which makes it worn; error numbers tell the refusals apart.
 * Head frames build on the same ownership, since some frames belong to wings.
 */
#include "protocol/Heroes.h"
#include "protocol/Profile.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
namespace TableDef = Game::TableDef;
using Game::TABEquip;
using Game::TABEquipAdvanced;

// The numbers of the lines, passed to Node as the equip type. A call serves one line and refuses a
// node of another.
constexpr int kMount = 1;
constexpr int kWings = 2;
constexpr int kCloth = 3;
constexpr int kWeapon = 4;
constexpr int kMage = 2;

// A warrior of level 30 with 500 gold: two mounts, the second after the first, wings whose icon is frame 1003, the
// warrior's and the mage's costume and weapon lines.
class Appearance : public PlayerServer {
protected:
    Appearance() {
        Row(TableDef::ITEM, "horseshoe");
        Parameter("各功能开放等级_翅膀进阶", "INT", "12");
        // The icon links the wings to their head frame. The wings node below points at this equip
        // by name.
        Row(TableDef::EQUIP, "wings_eq", {{TABEquip::Icon, "headframeicon:1003"}});
        Node("mount_1", kMount, "", 0, "1,horseshoe,2|1,特殊物品_金币,100");
        Node("mount_2", kMount, "mount_1", 0, "1,horseshoe,5");
        Node("wings_1", kWings, "", 0, "1,horseshoe,1", "wings_eq");
        // The warrior's first costume and weapon need nothing before them and cost nothing; the
        // role owns them without asking.
        Node("cloth_w1", kCloth, "", kWarrior, "");
        Node("cloth_w2", kCloth, "cloth_w1", kWarrior, "1,horseshoe,1");
        Node("weapon_w1", kWeapon, "", kWarrior, "");
        Node("weapon_m1", kWeapon, "", kMage, "1,horseshoe,1");
        mUID = MakeRole("晨星");
        // Level and gold are written into the saved role before it logs in; the horseshoes are
        // granted afterwards through the console.
        PlayerRecord record = Saved(mUID);
        record.Level = 30;
        record.Gold = 500;
        Save(mUID, record);
        mClient = &LogIn(mUID);
        Command(fmt::format("grant {} item horseshoe 4", mUID));
        // Takes the pushes of the grant away, so that a test sees just those of its own calls.
        Settle(*mClient);
    }

    // An empty need marks the first node of a line. A work of 0 leaves the node open to this
    // warrior, while another class's number shuts it. Without an equip of its own, a node uses its
    // key as the equip's name.
    void Node(const std::string& key, int line, const std::string& need, int work, const std::string& cost,
              const std::string& equip = "") {
        Row(TableDef::EQUIPADVANCED, key,
            {{TABEquipAdvanced::EquipSys, equip.empty() ? key : equip},
             {TABEquipAdvanced::Need, need},
             {TABEquipAdvanced::UserWork, work},
             {TABEquipAdvanced::EquipType, line},
             {TABEquipAdvanced::Cost, cost}});
    }

    int ErrNo(const auto& declared) { return mClient->CellCall(declared).template Get<int>("ErrNo"); }
    int Ok(const auto& declared) { return Result(mClient->CellCall(declared)); }

    int mUID = 0;
    TestClient* mClient = nullptr;
};

TEST_F(Appearance, ARoleStartsInItsClasssFirstCostumeAndWeapon) {
    // The mount names neither costume nor weapon, so what the record wears below was not asked for
    // by the client.
    EXPECT_EQ(Ok(Calls::OnActiveRide{.TreeID = Key("mount_1")}), 1);
    const PlayerRecord record = Saved(mUID);
    EXPECT_EQ(record.ModelClothBag.CurUse, Key("cloth_w1"));
    EXPECT_EQ(record.ModelWeaponBag.CurUse, Key("weapon_w1"));
    EXPECT_FALSE(record.ModelWeaponBag.HasTreeID(Key("weapon_m1")));
}

TEST_F(Appearance, ANodeIsActivatedForItsWholeCostOnceTheNodeBeforeItIsOwnedAndIsNotWornByThat) {
    // The role has 4 of the 5 horseshoes needed, yet the answer is 10012 and not 10021: the
    // missing node before it is noticed ahead of the cost.
    EXPECT_EQ(ErrNo(Calls::OnActiveRide{.TreeID = Key("mount_2")}), 10012);
    EXPECT_EQ(ErrNo(Calls::OnActiveRide{.TreeID = Key("wings_1")}), 10010);
    EXPECT_EQ(ErrNo(Calls::OnActiveModelWeapon{.TreeID = Key("weapon_m1")}), 10014);
    // Refused as already owned, though the role never activated it: it is the costume that a
    // warrior starts in.
    EXPECT_EQ(ErrNo(Calls::OnActiveModelCloth{.TreeID = Key("cloth_w1")}), 10011);
    EXPECT_EQ(ErrNo(Calls::OnActiveRide{.TreeID = 0}), 10010);

    EXPECT_EQ(Ok(Calls::OnActiveRide{.TreeID = Key("mount_1")}), 1);
    const std::vector<Message> pushes = Settle(*mClient);
    const std::vector<Message> bags = Named(pushes, "OnUserBag");
    // The paid items and the new mount arrive in one push, not in two.
    ASSERT_EQ(bags.size(), 1u);
    EXPECT_THAT(Keys(bags[0]), testing::UnorderedElementsAre("IBag", "RBag"));
    PlayerRecord record = Saved(mUID);
    EXPECT_TRUE(record.RideBag.HasTreeID(Key("mount_1")));
    // Owned but not worn: CurUse stays 0 until OnUseRide.
    EXPECT_EQ(record.RideBag.CurUse, 0);
    // The node's cost has two parts, and both were taken: 100 of the 500 gold and 2 of the 4
    // horseshoes.
    EXPECT_EQ(record.Gold, 400);
    EXPECT_EQ(ErrNo(Calls::OnActiveRide{.TreeID = Key("mount_1")}), 10011);

    // Two horseshoes are left of four: the second mount's five are not there, and nothing is taken.
    EXPECT_EQ(ErrNo(Calls::OnActiveRide{.TreeID = Key("mount_2")}), 10021);
    EXPECT_EQ(Saved(mUID).Gold, 400);
    EXPECT_FALSE(Saved(mUID).RideBag.HasTreeID(Key("mount_2")));
}

TEST_F(Appearance, OnlyAnOwnedNodeIsUsedAndOnlyOnce) {
    EXPECT_EQ(ErrNo(Calls::OnUseRide{.TreeID = Key("mount_1")}), 10012);
    ASSERT_EQ(Ok(Calls::OnActiveRide{.TreeID = Key("mount_1")}), 1);
    EXPECT_EQ(Ok(Calls::OnUseRide{.TreeID = Key("mount_1")}), 1);
    EXPECT_EQ(Saved(mUID).RideBag.CurUse, Key("mount_1"));
    EXPECT_EQ(ErrNo(Calls::OnUseRide{.TreeID = Key("mount_1")}), 10011);
    // The mount is owned and in use by now, so the refusal is about its line: a costume call does
    // not take a mount.
    EXPECT_EQ(ErrNo(Calls::OnUseModelCloth{.TreeID = Key("mount_1")}), 10010);
}

TEST_F(Appearance, AHeadFrameIsAPlainOneOrThatOfWingsOwned) {
    // Well-formed names that the role may not have: 1003 belongs to wings that it does not own
    // yet, and the others are not among the plain frames.
    for (const char* frame : {"headframeicon:1003", "headframeicon:1007", "otheratlas:1001"})
        EXPECT_EQ(ErrNo(Calls::OnSetHeadFrame{.HeadFrame = frame}), 10011) << frame;
    // Names without both an atlas and a frame get a number of their own.
    for (const char* frame : {"", "1001", "headframeicon:"})
        EXPECT_EQ(ErrNo(Calls::OnSetHeadFrame{.HeadFrame = frame}), 10010) << frame;
    EXPECT_EQ(Ok(Calls::OnSetHeadFrame{.HeadFrame = "headframeicon:1002"}), 1);
    EXPECT_EQ(Saved(mUID).HeadFrame, "headframeicon:1002");
    // The wings are activated but never put on; owning them is enough for their frame.
    ASSERT_EQ(Ok(Calls::OnActiveWind{.TreeID = Key("wings_1")}), 1);
    EXPECT_EQ(Ok(Calls::OnSetHeadFrame{.HeadFrame = "headframeicon:1003"}), 1);
    EXPECT_EQ(Saved(mUID).HeadFrame, "headframeicon:1003");
}

}  // namespace
}  // namespace QZ::Server
