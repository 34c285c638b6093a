// The costs that a feature names by a key, stamina bought with items, and lucky bags.
#include "protocol/Costs.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "protocol/Heroes.h"
#include "protocol/Rewards.h"
#include "server/core/LocalServer.h"
#include "server/handlers/Battles.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/adventure/GameEventStaticInfo.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr int kStaminaFull = 10011;

// Goods of the bag or the purse, each of a count.
bool IsPrice(const std::vector<ItemGroupVO>& goods) {
    return !goods.empty() && std::ranges::all_of(goods, [](const ItemGroupVO& entry) {
        return entry.Kind == DEFBagKind::Item && entry.Count > 0;
    });
}

// An event's entry, a price of the item groups (the puzzle's, the automatic fight's filter), or else a number of
// diamonds that a parameter of that name holds.
void PayCost(PlayerRecord& record, const std::string& sys) {
    Require(!sys.empty(), Errors::kData);
    const int key = QZBase::StringEx::ToInt(sys);
    if (Tables().HasTab(TableDef::GAMEEVENT, key)) {
        const GameEventStaticInfo& event = GameEventStaticInfo::Get(key);
        if (event.IsItemCostRequired)
            return TakeItems(record, QZBase::StringEx::ToInt(event.CostItemName), event.CostCount);
        return Pay(record, event.CostCurrency, event.CostCount);
    }
    if (Tables().HasTab(TableDef::ITEMGROUP, key)) {
        const auto& goods = ItemGroupStaticInfo::Get(key).ItemList;
        Require(IsPrice(goods), Errors::kData);
        // All of it or nothing: a price of two goods is judged whole before either is taken.
        PlayerRecord paid = record;
        for (const ItemGroupVO& entry : goods) TakeGoods(paid, entry.ID, entry.Count);
        record = std::move(paid);
        return;
    }
    const int diamonds = Tables().GetParameter<int>(key);
    Require(diamonds > 0, Errors::kData);
    Pay(record, CurrencyType::Diamonds, diamonds);
}

// The automatic fight's filter, paid after each of its entries for the battle that the entry began, by the event
// multiple that follows the key.
constexpr std::string_view kFilterCost = "自动战斗筛选消耗_";

// The puzzle's prices are paid only while a puzzle is open; what they buy is noted for the play that solves it, and
// its tip is paid once.
bool PayForPuzzle(const std::string& sys, PlayerRecord& record) {
    const bool helper = sys == "解谜事件_购买特工花费";
    const bool rollBack = sys == "解谜事件_失败回退消耗";
    const bool tip = sys == "解谜事件_观看提示花费";
    if (!helper && !rollBack && !tip) return false;
    AdventureRecord& adventure = record.Adventure;
    Require(adventure.Special && !adventure.SpecialKey.empty() &&
                GameEventStaticInfo::Get(adventure.Special->EventID).EKind == GameEventKind::解谜,
            Errors::kData);
    if (tip && adventure.PuzzleTipBought != 0) return true;
    PayCost(record, sys);
    if (helper) ++adventure.PuzzleHelpersBought;
    if (rollBack) ++adventure.PuzzleRollBacksBought;
    if (tip) adventure.PuzzleTipBought = 1;
    return true;
}

Message PayByKey(const Calls::OnComCost& request, Call& call, Player& player) {
    const std::string& sys = request.Sys;
    if (PayForPuzzle(sys, *player)) return Ok();
    // A filter paid for a battle that was lost before its end pays for the next battle's filter of that multiple.
    Battles& battles = call.Server.State<Battles>();
    const ServerBattle* battle = battles.Of(player.UID());
    const bool forABattle = sys.starts_with(kFilterCost) && battle != nullptr && battle->FromEvent;
    if (!forABattle || !battles.Owes(*player, player.UID(), sys)) PayCost(*player, sys);
    if (forABattle) battles.NotePaid(*player, player.UID(), sys);
    return Ok();
}

// Pays on a copy, which is thrown away.
Message JudgeCost(const Calls::OnJudgeCostItemEnough& call, Player& player) {
    PlayerRecord copy = *player;
    PayCost(copy, call.Sys);
    return Ok();
}

// Up to the limit of what can be stored; what one more item would bring beyond it is lost.
Message OnAddPhysicalByItem(const Calls::OnAddPhysicalByItem& request, Player& player) {
    const int itemId = request.ItemID;
    const int count = request.Count;
    const int each = NumberForItem("魔能_增加魔能物品", itemId);
    Require(each > 0 && count >= 1, Errors::kData);
    const int limit = Tables().GetParameter<int>("魔能_魔能积聚上限");
    Require(player->Physical < limit, kStaminaFull);
    TakeItems(*player, itemId, count);
    player->Physical = static_cast<int>(std::min<long long>(limit, player->Physical + 1LL * each * count));
    return Ok();
}

Message OnOpenLuckyBag(const Calls::OnOpenLuckyBag& request, Call& call, Player& player) {
    const int itemId = request.ItemID;
    const int count = request.Count;
    const ItemStaticInfo& bag = ItemStaticInfo::Get(itemId);
    Require(bag.InnerKind == ItemInnerKind::福袋 && count >= 1, Errors::kData);
    Require(player->Level >= Tables().GetParameter<int>("00界面_02角色_福袋等级限制"), Errors::kLevel);
    TakeItems(*player, itemId, count);
    std::vector<DropResult> drops;
    for (int opened = 0; opened < count; ++opened) {
        for (const ItemInnerScriptDB& script : bag.ScriptDBList) {
            if (script.DBKind != ItemInnerScriptDBKind::DropTab) continue;
            std::ranges::copy(RollDrop(script.Sys), std::back_inserter(drops));
        }
    }
    DropResult::CombineSameData(drops);
    return Ok(Calls::OnOpenLuckyBag::Reply{.Awards = Grant(call.Server, player, drops)});
}

const Feature kCosts([](LocalServer& server) {
    OnPlayerCell<Calls::OnComCost>(server, PayByKey);
    OnPlayerCell<Calls::OnJudgeCostItemEnough>(server, JudgeCost);
    OnPlayerCell<Calls::OnAddPhysicalByItem>(server, OnAddPhysicalByItem);
    OnPlayerCell<Calls::OnOpenLuckyBag>(server, OnOpenLuckyBag);
});

}  // namespace
}  // namespace QZ::Server
