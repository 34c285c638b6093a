// The requests that carry an event record to the server, and the pushes of the special events.
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "battle/records/DungeonResultRecords.h"
#include "features/events/GameEventManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "network/calls/CallInTurn.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "player/CommonAwardParams.h"
#include "player/MyUserData.h"
#include "player/records/BagItem.h"
#include "player/requests/UserRequest.h"
#include "protocol/Events.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/store/TableEnum.h"
#include "ui/messages/RequestErrors.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// Compared with a strict greater-than in Net_OnSpecialEventOver, so an over kind of 999 still
// opens a result window while 1000 opens none.
constexpr int kOverKindNoResult = 999;
// Both ends belong to the range. One number inside it, 11515, is singled out when an entry is
// refused, but not when a sweep is.
constexpr int kFirstConditionError = 11501;
constexpr int kLastConditionError = 11599;
// Subtracted from a condition error before ConditionName looks it up, which turns the error number
// back into a GameEventShowCondition value.
constexpr int kConditionErrorBase = Calls::OnClnEnterEvent::kConditionErrorBase;
constexpr auto kAutoEntryWatchdogDelay = std::chrono::seconds(15);

// The messages of a local cost check that fails, by the currency.
constexpr RequestError kCostShortage[] = {
    {static_cast<int>(CurrencyType::Gold), "金币不足"},
    {static_cast<int>(CurrencyType::Diamonds), "钻石不足"},
    {static_cast<int>(CurrencyType::Physical), "魔能不足"},
    {static_cast<int>(CurrencyType::HelperFragment), "信物不足"},
    {static_cast<int>(CurrencyType::LadderMedal), "勋章不足"},
};

// The world-boss events, whose failed conditions have messages of their own.
constexpr const char* kBossEvents[] = {"魔神事件_01区_伊瑟拉", "魔神事件_02区_石翼龙", "魔神事件_03区_菲尼克斯",
                                       "魔神事件_04区_亡", "魔神事件_05区_应龙"};
// The list covers only some of the condition range. When no text is found here, ShowEventErrorTips
// keeps its general message, so a number may be left out without harm.
constexpr RequestError kBossConditionErrors[] = {
    {11501, "等级不足"}, {11503, "魔能不足"}, {11531, "战斗力不足"}, {11551, "未完成该区魔王任务"}};

bool IsConditionError(int errNo) { return errNo >= kFirstConditionError && errNo <= kLastConditionError; }

// The member name of the show condition, or the bare number.
std::string ConditionName(int value) {
    for (const EnumMember& member : EnumMembers<GameEventShowCondition>()) {
        if (member.Val == value) return member.Name;
    }
    return std::to_string(value);
}

// Reached from two sides: the local check that finds too little Physical before an entry, and
// error 12023 in the replies to entering and to sweeping.
void OpenAddPhysical() { API().ViewMgr->Open(ViewList::AddPhysicalView, ViewParams::NotCloseOher()); }

void Notify(std::string_view key) { API().NotifyMgr->Notify(key); }

// The kind stays a plain int as the table gives it, which is why the switches below cast their
// enumerators. A value that none of them names ends in the default branch.
int EventKindOf(int eventId) { return TableDef::GetTableInt(TableDef::GAMEEVENT, eventId, TABGameEvent::EventKind); }

}  // namespace

bool GameEventManager::IsBossEvent(int enevtId) {
    // Zero is refused before any key is converted, so a key that came out as 0 could not turn an
    // unset event ID into a boss event.
    if (enevtId == 0) return false;
    return std::ranges::any_of(kBossEvents,
                               [enevtId](const char* key) { return QZBase::StringEx::ToInt(key) == enevtId; });
}

// ---- Entering

