// A hostile client against the calls of the later features, on the tables that the game ships: each row is a call as
// a player could send it, with the forgeries that apply to it. Every forgery is refused, and both roles' saved
// records stay as they were, byte for byte.
#include <limits>

#include <fmt/format.h>

#include "foundation/records/MemoryStreamEx.h"
#include "player/records/AlchemyBoxCost.h"
#include "player/records/UserAddPoint.h"
#include "player/records/UserGameEventData.h"
#include "protocol/Activities.h"
#include "protocol/Battles.h"
#include "protocol/Companions.h"
#include "protocol/Empires.h"
#include "protocol/Equipment.h"
#include "protocol/Events.h"
#include "protocol/Growth.h"
#include "protocol/Heroes.h"
#include "protocol/Ladder.h"
#include "protocol/Pets.h"
#include "protocol/Rewards.h"
#include "protocol/Shops.h"
#include "protocol/Trips.h"
#include "tests/server/PlayerServer.h"

namespace QZ::Server {
namespace {

namespace Calls = Game::Calls;
using QZBase::KeyValues;

constexpr int kHuge = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

// A call as a player could send it, and what a hostile client alters in it, each alteration tried alone.
struct HostileRow {
    std::string Group;  // empty for a call of the player's cell
    std::string Function;
    KeyValues Values;
    std::vector<KeyValues> Forged;
    // After the forgeries, the call as written goes through: they were refused for what they forged.
    bool Goes = false;
};

HostileRow Goes(HostileRow row) {
    row.Goes = true;
    return row;
}

template <Calls::ToPlayerCell Declared>
HostileRow Cell(const Declared& call, std::vector<KeyValues> forged = {}) {
    return {"", std::string(Declared::kFunction), Calls::Values(call), std::move(forged)};
}
template <Calls::ToGroup Declared>
HostileRow Group(const Declared& call, std::vector<KeyValues> forged = {}) {
    return {std::string(Declared::kGroup), std::string(Declared::kFunction), Calls::Values(call), std::move(forged)};
}

// Each count of the list, negative and huge, in its own forgery.
std::vector<KeyValues> Counts(std::initializer_list<const char*> names) {
    std::vector<KeyValues> forged;
    for (const char* name : names) {
        for (const int count : {-1, -100000, kHuge, kLeast}) forged.push_back({{name, count}});
    }
    return forged;
}

KeyValues With(KeyValues values, const KeyValues& changes) {
    for (const auto& [key, value] : changes) {
        const auto found = std::ranges::find(values, key, &QZBase::KeyValue::Key);
        if (found == values.end()) {
            values.push_back({key, value});
        } else {
            found->Val = value;
        }
    }
    return values;
}

// Two roles with goods, a companion, pets, star souls and items to spend, each logged in: Ada, whom the forgeries
// aim at, and Bea, whose link sends those in another's name.
class HostileClient : public PlayerServer {
protected:
    HostileClient() : PlayerServer(ShippedTables{}), kAda(MakeRole("Ada")), kBea(MakeRole("Bea")) {
        for (const int uid : {kAda, kBea}) {
            for (const std::string& line :
                 {"guide {} all", "grant {} exp 50000000", "grant {} gold 5000000", "grant {} diamond 50000",
                  "grant {} helper 援助_勇者_艾达", "grant {} helper 援助_教师_玛格达", "grant {} pet 战宠_灯狐_w7yh4",
                  "grant {} pet 战宠_苔龟_1wygu", "grant {} starsoul 星魂_和平_金", "grant {} starsoul 星魂_幸运_金",
                  "grant {} item 通用物品_抽卡_钥匙 1", "grant {} item 福袋_金币 1", "grant {} item 材料_饲料 200",
                  "grant {} item 通用物品_帝国_沙漏 30", "grant {} item 通用物品_社交_雇佣令 20",
                  "grant {} item 通用物品_事件_扫荡卷 20", "grant {} item 材料_精炼石 200", "stamina {} 999"})
                Command(fmt::format(fmt::runtime(line), uid));
        }
        mAda = &LogIn(kAda);
        mLadderKeys[kAda] = LadderKey();
        mBea = &LogIn(kBea);
        mLadderKeys[kBea] = LadderKey();
    }

