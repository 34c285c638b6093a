// The heads of players who can be hired for a boss event, a few of them drawn at random.
#pragma once

#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "tables/declarations/Enums.h"

namespace platform {
class Text;
}

namespace QZ::Game {

struct FightUser;
class CommonHeadItem;

// A small head of a player whom the boss event can hire.
class EventGroupBossHeadItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(const FightUser& user);

private:
    Ref<Text> nickText;
    Ref<SceneObject> headParent;
    Ref<CommonHeadItem> headItem;
};

// The card's row of those heads.
class EventGroupBossMainUI : public QZVelk {
public:
    static constexpr int maxShowCount = 5;

    // Distinct indices below `allLength`, as many as both allow, in the order drawn.
    static std::vector<int> GetRandomArray(int allLength, int randomLength);

    // The row shows for boss events only.
    void RefreshEventBossPlayerShow(GameEventKind kind);
    void DisableAllItem() const;
    void ClearData() {}
    int ShownHeads() const;

    void Declare(Fields& fields) override;

    Ref<SceneObject> eventBossItemParent;

private:
    Routine WairForShowEventBossPlayer();

    std::vector<Ref<SceneObject>> headItemList;
    RoutineHandle mShowRoutine;
};

}  // namespace QZ::Game
