/*
 * Plays equipment upgrades, gem insets, suits and alchemy against a player server through a
 * logged-in client, and checks each outcome in the saved record. A fixture defines the static rows
 * and gives one role a known purse and a coat. The panel tests work out rate, cost and attributes
 * with the shared game code first, then send the call and compare them with the reply, the record
 * and the pushed attributes. The other tests walk single features through success and refusal,
 * telling refusals apart by ErrNo. Nearly all expected numbers come from the fixture's rows and
 * grants, so a change there moves them.
 */
#include <functional>

#include "foundation/util/QZRandom.h"
#include "player/records/EquipForge.h"
#include "player/records/UserPowerCalc.h"
#include "protocol/Equipment.h"
#include "server/state/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/AlchemyBoxStaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "staticdata/items/SuitStaticInfo.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

using Game::EquipItem;
using Game::ForgeLine;
using Game::TABEquip;
using Game::TABItem;
namespace Calls = Game::Calls;
namespace EquipForge = Game::EquipForge;
namespace TableDef = Game::TableDef;

// Each test starts with 30 stones, 5000 gold, 1000 diamonds and one coat in bag position 0.
// Several expectations are plain numbers worked out from these amounts, such as 700 diamonds left
// after one-key growth.
class Forge : public PlayerServer {
protected:
    Forge() {
        Growth("armour", "1,0,6,300");
        Row(TableDef::EQUIP, "coat",
            {{TABEquip::Parts, static_cast<int>(Game::EquipParts::衣服)},
             {TABEquip::Attrgroup, "armour"},
             {TABEquip::Quality, 2},
             {TABEquip::GradLevel, 1}});
        Row(TableDef::ITEM, "stone");
        Row(TableDef::ITEM, "ruby", {{TABItem::ItemKind, 2}, {TABItem::InsetAttr, "1,6,50"}});
        Row(TableDef::ITEM, "rune", {{TABItem::ItemKind, 1}});
        Row(TableDef::ITEM, "potion");
        // The maximum of 5 goes with the five rate pairs and the five cost rows below. Raising it
        // alone would leave the new levels without a rate or a price.
        Parameter("装备_最大精炼", "INT", "5");
        Parameter("装备_最大档次", "INT", "3");
        Parameter("装备_精炼基数", "HELPER_JINGLIANBASE", "6,100");
        Parameter("装备_档次加成系数", "HELPER_BASEENHANCE", "1,1|3,2");
        // Refining takes at every level but the third; a grade has two steps.
        Parameter("装备_精炼几率", "INT_ENHANCEPROBABILITY", "100000|7|100000|7|100000|7|1|7|100000|7");
        // Two pairs make two steps in the first grade, both certain at 100000. No such line is set
        // for the second grade, and the tests count on an attempt there being refused.
        Parameter("装备_1档强化几率", "INT_ENHANCEPROBABILITY", "100000|0|100000|0");
        Parameter("装备_2品强化几率", "INT_ENHANCEPROBABILITY", "100000|0");
        // One-key growth costs 300 diamonds: the role's 1000 become 700, and a purse of 299 is one
        // short.
        Parameter("装备_一键培养_精炼消耗", "INT", "300");
        Parameter("各功能开放等级_镶嵌神纹", "INT", "30");
        // The price grows with the level that the attempt starts from: level 0 costs 1 stone and
        // 100 gold, level 3 costs 4 stones and 400 gold. Stones come first in the row, so tests
        // read them as costs[0] and gold as costs[1].
        for (int level = 0; level < 5; ++level)
            Row(TableDef::ITEMGROUP, fmt::format("装备_精炼消耗_{}", level),
                {{Game::TABItemGroup::Items,
                  fmt::format("1,stone,{}|1,特殊物品_金币,{}", level + 1, 100 * (level + 1))}});
        Row(TableDef::ITEMGROUP, "装备_档次强化消耗", {{Game::TABItemGroup::Items, "1,stone,2"}});
        Row(TableDef::ITEMGROUP, "装备_品质强化消耗", {{Game::TABItemGroup::Items, "1,stone,3"}});
        Row(TableDef::ITEMGROUP, "装备_洗炼消耗", {{Game::TABItemGroup::Items, "1,potion,1"}});
        Row(TableDef::EquipAffix, "sharp",
            {{Game::TABEquipAffix::AffixKind, 1},
             {Game::TABEquipAffix::AttrKind, 8},
             {Game::TABEquipAffix::BaseValue, 8},
             {Game::TABEquipAffix::ValueRange, "1:1"}});
        mUID = MakeRole("铁匠");
        mClient = &LogIn(mUID);
        // This is the first piece granted, and Coat() and Raise() find it at position 0. Granting
        // other equipment before it would break them.
        Command(fmt::format("grant {} equip coat", mUID));
        Command(fmt::format("grant {} item stone 30", mUID));
        Command(fmt::format("grant {} gold 5000", mUID));
        Command(fmt::format("grant {} diamond 1000", mUID));
        // Takes in the pushes that the grants caused, so that a later Settle in a test returns
        // only what the test itself set off.
        Settle(*mClient);
    }

