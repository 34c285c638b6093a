/*
 * Fills a row of player heads for a boss event and hides the row for other kinds of event.
 * RefreshEventBossPlayerShow stops the running routine and starts a new one, which fetches the
 * hire list when the user's record asks for it, draws random indices into that list and binds one
 * head to each. Head objects are kept in headItemList between passes, so a pass hides them all and
 * then shows only those it fills.
 */
#include "features/adventure/cards/EventGroupBossMainUI.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "features/empires/CountryManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "player/records/PlayerCards.h"
#include "ui/cells/HeadItems.h"

namespace QZ::Game {

REGISTER_COMPONENT(EventGroupBossHeadItem);
REGISTER_COMPONENT(EventGroupBossMainUI);

void EventGroupBossHeadItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(nickText, headParent);
}

void EventGroupBossHeadItem::SetData(const FightUser& user) {
    nickText->SetText(user.Nick);
    // The head cell is made on the first call and kept, so later calls only put another player
    // into it.
    if (!headItem && headParent) headItem = API().LoadMgr->Instantiate<CommonHeadItem>(headParent);
    if (headItem) headItem->SetHeadInfo(user.Work, user.HeadStr, user.HeadFrameStr);
}

void EventGroupBossMainUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(eventBossItemParent);
}

std::vector<int> EventGroupBossMainUI::GetRandomArray(int allLength, int randomLength) {
    std::vector<int> drawn;
    const auto count = static_cast<std::size_t>(std::max(0, std::min(allLength, randomLength)));
    // Duplicates are drawn again. The loop ends because count never exceeds allLength: 3 players
    // with 5 wanted give a count of 3, and an empty list draws nothing.
    while (drawn.size() < count) {
        const int index = platform::SceneRandom(0, allLength);
        if (std::ranges::find(drawn, index) == drawn.end()) drawn.push_back(index);
    }
    return drawn;
}

void EventGroupBossMainUI::RefreshEventBossPlayerShow(GameEventKind kind) {
    const bool boss = kind == GameEventKind::BOSS;
    Object().SetActive(boss);
    mShowRoutine.Stop();
    if (boss) mShowRoutine = API().StartRoutine(WairForShowEventBossPlayer());
}

Routine EventGroupBossMainUI::WairForShowEventBossPlayer() {
    if (API().MyUser->NeedRequestHireHelpData()) {
        co_await API().CountryMgr->GetEventBossPlayerList([](const std::vector<FightUser>& list) {
            API().MyUser->SetLastRequestHireHelpDataTime(platform::Time::Real());
            API().MyUser->SetHireHelpData(list);
        });
        // The row may be destroyed during the wait, so no member is touched before this check. The
        // callback above uses no member either.
        if (!IsAlive()) co_return;
    }
    // Nothing below suspends, so the indices drawn from this list's size still fit it when the
    // heads are filled.
    const auto& list = API().MyUser->GetHireHelpData();
    DisableAllItem();
    const auto shown = GetRandomArray(static_cast<int>(list.size()), maxShowCount);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // The pool grows by one slot at a time. A slot whose object is missing is filled again in
        // place; a failed load leaves it empty for the next pass, hence the null checks in
        // DisableAllItem and ShownHeads.
        if (i == headItemList.size()) headItemList.emplace_back();
        if (!headItemList[i]) {
            const auto made = API().LoadMgr->Instantiate<EventGroupBossHeadItem>(eventBossItemParent);
            if (!made) break;
            headItemList[i] = Ref<SceneObject>(&made->Object());
        }
        headItemList[i]->SetActive(true);
        headItemList[i]->Get<EventGroupBossHeadItem>()->SetData(list[shown[i]]);
    }
}

void EventGroupBossMainUI::DisableAllItem() const {
    for (const auto& head : headItemList) {
        if (head) head->SetActive(false);
    }
}

int EventGroupBossMainUI::ShownHeads() const {
    return static_cast<int>(
        std::ranges::count_if(headItemList, [](const Ref<SceneObject>& head) { return head && head->IsActive(); }));
}

}  // namespace QZ::Game
