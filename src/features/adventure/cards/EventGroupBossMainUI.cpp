#include "features/adventure/cards/EventGroupBossMainUI.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "foundation/util/QZRandom.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"

namespace QZ::Game {

REGISTER_COMPONENT(EventGroupBossMainUI);

void EventGroupBossMainUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(eventBossItemParent);
}

std::vector<int> EventGroupBossMainUI::GetRandomArray(int allLength, int randomLength) {
    std::vector<int> drawn;
    const auto count = static_cast<std::size_t>(std::max(0, std::min(allLength, randomLength)));
    while (drawn.size() < count) {
        const int index = QZRandom::NextInt(0, allLength);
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
        // TODO(empires): await CountryManager's GetEventBossPlayerList; its callback stores the time of the request
        // and keeps the list by SetHireHelpData
        co_await NextFrame{};
        if (!IsAlive()) co_return;
    }
    const auto& list = API().MyUser->GetHireHelpData();
    DisableAllItem();
    const auto shown = GetRandomArray(static_cast<int>(list.size()), maxShowCount);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // TODO(bosses): use or make (from the common EventGroupBossHeadItem) head i, keep it in headItemList, show it
        // and set it to list[shown[i]]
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