GameEventManager::Routine GameEventManager::TryDoClnEvent(EventData uged) {
    if (!uged) {
        GameLog("数据错误，没有有效的事件数据");
        Notify(NotifyKeys::OnResetEventBtnClickState);
        co_return;
    }
    // Both are filled by IsEventEnterCostEnough, also when it answers false, and they decide which
    // shortage message is shown.
    bool isItemCost = false;
    CurrencyType currency{};
    if (!IsEventEnterCostEnough(*uged, isItemCost, currency)) {
        if (isItemCost) {
            API().SysMessage_Red(Lan::Str("开启事件消耗物品不足"));
        } else if (const std::string text = RequestErrorText(static_cast<int>(currency), "", kCostShortage);
                   !text.empty()) {
            // A currency without a text in kCostShortage brings no message at all, yet the entry
            // is still refused and the buttons are still released below.
            API().SysMessage_Red(text);
            if (currency == CurrencyType::Physical) OpenAddPhysical();
        }
        // Nothing has been sent at this point, so the release at the end of the routine is never
        // reached. An early exit has to give the buttons back itself.
        Notify(NotifyKeys::OnResetEventBtnClickState);
        co_return;
    }

    // Each entry keeps its own answer: a second one, refused by the call lock, must not mark the first.
    const auto accepted = std::make_shared<bool>(false);
    // The setting at the moment of the tap. It is asked again after the reply, because the player
    // may switch the automatic fight off while the routine waits.
    const bool autoFight = API().SetMgr->IsAutoFight();
    if (autoFight) mLastEnterFightTime = DateTime::Now();
    // A copy of its own for the routine and for the reply handler, since both use it after waits
    // during which the caller may go on with its record.
    const UserGameEventData record = *uged;
    const auto onReply = [this, accepted, record](const GNetMessage& reply) {
        *accepted = reply.Result() == 1;
        OnEnterEventReply(reply, record);
    };
    // The call layer drops an entry made while another waits for its reply, as it does a tap made twice: the
    // automatic fight's entry into the next card, made while that of a card whose reply was lost still waited, would
    // be spent unsent, and the fight would stand before that card for good. It goes once the other has ended. The
    // same card entered again while its entry waits is a tap made twice, and goes no further.
    const auto underWay = mEntryUnderWay;
    // Leaves without releasing the buttons, since the entry already under way does that itself if
    // it is refused or gets no answer.
    if (*underWay && mEntryKeyUnderWay == record.ClnIKey) co_return;
    while (*underWay) co_await platform::NextFrame{};
    // No co_await stands between the loop's last look at the flag and this line. A wait added here
    // would let two waiting entries both see the flag free and go on together.
    const CallInTurn inTurn{underWay};
    // Set only once the turn has come. Written before the loop, it would replace the key of the
    // entry still waiting, and the test for a double tap would then compare with the wrong card.
    mEntryKeyUnderWay = record.ClnIKey;
    // If a reply came, the handler has run by the time the routine goes on. Without a reply,
    // accepted keeps its initial false and the entry counts as refused.
    co_await Ask(Calls::OnClnEnterEvent{.EData = record}, {this, onReply});

    // A refused or unanswered entry releases the event buttons, so that the player may enter again, for instance
    // after buying the reset or the stamina that the refusal offered.
    if (!*accepted) {
        Notify(NotifyKeys::OnResetEventBtnClickState);
        co_return;
    }
    // Both readings must be true: an entry begun by hand, or one whose automatic fight was
    // switched off during the wait, neither moves the time stamp nor makes the cost call.
    if (!autoFight || !API().SetMgr->IsAutoFight()) co_return;
    // Counted from the stamp taken before the wait, not from now: a start at 12:00:00 gives
    // 12:00:15 even if the reply came at 12:00:04, unless another entry has renewed the stamp
    // meanwhile.
    mLastEnterFightTime = mLastEnterFightTime + kAutoEntryWatchdogDelay;
    // The cost key ends in the current multiple, so a setting of 2 asks for "自动战斗筛选消耗_2".
    co_await API().MyUser->OnComCost("自动战斗筛选消耗_" + std::to_string(API().SetMgr->EShowMultiple()), {});
}