    int LadderKey() {
        const auto signOn = Named(mEntry, "OnLadder");
        return signOn.empty() ? 0 : signOn.back().Get<int>("NKey");
    }
    // The key that a call of the group brings back: the ladder's sign-on or the empire's.
    int SignOnKey(const std::string& group, int uid) {
        return group == Calls::RefOpponentList::kGroup ? mLadderKeys[uid] : mCountryKeys[uid];
    }

    // Both saved records, whole.
    std::vector<std::vector<std::uint8_t>> Records() {
        return mServer.With([this](LocalServer& server) {
            std::vector<std::vector<std::uint8_t>> records;
            for (const int uid : {kAda, kBea}) {
                const auto saved = server.State<Players>().LoadSaved(uid);
                const auto bytes = saved ? QZBase::MemoryStreamEx::ConvertObjToBytes(*saved) : platform::Bytes{};
                records.emplace_back(bytes.begin(), bytes.end());
            }
            return records;
        });
    }

    // The row sent over `link`, as the role `uid` with the keys given, after the changes.
    Message Send(const HostileRow& row, TestClient& link, int uid, std::string cellKey, int signOnKey,
                 const KeyValues& changes = {}) {
        if (row.Group.empty()) {
            const int ownUID = std::exchange(link.UID, uid);
            const std::string ownKey = std::exchange(link.GCUKey, std::move(cellKey));
            const Message reply = link.CellCall(row.Function, With(row.Values, changes));
            link.UID = ownUID;
            link.GCUKey = ownKey;
            return reply;
        }
        KeyValues values = row.Values;
        if (std::ranges::count(values, "NKey", &QZBase::KeyValue::Key) > 0)
            values = With(values, {{"UID", uid}, {"NKey", signOnKey}});
        return link.Call(row.Group, row.Function, With(values, changes));
    }
    Message AsAda(const HostileRow& row, const KeyValues& changes = {}) {
        return Send(row, *mAda, kAda, mAda->GCUKey, SignOnKey(row.Group, kAda), changes);
    }

    // Each forgery of the row is refused and changes no record.
    void ExpectRefused(const HostileRow& row) {
        const bool signsOn = std::ranges::count(row.Values, "NKey", &QZBase::KeyValue::Key) > 0;
        std::vector<std::pair<std::string, std::function<Message()>>> forgeries;
        if (row.Group.empty()) {
            forgeries.emplace_back("a wrong GCUKey", [&] { return Send(row, *mAda, kAda, "key of nobody", 0); });
            forgeries.emplace_back("Ada's UID and GCUKey from Bea's link",
                                   [&] { return Send(row, *mBea, kAda, mAda->GCUKey, 0); });
        }
        if (signsOn) {
            forgeries.emplace_back(
                "a wrong NKey", [&] { return Send(row, *mAda, kAda, mAda->GCUKey, SignOnKey(row.Group, kAda) + 1); });
            forgeries.emplace_back("Ada's UID and NKey from Bea's link",
                                   [&] { return Send(row, *mBea, kAda, mAda->GCUKey, SignOnKey(row.Group, kAda)); });
        }
        for (const KeyValues& changes : row.Forged) {
            std::string told;
            for (const auto& [key, value] : changes) told += fmt::format(" {}={}", key, value.ToString());
            forgeries.emplace_back("with" + told, [&row, &changes, this] { return AsAda(row, changes); });
        }
        for (const auto& [what, send] : forgeries) {
            const auto before = Records();
            const Message reply = send();
            EXPECT_EQ(Result(reply), 0) << row.Function << ", " << what;
            EXPECT_TRUE(Records() == before) << row.Function << ", " << what << ": a refusal that changed a record";
        }
        if (!row.Goes) return;
        const Message reply = AsAda(row);
        EXPECT_EQ(Result(reply), 1) << row.Function << " as written: " << reply.Find<int>("ErrNo").value_or(0);
    }

    // The start push of the battle that the console starts for Ada.
    Message Start(const std::string& line) {
        Settle(*mAda);
        Command(line);
        std::optional<Message> start;
        EXPECT_TRUE(Eventually([&] {
            for (Message& push : mAda->TakePushes()) {
                if (!start && push.InnerKV.ServerCall().ends_with("Dungeon")) start = std::move(push);
            }
            return start.has_value();
        })) << line;
        return start.value_or(Message());
    }
    int Reported(TestClient& link, const KeyValues& report) {
        return Result(link.CellCall(std::string(Calls::OnDunOver::kFunction), report));
    }
    // The report is refused and changes no record.
    void ExpectReportRefused(TestClient& link, const KeyValues& report, const std::string& what) {
        const auto before = Records();
        EXPECT_EQ(Reported(link, report), 0) << what;
        EXPECT_TRUE(Records() == before) << what << ": a refused report that changed a record";
    }

