// Levelling, resetting and the runes of a companion, in the bag or the formation. Every price, material and cap comes
// from the server's own tables; a refusal changes nothing, since the call is one transaction.
#include <algorithm>

#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "protocol/Companions.h"
#include "server/core/LocalServer.h"
#include "server/state/Activities.h"
#include "server/state/PlayerRecord.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/companions/HelperGrowthCosts.h"
#include "staticdata/companions/RuneStaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
namespace Costs = HelperGrowthCosts;

constexpr int kInBag = 1;
constexpr int kInTeam = 2;

// The requests' own refusals beside the shared ones.
constexpr int kTopReached = 10011;  // level-up: at the top; reset: at level 1; runes: a rune is / is not carried
constexpr int kBadTarget = 10012;   // level-up: not above the level; runes: the rune's row is damaged
constexpr int kAboveRole = 10013;   // level-up: the companion is not below the role's level and its lead
constexpr int kWrongProfession = 10013;
constexpr int kQualityTooLow = 10014;
constexpr int kWrongCurrency = 10023;
constexpr int kNoItems = 10024;
constexpr int kWrongBag = 10050;
constexpr int kResetNoMaterials = 10012;

// A rune's row as the table packs it: its key and its eleven columns.
constexpr int kRuneCells = 12;

// The companion that the call names: in the bag at "BPos" for "Type" 1, in the formation's slot for 2.
template <class Declared>
HelperItem& Named(const Declared& call, PlayerRecord& record) {
    const int type = call.Type;
    const int pos = call.BPos;
    const int id = call.HelperID;
    Require(type == kInBag || type == kInTeam, kWrongBag);
    std::shared_ptr<HelperItem> helper;
    if (type == kInBag) helper = record.HelperBag.GetByPos(pos);
    if (type == kInTeam) {
        if (HelperEquipPart* slot = record.HelperEquip.Item(pos)) helper = slot->ItemData;
    }
    Require(id != 0 && helper && helper->HelperID == id, Errors::kData);
    return *helper;
}

void PayGroup(PlayerRecord& record, const std::vector<ItemGroupVO>& entries, int refusal) {
    for (const ItemGroupVO& entry : entries) {
        Require(entry.Count >= 0, Errors::kData);
        if (entry.Count > 0) TakeGoods(record, entry.ID, entry.Count, {refusal, refusal, refusal});
    }
}

// The level from which the client shows a feature; below it the server refuses too.
void RequireOpen(const PlayerRecord& record, std::string_view feature) {
    Require(record.Level >= Tables().GetParameter<int>(feature), Errors::kLevel);
}

Message LevelUp(const Calls::OnLvUpHelperItem& call, Player& player) {
    HelperItem& helper = Named(call, *player);
    RequireOpen(*player, "各功能开放等级_援助升级");
    const int target = call.Level;
    Require(helper.Level < Costs::kMaxLevel, kTopReached);
    Require(target > helper.Level, kBadTarget);
    Require(target <= Costs::kMaxLevel && target - helper.Level <= Costs::kOneKeyStepCap, Errors::kData);
    Require(helper.Level < player->Level + Costs::LevelLead(), kAboveRole);
    for (int level = helper.Level; level < target; ++level) {
        const auto& entries = ItemGroupStaticInfo::Get(Costs::CostGroupKey(level)).ItemList;
        Require(!entries.empty(), Errors::kNotEnough);
        PayGroup(*player, entries, Errors::kNotEnough);
    }
    helper.Level = target;
    return Ok();
}

Message Reset(const Calls::OnResetHelperItem& call, Player& player) {
    HelperItem& helper = Named(call, *player);
    Require(call.Type == kInBag, Errors::kData);
    Require(helper.Level > 1, kTopReached);
    PayGroup(*player, ItemGroupStaticInfo::Get(Costs::kResetCostGroup).ItemList, kResetNoMaterials);
    const int refund = Costs::ResetRefund(helper.Level);
    helper.Level = 1;
    AwardResultData award;
    if (refund > 0) {
        const DropResult drop{DropKind::Item, Costs::kResetRefundItem, refund};
        award = Grant(*player, std::span(&drop, 1));
    }
    return Ok(Calls::OnResetHelperItem::Reply{.Award = award});
}

