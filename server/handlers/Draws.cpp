// The recruitment draws and the combining of tokens. A draw's pool, its price and the day's count are the server's,
// and decided with its outcome in one unit of work: a draw is paid, counted, rolled and recorded together, or not at
// all. A duplicate's material is given at once; the choice that may follow only decides whether the owned companion
// takes over the new values.
#include "server/state/Draws.h"

#include <algorithm>

#include "foundation/util/StringEx.h"
#include "player/records/HelperCardRecordData.h"
#include "protocol/Companions.h"
#include "server/core/LocalServer.h"
#include "server/state/Activities.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using QZBase::StringEx::ToInt;

constexpr int kNotStarted = 10012;
constexpr int kOver = 10013;
constexpr int kNoDrawsLeft = 10014;
constexpr int kCannotTake = 10025;
constexpr int kHelperBagFull = 10041;
constexpr int kTokenKind = 10011;
constexpr int kTokenScript = 10012;
constexpr int kCombineFailed = 10013;
constexpr int kPetBagFull = 10050;
// Duplicates that wait for a choice beyond these lose the oldest.
constexpr std::size_t kMostPending = 100;

// The key or the key string when the role holds one, else the diamonds of the price.
void PayForDraws(PlayerRecord& record, int count) {
    const int key = ToInt(count == 1 ? Draws::kKey : Draws::kKeyString);
    if (CountItems(record, key) >= 1) return TakeItems(record, key, 1, kCannotTake);
    const int price = Tables().GetParameter<int>(count == 1 ? Draws::kOnePrice : Draws::kTenPrice);
    Require(price > 0, Errors::kData);
    Require(record.Diamond >= price, Errors::kNoDiamonds);
    record.Diamond -= price;
}

int NextReplaceKey(PlayerRecord& record) {
    record.LastReplaceKey = record.LastReplaceKey >= 1'000'000'000 ? 1 : record.LastReplaceKey + 1;
    return record.LastReplaceKey;
}

void KeepPending(PlayerRecord& record, int key, const HelperItem& drawn) {
    auto entries = record.PendingReplacements.Entries();
    QZBase::MemoryStreamIntDic kept;
    const std::size_t skip = entries.size() >= kMostPending ? entries.size() - kMostPending + 1 : 0;
    std::ranges::sort(entries, {}, [](const auto& entry) { return entry.first; });
    for (std::size_t i = skip; i < entries.size(); ++i) kept.Set(entries[i].first, entries[i].second);
    kept.Set(key, drawn);
    record.PendingReplacements = kept;
}

// Gives the companions drawn: a new one joins the bag; one owned already, also earlier in the same draw, gives her
// material now and waits, under a key of her own, for the choice whether she replaces the owned one's values.
AwardResultData GiveDrawn(PlayerRecord& record, const std::vector<int>& drawn, const std::string& time) {
    AwardResultData award;
    int items = 0;
    int helpers = 0;
    std::vector<HelperCardRecordData> history;
    for (const int helperId : drawn) {
        Require(Tables().HasTab(TableDef::HELPER, helperId), Errors::kData);
        HelperItem helper = NewHelper(helperId);
        const HelperItem* mine = OwnedHelper(record, helperId);
        const bool owned = mine != nullptr;
        if (owned) {
            // Dealt at the owned one's level and training, her values are what a replacement gives the owned one.
            helper.Level = mine->Level;
            helper.AppendLv = mine->AppendLv;
            const DropResult material = KeepsakeOf(helperId);
            record.ItemBag.AddItemToBag(std::make_shared<BagItem>(BagItem{material.ID, material.Count}));
            award.AwardDic.Set(AwardResultData::START_POS_ITEM + items++, BagItem{material.ID, material.Count});
            helper.ReplaceInfo = HelperReplaceInfo{.ReplaceKey = NextReplaceKey(record),
                                                   .ConvertItemCount = material.Count,
                                                   .ConvertItemIkey = material.ID,
                                                   .ConvertItemKind = static_cast<int>(DropKind::Item)};
            KeepPending(record, helper.ReplaceInfo->ReplaceKey, helper);
        } else {
            Require(record.HelperBag.AddItemToBag(std::make_shared<HelperItem>(helper)), kHelperBagFull);
        }
        award.AwardDic.Set(AwardResultData::START_POS_HELPER + helpers++, helper);
        history.push_back({.helperId = helperId, .quality = helper.Quality, .isNew = owned ? 0 : 1, .time = time});
    }
    // The latest first: this draw's in the order drawn, then those before it.
    for (const auto& earlier : record.DrawHistory.ToIMSList<HelperCardRecordData>()) {
        if (earlier && std::ssize(history) < Draws::kHistory) history.push_back(*earlier);
    }
    if (std::ssize(history) > Draws::kHistory) history.resize(Draws::kHistory);
    record.DrawHistory = QZBase::MemoryStreamIntDic::FromIMSList(history);
    return award;
}