    Message Call(const auto& call) { return mClient->CellCall(call); }
    // Reads the saved record anew on each use, and looks in the bag only. Once the coat is worn,
    // tests go through EquipList instead.
    std::shared_ptr<EquipItem> Coat() { return Saved(mUID).EquipBag.GetByPos(0); }
    // Sends any upgrade call that has these three fields for the coat in the bag. Type 1 makes
    // BPos a bag position; the tests with a worn piece send Type 2, where BPos is a place in
    // EquipList.
    template <class Step>
    Message Raise() {
        return Call(Step{.BPos = 0, .Type = 1, .EquipID = Key("coat")});
    }
    int Stones() { return CountItems(Saved(mUID), Key("stone")); }

    int mUID = 0;
    // Points at the client that LogIn returned by reference; the fixture does not own it.
    TestClient* mClient = nullptr;
};

// What the refine panel shows of the next attempt, the rate, the materials and the attributes after it, is what the
// server rolls, charges and makes of the piece.
TEST_F(Forge, TheRefineAttemptIsWhatThePanelShows) {
    Call(Calls::OnTryWearEquip{.Wear = 1, .BagPos = 0, .EquipID = Key("coat"), .CurEquipIdx = 1});
    Settle(*mClient);
    // Wearing moves the coat out of the bag, so its new place is looked up as the first slot that
    // holds a piece.
    const int part = Saved(mUID).EquipList.FindPos([](const auto& slot) { return slot.ItemData1 != nullptr; });
    const auto worn = [&] { return Saved(mUID).EquipList.Item(part)->ItemData1; };
    const auto refine = [&] { return Call(Calls::OnUpEquipAppendLv{.BPos = part, .Type = 2, .EquipID = Key("coat")}); };
    // Levels 0 to 2 are certain and cost 1, 2 and 3 stones, which leaves 24 of the 30 for the
    // attempt that fails.
    for (int level = 0; level < 3; ++level) {
        const std::shared_ptr<EquipItem> before = worn();
        ASSERT_EQ(before->AppendLv, level);
        EXPECT_EQ(EquipForge::NextRate(*before, ForgeLine::Refine), 100000);
        const auto& costs = Game::ItemGroupStaticInfo::Get(Key(EquipForge::CostKey(ForgeLine::Refine, level))).ItemList;
        ASSERT_EQ(costs.size(), 2u);
        // The preview is built on a clone raised by hand. The piece in `before` keeps its level,
        // and the server's result is compared with attributes worked out before the call.
        EquipItem next;
        next.CloneFrom(*before);
        next.AppendLv = level + 1;
        Game::ActorAttr shown;
        next.CalcAttr(shown);

        const int stones = Stones();
        const int gold = Saved(mUID).Gold;
        const Message reply = refine();
        // Result says that the attempt was accepted and charged, Succ that it took. The failing
        // attempt further down has Result 1 with Succ 0.
        EXPECT_EQ(Result(reply), 1);
        EXPECT_EQ(Game::Calls::ReplyOf<Calls::OnUpEquipAppendLv>(reply).Succ, 1);
        EXPECT_EQ(Stones(), stones - costs[0].Count);
        EXPECT_EQ(Saved(mUID).Gold, gold - costs[1].Count);
        Game::ActorAttr made;
        worn()->CalcAttr(made);
        EXPECT_EQ(Game::SlotsOf(made), Game::SlotsOf(shown)) << "level " << level;
        const std::vector<Message> pushes = Settle(*mClient);
        // The purse first: the cost boxes redraw on the bag.
        ASSERT_THAT(Names(pushes), ElementsAre("OnMoney", "OnUserBag", "OnAAttr")) << level;
        // The role's life is its class's 600 and what the preview shows of the piece.
        Game::ActorAttr role;
        role.FromBytesArr(pushes[2].Get<platform::Bytes>("AAttr"));
        EXPECT_EQ(role[6], 600 + shown[6]) << level;
    }
    // The panel shows the third level's 1 in 100000: the attempt is charged and does not take.
    EXPECT_EQ(EquipForge::NextRate(*worn(), ForgeLine::Refine), 1);
    // With a fixed seed the roll comes out the same on each run. Otherwise the attempt could, once
    // in a long while, succeed and fail the test.
    QZBase::QZRandom::Seed(1);
    const int stones = Stones();
    const Message failed = refine();
    EXPECT_EQ(Result(failed), 1);
    EXPECT_EQ(Game::Calls::ReplyOf<Calls::OnUpEquipAppendLv>(failed).Succ, 0);
    // Level 3 charges level + 1 = 4 stones although the attempt fails, so 24 become 20, while the
    // level stays at 3.
    EXPECT_EQ(Stones(), stones - 4);
    EXPECT_EQ(worn()->AppendLv, 3);
}

