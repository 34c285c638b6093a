/*
 * Runs the hire screen from opening to the start of the event. OnParams stores the event, empties
 * the list and both places, and starts a routine that fills the list with candidates. A tap on a
 * head calls back into the screen, which copies the player's record into a free place or empties
 * that place again, and then adds up the cost anew. Starting checks that sum against what the user
 * owns, writes both places into the event data and hands it to the event manager.
 */
#include "features/bosses/EventGroupBossView.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "features/empires/CountryManager.h"
#include "features/events/GameEventManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"
#include "ui/cells/HeadItems.h"
#include "ui/text/Lan.h"
#include "ui/widgets/ReusedRows.h"

namespace QZ::Game {

REGISTER_COMPONENT(EventGroupBossView);
REGISTER_COMPONENT(EventGroupBossHeadUI);

namespace {

// Takes the member by reference, so the head made on the first call is stored there and used again
// for each later player.
Ref<CommonHeadItem> HeadIn(Ref<CommonHeadItem>& head, const Ref<SceneObject>& parent) {
    if (!head && parent) head = API().LoadMgr->Instantiate<CommonHeadItem>(parent);
    return head;
}

void ShowItemIcon(const Ref<Image>& image, int itemId) {
    if (!image) return;
    const auto sprite = API().IconMgr->GetComAtlasImg(TableDef::GetTableString(TableDef::ITEM, itemId, TABItem::Icon));
    image->SetSprite(sprite);
    image->Object().SetActive(sprite != nullptr);
}

}  // namespace

// ---- A head of the screen

void EventGroupBossHeadUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(WorkIcon, Nick, Power, headParent, costImage, costText);
    HANDLERS(Uix_OnClickPlayer);
}

int EventGroupBossHeadUI::CostOf(int power, int count) { return GameEventStaticInfo::HireCost(power, count); }

void EventGroupBossHeadUI::SetPlayer(Ref<EventGroupBossView> view, const FightUser& user) {
    FightUserData = user;
    mCallView = std::move(view);
    Nick->SetText(user.Nick);
    Power->SetText(std::to_string(user.Power));
    if (const auto head = HeadIn(headItem, headParent)) head->SetHeadInfo(user.Work, user.HeadStr, user.HeadFrameStr);
    if (WorkIcon) {
        const std::string picture = DEFUserWork::GetWorkImg(user.Work);
        // Only a name of exactly two parts around a colon is looked up in the atlas; with anything
        // else the icon is hidden.
        const auto sprite = Split(picture, ":").size() == 2 ? API().IconMgr->GetComAtlasImg(picture) : nullptr;
        WorkIcon->SetSprite(sprite);
        WorkIcon->Object().SetActive(sprite != nullptr);
    }
    SetCostInfo();
}

void EventGroupBossHeadUI::SetCostInfo() {
    // The user's own head is given no view, so it stops here and never gets a cost.
    if (!mCallView || !FightUserData) return;
    // Every opening reads the cost again: a head may have served another event before.
    firstData = mCallView->GetCostData();
    // Set to zero before the early return, so that a reused head cannot bring its former cost into
    // an event without one.
    curCostValue = 0;
    if (!firstData) {
        if (costText) costText->SetText("");
        return;
    }
    ShowItemIcon(costImage, firstData->ID);
    curCostValue = CostOf(FightUserData->Power, firstData->Count);
    if (costText) costText->SetText(std::to_string(curCostValue));
}

void EventGroupBossHeadUI::SetCostImage(const std::string& icon) const {
    if (costImage) costImage->SetSprite(API().IconMgr->GetComAtlasImg(icon));
}

void EventGroupBossHeadUI::Clear() {
    Object().SetActive(false);
    // An empty record is what marks a place as free for the view's OnSelect.
    FightUserData.reset();
    mCallView = nullptr;
    for (const auto& text : {Nick, Power, costText}) {
        if (text) text->SetText("");
    }
    if (WorkIcon) WorkIcon->SetSprite(nullptr);
    // Leaving the chosen mode takes a cleared place out of the total and out of the teammates sent
    // at the start.
    mSelectMode = kCandidate;
    curCostValue = 0;
}