template <class Declared>
Message Draw(const Declared& request, Call& call, Player& player, int count) {
    const auto pool = Draws::Pool();
    Require(pool && request.SysID == ToInt(Draws::kPool), Errors::kData);
    const QZBase::DateTime now = call.Server.Now();
    const auto start = QZBase::DateTime::Parse(pool->DTStart);
    const auto end = QZBase::DateTime::Parse(pool->DTEnd);
    Require(!start || now >= *start, kNotStarted);
    Require(!end || now <= *end, kOver);
    Require(Draws::LeftToday(*player, now) >= count, kNoDrawsLeft);
    PayForDraws(*player, count);
    Draws::CountDraws(*player, now, count);
    CountGrowth(*player, Game::GrowthRoadTaskType::HelperGetTimes, count);
    const std::vector<int> drawn = Draws::Roll(count == 1 ? pool->DropOne : pool->DropTen);
    Require(std::ssize(drawn) == count, Errors::kData);
    const AwardResultData award = GiveDrawn(*player, drawn, now.ToString("yyyy-MM-dd HH:mm"));
    return Ok(typename Declared::Reply{.CardTimes = Draws::LeftToday(*player, now), .Awards = award});
}

Message DrawOne(const Calls::OnHelperPrizeDrawOne& request, Call& call, Player& player) {
    return Draw(request, call, player, 1);
}

Message DrawTen(const Calls::OnHelperPrizeDrawTen& request, Call& call, Player& player) {
    return Draw(request, call, player, 10);
}

// Asked again on the same login with no draw since, the records that the client holds are still the latest.
Message CardRecords(Call& call, Player& player) {
    const std::pair<int, int> draws{player->DrawDay, player->DrawsThatDay};
    if (call.From.DrawRecordsSent == draws) return Fail(Calls::OnGetCardRecordList::kUnchanged);
    call.From.DrawRecordsSent = draws;
    return Ok(Calls::OnGetCardRecordList::Reply{.CardRecordDataList = player->DrawHistory});
}

// The new values in place of the owned one's, wherever she is: her level, training and rune stay hers.
void Replace(PlayerRecord& record, const HelperItem& drawn) {
    const auto take = [&drawn](HelperItem& owned) {
        static_cast<AffixSet&>(owned) = static_cast<const AffixSet&>(drawn);
        owned.Quality = drawn.Quality;
        owned.Grade = drawn.Grade;
    };
    const auto owned = record.HelperBag.GetItemAndPosByID(drawn.HelperID);
    bool found = static_cast<bool>(owned);
    if (owned) take(*owned.Item);
    for (HelperEquipPart& slot : record.HelperEquip.AllList) {
        if (!slot.HasData() || slot.ItemData->HelperID != drawn.HelperID) continue;
        take(*slot.ItemData);
        found = true;
    }
    Require(found, Errors::kData);
}

Message ReplaceHelperData(const Calls::OnReplaceHelperData& request, Player& player) {
    const int key = request.ReplaceKey;
    const auto drawn = player->PendingReplacements.Find<HelperItem>(key);
    Require(key != 0 && drawn && drawn->ReplaceInfo, Errors::kData);
    if (*request.Replace != 0) Replace(*player, *drawn);
    QZBase::MemoryStreamIntDic rest;
    for (const auto& [pending, value] : player->PendingReplacements.Entries()) {
        if (pending != key) rest.Set(pending, value);
    }
    player->PendingReplacements = rest;
    return Ok();
}

// A token's last script entry names what it combines into and how many one combination takes, as the tip shows.
Message FragmentToHelper(const Calls::OnFragmentToHelper& request, Call& call, Player& player) {
    const int itemId = request.ItemID;
    Require(Tables().HasTab(TableDef::ITEM, itemId), Errors::kData);
    const ItemStaticInfo& token = ItemStaticInfo::Get(itemId);
    Require(token.InnerKind == ItemInnerKind::援助信物, kTokenKind);
    Require(!token.ScriptDBList.empty(), kTokenScript);
    const ItemInnerScriptDB& script = token.ScriptDBList.back();
    Require(script.NeedCount >= 1, kTokenScript);
    TakeItems(*player, itemId, script.NeedCount);
    DropResult made;
    if (script.DBKind == ItemInnerScriptDBKind::Helper) {
        Require(Tables().HasTab(TableDef::HELPER, script.ID), kCombineFailed);
        made = {DropKind::Helper, script.ID, 1};
    } else if (script.DBKind == ItemInnerScriptDBKind::Pet) {
        Require(Tables().HasTab(TableDef::FIGHTPET, script.ID), kCombineFailed);
        Require(player->PetBag.ValidCount() < player->PetBag.MaxCapacity(), kPetBagFull);
        made = {DropKind::Pet, script.ID, 1};
    } else {
        Require(false, kCombineFailed);
    }
    return Ok(Calls::OnFragmentToHelper::Reply{.Awards = Grant(call.Server, player, std::span(&made, 1))});
}

const Feature kDraws([](LocalServer& server) {
    OnPlayerCell<Calls::OnHelperPrizeDrawOne>(server, DrawOne);
    OnPlayerCell<Calls::OnHelperPrizeDrawTen>(server, DrawTen);
    OnPlayerCell<Calls::OnGetCardRecordList>(server, CardRecords);
    OnPlayerCell<Calls::OnReplaceHelperData>(server, ReplaceHelperData);
    OnPlayerCell<Calls::OnFragmentToHelper>(server, FragmentToHelper);
});

}  // namespace
}  // namespace QZ::Server