// The quality and grade panels' rate, cost box and attribute preview, the gem cell's attribute line and the power
// that the top bar shows are what the server rolls, charges, makes of the worn piece and pushes.
TEST_F(Forge, QualityGradeAndGemsAreWhatThePanelsShow) {
    const int level = Saved(mUID).Level;
    // The role as the client last heard of it; its pushed power must be the shared formula's of its attributes.
    Game::ActorAttr role;
    // Starts at 0 so that the first push passes the check against the power heard before.
    int power = 0;
    // Reads the attribute pushes and skips the rest, leaving the newest values in `role` and
    // `power`. Each batch must pass through here, or the later checks compare against old values.
    const auto hear = [&](const std::vector<Message>& pushes) {
        for (const Message& push : pushes) {
            if (push.InnerKV.ServerCall() != "OnAAttr") continue;
            role.FromBytesArr(push.Get<platform::Bytes>("AAttr"));
            EXPECT_EQ(push.Get<int>("Power"), Game::UserPowerCalc::CalcUserPower(role, level));
            // Power may stay level but not drop, since this test only ever improves the role. A
            // step that takes something off would need another check.
            EXPECT_GE(push.Get<int>("Power"), power);
            power = push.Get<int>("Power");
        }
    };
    Call(Calls::OnTryWearEquip{.Wear = 1, .BagPos = 0, .EquipID = Key("coat"), .CurEquipIdx = 1});
    hear(Settle(*mClient));
    const int part = Saved(mUID).EquipList.FindPos([](const auto& slot) { return slot.ItemData1 != nullptr; });
    const auto worn = [&] { return Saved(mUID).EquipList.Item(part)->ItemData1; };
    const auto grade = [&] { return Call(Calls::OnUpEquipGrade{.BPos = part, .Type = 2, .EquipID = Key("coat")}); };
    const auto quality = [&] { return Call(Calls::OnUpEquipQuality{.BPos = part, .Type = 2, .EquipID = Key("coat")}); };
    // The order uses up the first grade exactly: grade 1 step 0 goes to step 1, then to grade 2
    // step 0. A third grade step would find no rates. Quality comes last and goes from 2 to 3, for
    // 2 + 2 + 3 = 7 stones in all.
    const struct {
        ForgeLine Line;
        std::function<Message()> Send;
    } steps[] = {{ForgeLine::Grade, grade}, {ForgeLine::Grade, grade}, {ForgeLine::Quality, quality}};
    for (const auto& [line, send] : steps) {
        const std::shared_ptr<EquipItem> before = worn();
        const int rate = EquipForge::NextRate(*before, line);
        ASSERT_EQ(rate, EquipForge::kRateScale);
        // The cost is looked up at the level before the step, because the server charges for the
        // level being left.
        const auto& costs =
            Game::ItemGroupStaticInfo::Get(Key(EquipForge::CostKey(line, EquipForge::Level(*before, line)))).ItemList;
        ASSERT_EQ(costs.size(), 1u);
        EquipItem next;
        next.CloneFrom(*before);
        // Advance makes the same move on the clone as the server makes on the piece, including the
        // carry from the last step into the next grade.
        EquipForge::Advance(next, line);
        Game::ActorAttr shown;
        next.CalcAttr(shown);

        const int stones = Stones();
        const Message reply = send();
        ASSERT_EQ(Result(reply), 1);
        EXPECT_EQ(Stones(), stones - costs[0].Count);
        // Level and step are both compared: the first grade attempt changes only the step, while
        // the second raises the grade and sets the step back to 0.
        EXPECT_EQ(EquipForge::Level(*worn(), line), EquipForge::Level(next, line));
        EXPECT_EQ(EquipForge::SubStep(*worn(), line), EquipForge::SubStep(next, line));
        Game::ActorAttr made;
        worn()->CalcAttr(made);
        EXPECT_EQ(Game::SlotsOf(made), Game::SlotsOf(shown));
        hear(Settle(*mClient));
        EXPECT_EQ(role[6], 600 + shown[6]);
    }

    // The gem cell lists the ruby's inset line; set into the worn part, the role gains exactly it.
    Game::ActorAttr piece;
    // Measured before the gem goes in, so that the role's gain can be split into the piece's share
    // and the gem's.
    worn()->CalcAttr(piece);
    Command(fmt::format("grant {} item ruby 1", mUID));
    Settle(*mClient);
    const int rubyPos = Saved(mUID).ItemBag.GetItemAndPosByItemID(Key("ruby")).Pos;
    // Only attribute kind 6 is summed, the one that role[6] holds; the ruby's inset line gives 50.
    int gain = 0;
    for (const auto& attr : Game::ItemStaticInfo::Get(Key("ruby")).InsetAttr->AttrList)
        if (attr.AttrKind == 6) gain += attr.AttrValue;
    ASSERT_EQ(gain, 50);
    ASSERT_EQ(Result(Call(Calls::OnInsetBaoShi{.BPos = rubyPos, .ItemID = Key("ruby"), .EIndex = part, .JIndex = 1})),
              1);
    const int before = power;
    hear(Settle(*mClient));
    EXPECT_EQ(role[6], 600 + piece[6] + gain);
    // hear() accepts an unchanged power, so the strict rise that a gem must bring is checked here.
    EXPECT_GT(power, before);
}

