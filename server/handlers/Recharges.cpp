// Recharges, which only the operator books here: the total that a role has recharged, which earns it extra daily
// entries of some events, and its month cards.
#include <fmt/format.h>

#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "player/records/UserMonthCard.h"
#include "protocol/RecordPushes.h"
#include "protocol/Rewards.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Roles.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr auto kMonthCardDays = std::chrono::days(30);

std::optional<UserMonthCard>& CardOf(UserALLMonthCard& cards, MonthCardKind kind) {
    return kind == MonthCardKind::Card1 ? cards.Card1 : kind == MonthCardKind::Card2 ? cards.Card2 : cards.Card3;
}

// A card runs for a month from its purchase, or from the end of the month that it still had.
void StartMonthCard(PlayerRecord& record, int uid, MonthCardKind kind, QZBase::DateTime now) {
    std::optional<UserMonthCard>& card = CardOf(record.MonthCards, kind);
    if (!card) card = UserMonthCard::CreateEmpty(uid);
    card->SetKind(kind);
    const QZBase::DateTime from = std::max(QZBase::DateTime::Parse(card->EndTime).value_or(now), now);
    card->State = UserMonthCard::STATE_AVAILABLE;
    card->PayTime = now.ToString();
    card->EndTime = (from + kMonthCardDays).ToString();
    card->ResiduceDay = static_cast<int>(std::chrono::floor<std::chrono::days>(from + kMonthCardDays - now).count());
}

// "recharge UID KEY" books the recharge of row KEY of table "recharge": its amount counts into the role's total, it
// brings its diamonds, and a month card's row starts the card.
std::string RechargeCommand(LocalServer& server, Arguments& arguments) {
    const int uid = arguments.Int();
    if (!server.State<Roles>().Find(uid)) throw CommandError(fmt::format("there is no role {}", uid));
    const std::string key = arguments.Word();
    const int row = QZBase::StringEx::ToInt(key);
    if (!Tables().HasTab(TableDef::RECHARGE, row)) throw CommandError(fmt::format("there is no recharge {}", key));
    const float money =
        platform::ParseFloat(TableDef::GetTableString(TableDef::RECHARGE, row, TABRecharge::Money)).value_or(0);
    Player player(server, uid);
    const QZBase::DateTime now = server.Now();
    if (player->Recharge.CreateTime.empty()) player->Recharge.CreateTime = now.ToString();
    player->Recharge.TotalRec += platform::ToInt(money);
    player->Diamond += TableDef::GetTableInt(TableDef::RECHARGE, row, TABRecharge::Diamond);
    if (const auto card = UserMonthCard::GetMonthCardKind(key)) StartMonthCard(*player, uid, *card, now);
    player.Save();
    if (Session* session = server.SessionOf(uid)) {
        Push(*session, Game::Calls::OnTolRec{.RecGift = player->Recharge});
    }
    return fmt::format("recharged {} in all", player->Recharge.TotalRec);
}

Message OnMonthCardInfo(const Game::Calls::OnMonthCardInfo&, Call& call) {
    const std::optional<PlayerRecord> record = call.Server.State<Players>().Load(call.From.UID);
    Require(record.has_value());
    return Ok(Game::Calls::OnMonthCardInfo::Reply{.MCards = MonthCardsOf(*record, call.From.UID, call.Server.Now())});
}

const Feature kRecharges([](LocalServer& server) {
    server.State<Players>();
    OnCell<Game::Calls::OnMonthCardInfo>(server, OnMonthCardInfo);
    server.Command("recharge UID KEY", "books a recharge of row KEY of table \"recharge\" for a role",
                   [&server](Arguments& arguments) { return RechargeCommand(server, arguments); });
});

}  // namespace
}  // namespace QZ::Server