void EventGroupBossHeadUI::Uix_OnClickPlayer() {
    if (mSelectMode < 0 || !mCallView) return;
    if (mSelectMode == kCandidate) return mCallView->OnSelect(Ref(this));
    if (mSelectMode == kChosen) mCallView->OnRemove(Ref(this));
}

// ---- The screen

void EventGroupBossView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(SelfHead, PlayerParent, PlayerPrefab, LeftPlayer, RightPlayer, costImage, allCostText);
    HANDLERS(Uix_OnClickStart);
}

void EventGroupBossView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<EventBossParamsData>();
    curEventData = params ? std::optional(params->eventData) : std::nullopt;

    costImage->SetSprite(nullptr);
    costImage->Object().SetActive(false);
    // Needs curEventData from above, because the cost is looked up by its event ID.
    firstData = GetCostData();
    if (firstData) ShowItemIcon(costImage, firstData->ID);

    // The list and both places are emptied before the total is refreshed, so each opening begins
    // at 0.
    ClearObj();
    LeftPlayer->Clear();
    RightPlayer->Clear();
    RefreshAllCostValue();

    SelfHead->SetPlayer(nullptr, FightUser::CreateSelf());
    mCountryID = API().CountryMgr->GetSelfCountry();
    SelfHead->OnSelect(EventGroupBossHeadUI::kIgnore);
    // Without user data the country read above may still be 0, and the start button does nothing
    // until this routine has set it.
    if (!API().CountryMgr->UserData()) StartRoutine(LoadCountry());
    StartRoutine(LoadCandidates());
}

Routine EventGroupBossView::LoadCountry() {
    co_await API().CountryMgr->RenewUserData();
    mCountryID = API().CountryMgr->GetSelfCountry();
}

Routine EventGroupBossView::LoadCandidates() {
    std::vector<FightUser> players;
    co_await API().CountryMgr->GetEventBossPlayerList(
        [&players](const std::vector<FightUser>& list) { players = list; });
    for (const FightUser& player : players) {
        const auto head = GetObj();
        if (!head) break;
        head->SetPlayer(Ref(this), player);
        head->OnSelect(EventGroupBossHeadUI::kCandidate);
    }
}

Ref<EventGroupBossHeadUI> EventGroupBossView::GetObj() {
    // Heads put back by ClearObj are used first; a new one is instantiated from the prefab only
    // when none is waiting.
    const Ref<EventGroupBossHeadUI> head = TakeRow(mHideList, RowOrder::Oldest, [this] {
        return API().LoadMgr->Instantiate<EventGroupBossHeadUI>(PlayerParent, PlayerPrefab);
    });
    if (!head) return nullptr;
    mShowList.push_back(head);
    return head;
}

void EventGroupBossView::ClearObj() {
    PutRowsBack(mShowList, mHideList, [](EventGroupBossHeadUI& head) { head.Clear(); });
}

void EventGroupBossView::OnSelect(const Ref<EventGroupBossHeadUI>& head) {
    // The left place is filled first, then the right. With both taken there is no place, and the
    // tap leaves the candidate in the list.
    const Ref<EventGroupBossHeadUI> place =
        !LeftPlayer->Player() ? LeftPlayer : (!RightPlayer->Player() ? RightPlayer : nullptr);
    if (place && head->Player()) {
        // The candidate is only hidden and keeps its record in mShowList, where OnRemove finds it
        // again by UID.
        head->Object().SetActive(false);
        place->Object().SetActive(true);
        // SetPlayer works out the cost and the mode makes it count, so both must come before the
        // refresh below.
        place->SetPlayer(Ref(this), *head->Player());
        place->OnSelect(EventGroupBossHeadUI::kChosen);
    }
    RefreshAllCostValue();
}