// The suit as its forge sees a role's record: the pieces of the set in use, and what the role owns.
class RecordWearer final : public Game::SuitWearer {
public:
    // Keeps a reference and copies nothing, so the record must outlive the wearer. The suit test
    // therefore holds the record in a named variable declared before it.
    explicit RecordWearer(const PlayerRecord& record) : mRecord(record) {}

    std::vector<WornEquip> WornEquips() const override {
        std::vector<WornEquip> worn;
        for (const auto& piece : mRecord.EquipList.WornPieces()) worn.push_back({piece->EquipID, piece->Suit});
        return worn;
    }
    // Helpers and pieces that are owned but not worn are reported as absent, so the suit counts
    // only what WornEquips returns.
    std::vector<int> WornHelperIDs() const override { return {}; }
    bool IsHasEquip(int) const override { return false; }
    bool IsHelperInBag(int) const override { return false; }

private:
    const PlayerRecord& mRecord;
};

// The suit forge's bonus line is lit exactly when the server gives the role its bonus, and the bonus is the one the
// line names; the alchemy box's rate is the server's chance and its inputs are what the server takes.
TEST_F(Forge, TheSuitLinesAndTheAlchemyRateAndInputsAreWhatTheServerApplies) {
    // The two pieces take different parts, so both can be worn at once and the suit count can
    // reach 2.
    for (const auto& [name, part] :
         {std::pair{"star_coat", Game::EquipParts::衣服}, std::pair{"star_helm", Game::EquipParts::头盔}}) {
        Row(TableDef::EQUIP, name,
            {{TABEquip::Parts, static_cast<int>(part)},
             {TABEquip::Attrgroup, "armour"},
             {TABEquip::Quality, 2},
             {TABEquip::GradLevel, 1},
             {TABEquip::IsDynamicSuit, 1},
             {TABEquip::DynamicSuitName, "星"}});
        Command(fmt::format("grant {} equip {}", mUID, name));
    }
    Row(TableDef::DynamicSuitEffect, "vigour", {{Game::TABDynamicSuitEffect::Attr, "1:6:40||"}});
    Row(TableDef::ITEM, "vigour_gem",
        {{TABItem::ItemKind, static_cast<int>(Game::ItemInnerKind::动态套装宝石)},
         {TABItem::DynamicSuitEffect, "vigour"}});
    Command(fmt::format("grant {} item vigour_gem 1", mUID));
    Settle(*mClient);
    // The gem goes into slot 2, whose bonus is later read with GetPartAttr(2) and needs two worn
    // pieces.
    ASSERT_EQ(
        Result(mClient->CellCall(Calls::OnWearSuitEffectItem{.SName = "星", .SlotID = 2, .ItemID = Key("vigour_gem")})),
        1);
    Settle(*mClient);

    Game::ActorAttr role;
    const auto wear = [&](std::string_view piece) {
        // The position is looked up for each piece because the fixture's coat and the other suit
        // piece share the bag.
        const int pos = Saved(mUID).EquipBag.GetItemAndPosByEquipID(Key(piece), false).Pos;
        ASSERT_EQ(
            Result(Call(Calls::OnTryWearEquip{.Wear = 1, .BagPos = pos, .EquipID = Key(piece), .CurEquipIdx = 1})), 1);
        for (const Message& push : Named(Settle(*mClient), "OnAAttr"))
            role.FromBytesArr(push.Get<platform::Bytes>("AAttr"));
    };
    // The first round has one piece worn, so the line is unlit and the bonus counts as 0. The
    // second has two, so the line is lit and the bonus is added. Both sides of the threshold are
    // needed to prove "exactly when".
    for (const char* piece : {"star_coat", "star_helm"}) {
        wear(piece);
        const PlayerRecord record = Saved(mUID);
        const RecordWearer wearer(record);
        const Game::SuitStaticInfo suit = record.DynamicSuits.GetSuitStaticInfo("星");
        const auto lines = suit.GetAllPartAttrList(wearer, record.EquipList.GetSuitSubCount().Equip, false);
        ASSERT_EQ(lines.size(), 1u) << piece;
        // The suit text carries its lit state only as a leading colour tag, so a change of that
        // colour in the shared code must be followed here.
        const bool lit = lines[0].starts_with("<color=#24d41e>");
        EXPECT_EQ(lit, suit.GetActiveSuitCount(wearer) >= 2) << piece;
        const auto* bonus = suit.GetPartAttr(2);
        ASSERT_TRUE(bonus && bonus->AttrList.size() == 1u);
        // Sums the life of the worn pieces by themselves; what the role has beyond this and its
        // 600 must be the suit's bonus.
        int pieces = 0;
        for (const auto& worn : record.EquipList.WornPieces()) {
            Game::ActorAttr own;
            worn->CalcAttr(own);
            pieces += own[6];
        }
        EXPECT_EQ(role[6], 600 + pieces + (lit ? bonus->AttrList[0].AttrValue : 0)) << piece;
    }

    // A formula that takes three stones, gold and the coat, on the rate that the box shows.
    Row(TableDef::DROP, "a potion",
        {{Game::TABDrop::Items, Game::DropTabData("items", "").Pack("Item:potion:100000:1:1", {})},
         {Game::TABDrop::MaxCount, 1}});
    Row(TableDef::AlchemyBox, "brew",
        {{Game::TABAlchemyBox::Cost, "1:stone:3:100000|1:特殊物品_金币:20:100000|2:coat:1:100000"},
         {Game::TABAlchemyBox::Proportion, 70000},
         {Game::TABAlchemyBox::Drop, "a potion"},
         {Game::TABAlchemyBox::GroupKind, "药|1|1"}});
    const Game::AlchemyBoxStaticInfo& brew = Game::AlchemyBoxStaticInfo::Get(Key("brew"));
    // The proportion is out of 100000, so 70000 is shown as 70 percent.
    EXPECT_EQ(brew.ShownPercent(), 70);
    // Forty tries take 40 * 3 = 120 stones and 40 * 20 = 800 gold, so neither runs out. The coat
    // is granted anew before each try because each one uses a coat up.
    Command(fmt::format("grant {} item stone 300", mUID));
    Command(fmt::format("grant {} gold 2000", mUID));
    constexpr int kTries = 40;
    int took = 0;
    QZBase::QZRandom::Seed(7);
    for (int attempt = 0; attempt < kTries; ++attempt) {
        Command(fmt::format("grant {} equip coat", mUID));
        const PlayerRecord before = Saved(mUID);
        const int coat = before.EquipBag.GetItemAndPosByEquipID(Key("coat"), false).Pos;
        Game::AlchemyBoxCost cost{.SysID = Key("brew")};
        // The box names the chosen piece and the first stack of each item; money lies in no bag.
        for (std::size_t i = 0; i < brew.CostList.size(); ++i) {
            const auto& entry = brew.CostList[i];
            const int pos = entry.Kind == Game::DEFBagKind::Equip
                                ? coat
                                : before.ItemBag.GetItemAndPosByItemID(Key(entry.SysName)).Pos;
            // The index ties each chosen position to its entry in CostList, so the two must keep
            // the same order.
            cost.SetAlchemyBoxCostVO(static_cast<int>(i), entry.Kind, pos);
        }
        const Message reply = Call(Calls::OnAlchemyCombine{.ACost = cost});
        ASSERT_EQ(Result(reply), 1) << attempt;
        took += Game::Calls::ReplyOf<Calls::OnAlchemyCombine>(reply).Success.Value;
        const PlayerRecord after = Saved(mUID);
        // These checks run whether or not the brew succeeded: a failed attempt costs the same as a
        // successful one.
        EXPECT_EQ(CountItems(after, Key("stone")), CountItems(before, Key("stone")) - brew.CostList[0].Count);
        EXPECT_EQ(after.Gold, before.Gold - brew.CostList[1].Count);
        EXPECT_FALSE(after.EquipBag.GetByPos(coat)) << "the chosen piece went";
    }
    // The margin accepts 20 to 36 successes out of 40, that is 50 to 90 percent. The fixed seed
    // keeps the count from changing between runs.
    EXPECT_NEAR(100.0 * took / kTries, brew.ShownPercent(), 20);
}