// Runs while TryDoClnEvent waits in Ask. A refusal passes two separate steps: the first picks a
// message by error number, the second picks the follow-up, which differs between the automatic
// fight and a player's own entry.
void GameEventManager::OnEnterEventReply(const GNetMessage& reply, const UserGameEventData& uged) {
    if (reply.Result() == 1) {
        if (uged.PVPTeam) API().AudioMgr->PlayBackGround("背景音乐_冒险战斗_战斗场景");
        return;
    }
    const int errNo = reply.ErrNo();
    // Read for every refusal, but used only together with 10021 and a maximum above zero.
    const Calls::EventCountReply counts = Calls::ReplyOf<Calls::OnClnEnterEvent>(reply);
    const int hasBuyCount = counts.HasBuyCount;
    const int maxBuyCount = counts.MaxBuyCount;
    const bool autoFight = API().SetMgr->IsAutoFight();
    if (errNo == 10021) {
        // With 3 of 3 resets bought this message appears. With 1 of 3 nothing is said here,
        // because the purchase box at the end of the method speaks for it. A maximum of 0 brings
        // neither message nor box.
        if (maxBuyCount >= 1 && hasBuyCount >= maxBuyCount) API().SysMessage_Red(Lan::Str("该事件今日已达最大次数！"));
    } else if (IsConditionError(errNo) && errNo != 11515) {
        // 11515 lies in the condition range but is kept out of this branch, so it is looked up in
        // the call's own list and otherwise gets the general failure.
        GameLogError("启动事件失败 条件不满足 {}", ConditionName(errNo - kConditionErrorBase));
        ShowEventErrorTips(uged, errNo);
    } else if (!RequestErrorText(errNo, "", Calls::OnClnEnterEvent::kErrors.List()).empty()) {
        ShowRequestError(reply, "", Calls::OnClnEnterEvent::kErrors.List());
        // Both follow-ups sit inside the branch for listed errors. If 12023 or 11014 lost its text
        // in the call's list, its follow-up would stop as well.
        if (errNo == 12023) OpenAddPhysical();
        if (errNo == 11014) Notify(NotifyKeys::OnMainViewAutoDragLeft);
    } else {
        GameLogError("启动事件失败:{}", errNo);
        ShowRequestError(reply, "启动事件失败，请退出后重启游戏或检查网络:");
    }

    if (autoFight) {
        // The counterpart is RemoveCompleteEventID in TryResetGameEventCount, which takes the
        // event off this list after a purchased reset. Other errors do not mark the event.
        if (errNo == 10021) API().SetMgr->AddHaveCompleteEventID(uged.EventID);
        Notify(NotifyKeys::OnMainViewAutoDragLeft);
    } else if (errNo == 10021 && maxBuyCount > 0 && hasBuyCount < maxBuyCount) {
        // With 1 of 3 resets bought, the box opens and shows 2 left. The automatic fight does not
        // come here: it marks the event and moves on instead.
        OpenBuyEventCountBox(uged.EventID, hasBuyCount, maxBuyCount);
    }
}

void GameEventManager::ShowEventErrorTips(const UserGameEventData& eData, int error) const {
    // The general text is set first and replaced only for a boss event whose error has a text of
    // its own: 11503 gives "魔能不足" there, while the same error on an ordinary event keeps the
    // general one.
    std::string text = Lan::Str("未满足需求");
    if (IsBossEvent(eData.EventID)) {
        if (const std::string listed = RequestErrorText(error, "", kBossConditionErrors); !listed.empty())
            text = listed;
    }
    API().SysMessage_Red(text);
}

bool GameEventManager::IsEventEnterCostEnough(const UserGameEventData& uged, bool& isItemCostRequired,
                                              CurrencyType& costcurrencytype) const {
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(uged.EventID);
    // Both results are written before the first return, so the caller can rely on them whatever
    // the answer is.
    isItemCostRequired = gesi.IsItemCostRequired;
    costcurrencytype = gesi.CostCurrency;
    if (gesi.IsItemCostRequired) {
        // An item cost passes when the item is named and its name converts to a row of the ITEM
        // table. An empty name fails before the table is asked.
        return !gesi.CostItemName.empty() &&
               Tables().HasTab(TableDef::ITEM, QZBase::StringEx::ToInt(gesi.CostItemName));
    }
    // A currency value or a count of zero or less means there is nothing to pay, and the check
    // falls through to true.
    if (static_cast<int>(gesi.CostCurrency) > 0 && gesi.CostCount > 0)
        return API().MyUser->IfCurrencyEnough(gesi.CostCurrency, gesi.CostCount);
    return true;
}

