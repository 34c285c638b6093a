// The constellation and its star souls: drawing another constellation, the astrology that draws star souls on five
// crystal balls, and wearing, feeding, levelling, locking and selling the souls. The keys of the sets that the worn
// souls make active are worked out as the role is saved, and count in its attributes.
#include "server/handlers/Constellation.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "foundation/util/QZRandom.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "protocol/Growth.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/growth/ConstellationStaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The rolls of a constellation and the early activation.
constexpr int kNoDiamonds = 10010;
// Codes are read per request, so a number may repeat: 10010 means too few diamonds to
// DrawConstellation and LightGolden, but nothing to take to TakeOrDrop.
constexpr int kNothingDrawn = 10010;
// Astrology.
constexpr int kUnlitBall = 10012;
constexpr int kNoGold = 10014;
constexpr int kClosed = 10017;
constexpr int kSoulBagFull = 10018;
constexpr int kAlreadyLit = 10011;
// Wearing and taking off.
constexpr int kNotWearable = 10012;
constexpr int kWrongSlot = 10013;
constexpr int kEmptySlot = 10011;
constexpr int kNoRoom = 10012;
// Levelling.
constexpr int kTopLevel = 10011;
constexpr int kNoExpTable = 10012;
constexpr int kNotOrange = 10011;
constexpr int kChaos = 10012;
constexpr int kItemTopLevel = 10013;
constexpr int kNoCost = 10014;
constexpr int kNoMaterials = 10015;
constexpr int kLockType = 10050;
// Selling.
constexpr int kLockedSoul = 10500;
constexpr int kNoPrice = 10012;

// The values of a call's "Type", which SoulAt turns into the bag or the worn slots.
constexpr int kInBag = 1;
constexpr int kWorn = 2;
// Grades run from 0 to 4. Grade 0 has no flag in BallFlag and so needs no lighting.
constexpr int kGrades = 5;
constexpr int kGolden = 3;
constexpr int kOrange = 5;
// Souls of this type can't be worn, fed or levelled by items, yet an unlocked one in the bag can
// still be eaten by Devour.
constexpr int kChaosType = 11;

// An absent list and an empty one both give the fallback. A shorter list than expected comes back
// as it is, so callers check their index before reading it.
std::vector<int> ListOr(std::string_view key, std::vector<int> fallback) {
    auto list = Tables().GetParameter<std::vector<int>>(key).value_or(std::vector<int>());
    return list.empty() ? fallback : list;
}

int MaxLevel() { return Tables().GetParameterOr("星座_星魂_最大等级", 5); }

// A negative level in the table counts as 0. Draw passes its own refusal, kClosed; the other
// callers keep kData.
void RequireOpen(const PlayerRecord& record, int refusal = Errors::kData) {
    Require(record.Level >= std::max(0, Tables().GetParameter<int>("各功能开放等级_星座")), refusal);
}

// The constellations in the order of their numbers.
std::vector<const ConstellationStaticInfo*> Constellations() {
    std::vector<std::pair<int, const ConstellationStaticInfo*>> rows;
    Tables().ForAllTable(ConstellationStaticInfo::kTable, [&](int id, const TabRow&) {
        rows.emplace_back(Tables().GetTableInt(ConstellationStaticInfo::kTable, id, TABConstellation::Serialnum),
                          &ConstellationStaticInfo::Get(id));
    });
    // Sorting by the number alone, and stably, keeps rows of equal number in the order the table
    // gave them, so the first constellation of a new role doesn't waver.
    std::ranges::stable_sort(rows, {}, &std::pair<int, const ConstellationStaticInfo*>::first);
    std::vector<const ConstellationStaticInfo*> list;
    for (const auto& [number, row] : rows) list.push_back(row);
    return list;
}

// A role meets the first constellation when it first looks.
void EnsureConstellation(PlayerRecord& record) {
    // A constellation already set is never touched. With an empty table the key stays empty, and
    // the caller goes on without one.
    if (!record.Constellation.empty()) return;
    const auto list = Constellations();
    if (!list.empty()) record.Constellation = list.front()->SKey;
}