TEST_F(Forge, GradeAndQualityGoThroughTheirSteps) {
    EXPECT_EQ(EquipForge::StepsOfLevel(ForgeLine::Grade, 1), 2);
    Raise<Calls::OnUpEquipGrade>();
    EXPECT_EQ(Coat()->Grade, 1);
    EXPECT_EQ(Coat()->SubGrade, 1);
    Raise<Calls::OnUpEquipGrade>();
    // The second step completes the grade: the grade goes from 1 to 2 and the step count starts
    // again at 0.
    EXPECT_EQ(Coat()->Grade, 2);
    EXPECT_EQ(Coat()->SubGrade, 0);
    // The second grade has no rates: refused, and nothing is taken.
    const int stones = Stones();
    EXPECT_EQ(Raise<Calls::OnUpEquipGrade>().Get<int>("ErrNo"), 10010);
    EXPECT_EQ(Stones(), stones);

    EXPECT_EQ(Result(Raise<Calls::OnUpEquipQuality>()), 1);
    EXPECT_EQ(Coat()->Quality, 3);
    // Only the quality attempt's 3 stones are gone, as `stones` was read after the two grade steps
    // were paid.
    EXPECT_EQ(Stones(), stones - 3);
}

TEST_F(Forge, RefusesWithNothingSpent) {
    PlayerRecord record = Saved(mUID);
    // Takes exactly the 30 stones of the fixture, so that the first case fails for want of
    // material and not for its target.
    TakeItems(record, Key("stone"), 30);
    Save(mUID, record);
    const PlayerRecord before = Saved(mUID);
    // All the calls are sent while this array is being filled, in the order written, and only then
    // are the replies checked. `before` has to be read ahead of it.
    const struct {
        const char* What;
        Message Reply;
        int ErrNo;
    } cases[] = {
        {"too few stones", Raise<Calls::OnUpEquipAppendLv>(), 10021},
        {"another piece", Call(Calls::OnUpEquipAppendLv{.BPos = 0, .Type = 1, .EquipID = Key("ruby")}), 10010},
        {"an empty slot", Call(Calls::OnUpEquipGrade{.BPos = 3, .Type = 1, .EquipID = Key("coat")}), 10010},
        {"a worn place that is empty", Call(Calls::OnUpEquipGrade{.BPos = 0, .Type = 2, .EquipID = Key("coat")}),
         10010},
        {"a wash of a green piece", Call(Calls::OnRandomEquipAffix{.BPos = 0, .Type = 1, .EquipID = Key("coat")}),
         10011},
        {"a replace without a wash", Call(Calls::OnReplaceEquipAffix{.BPos = 0, .Type = 1, .EquipID = Key("coat")}),
         10011},
    };
    for (const auto& [what, reply, errNo] : cases) {
        EXPECT_EQ(Result(reply), 0) << what;
        EXPECT_EQ(reply.Get<int>("ErrNo"), errNo) << what;
    }
    // Comparing the serialized bags catches a change in any stored field of the coat, not just in
    // the ones that a test would think to name.
    EXPECT_EQ(QZBase::MemoryStreamEx::ConvertObjToBytes(Saved(mUID).EquipBag),
              QZBase::MemoryStreamEx::ConvertObjToBytes(before.EquipBag));
    EXPECT_EQ(CountItems(Saved(mUID), Key("stone")), 0);
}