// Unlike IsEventEnterCostEnough, this check reads the amounts itself and also shows the shortage
// for gold, diamonds and Physical, so a caller that added its own message for those would show
// two.
bool GameEventManager::CheckEventCostEnough(int eventid) const {
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(eventid);
    const MyUserData& user = *API().MyUser;
    const auto enough = [&](int held, const char* shortage) {
        // Holding exactly the cost is enough: 30 against a cost of 30 passes, 29 shows the message
        // and fails.
        if (held >= gesi.CostCount) return true;
        API().SysMessage_Red(Lan::Str(shortage));
        return false;
    };
    switch (gesi.CostCurrency) {
        case CurrencyType::Gold:
            return enough(user.CurGold, "金币不足");
        case CurrencyType::Diamonds:
            return enough(user.CurDiamond, "钻石不足");
        case CurrencyType::Physical:
            return enough(user.CurPhysical, "魔能不足");
        case CurrencyType::HelperFragment:
        case CurrencyType::LadderMedal: {
            // These two currencies are kept as item stacks in the bag. A missing stack counts as
            // 0, so a cost of 0 still passes and a cost of 1 fails, here without a message.
            const auto stack =
                user.ItemBag.GetItemByItemID(QZBase::StringEx::ToInt(DEFCurrency::GetCurrencyItem(gesi.CostCurrency)));
            return (stack ? stack->Count : 0) >= gesi.CostCount;
        }
        default:
            // A currency not handled above is not checked and counts as paid.
            return true;
    }
}

GameEventManager::Routine GameEventManager::TryAutoFightEnter(std::string checkkey, Action<bool> action) {
    // Only the last key is remembered, so the keys A, A, B, A report true, false, true, true. The
    // comparison must come before the move, which takes the text out of checkkey.
    const bool fresh = checkkey != mLastEnterEventKey;
    if (fresh) mLastEnterEventKey = std::move(checkkey);
    action(fresh);
    co_return;
}

// ---- Buying more entries

void GameEventManager::OpenBuyEventCountBox(int eventid, int buycount, int maxbuycount) {
    const GameEventStaticInfo& gesi = GameEventStaticInfo::Get(eventid);
    const double n = buycount + 1;
    // The price grows slowly at first and then faster. With 0, 1, 2, 3 and 4 resets bought, the
    // formula gives about 1, 1.03, 1.80, 3.19 and 5.13, rounded to 1, 1, 2, 3 and 5. A base cost
    // of 50 after two purchases is thus shown as 100.
    const int multiplier = platform::RoundToInt(std::pow(n, 1.6) - 2 * n + 2);
    // A reset paid in gold or diamonds names no item: the box shows the currency's own.
    const int item = gesi.ResetCostKind == GameEventResetCostKind::Gold ? SpecialItem::GoldID()
                     : gesi.ResetCostKind == GameEventResetCostKind::Diamond
                         ? SpecialItem::DiamondID()
                         : QZBase::StringEx::ToInt(gesi.ResetSysName);
    // This only makes the offer. The purchase starts when the box calls ConfirmResetEvent, and the
    // request then carries the event ID alone, so the price worked out here serves for display.
    API().ViewMgr->Open(ViewList::EventResetTipView, ViewParams::NotCloseOher(EventResetInfo{
                                                         .eventId = eventid,
                                                         .resetLeftTimes = maxbuycount - buycount,
                                                         .itemId = item,
                                                         .costCount = gesi.ResetCostCount * multiplier,
                                                         .CallBack = {this, &GameEventManager::ConfirmResetEvent},
                                                     }));
}