// The rune's row, which must be whole.
const RuneStaticInfo& RuneRow(int runeId) {
    const std::optional<TabRow> row = runeId != 0 ? Tables().GetAllTable(TableDef::Rune, runeId) : std::nullopt;
    Require(row && row->size() == kRuneCells, kBadTarget);
    return RuneStaticInfo::Get(runeId);
}

std::vector<float> RollRates(const RuneStaticInfo& rune) {
    std::vector<float> rates;
    for (std::size_t i = 0; i < rune.AttrList.size(); ++i) rates.push_back(QZBase::QZRandom::NextFloat());
    return rates;
}

// A rune's price in its item or in its currency.
void PayPrice(PlayerRecord& record, bool byItem, CurrencyType currency, const std::string& item, int count) {
    Require(count >= 0, Errors::kData);
    if (count == 0) return;
    if (byItem) {
        const int itemId = QZBase::StringEx::ToInt(item);
        Require(!item.empty() && Tables().HasTab(TableDef::ITEM, itemId), kBadTarget);
        Require(CountItems(record, itemId) >= count, kNoItems);
        TakeItems(record, itemId, count, kNoItems);
        return;
    }
    Require(currency == CurrencyType::Gold || currency == CurrencyType::Diamonds, kWrongCurrency);
    Pay(record, currency, count);
}

// The carried rune, which the call must name.
template <class Declared>
HelperRuneInfo& CarriedRune(const Declared& call, HelperItem& helper) {
    Require(helper.Rune && helper.Rune->RuneID != 0, kTopReached);
    Require(helper.Rune->RuneID == call.RuneID, Errors::kData);
    return *helper.Rune;
}

Message ActivateRune(const Calls::OnActiveHelperRune& call, Player& player) {
    HelperItem& helper = Named(call, *player);
    RequireOpen(*player, "各功能开放等级_援助纹身");
    Require(!helper.Rune || helper.Rune->RuneID == 0, kTopReached);
    const int runeId = call.RuneID;
    const RuneStaticInfo& rune = RuneRow(runeId);
    Require(rune.HelperPart == Tables().GetTableInt(TableDef::HELPER, helper.HelperID, TABHelper::Parts),
            kWrongProfession);
    Require(static_cast<int>(rune.Quality) <= helper.Quality, kQualityTooLow);
    PayGroup(*player, rune.CostList, Errors::kNotEnough);
    helper.Rune = HelperRuneInfo{.RuneID = runeId, .AttrRateList = RollRates(rune)};
    CountGrowth(*player, Game::GrowthRoadTaskType::HelperWenShenTimes);
    return Ok();
}

Message RerollRune(const Calls::OnRandomHelperRune& call, Player& player) {
    HelperItem& helper = Named(call, *player);
    HelperRuneInfo& carried = CarriedRune(call, helper);
    const RuneStaticInfo& rune = RuneRow(carried.RuneID);
    PayPrice(*player, rune.ResetIsItemCostRequired, rune.ResetCurrency, rune.ResetCostItemName,
             rune.ResetCurrencyCount);
    carried.AttrRateList = RollRates(rune);
    CountGrowth(*player, Game::GrowthRoadTaskType::HelperWenShenTimes);
    return Ok();
}

Message RemoveRune(const Calls::OnPickHelperRune& call, Player& player) {
    HelperItem& helper = Named(call, *player);
    const RuneStaticInfo& rune = RuneRow(CarriedRune(call, helper).RuneID);
    PayPrice(*player, rune.PickIsItemCostRequired, rune.PickCurrency, rune.PickCostItemName, rune.PickCurrencyCount);
    helper.Rune.reset();
    return Ok();
}

const Feature kCompanionGrowth([](LocalServer& server) {
    OnPlayerCell<Calls::OnLvUpHelperItem>(server, LevelUp);
    OnPlayerCell<Calls::OnResetHelperItem>(server, Reset);
    OnPlayerCell<Calls::OnActiveHelperRune>(server, ActivateRune);
    OnPlayerCell<Calls::OnRandomHelperRune>(server, RerollRune);
    OnPlayerCell<Calls::OnPickHelperRune>(server, RemoveRune);
});

}  // namespace
}  // namespace QZ::Server
