// The two collections' awards: a companion's, once she is owned, and the collection book's, once its points are
// reached. Each is claimed once; the award and the claim are saved together.
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "protocol/Companions.h"
#include "protocol/RecordPushes.h"
#include "protocol/Rewards.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Treasures.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/codecs/DropCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;
using Collection = Calls::OnGetCollectionAward;
using BookAward = Calls::OnGetTreasureCollectAward;

// The award as the gallery shows it: kind:item:chance:least:most gives its most. A text of four parts names no most
// and gives none of its item, though it is still claimed once.
std::optional<DropResult> CollectionAwardOf(int helperId) {
    if (!Tables().HasTab(TableDef::HELPER, helperId)) return std::nullopt;
    const std::string cell = TableDef::GetTableString(TableDef::HELPER, helperId, TABHelper::CollectionAward);
    const std::size_t parts = CellText(cell).Split(':').size();
    if (parts < 4) return std::nullopt;
    const auto drops = GSDBCommonDropList::AnalyzeStr(CellText(cell));
    if (drops.empty() || drops.front().SKey.empty()) return std::nullopt;
    const auto& drop = drops.front();
    return DropResult{drop.Kind, QZBase::StringEx::ToInt(drop.SKey), parts > 4 ? std::max(drop.Max, 0) : 0};
}

Message OnGetCollectionAward(const Collection& request, Call& call, Player& player) {
    const int helperId = request.HelperID;
    const auto award = CollectionAwardOf(helperId);
    Require(award.has_value() && OwnsHelper(*player, helperId), Collection::kNoAward.ErrNo);
    Require(std::ranges::find(player->HelperCollections, helperId) == player->HelperCollections.end(),
            Collection::kClaimed.ErrNo);
    player->HelperCollections.push_back(helperId);
    if (award->Count > 0) Grant(call.Server, player, std::span(&*award, 1));
    PushAfterReply(call.From, Calls::OnCollectionList{.HID = helperId});
    return Ok();
}

Message OnGetTreasureCollectAward(const BookAward& request, Call& call, Player& player) {
    const auto award = TreasureAwardFor(request.GetLvPoints);
    Require(award.has_value(), BookAward::kNoAward);
    UserTreasureData& book = player->Treasure;
    const int key = QZBase::StringEx::ToInt(award->Group);
    Require(std::ranges::find(book.AwardKeyGetList, key) == book.AwardKeyGetList.end(), BookAward::kClaimed);
    Require(book.CurPoints >= award->Points, BookAward::kTooFewPoints);
    // The strip shows the group's first entry, and that is what it gives.
    const auto& entries = ItemGroupStaticInfo::Get(key).ItemList;
    Require(!entries.empty(), BookAward::kNoAward);
    const DropResult drop{static_cast<DropKind>(entries.front().Kind), entries.front().ID, entries.front().Count};
    book.AwardKeyGetList.push_back(key);
    AwardResultData given = Grant(call.Server, player, std::span(&drop, 1));
    return Ok(BookAward::Reply{.UTD = book, .ARD = given});
}

const Feature kCollections([](LocalServer& server) {
    OnPlayerCell<Collection>(server, OnGetCollectionAward);
    OnPlayerCell<BookAward>(server, OnGetTreasureCollectAward);
});

}  // namespace
}  // namespace QZ::Server