// The box needs a plain callback, while the purchase is a routine that waits for a reply, so it
// has to be handed to StartRoutine to run.
void GameEventManager::ConfirmResetEvent(int eventId) { API().StartRoutine(TryResetGameEventCount(eventId)); }

GameEventManager::Routine GameEventManager::TryResetGameEventCount(int eventid) {
    const auto onReply = [eventid](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "重置失败_", Calls::OnBuyEventCount::kErrors.List());
        // Only an accepted purchase takes the event off the completed list that OnEnterEventReply
        // fills. After a refusal the mark stays.
        API().SetMgr->RemoveCompleteEventID(eventid);
        API().SysMessage_Green(Lan::Str("数量已重置！"));
    };
    co_await Ask(Calls::OnBuyEventCount{.EventID = eventid}, onReply);
}

// ---- The open special event

bool GameEventManager::IsCurSpecialEvent(const UserGameEventData& uged) const {
    // The guard in front of the calls that finish a special event. They send the CheckKey of
    // mCurSpecialEvent, which belongs to the event opened last, so a record of another event must
    // not go out with it. When both IDs differ, only the chapter is logged.
    if (uged.ChapterID != mCurSpecialEvent.ChapterID) {
        GameLogError("关卡不匹配：{}:{}", uged.ChapterID, mCurSpecialEvent.ChapterID);
        return false;
    }
    if (uged.EventID != mCurSpecialEvent.EventID) {
        GameLogError("事件不匹配：{}:{}", uged.EventID, mCurSpecialEvent.EventID);
        return false;
    }
    return true;
}

GameEventManager::Routine GameEventManager::TryCompletePuzzleEvent(EventData uged, int mapid, int getgold,
                                                                   std::string moves, Action<> accepted) {
    if (!uged) co_return;
    // The map must be the one of the current puzzle: with mCurEventPuzzleID at 7, mapid has to
    // equal the number that "系统地图_7" converts to. A mismatch ends the routine without a message or
    // a callback.
    if (mapid != QZBase::StringEx::ToInt("系统地图_" + std::to_string(mCurEventPuzzleID))) co_return;
    if (!IsCurSpecialEvent(*uged)) co_return;
    const auto onReply = [accepted](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "事件完成失败:");
        // Runs only after the server agrees. A refusal shows a message instead, and a lost reply
        // does neither, so a caller must not wait on this callback for its cleanup.
        accepted();
    };
    co_await Ask(Calls::OnClnCompletePuzzleEvent{.EData = *uged,
                                                 .CheckKey = mCurSpecialEvent.CheckKey,
                                                 .PuzzleID = mCurEventPuzzleID,
                                                 .GetGold = getgold,
                                                 .Moves = moves},
                 onReply);
}

GameEventManager::Routine GameEventManager::TryCompleteClnEvent(EventData uged) {
    if (!uged || !IsCurSpecialEvent(*uged)) co_return;
    const auto onReply = [](const GNetMessage& reply) {
        // The caller gets no result: a refusal is shown to the player, and a success passes
        // silently.
        if (reply.Result() != 1) ShowRequestError(reply, "事件完成失败:");
    };
    co_await Ask(Calls::OnClnCompleteEvent{.EData = *uged, .CheckKey = mCurSpecialEvent.CheckKey}, onReply);
}

GameEventManager::Routine GameEventManager::OnSpecialEventSelect(
    EventData uged, int selectindex, Action<const std::vector<std::optional<AwardResultDataSingle>>&> action) {
    if (!uged || !IsCurSpecialEvent(*uged)) co_return;
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "事件完成失败:");
        const Calls::OnSpecialEventSelect::Reply awards = Calls::ReplyOf<Calls::OnSpecialEventSelect>(reply);
        // The list has three entries in a fixed order, and an award that is absent stays as an
        // empty optional. Dropping empty ones would shift the rest, and a position would no longer
        // tell which award it is.
        action(std::vector<std::optional<AwardResultDataSingle>>{*awards.Awards1, *awards.Awards2, *awards.Awards3});
    };
    co_await Ask(Calls::OnSpecialEventSelect{.EData = *uged, .Sel = selectindex, .CheckKey = mCurSpecialEvent.CheckKey},
                 onReply);
}

