// Recharges, which only the operator books here: the total that a role has recharged, which earns it extra daily
// entries of some events and the gifts of its tiers, its month cards with their daily rewards, and the first
// recharge's line of three daily gifts. Every day here is a day of the server's clock.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/records/ActivityRecords.h"
#include "player/records/UserMonthCard.h"
#include "protocol/Activities.h"
#include "protocol/RecordPushes.h"
#include "protocol/Rewards.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

constexpr auto kMonthCardDays = std::chrono::days(30);
constexpr int kFirstRechargeDays = 3;

// Every entry of an item group.
AwardResultData GrantGroup(Call& call, Player& player, std::string_view group) {
    std::vector<DropResult> drops;
    for (const ItemGroupVO& entry : ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(group)).ItemList)
        drops.push_back({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
    return Grant(call.Server, player, drops);
}

// The line as it stands at `now`: its day is the server day since it was granted, from 1 and at most 3.
FirstRechargeData FirstRechargeOf(const PlayerRecord& record, QZBase::DateTime now) {
    FirstRechargeData line = record.FirstRecharge;
    if (line.isRecharged == 0) return line;
    const auto granted = QZBase::DateTime::Parse(line.firstRechargeTime).value_or(now);
    const auto days = std::chrono::floor<std::chrono::days>(now.Date() - granted.Date()).count();
    line.curDay = static_cast<int>(std::clamp<std::int64_t>(days + 1, 1, kFirstRechargeDays));
    return line;
}

std::vector<std::string> DayFlags(const FirstRechargeData& line) {
    std::vector<std::string> flags =
        line.awardState.empty() ? std::vector<std::string>{} : platform::Split(line.awardState, "_");
    flags.resize(kFirstRechargeDays, "0");
    return flags;
}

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
    const auto card = UserMonthCard::GetMonthCardKind(key);
    if (card) StartMonthCard(*player, uid, *card, now);
    if (player->FirstRecharge.isRecharged == 0)
        player->FirstRecharge = {
            .isRecharged = 1, .firstRechargeTime = now.ToString(), .curDay = 1, .awardState = "0_0_0"};
    player.Save();
    if (Session* session = server.SessionOf(uid)) {
        Push(*session, Game::Calls::OnTolRec{.RecGift = player->Recharge});
        if (card) Push(*session, Game::Calls::OnSendMonthCardData{.MCards = MonthCardsOf(*player, uid, now)});
    }
    return fmt::format("recharged {} in all", player->Recharge.TotalRec);
}

Message OnMonthCardInfo(const Game::Calls::OnMonthCardInfo&, Call& call) {
    const std::optional<PlayerRecord> record = call.Server.State<Players>().Load(call.From.UID);
    Require(record.has_value());
    return Ok(Game::Calls::OnMonthCardInfo::Reply{.MCards = MonthCardsOf(*record, call.From.UID, call.Server.Now())});
}

// Today's reward of an available card: every entry of its row's daily group, once a server day.
Message OnGiveTodayMonthCard(const Game::Calls::OnGiveTodayMonthCard& request, Call& call, Player& player) {
    const QZBase::DateTime now = call.Server.Now();
    constexpr int kBadCard = 10011;
    Require(request.Kind >= 1 && request.Kind <= 3, kBadCard);
    const auto kind = static_cast<MonthCardKind>(request.Kind.Value);
    player->MonthCards = MonthCardsOf(*player, player.UID(), now);
    std::optional<UserMonthCard>& card = CardOf(player->MonthCards, kind);
    Require(card && card->State == UserMonthCard::STATE_AVAILABLE && !card->GetIsGetAward(now), kBadCard);
    const int row = QZBase::StringEx::ToInt(fmt::format("购买_月卡_{}", request.Kind.Value));
    const std::string daily = TableDef::GetTableString(TableDef::RECHARGE, row, TABRecharge::DailyAward);
    Require(!ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(daily)).ItemList.empty(), kBadData.ErrNo);
    card->GetYMD = UserMonthCard::ToYMD(now);
    card->GetTime = now.ToString();
    ++card->GetCount;
    const AwardResultData given = GrantGroup(call, player, daily);
    return Ok(Game::Calls::OnGiveTodayMonthCard::Reply{.Award = given, .MCards = player->MonthCards});
}