// The free draws come back on each new day of the server.
void RenewFreeDraws(PlayerRecord& record, QZBase::DateTime now) {
    AstrologicalData& state = record.Astrology;
    // A date that can't be parsed, such as one not yet set, counts as another day and renews the
    // draws.
    const auto last = QZBase::DateTime::Parse(state.ResetDate);
    if (last && last->Date() == now.Date()) return;
    // The count is set, not added to: with the default of 3, a role that kept 1 draw from
    // yesterday has 3 today, not 4. Whoever reads the count must call this first.
    state.FreeAstrologicalTime = Tables().GetParameterOr("星座_占星_每日免费次数", 3);
    state.ResetDate = now.ToString();
}

Calls::AstrologyReply Astrology(const PlayerRecord& record) { return {.ASData = record.Astrology}; }

// A look that also writes: it may set the first constellation and renew the free draws. A drawn
// constellation still awaiting its answer is sent again, so the choice survives closing the
// screen.
Message GetData(const Calls::OnGetAstrologyData&, Call& call, Player& player) {
    RequireOpen(*player);
    EnsureConstellation(*player);
    RenewFreeDraws(*player, call.Server.Now());
    Calls::OnGetAstrologyData::Reply reply{.ConSkey = player->Constellation, .ASData = player->Astrology};
    if (!player->DrawnConstellation.empty()) reply.ReplaceSys = player->DrawnConstellation;
    return Ok(reply);
}

// The result is only held in DrawnConstellation; the role keeps its constellation until
// TakeOrDrop. A further draw before that overwrites the held one.
Message DrawConstellation(const Calls::OnTryRandomConstellation&, Player& player) {
    RequireOpen(*player);
    EnsureConstellation(*player);
    std::vector<const ConstellationStaticInfo*> others;
    int total = 0;
    for (const ConstellationStaticInfo* row : Constellations()) {
        // The current constellation is left out, so a paid draw brings a different one. Rows of
        // weight below 1 can't be drawn and must not count in the total.
        if (row->SKey == player->Constellation || row->Weight < 1) continue;
        others.push_back(row);
        total += row->Weight;
    }
    // Checked before the diamonds are taken, and before the total serves as the bound of the roll.
    Require(total > 0, Errors::kData);
    const int price = Tables().GetParameterOr("星座_变更星座_变更消耗", 10);
    Require(player->Diamond >= price, kNoDiamonds);
    player->Diamond -= price;
    // The roll must lie from 0 to total - 1. With weights 30, 50 and 20, a roll of 45 falls to 15
    // after the first row and to -35 after the second, which is drawn.
    int roll = QZBase::QZRandom::NextInt(total);
    for (const ConstellationStaticInfo* row : others) {
        if ((roll -= row->Weight) < 0) {
            player->DrawnConstellation = row->SKey;
            break;
        }
    }
    return Ok(Calls::OnTryRandomConstellation::Reply{.ReplaceSys = player->DrawnConstellation});
}

Message TakeOrDrop(const Calls::OnTryRelpaceConstellation& call, Player& player) {
    Require(call.ReplaceFlag == 0 || call.ReplaceFlag == 1, Errors::kData);
    if (call.ReplaceFlag == 1) {
        // Without this check, taking with nothing drawn would blank the role's constellation.
        // Dropping with nothing drawn is accepted and changes nothing.
        Require(!player->DrawnConstellation.empty(), kNothingDrawn);
        player->Constellation = player->DrawnConstellation;
    }
    // Both answers end the choice, so one draw can't be taken twice.
    player->DrawnConstellation.clear();
    return Ok(Calls::OnTryRelpaceConstellation::Reply{.ConSkey = player->Constellation});
}

Message CheckReset(const Calls::OnCheckResetAsFreeTime&, Call& call, Player& player) {
    RequireOpen(*player);
    RenewFreeDraws(*player, call.Server.Now());
    return Ok(Astrology(*player));
}

// The pointer leads into the state itself, so writing through it changes the record. Null means a
// ball without a flag: grade 0, which needs none, and grade 5, the "next" after the last ball.
int* BallFlag(AstrologicalData& state, int grade) {
    switch (grade) {
        case 1:
            return &state.GreenActive;
        case 2:
            return &state.BlueActive;
        case 3:
            return &state.GoldenActive;
        case 4:
            return &state.OrangeActive;
        default:
            return nullptr;
    }
}