// Sends the same request as OnSpecialEventSelect but reads another part of the reply: the single
// Awards record instead of the three numbered ones.
GameEventManager::Routine GameEventManager::OnSpecialEventSelectBlackShop(EventData uged, int selectindex,
                                                                          Action<const AwardResultData&> action) {
    if (!uged || !IsCurSpecialEvent(*uged)) co_return;
    const auto onReply = [action](const GNetMessage& reply) {
        if (reply.Result() != 1) return ShowRequestError(reply, "事件完成失败:");
        // A success without awards hands over a default AwardResultData, so the callback needs no
        // test for a missing value.
        action(Calls::ReplyOf<Calls::OnSpecialEventSelect>(reply).Awards->value_or(AwardResultData()));
    };
    co_await Ask(Calls::OnSpecialEventSelect{.EData = *uged, .Sel = selectindex, .CheckKey = mCurSpecialEvent.CheckKey},
                 onReply);
}

// ---- Sweeping

GameEventManager::Routine GameEventManager::OnTrySweepEvent(EventData uged, int count,
                                                            Action<const AwardResultData&> action) {
    if (!uged) co_return;
    const int eventId = uged->EventID;
    using Call = Calls::OnClnSweepingEvent;
    const auto onReply = [this, action, eventId](const GNetMessage& reply) {
        // The callback runs on success only. The refusals below end in messages and perhaps the
        // purchase box.
        if (reply.Result() == 1) return action(Calls::ReplyOf<Call>(reply).Awards->value_or(AwardResultData()));
        const int errNo = reply.ErrNo();
        if (IsConditionError(errNo)) {
            GameLogError("启动事件失败 条件不满足 {}", ConditionName(errNo - kConditionErrorBase));
            // Condition errors get the general text here for every event, the boss events
            // included.
            API().SysMessage_Red(Lan::Str("未满足需求"));
        } else {
            ShowRequestError(reply, "扫荡事件失败:", Call::kErrors.List());
            if (errNo == 12023) OpenAddPhysical();
        }
        // The counts are read as a separate structure, because ReplyOf<Call> yields the awards of
        // a successful sweep.
        const auto counts = Calls::Read<Calls::EventCountReply>(reply);
        const int hasBuyCount = counts.HasBuyCount;
        const int maxBuyCount = counts.MaxBuyCount;
        // Sweeping reports its used-up count as 10011, where entering uses 10021. With 2 of 3
        // resets bought the box opens; with 3 of 3 or a maximum of 0 it does not.
        if (errNo == 10011 && maxBuyCount > 0 && hasBuyCount < maxBuyCount)
            OpenBuyEventCountBox(eventId, hasBuyCount, maxBuyCount);
    };
    co_await Ask(Call{.EData = *uged, .SweepCount = count}, {this, onReply});
}

// ---- Special-event pushes

