// The forge: refining, quality and grade by steps that the server rolls or at once for diamonds, washing and replacing
// affixes, and the gems of the worn parts. Each call charges and changes the piece in one unit of work, so a stop
// between the charge and the roll loses neither; the rates and prices are the tables' own, as the panels show them.
#include <algorithm>

#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "player/records/EquipForge.h"
#include "protocol/Equipment.h"
#include "server/core/LocalServer.h"
#include "server/state/Activities.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/items/AffixStaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// The refusals that the forge's declarations name.
constexpr int kAtTop = 10011;
// The same number stands for different refusals, 10011 for five of them, so it tells its reason
// only together with the call that was refused. Within one call the reasons must stay apart, as
// 10011 to 10014 do for the gems.
constexpr int kNotPurple = 10011;
constexpr int kNotWashed = 10011;
constexpr int kTopNoDiamonds = 10012;
constexpr int kNoSuchGem = 10011;
constexpr int kNotAGem = 10012;
constexpr int kGemLocked = 10013;
constexpr int kWrongSocket = 10014;

constexpr int kInBag = 1;
constexpr int kWorn = 2;

// The piece that a forge call names: a slot of the bag, or a position in the worn list in the set in use.
std::shared_ptr<EquipItem> PieceAt(Player& player, int type, int pos, int equipId) {
    // Stays null for an unknown type, an empty position or a missing slot, so that the one check
    // below refuses all of them.
    std::shared_ptr<EquipItem> piece;
    if (type == kInBag) {
        piece = player->EquipBag.GetByPos(pos);
    } else if (type == kWorn) {
        if (const EquipEquipPart* slot = player->EquipList.Item(pos))
            piece = slot->GetCurEquipItemData(player->EquipList.CurUseEquip);
    }
    // The id must match as well as the place: a call about a piece that has since moved must not
    // change whatever lies there now.
    Require(piece && piece->IsValid() && piece->EquipID == equipId, Errors::kData);
    return piece;
}

// Takes what an item group lists, or refuses with `shortage` and takes nothing.
void PayGroup(PlayerRecord& record, std::string_view group, int shortage) {
    const auto& costs = ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(group)).ItemList;
    Require(!costs.empty(), Errors::kData);
    // The costs are taken one by one, so a shortage at the second is met after the first was
    // taken. That a refusal takes nothing rests on the refused call's changes being dropped as a
    // whole.
    for (const ItemGroupVO& cost : costs) {
        Require(cost.Kind == static_cast<int>(DropKind::Item), Errors::kData);
        // One number serves for items, gold and diamonds, so the caller's refusal is the same
        // whichever of them runs short.
        TakeGoods(record, cost.ID, cost.Count, {.Items = shortage, .Gold = shortage, .Diamonds = shortage});
    }
}

// The draw runs from 0 to one below the scale, so a rate of 0 never succeeds and a rate equal to
// the scale always does.
bool Rolls(int rate) { return QZBase::QZRandom::NextInt(EquipForge::kRateScale) < rate; }

// One rolled step on any of the three lines. A failed roll is no refusal: the reply is Ok with
// Succ 0, the cost is spent and the piece keeps its level.
template <class Call>
Message Step(ForgeLine line, const Call& call, Player& player) {
    const auto piece = PieceAt(player, call.Type, call.BPos, call.EquipID);
    const int level = EquipForge::Level(*piece, line);
    Require(level < EquipForge::MaxLevel(line), kAtTop);
    const int rate = EquipForge::NextRate(*piece, line);
    // Checked before the payment, so that a step that cannot succeed is never charged.
    Require(rate > 0, Errors::kData);
    // The cost belongs to the level that the piece has now, so it is looked up and paid before
    // `Advance` changes that level.
    PayGroup(*player, EquipForge::CostKey(line, level), Errors::kNotEnough);
    const bool took = Rolls(rate);
    if (took) EquipForge::Advance(*piece, line);
    if (took && line == ForgeLine::Quality) CountGrowth(*player, Game::GrowthRoadTaskType::EquipTiPingTimes);
    return Ok(typename Call::Reply{.Succ = took ? 1 : 0});
}