// A star soul of the ball's grade, by the weights of the souls' drop groups ("占星_<grade + 1>:weight").
int DrawSoul(int grade) {
    // Grades count from 0 but the groups from 1: the ball of grade 0 draws from "占星_1".
    const std::string group = fmt::format("占星_{}", grade + 1);
    std::vector<std::pair<int, int>> pool;
    int total = 0;
    Tables().ForAllTable(TableDef::StarSoul, [&](int id, const TabRow&) {
        for (const std::string& entry :
             platform::Split(TableDef::GetTableString(TableDef::StarSoul, id, TABStarSoul::DropGroup), "|")) {
            // A row may list several groups, as in "占星_1:30|占星_2:10"; for grade 1 just the 10
            // counts. Entries of another form, or whose weight isn't a number of at least 1, are
            // skipped.
            const auto fields = platform::Split(entry, ":");
            if (fields.size() != 2 || fields[0] != group) continue;
            const int weight = platform::ParseInt(fields[1]).value_or(0);
            if (weight < 1) continue;
            pool.emplace_back(id, weight);
            total += weight;
        }
    });
    Require(total > 0, Errors::kData);
    int roll = QZBase::QZRandom::NextInt(total);
    for (const auto& [id, weight] : pool) {
        if ((roll -= weight) < 0) return id;
    }
    // Reached only if the roll was not below the total; the pool can't be empty here, since the
    // total is above 0.
    return pool.back().first;
}

Message Draw(const Calls::OnTryAstrology& call, Call& context, Player& player) {
    RequireOpen(*player, kClosed);
    const int grade = call.Grade;
    Require(grade >= 0 && grade < kGrades, Errors::kData);
    // Must come before the free count is read below, or the first draw of a day would be charged
    // by yesterday's count.
    RenewFreeDraws(*player, context.Server.Now());
    AstrologicalData& state = player->Astrology;
    int* lit = BallFlag(state, grade);
    Require(!lit || *lit == 1, kUnlitBall);
    // Room is checked ahead of the payment and the roll, so a full bag costs neither a free draw
    // nor gold.
    Require(player->StarSoulBag.ValidCount() < player->StarSoulBag.NormalCount, kSoulBagFull);
    // The free draws are the white ball's.
    if (grade == 0 && state.FreeAstrologicalTime > 0) {
        --state.FreeAstrologicalTime;
    } else {
        // One price for each grade. The white ball also pays, 10 by default, once its free draws
        // are used up.
        const auto prices = ListOr("星座_占星_水晶球消耗", {10, 20, 30, 40, 50});
        Require(grade < static_cast<int>(prices.size()) && prices[grade] > 0, Errors::kData);
        Require(player->Gold >= prices[grade], kNoGold);
        player->Gold -= prices[grade];
    }
    const int id = DrawSoul(grade);
    const StarSoulItem soul{.StarSoulID = id,
                            .Quality = TableDef::GetTableInt(TableDef::StarSoul, id, TABStarSoul::Quality),
                            .Level = 1,
                            .Type = TableDef::GetTableInt(TableDef::StarSoul, id, TABStarSoul::Type)};
    Require(player->StarSoulBag.AddItemToBag(std::make_shared<StarSoulItem>(soul)), kSoulBagFull);
    // The ball used goes out, and the next may light: never more than the next.
    if (lit) *lit = 0;
    // The chance stands at the grade of the ball used, not of the one to light: by default a draw
    // at grade 1 lights the ball of grade 2 on rolls 0 to 39. A failed roll leaves a next ball
    // that was already lit as it is. Grade 4 has no next, so the list needs four entries.
    if (int* next = BallFlag(state, grade + 1)) {
        const auto chances = ListOr("星座_占星_点亮几率", {50, 40, 30, 20});
        const int chance = grade < static_cast<int>(chances.size()) ? chances[grade] : 0;
        if (QZBase::QZRandom::NextInt(100) < chance) *next = 1;
    }
    return Ok(Astrology(*player));
}

Message LightGolden(const Calls::OnTryActiveSpecialCrystal&, Player& player) {
    RequireOpen(*player);
    // Never null, as kGolden is one of the grades with a flag. The lower balls play no part, so
    // this skips the chain of lucky draws.
    int* golden = BallFlag(player->Astrology, kGolden);
    Require(*golden == 0, kAlreadyLit);
    const int price = Tables().GetParameterOr("星座_占星_提前激活消耗", 10);
    Require(player->Diamond >= price, kNoDiamonds);
    player->Diamond -= price;
    *golden = 1;
    return Ok(Astrology(*player));
}