void GameEventManager::Net_OnOpenSpecialEvent(const GNetMessage& push) {
    const Calls::OnOpenSpecialEvent opened = Calls::Read<Calls::OnOpenSpecialEvent>(push);
    if (auto record = opened.EData.Value) {
        const DropMFValue bonus = API().MyUser->MakeDropMFValue();
        // Done before the record is stored or handed to a view, so that both start from the
        // finished check data.
        record->MakeCheckData(&bonus);
        // Must be set before a view opens: the choice made there comes back through
        // IsCurSpecialEvent and is sent with this CheckKey. The previous event is replaced as a
        // whole.
        mCurSpecialEvent = {
            .ChapterID = record->ChapterID, .EventID = record->EventID, .EData = record, .CheckKey = opened.CheckKey};
        switch (EventKindOf(record->EventID)) {
            case static_cast<int>(GameEventKind::解谜):
                API().ViewMgr->Open(ViewList::PushBoxView, ViewParams::CloseOther(*record));
                break;
            case static_cast<int>(GameEventKind::三选一):
            case static_cast<int>(GameEventKind::高级三选一):
                API().ViewMgr->Open(ViewList::DrawCardEventView, ViewParams::NotCloseOher(*record));
                break;
            case static_cast<int>(GameEventKind::宝箱):
                // A chest asks for no choice. Its awards arrive with the push, so the window, the
                // sound and the notice follow at once, without another request.
                API().ViewMgr->Open(ViewList::CommonGetAwardView, ViewParams::NotCloseOher(CommonAwardParams{
                                                                      .Awards = *opened.Awards, .isEventEnd = true}));
                API().AudioMgr->PlayEffect("事件音效_04成功_事件成功音效1");
                Notify(NotifyKeys::OnEventChestOpened);
                break;
            case static_cast<int>(GameEventKind::黑市商人):
                API().ViewMgr->Open(ViewList::BlackShopView, ViewParams::NotCloseOher(*record));
                break;
            // An unlisted kind opens no view, but its record has already become the current
            // special event.
            default:
                break;
        }
    } else {
        GameLogError("启动事件失败:接收到错误的数据");
    }
    // Reached with good and bad data alike. TryDoClnEvent releases the buttons only when an entry
    // fails, so after an accepted one this push has to do it.
    Notify(NotifyKeys::OnResetEventBtnClickState);
}

void GameEventManager::Net_OnSpecialEventOver(const GNetMessage& push) {
    const Calls::OnSpecialEventOver over = Calls::Read<Calls::OnSpecialEventOver>(push);
    // A push without a record goes on with a default one, and the table lookups below then use its
    // default event ID.
    const UserGameEventData record = over.EData->value_or(UserGameEventData());
    // Written before the outcome is looked at, so it is also set after a loss and for a kind that
    // opens no window.
    LastWinEventDataClnKey = record.ClnIKey;
    const int overKind = over.OverKind;
    if (overKind > kOverKindNoResult) return;
    // Only the lowest bit of CtlFlag chooses the automatic window: a flag of 5 sets AutoWinPanel,
    // a flag of 4 does not.
    DungeonResultData result{
        .OverKind = overKind,
        .AwardData = *over.Awards,
        .AutoWinPanel = (TableDef::GetTableInt(TableDef::GAMEEVENT, record.EventID, TABGameEvent::CtlFlag) & 1) != 0,
        .DunFlag = record.EventFlag};
    std::string_view view = ViewList::DungeonResultView;
    // The loss is tested first, so AutoWinPanel has no influence on which window a lost fight
    // gets.
    if (!DungeonResultData::IsWin(overKind)) {
        view = ViewList::DungeonResultLostView;
    } else if (result.AutoWinPanel) {
        view = ViewList::DungeonResultAutoView;
    } else {
        // The common title, which the kinds below may replace. The lost and the automatic window
        // get no title from here.
        result.Title = Lan::Str("战斗胜利");
        switch (EventKindOf(record.EventID)) {
            case static_cast<int>(GameEventKind::PVP3V3):
                result.Title = Lan::Str("踢馆成功");
                break;
            case static_cast<int>(GameEventKind::爬塔): {
                // The floor is what remains of the table key: "爬塔_12" leaves "12", which fills the
                // mark and gives "闯关成功(12层)".
                const std::string floor = platform::ReplaceAll(
                    TableDef::GetTableString(TableDef::GAMEEVENT, record.EventID, TABGameEvent::SKey), "爬塔_", "");
                result.Title = Lan::Marked("闯关成功($lv$层)", "$lv$", floor);
                break;
            }
            case static_cast<int>(GameEventKind::解谜):
                result.Title = Lan::Str("解谜成功");
                break;
            default:
                break;
        }
    }
    API().ViewMgr->Open(view, ViewParams::CloseOther(result));
}

}  // namespace QZ::Game