TEST_F(Forge, OneKeyGrowthChargesItsPriceInDiamonds) {
    EXPECT_EQ(Result(Raise<Calls::OnMaxEquipAppendLv>()), 1);
    EXPECT_EQ(Coat()->AppendLv, 5);
    EXPECT_EQ(Saved(mUID).Diamond, 700);
    EXPECT_EQ(Raise<Calls::OnMaxEquipAppendLv>().Get<int>("ErrNo"), 10011);
    PlayerRecord record = Saved(mUID);
    // One diamond under the price of 300. The level is set back to 0 as well, because at level 5
    // the call would be refused with 10011 before the price could be tested.
    record.Diamond = 299;
    record.EquipBag.GetByPos(0)->AppendLv = 0;
    Save(mUID, record);
    EXPECT_EQ(Raise<Calls::OnMaxEquipAppendLv>().Get<int>("ErrNo"), 10012);
    EXPECT_EQ(Coat()->AppendLv, 0);
    EXPECT_EQ(Saved(mUID).Diamond, 299);
}

TEST_F(Forge, APurplePieceIsWashedAndItsAffixesReplaced) {
    PlayerRecord record = Saved(mUID);
    // Quality is written straight into the record, since the coat's own quality of 2 is refused a
    // wash, as the refusal test shows.
    record.EquipBag.GetByPos(0)->Quality = 6;
    Save(mUID, record);
    Command(fmt::format("grant {} item potion 1", mUID));
    const auto wash = [&] { return Call(Calls::OnRandomEquipAffix{.BPos = 0, .Type = 1, .EquipID = Key("coat")}); };
    EXPECT_EQ(Result(wash()), 1);
    // This copy is kept on purpose: after the replace the saved coat has no ReplaceData, and the
    // affixes it should have received can only be read from here.
    const auto washed = Coat();
    ASSERT_TRUE(washed->ReplaceData);
    EXPECT_EQ(washed->ReplaceData->PresentAffixes().size(), 6u);
    // A wash only proposes: its six affixes wait in ReplaceData, and the piece's own stay empty
    // until the replace call.
    EXPECT_TRUE(washed->PresentAffixes().empty());
    // The single potion went on the first wash, so the second is refused for lack of material.
    EXPECT_EQ(wash().Get<int>("ErrNo"), 10021);

    EXPECT_EQ(Result(Call(Calls::OnReplaceEquipAffix{.BPos = 0, .Type = 1, .EquipID = Key("coat")})), 1);
    EXPECT_FALSE(Coat()->ReplaceData);
    EXPECT_EQ(Coat()->PresentAffixes(), washed->ReplaceData->PresentAffixes());
}