// A tier's gift once the total has reached it, before its time runs out. A refusal tells the client the gifts as they
// are here; a success pushes them before the reply.
Message OnGetRechargeAward(const Game::Calls::OnGetRechargeAward& request, Call& call, Player& player) {
    UserRechargeGift& gifts = player->Recharge;
    const auto refuse = [&gifts](int errNo) { throw Refusal{Fail(errNo, {{"RecGift", gifts}})}; };
    const auto tiers = Tables()
                           .GetParameter<SqlTabParameterDataTypeRechargeAward::Value>("累计充值奖励")
                           .value_or(SqlTabParameterDataTypeRechargeAward::Value{});
    const auto tier = std::ranges::find(tiers, request.RecKey.Value, &RechargeAwardVO::GiftKey);
    if (tier == tiers.end()) refuse(10010);
    if (gifts.IfHasGetGift(tier->GiftKey)) refuse(Game::Calls::kAlreadyClaimed.ErrNo);
    if (!gifts.JudgeIsCanGetAward(tier->GiftKey, std::max(tier->TolRec, tier->ShowTolRec))) refuse(10013);
    if (tier->LimitHour > 0) {
        const auto created = QZBase::DateTime::Parse(gifts.CreateTime);
        if (!created) refuse(10012);
        if (call.Server.Now() >= *created + std::chrono::hours(tier->LimitHour)) refuse(10014);
    }
    gifts.GiftKeyGetList.push_back(tier->GiftKey);
    const AwardResultData given = GrantGroup(call, player, tier->ItemGroupSys);
    Push(call.From, Game::Calls::OnTolRec{.RecGift = gifts});
    return Ok(Game::Calls::OnGetRechargeAward::Reply{.Awards = given, .RecGift = gifts});
}

// The shop's link sends the role's "UID" with each call.
Message GetFirstRechargeActivityData(const Game::Calls::GetFirstRechargeActivityData&, Call& call) {
    Require(call.Get<int>("UID") == call.From.UID);
    const std::optional<PlayerRecord> record = call.Server.State<Players>().Load(call.From.UID);
    Require(record.has_value());
    return Ok(
        Game::Calls::GetFirstRechargeActivityData::Reply{.FirstData = FirstRechargeOf(*record, call.Server.Now())});
}

// The days are claimed one after another, each once it has come.
Message OnGetFirstRechargeAward(const Game::Calls::OnGetFirstRechargeAward& request, Call& call, Player& player) {
    using Game::Calls::kBadActivity;
    FirstRechargeData line = FirstRechargeOf(*player, call.Server.Now());
    const int day = request.Day;
    Require(line.isRecharged == 1 && day >= 1 && day <= line.curDay, kBadActivity.ErrNo);
    std::vector<std::string> flags = DayFlags(line);
    Require(flags[day - 1] == "0", 10018);
    Require(
        std::ranges::none_of(flags.begin(), flags.begin() + (day - 1), [](const std::string& f) { return f == "0"; }),
        kBadActivity.ErrNo);
    flags[day - 1] = "1";
    line.awardState = fmt::format("{}", fmt::join(flags, "_"));
    player->FirstRecharge = line;
    const AwardResultData given = GrantGroup(call, player, fmt::format("充值_首充礼包_{}", day));
    return Ok(Game::Calls::OnGetFirstRechargeAward::Reply{.ActivityData = line, .Awards = given});
}

const Feature kRecharges([](LocalServer& server) {
    server.State<Players>();
    OnCell<Game::Calls::OnMonthCardInfo>(server, OnMonthCardInfo);
    OnPlayerCell<Game::Calls::OnGiveTodayMonthCard>(server, OnGiveTodayMonthCard);
    OnPlayerCell<Game::Calls::OnGetRechargeAward>(server, OnGetRechargeAward);
    OnRole<Game::Calls::GetFirstRechargeActivityData>(server, GetFirstRechargeActivityData);
    OnPlayerCell<Game::Calls::OnGetFirstRechargeAward>(server, OnGetFirstRechargeAward);
    server.Command("recharge UID KEY", "books a recharge of row KEY of table \"recharge\" for a role",
                   [&server](Arguments& arguments) { return RechargeCommand(server, arguments); });
});

}  // namespace
}  // namespace QZ::Server