// The soul named, in the bag ("Type" 1) or worn ("Type" 2).
std::shared_ptr<StarSoulItem> SoulAt(PlayerRecord& record, int type, int pos, int id) {
    // Any other type leaves the pointer null and is refused below. Comparing the id as well
    // catches a call whose position now holds another soul. The soul returned is the stored one,
    // so callers change it in place.
    std::shared_ptr<StarSoulItem> soul;
    if (type == kInBag) soul = record.StarSoulBag.GetByPos(pos);
    if (type == kWorn) soul = record.StarSoulEquip.GetItemByPos(pos);
    Require(soul && soul->IsValid() && soul->StarSoulID == id, Errors::kData);
    return soul;
}

Message Wear(const Calls::OnEquipStarSoul& call, Player& player) {
    UserStarSoulEquipList& worn = player->StarSoulEquip;
    UserStarSoulBag& bag = player->StarSoulBag;
    if (call.Wear == 0) {
        // When taking off, "BagPos" names the worn slot, not a place in the bag.
        StarSoulEquipPart* slot = worn.Item(call.BagPos);
        Require(slot && slot->HasData(), kEmptySlot);
        // The soul enters the bag before its slot is cleared, so a refusal here can't lose it.
        Require(bag.ValidCount() < bag.NormalCount && bag.AddItemToBag(slot->ItemData), kNoRoom);
        slot->ItemData = nullptr;
        return Ok();
    }
    Require(call.Wear == 1, Errors::kData);
    RequireOpen(*player);
    const auto soul = bag.GetByPos(call.BagPos);
    Require(soul && soul->IsValid(), Errors::kData);
    Require(soul->Type != kChaosType, kNotWearable);
    // No position, or -1, asks for the first empty slot. A position that is named may be occupied,
    // and then the two souls swap.
    int pos = call.EquipPos ? *call.EquipPos : -1;
    if (pos == -1) {
        for (int each = 0; each < UserStarSoulEquipList::kSlots && pos == -1; ++each) {
            if (const StarSoulEquipPart* slot = worn.Item(each); slot && !slot->HasData()) pos = each;
        }
    }
    StarSoulEquipPart* slot = worn.Item(pos);
    Require(slot != nullptr, kWrongSlot);
    // The soul worn there before takes the place in the bag of the one put on.
    const std::shared_ptr<StarSoulItem> before = slot->HasData() ? slot->ItemData : nullptr;
    // A null here empties the place. Since the swap reuses the place being vacated, it works with
    // a full bag too.
    bag.SetByPos(call.BagPos, before);
    slot->ItemData = soul;
    return Ok();
}

// The experience from one level to the next, by quality: green souls read the first list, purple ones the fifth.
std::vector<int> ExpTable(int quality) {
    return Tables()
        .GetParameter<std::vector<int>>(fmt::format("星座_星魂_升级经验{}品", quality - 1))
        .value_or(std::vector<int>());
}

// Entry Level - 1 is the cost of leaving that level, so the level must be at least 1, as Draw sets
// it. With {100, 200} and 350 experience at level 1, the soul reaches level 3 with 50 left, and
// stops there because the list has ended. At the top level any remainder is dropped.
void LevelUpByExp(StarSoulItem& soul, const std::vector<int>& table) {
    while (soul.Level < MaxLevel() && soul.Level - 1 < static_cast<int>(table.size()) &&
           soul.CurExp >= table[soul.Level - 1]) {
        soul.CurExp -= table[soul.Level - 1];
        ++soul.Level;
    }
    if (soul.Level >= MaxLevel()) soul.CurExp = 0;
}

// The server picks the food: the unlocked souls of the bag, the least valuable first, until the soul tops out.
Message Devour(const Calls::OnUpStarSoulItemLv& call, Player& player) {
    const auto soul = SoulAt(*player, call.Type, call.BPos, call.StarSoulID);
    Require(soul->Type != kChaosType, Errors::kData);
    Require(soul->Level < MaxLevel(), kTopLevel);
    const std::vector<int> table = ExpTable(soul->Quality);
    Require(!table.empty(), kNoExpTable);
    bool fed = false;
    // The positions are taken before the loop, so clearing one place must leave the others where
    // they are.
    for (const StarSoulBagData& food : player->StarSoulBag.GetAllUnLockItem()) {
        if (soul->Level >= MaxLevel()) break;
        // The soul must not eat itself. The type matters, since a worn soul's slot number may
        // equal the bag position of a different soul.
        if (call.Type == kInBag && food.BagPos == call.BPos) continue;
        // Food gives its row's experience plus what it had gathered toward its next level; what
        // its past levels cost isn't counted.
        soul->CurExp += TableDef::GetTableInt(TableDef::StarSoul, food.StarItem->StarSoulID, TABStarSoul::Exp) +
                        food.StarItem->CurExp;
        player->StarSoulBag.SetByPos(food.BagPos, nullptr);
        fed = true;
        // Levelling after each meal, not once at the end, lets the check at the loop's head spare
        // the remaining souls as soon as the top is reached.
        LevelUpByExp(*soul, table);
    }
    Require(fed, Errors::kData);
    return Ok();
}