TEST_F(Forge, GemsGoIntoTheSocketsOfAWornPartAndBack) {
    Call(Calls::OnTryWearEquip{.Wear = 1, .BagPos = 0, .EquipID = Key("coat"), .CurEquipIdx = 1});
    const int part = Saved(mUID).EquipList.FindPos([](const auto& slot) { return slot.ItemData1 != nullptr; });
    Command(fmt::format("grant {} item ruby 2", mUID));
    Command(fmt::format("grant {} item rune 1", mUID));
    const int rubyPos = Saved(mUID).ItemBag.GetItemAndPosByItemID(Key("ruby")).Pos;
    const auto inset = [&](int jindex) {
        return Call(Calls::OnInsetBaoShi{.BPos = rubyPos, .ItemID = Key("ruby"), .EIndex = part, .JIndex = jindex});
    };
    EXPECT_EQ(Result(inset(2)), 1);
    // Onto the occupied socket too: the gem that was there goes back.
    EXPECT_EQ(Result(inset(2)), 1);
    // JIndex counts sockets from 1 and Baoshi from 0, so socket 2 is Baoshi[1].
    EXPECT_EQ(Saved(mUID).EquipList.Item(part)->Baoshi[1], Key("ruby"));
    // Of two rubies one is in the socket. The second inset took one from the bag and gave one
    // back, so the count stays at 1.
    EXPECT_EQ(CountItems(Saved(mUID), Key("ruby")), 1);
    EXPECT_EQ(inset(7).Get<int>("ErrNo"), 10014);
    const int runePos = Saved(mUID).ItemBag.GetItemAndPosByItemID(Key("rune")).Pos;
    EXPECT_EQ(Call(Calls::OnInsetBaoShi{.BPos = runePos, .ItemID = Key("rune"), .EIndex = part, .JIndex = 1})
                  .Get<int>("ErrNo"),
              10013);

    EXPECT_EQ(Result(Call(Calls::OnPickUpBaoShi{.EIndex = part, .JIndex = 2})), 1);
    // A socket holding 0 is empty, which is why picking up from it again is refused below.
    EXPECT_EQ(Saved(mUID).EquipList.Item(part)->Baoshi[1], 0);
    EXPECT_EQ(CountItems(Saved(mUID), Key("ruby")), 2);
    EXPECT_EQ(Call(Calls::OnPickUpBaoShi{.EIndex = part, .JIndex = 2}).Get<int>("ErrNo"), 10011);
}

}  // namespace
}  // namespace QZ::Server