// The sure way to the top of a line: no roll and no item cost, just one price in diamonds for the
// line, whatever level the piece starts from.
template <class Call>
Message ToTop(ForgeLine line, const Call& call, Player& player) {
    const auto piece = PieceAt(player, call.Type, call.BPos, call.EquipID);
    Require(EquipForge::Level(*piece, line) < EquipForge::MaxLevel(line), kAtTop);
    const int price = EquipForge::TopPrice(line);
    // A negative price refuses like a lack of diamonds, and without this check subtracting it
    // would add diamonds. A price of 0 passes and costs nothing.
    Require(price >= 0 && player->Diamond >= price, kTopNoDiamonds);
    player->Diamond -= price;
    // Read before the raise, because the growth task counts the levels gained: a piece taken from
    // 2 to 5 counts 3, as three successful steps would.
    const int from = EquipForge::Level(*piece, line);
    EquipForge::RaiseToTop(*piece, line);
    if (line == ForgeLine::Quality)
        CountGrowth(*player, Game::GrowthRoadTaskType::EquipTiPingTimes, EquipForge::Level(*piece, line) - from);
    return Ok(typename Call::Reply{.Succ = 1});
}

// Every prefix and suffix of equipment.
std::vector<int> EquipmentAffixes() {
    std::vector<int> ids;
    // Walks the whole affix table at each wash. Rows whose cells give no affix data are skipped,
    // as are affixes of other kinds.
    Tables().ForAllTable(TableDef::EquipAffix, [&ids](int id, const TabRow& cells) {
        const auto data = AffixFactory::TryGetData(cells);
        if (data && (data->first == AffixKind::装备前缀 || data->first == AffixKind::装备后缀)) ids.push_back(id);
    });
    return ids;
}

// Rolls a new set of affixes beside the current ones. The piece keeps its own until `Replace`
// takes the washed set over, so a wash that the player dislikes changes nothing in use.
Message Wash(const Calls::OnRandomEquipAffix& call, Player& player) {
    const auto piece = PieceAt(player, call.Type, call.BPos, call.EquipID);
    Require(piece->Quality >= EquipForge::kWashQuality, kNotPurple);
    const std::vector<int> pool = EquipmentAffixes();
    // An empty pool is refused before the payment, and the draw below needs at least one entry to
    // index.
    Require(!pool.empty(), Errors::kData);
    PayGroup(*player, EquipForge::kWashCost, Errors::kNotEnough);
    EquipAffixReplaceData washed;
    // The quality decides how many places are filled. Each place draws from the full pool on its
    // own, so one affix can come up twice.
    for (int place = 0; place < AffixSet::PlacesAtQuality(piece->Quality); ++place) {
        const int id = pool[QZBase::QZRandom::NextInt(static_cast<int>(pool.size()))];
        washed.Affixes[place] = Affix{.AffixID = id, .AffixValue = AffixStaticInfo::Get(id).RandomValue()};
    }
    // A washed set that was not taken over yet is overwritten and lost.
    piece->ReplaceData = washed;
    ++piece->AffixChgCount;
    CountGrowth(*player, Game::GrowthRoadTaskType::EquipXiLianTimes);
    return Ok();
}

// Takes over the washed set as a whole; single affixes cannot be chosen, and the former set is not
// kept.
Message Replace(const Calls::OnReplaceEquipAffix& call, Player& player) {
    const auto piece = PieceAt(player, call.Type, call.BPos, call.EquipID);
    Require(piece->ReplaceData.has_value(), kNotWashed);
    piece->Affixes = piece->ReplaceData->Affixes;
    // Cleared so that one wash serves one replacement: a second call finds nothing and is refused.
    piece->ReplaceData.reset();
    return Ok();
}