    const int kAda;
    const int kBea;
    TestClient* mAda = nullptr;
    TestClient* mBea = nullptr;
    std::map<int, int> mLadderKeys;
};

TEST_F(HostileClient, EveryForgeryOfTheLaterFeaturesCallsIsRefusedAndChangesNothing) {
    const int fox = Key("战宠_灯狐_w7yh4");
    const int ada = Key("援助_勇者_艾达");
    const int soul = Key("星魂_和平_金");
    const Game::UserGameEventData noEvent{};
    const std::vector<HostileRow> rows = {
        // Pets.
        Cell(Calls::OnWearPet{.Wear = 1, .Pos = 1, .BagPos = 0}, Counts({"BagPos", "Pos"})),
        Cell(Calls::OnWearPetHelper{.WearPos = 1, .HelperID = ada}, Counts({"WearPos", "HelperID"})),
        Goes(Cell(Calls::OnLevelUpPet{.BPos = 0, .PetID = fox, .Level = 2}, Counts({"Level", "BPos"}))),
        Cell(Calls::OnSpiritualUpPet{.BPos = 0, .PetID = fox, .ToCount = 1}, Counts({"ToCount"})),
        Cell(Calls::OnRandomPetSkill{.BPos = 0, .PetID = fox, .SPos = 0}, Counts({"SPos"})),
        Goes(Cell(Calls::TryDismissPetBagItem{.BKind = "PIbag", .BPos = 1, .ID = Key("战宠_苔龟_1wygu"), .Count = 1},
                  Counts({"Count", "BPos"}))),
        // Companions: growth, runes, the formation, draws and collections.
        Cell(Calls::OnLvUpHelperItem{.HelperID = ada, .Type = 1, .BPos = 0, .Level = 1}, Counts({"Level", "BPos"})),
        Cell(Calls::OnResetHelperItem{.HelperID = ada, .Type = 1, .BPos = 0}, Counts({"BPos"})),
        Cell(Calls::OnActiveHelperRune{.HelperID = ada, .Type = 1, .BPos = 0, .RuneID = 1}, Counts({"RuneID"})),
        Cell(Calls::OnRandomHelperRune{.HelperID = ada, .Type = 1, .BPos = 0, .RuneID = 1}, Counts({"RuneID"})),
        Cell(Calls::OnPickHelperRune{.HelperID = ada, .Type = 1, .BPos = 0, .RuneID = 1}, Counts({"RuneID"})),
        Cell(Calls::OnEquipHelper{.Wear = 1, .BPos = 0}, Counts({"BPos"})),
        Cell(Calls::OnHelperPrizeDrawOne{.SysID = 0}, Counts({"SysID"})),
        Cell(Calls::OnHelperPrizeDrawTen{.SysID = 0}),
        Cell(Calls::OnReplaceHelperData{.ReplaceKey = 1, .Replace = std::uint8_t{1}}, Counts({"ReplaceKey"})),
        Cell(Calls::OnFragmentToHelper{.ItemID = Key("通用物品_抽卡_钥匙")}, Counts({"ItemID"})),
        Cell(Calls::OnGetCollectionAward{.HelperID = ada}, Counts({"HelperID"})),
        Cell(Calls::OnGetTreasureCollectAward{.GetLvPoints = 1}, Counts({"GetLvPoints"})),
        // The forge, suits and alchemy.
        Cell(Calls::OnUpEquipAppendLv{.BPos = 0, .Type = 1, .EquipID = 0}, Counts({"BPos", "Type"})),
        Cell(Calls::OnMaxEquipAppendLv{.BPos = 0, .Type = 1, .EquipID = 0}, Counts({"BPos"})),
        Cell(Calls::OnUpEquipQuality{.BPos = 0, .Type = 1, .EquipID = 0}, Counts({"BPos"})),
        Cell(Calls::OnMaxEquipQuality{.BPos = 0, .Type = 1, .EquipID = 0}),
        Cell(Calls::OnUpEquipGrade{.BPos = 0, .Type = 1, .EquipID = 0}, Counts({"BPos"})),
        Cell(Calls::OnMaxEquipGrade{.BPos = 0, .Type = 1, .EquipID = 0}),
        Cell(Calls::OnRandomEquipAffix{.BPos = 0, .Type = 1, .EquipID = 0}, Counts({"BPos"})),
        Cell(Calls::OnReplaceEquipAffix{.BPos = 0, .Type = 1, .EquipID = 0}),
        Cell(Calls::OnInsetBaoShi{.BPos = 0, .ItemID = 0, .EIndex = 0, .JIndex = 0}, Counts({"EIndex", "JIndex"})),
        Cell(Calls::OnPickUpBaoShi{.EIndex = 0, .JIndex = 0}, Counts({"EIndex", "JIndex"})),
        Cell(Calls::OnWearSuitEffectItem{.SName = "帝星", .SlotID = 1, .ItemID = 0}, Counts({"SlotID"})),
        Cell(Calls::OnUnwearSuitEffectItem{.SName = "帝星", .SlotID = 1}, Counts({"SlotID"})),
        Cell(Calls::OnOpenDynSuitEffectItem{.ItemID = Key("福袋_金币"), .Count = 1}, Counts({"Count"})),
        Cell(Calls::OnAlchemyCombine{.ACost = Game::AlchemyBoxCost{}}),
        // Growth: talents, classes, potency, constellations and star souls.
        Cell(Calls::OnAddPoint{.APData = Game::UserAddPoint{}},
             {{{"APData", Game::UserAddPoint{.AttrStrength = -50, .AttrPhysical = 50}}},
              {{"APData", Game::UserAddPoint{.AttrStrength = kHuge, .AttrPhysical = kHuge}}}}),
        Cell(Calls::OnSwitchWork{.Work = 2}, Counts({"Work"})),
        Cell(Calls::OnPotencyChartItemUplevel{.PageID = 1, .ChartID = 1}, Counts({"PageID", "ChartID"})),
        Cell(Calls::OnPotencyAwaken{.PageID = 1}, Counts({"PageID"})),
        Cell(Calls::OnTryRelpaceConstellation{.ReplaceFlag = 1}, Counts({"ReplaceFlag"})),
        Cell(Calls::OnTryAstrology{.Grade = 1}, Counts({"Grade"})),
        Cell(Calls::OnTryActiveSpecialCrystal{}),
        Cell(Calls::OnTryRandomConstellation{}),
        Cell(Calls::OnCheckResetAsFreeTime{}),
        Cell(Calls::OnGetAstrologyData{}),
        // An EquipPos of -1 asks for the first free slot.
        Cell(
            Calls::OnEquipStarSoul{.Wear = 1, .BagPos = 0, .EquipPos = 0},
            {{{"BagPos", -1}}, {{"BagPos", kHuge}}, {{"EquipPos", 99}}, {{"EquipPos", kHuge}}, {{"EquipPos", kLeast}}}),
        Cell(Calls::OnUpStarSoulItemLv{.BPos = 0, .Type = 1, .StarSoulID = soul}, Counts({"BPos"})),
        Cell(Calls::OnUpStarSoulItemLvByItem{.BPos = 0, .Type = 1, .StarSoulID = soul}, Counts({"BPos"})),
        Cell(Calls::OnLockOrUnLockStarItem{.BPos = 0, .Type = 1, .StarSoulID = soul}, Counts({"BPos"})),
        // Activities and gifts.
        Cell(Calls::OnGetGrowthTaskAward{.taskID = "no such task"}),
        Cell(Calls::OnGetGrowthProgressAward{.UID = 0, .Progress = 1}, Counts({"Progress"})),
        // It claims all that can be claimed, whatever the index.
        Cell(Calls::OnGetGrowthAllAward{.UID = 0, .ProgressIndex = 1}),
        Cell(Calls::OnGetLevelUpgradeAward{.taskID = 1, .GetType = 1}, Counts({"taskID", "GetType"})),
        Cell(Calls::OnGetPowerAward{.taskID = 1, .GetType = 1}, Counts({"taskID", "GetType"})),
        Cell(Calls::OnUnlockPowerActivityAward{.Power = 1}, Counts({"Power"})),
        Cell(Calls::OnGiveTodayMonthCard{.Kind = 1}, Counts({"Kind"})),
        Cell(Calls::OnGetRechargeAward{.RecKey = 1}, Counts({"RecKey"})),
        Cell(Calls::OnGetFirstRechargeAward{.Day = 1}, Counts({"Day"})),
        Goes(Cell(Calls::OnOpenLuckyBag{.ItemID = Key("福袋_金币"), .Count = 1}, Counts({"Count"}))),
        // Shops.
        Goes(Cell(Calls::OnShopBuy{.ShopID = Key("补给_驿站沙漏"), .Count = 1}, Counts({"Count"}))),
        Goes(Cell(Calls::OnShopBuy{.ShopID = Key("补给_烤玉米"), .Count = 1}, Counts({"Count"}))),
        // Empires, trades, wars and trips.
        Group(Calls::TryJoinCountry{.cid = 1}, Counts({"cid"})),
        Group(Calls::OutCountry{.cid = 1}),
        Group(Calls::GetSelfData{}),
        Group(Calls::GetWarMainViewInfo{}),
        Group(Calls::GWarScore{}),
        Group(Calls::StartBusi{.countryid = 1, .busilv = 1, .leftu = 0, .rightu = 0},
              Counts({"countryid", "busilv", "leftu"})),
        Group(Calls::CloseBusi{.countryid = 1, .busilv = 1}, Counts({"busilv"})),
        Cell(Calls::OnEnterBusiPVP{.EnemyUID = 0, .LeftUID = 0, .RightUID = 0},
             {{{"EnemyUID", -1}}, {{"EnemyUID", kHuge}}}),
        Cell(Calls::OnBuyBusiTime{}),
        Cell(Calls::OnBuyBusiReset{}),
        Group(Calls::TrySignUp{}),
        Cell(Calls::OnEnterWarPVP{.EUID = 0}, Counts({"EUID"})),
        Cell(Calls::OnGetComWarAward{}),
        Cell(Calls::OnTryGetUserTripsData{}),
        Cell(Calls::OnTryReadyToTrip{}),
        Cell(Calls::OnCheckResetTripPoints{}),
        Cell(Calls::OnTrySelectCountryTrip{.SelectSkey = "no such stop"}),
        Cell(Calls::OnTrySaveCountryTrip{.SelectHelper = 1}, Counts({"SelectHelper"})),
        Cell(Calls::OnTrySkipTripEvent{.TripEvent = Game::TripEventData{}}),
        Cell(Calls::OnTryReGetEvent{}),
        Cell(Calls::OnTryResetTripCD{}),
        // The ladder, team fights, the world boss, hires and puzzles.
        Cell(Calls::OnEnterLadder{.OUID = 0, .Type = 1, .RKey = 0}, Counts({"OUID", "Type", "RKey"})),
        Group(Calls::RefOpponentList{}),
        Group(Calls::GetOpponentList{}),
        Group(Calls::OnLadderData{}),
        Group(Calls::OnIfHasRankAward{}),
        Cell(Calls::OnBuyLadderCount{}),
        Cell(Calls::OnGetLadderRankAward{}),
        Cell(Calls::OnCreatePVPTeam{.AKind = 1, .UserCount = 3}, Counts({"AKind", "UserCount"})),
        Cell(Calls::OnJoinPVPTeam{.TeamID = "no such team", .ItemID = 0, .ItemCount = 1}, Counts({"ItemCount"})),
        Cell(Calls::OnQuitPVPTeam{}),
        Cell(Calls::OnEnterWorldBoss{}),
        Group(Calls::OnGetBossInfo{}),
        Group(Calls::OnGetBossHP{.GID = ""}),
        Group(Calls::GetEventBossAward{}),
        Group(Calls::GetEventBossPlayerList{}),
        Group(Calls::GetHireEventAwardState{}),
        Group(Calls::GetHireEventRankData{}),
        Cell(Calls::OnClnEnterEvent{.EData = noEvent}),
        Cell(Calls::OnClnSweepingEvent{.EData = noEvent, .SweepCount = 1}, Counts({"SweepCount"})),
        Cell(Calls::OnBuyEventCount{.EventID = 0}, Counts({"EventID"})),
        Cell(Calls::OnClnCompletePuzzleEvent{.EData = noEvent, .CheckKey = "", .PuzzleID = 1, .GetGold = 1},
             Counts({"GetGold", "PuzzleID"})),
        Cell(Calls::OnSpecialEventSelect{.EData = noEvent, .Sel = 1, .CheckKey = ""}, Counts({"Sel"})),
    };
    for (const HostileRow& row : rows) ExpectRefused(row);
}

// A report, of any mode, of a battle that was never entered, of another role's battle, of a result that the battle
// could not give, or one that was taken already: each is refused, and no record changes. A loss may come at once, and
// is taken once.
TEST_F(HostileClient, ForgedReportsOfTheLaterFightsAreRefusedAndChangeNothing) {
    const std::vector<int> kills = {55, 3};
    const std::vector<Game::DropResult> drops = {{Game::DropKind::Item, Key("材料_精炼石"), 2}};
    for (const char* word : {"adventure", "team", "ladder", "trade", "war", "boss"}) {
        SCOPED_TRACE(word);
        const std::string mode = word;
        const Message start = Start(fmt::format("{} {}", mode, kAda));
        const KeyValues won = Report(start, 3, 3, kills, drops);
        const KeyValues lost = Report(start, 2, 2, {}, {});
        // A win whose sealed end is a loss; and all the boss's hit points in no time.
        KeyValues forged = Report(start, 3, 2, kills, drops);
        if (mode == "boss") forged = With(lost, {{"TolDmg", 2'000'000'000}});

        ExpectReportRefused(*mBea, lost, "another role's battle, from her own link");
        ExpectReportRefused(*mAda, forged, "a result that the battle could not give");
        KeyValues elsewhere = lost;
        for (auto& [key, value] : elsewhere) {
            if (key == "DunKey") value = "a battle never entered";
        }
        ExpectReportRefused(*mAda, elsewhere, "a battle never entered");
        ASSERT_EQ(Reported(*mAda, lost), 1) << "a loss may come at once";
        Settle(*mAda);
        ExpectReportRefused(*mAda, lost, "the same report again");
        ExpectReportRefused(*mAda, won, "a win after the loss");
        ExpectReportRefused(*mAda, forged, "the forged result after the loss");
    }
}

// Calls from two links of one role, sent together, that claim what can be had once: a day's last buy of the supplies,
// the one lucky bag in the bag, the first recharge's day, the month card's day, the ladder's rank award
// and the award of a war signed up for. They are
// answered one after the other, and the second finds it had.
TEST_F(HostileClient, TwoLinksClaimingOneAwardAtOnceGetItOnce) {
    Command(fmt::format("recharge {} 购买_月卡_1", kAda));
    const Message fight = Start(fmt::format("ladder {}", kAda));
    ASSERT_EQ(Reported(*mAda, Report(fight, 2, 2, {}, {})), 1);
    Command(fmt::format("war-ready {}", kAda));
    ASSERT_EQ(Result(CountryCall(kAda, Calls::TrySignUp{})), 1);
    Command("clock +1d");
    Settle(*mAda);

    TestClient second(mServer.Port());
    ASSERT_EQ(Result(second.Call("TEST", "Login", {{"UID", kAda}})), 1);
    second.UID = kAda;
    second.GCUKey = mAda->GCUKey;
    const auto send = [&](TestClient& link, const HostileRow& row) {
        Message request(row.Values);
        request.SetAll({{"UID", kAda}, {"GCUKey", link.GCUKey}});
        request.SysSet("__CellFunc", row.Function);
        request.InnerKV.SetServerCall("SVR_USERCOUNT@1@OnCountFunc");
        request.InnerKV.SetWait(30'000);
        return link.Link().Send(request, false);
    };
    const std::vector<HostileRow> claims = {
        Cell(Calls::OnShopBuy{.ShopID = Key("补给_牢笼钥匙"), .Count = 1}),
        Cell(Calls::OnOpenLuckyBag{.ItemID = Key("福袋_金币"), .Count = 1}),
        Cell(Calls::OnGetFirstRechargeAward{.Day = 1}),
        Cell(Calls::OnGiveTodayMonthCard{.Kind = 1}),
        Cell(Calls::OnGetLadderRankAward{}),
        Cell(Calls::OnGetComWarAward{}),
    };
    for (const HostileRow& claim : claims) {
        std::vector<std::shared_ptr<TestClient::SentCall>> sent;
        for (int round = 0; round < 3; ++round) {
            sent.push_back(send(*mAda, claim));
            sent.push_back(send(second, claim));
        }
        int had = 0;
        for (std::size_t i = 0; i < sent.size(); ++i) had += Result((i % 2 == 0 ? *mAda : second).Await(*sent[i])) == 1;
        EXPECT_EQ(had, 1) << claim.Function;
    }
}

}  // namespace
}  // namespace QZ::Server