void EventGroupBossView::OnRemove(const Ref<EventGroupBossHeadUI>& head) {
    // Copied before Clear, which resets the very record that Player() refers to.
    const std::optional<FightUser> player = head->Player();
    head->Clear();
    if (player) {
        for (const auto& shown : mShowList) {
            if (shown && shown->Player() && shown->Player()->UID == player->UID) shown->Object().SetActive(true);
        }
    }
    RefreshAllCostValue();
}

std::optional<ItemGroupVO> EventGroupBossView::GetCostData() const {
    const int eventId = curEventData ? curEventData->EventID : 0;
    const std::string key = TableDef::GetTableString(TableDef::GAMEEVENT, eventId, TABGameEvent::EventBossCost);
    if (key.empty()) {
        GameLogError("雇佣事件：{}没有配置雇佣消耗！！！ 请检查配置表。", eventId);
        return std::nullopt;
    }
    // Only the first entry of the group is used as the cost; further entries are ignored.
    const auto& items = ItemGroupStaticInfo::Get(key).ItemList;
    if (items.empty()) {
        GameLogError("雇佣事件：{}配置的雇佣消耗组： {} 为空！！！  请检查配置表。", eventId, key);
        return std::nullopt;
    }
    // The ID is later used as a key of the item table, for the icon and the name, so an entry of
    // another kind is refused.
    if (items.front().Kind != DEFBagKind::Item) {
        GameLogError("雇佣事件：{}配置的雇佣消耗组第一个类型不是 Item！！！  请检查配置表。", eventId);
        return std::nullopt;
    }
    return items.front();
}

void EventGroupBossView::RefreshAllCostValue() {
    allCostValue = 0;
    for (const auto& place : {LeftPlayer, RightPlayer}) {
        // Only chosen places count. With costs of 30 on the left and 20 on the right the total is
        // 50; once the right one is given back, it is 30.
        if (place->SelectMode() == EventGroupBossHeadUI::kChosen) allCostValue += place->CostValue();
    }
    allCostText->SetText(std::to_string(allCostValue));
}

bool EventGroupBossView::CheckCostEnough() const {
    // Tested before firstData, so entering without teammates is possible even when the event has
    // no hire cost configured.
    if (allCostValue == 0) return true;
    if (allCostValue < 0) return false;
    if (!firstData) {
        GameLogError("雇佣事件配置的雇佣消耗组为空！！！  请检查配置表。");
        return false;
    }
    return API().MyUser->CheckCurrencyAndItemEnough(firstData->ID, allCostValue);
}

void EventGroupBossView::Uix_OnClickStart() {
    if (mCountryID == 0 || !curEventData) return;
    if (!CheckCostEnough()) {
        // Without a cost item there is no name to put in the message, and CheckCostEnough has
        // already logged the error.
        if (!firstData) return;
        const std::string name = TableDef::GetTableString(TableDef::ITEM, firstData->ID, TABItem::ShowName);
        return API().SysMessage_Green(Lan::Marked("$name$不足", "$name$", Lan::Translated(name)));
    }
    // Both places are written every time, so that a teammate given back after a refused entry is not sent again.
    const auto chosen = [](const Ref<EventGroupBossHeadUI>& place) {
        return place->SelectMode() == EventGroupBossHeadUI::kChosen ? place->Player() : std::nullopt;
    };
    const std::optional<FightUser> left = chosen(LeftPlayer);
    const std::optional<FightUser> right = chosen(RightPlayer);
    // An empty place is written as UID 0 and power 0; the last argument tells left (true) from
    // right (false). With only the right place chosen, the left is therefore overwritten with
    // zeros.
    curEventData->SetEventBossTeammateInfo(left ? left->UID : 0, left ? left->Power : 0, true);
    curEventData->SetEventBossTeammateInfo(right ? right->UID : 0, right ? right->Power : 0, false);
    API().StartRoutine(API().GameEventMgr->TryDoClnEvent(curEventData));
}

}  // namespace QZ::Game