// The socket of a worn part that a gem call names. A part of part 19 has none.
int& Socket(Player& player, int eindex, int jindex) {
    // The result refers into the player's own record, so assigning to it is what sets or empties
    // the socket.
    EquipEquipPart* slot = player->EquipList.Item(eindex);
    Require(slot != nullptr && slot->Part != static_cast<int>(EquipParts::银佩), kWrongSocket);
    // Sockets are counted from 1 in the call and from 0 in the array: socket 1 is Baoshi[0]. The
    // range is checked before it is used as an index.
    Require(jindex >= 1 && jindex <= EquipEquipPart::kGemSlots, kWrongSocket);
    return slot->Baoshi[jindex - 1];
}

// Wraps the single gem as a drop of count 1, so that it returns by the same `Grant` that gives
// rewards.
void GiveBack(PlayerRecord& record, int gem) {
    const DropResult back{DropKind::Item, gem, 1};
    Grant(record, std::span(&back, 1));
}

Message Inset(const Calls::OnInsetBaoShi& call, Player& player) {
    int& socket = Socket(player, call.EIndex, call.JIndex);
    const auto stack = player->ItemBag.GetByPos(call.BPos);
    // Position and item id must agree, so a bag that changed since the player looked cannot lose a
    // different item.
    Require(stack && stack->IsValid() && stack->ItemID == call.ItemID && stack->Count >= 1, kNoSuchGem);
    const auto kind = static_cast<ItemInnerKind>(TableDef::GetTableInt(TableDef::ITEM, call.ItemID, TABItem::ItemKind));
    Require(kind == ItemInnerKind::符文 || kind == ItemInnerKind::镶嵌宝石 || kind == ItemInnerKind::命纹, kNotAGem);
    // Only the first of the three kinds has a level gate; the other two pass at any level.
    Require(kind != ItemInnerKind::符文 || player->Level >= EquipForge::OpenLevel("各功能开放等级_镶嵌神纹", 80),
            kGemLocked);
    // Kept before the socket is overwritten, since `socket` refers to the stored value and would
    // otherwise give back the new gem.
    const int old = socket;
    stack->DeleteCount(1);
    socket = call.ItemID;
    // A gem that was there goes back to the bag.
    if (old != 0) GiveBack(*player, old);
    return Ok();
}

Message PickUp(const Calls::OnPickUpBaoShi& call, Player& player) {
    int& socket = Socket(player, call.EIndex, call.JIndex);
    // A socket holding 0 is empty, and there is nothing to give back.
    Require(socket != 0, kNoSuchGem);
    const int gem = socket;
    socket = 0;
    GiveBack(*player, gem);
    return Ok();
}

// The six step and top calls differ just in their line, which is bound here; their request types
// supply the reply type that the templates answer with.
const Feature kForge([](LocalServer& server) {
    OnPlayerCell<Calls::OnUpEquipAppendLv>(
        server, [](const Calls::OnUpEquipAppendLv& c, Player& p) { return Step(ForgeLine::Refine, c, p); });
    OnPlayerCell<Calls::OnUpEquipQuality>(
        server, [](const Calls::OnUpEquipQuality& c, Player& p) { return Step(ForgeLine::Quality, c, p); });
    OnPlayerCell<Calls::OnUpEquipGrade>(
        server, [](const Calls::OnUpEquipGrade& c, Player& p) { return Step(ForgeLine::Grade, c, p); });
    OnPlayerCell<Calls::OnMaxEquipAppendLv>(
        server, [](const Calls::OnMaxEquipAppendLv& c, Player& p) { return ToTop(ForgeLine::Refine, c, p); });
    OnPlayerCell<Calls::OnMaxEquipQuality>(
        server, [](const Calls::OnMaxEquipQuality& c, Player& p) { return ToTop(ForgeLine::Quality, c, p); });
    OnPlayerCell<Calls::OnMaxEquipGrade>(
        server, [](const Calls::OnMaxEquipGrade& c, Player& p) { return ToTop(ForgeLine::Grade, c, p); });
    OnPlayerCell<Calls::OnRandomEquipAffix>(server, Wash);
    OnPlayerCell<Calls::OnReplaceEquipAffix>(server, Replace);
    OnPlayerCell<Calls::OnInsetBaoShi>(server, Inset);
    OnPlayerCell<Calls::OnPickUpBaoShi>(server, PickUp);
});

}  // namespace
}  // namespace QZ::Server