Message LevelByItems(const Calls::OnUpStarSoulItemLvByItem& call, Player& player) {
    const auto soul = SoulAt(*player, call.Type, call.BPos, call.StarSoulID);
    Require(soul->Type != kChaosType, kChaos);
    Require(soul->Quality >= kOrange, kNotOrange);
    Require(soul->Level < MaxLevel(), kItemTopLevel);
    // The key carries the level being left: from 2 to 3 the price is "星座_星魂升级消耗_橙色_2". Qualities
    // above orange use the same groups.
    const std::string group = fmt::format("星座_星魂升级消耗_橙色_{}", soul->Level);
    Require(Tables().HasTab(ItemGroupStaticInfo::kTable, group), kNoCost);
    const auto& costs = ItemGroupStaticInfo::Get(group).ItemList;
    Require(!costs.empty(), kNoCost);
    for (const ItemGroupVO& cost : costs) {
        Require(cost.Kind == DEFBagKind::Item && cost.Count > 0, kNoCost);
        TakeGoods(*player, cost.ID, cost.Count, {.Items = kNoMaterials, .Gold = kNoMaterials});
    }
    ++soul->Level;
    // Experience gathered by devouring isn't carried into the level bought.
    soul->CurExp = 0;
    return Ok();
}

// The lock keeps a soul from Devour's food and from SellStarSoul. Each call flips it, so a
// repeated request undoes the first.
Message ToggleLock(const Calls::OnLockOrUnLockStarItem& call, Player& player) {
    Require(call.Type == kInBag, kLockType);
    const auto soul = SoulAt(*player, kInBag, call.BPos, call.StarSoulID);
    soul->LockFlag = soul->LockFlag != 0 ? 0 : 1;
    return Ok();
}

// The sale has no entry here: SellStarSoul is called by the handler that answers SellItem.
const Feature kConstellation([](LocalServer& server) {
    OnPlayerCell<Calls::OnGetAstrologyData>(server, GetData);
    OnPlayerCell<Calls::OnTryRandomConstellation>(server, DrawConstellation);
    OnPlayerCell<Calls::OnTryRelpaceConstellation>(server, TakeOrDrop);
    OnPlayerCell<Calls::OnCheckResetAsFreeTime>(server, CheckReset);
    OnPlayerCell<Calls::OnTryAstrology>(server, Draw);
    OnPlayerCell<Calls::OnTryActiveSpecialCrystal>(server, LightGolden);
    OnPlayerCell<Calls::OnEquipStarSoul>(server, Wear);
    OnPlayerCell<Calls::OnUpStarSoulItemLv>(server, Devour);
    OnPlayerCell<Calls::OnUpStarSoulItemLvByItem>(server, LevelByItems);
    OnPlayerCell<Calls::OnLockOrUnLockStarItem>(server, ToggleLock);
});

}  // namespace

// Stands outside the unnamed namespace because another handler calls it through the header. A
// place holds a single soul, so the count must be 1.
Message SellStarSoul(const Calls::SellItem& call, Player& player) {
    const auto soul = player->StarSoulBag.GetByPos(call.BPos);
    Require(soul && soul->IsValid() && soul->StarSoulID == call.ID && call.Count == 1, Errors::kData);
    Require(soul->LockFlag == 0, kLockedSoul);
    const int price = TableDef::GetTableInt(TableDef::StarSoul, soul->StarSoulID, TABStarSoul::Price);
    Require(price > 0, kNoPrice);
    player->StarSoulBag.SetByPos(call.BPos, nullptr);
    player->Gold += price;
    // The reply carries the gold gained, not the new balance.
    return Ok(Calls::SellItem::Reply{.Money = price});
}

}  // namespace QZ::Server
