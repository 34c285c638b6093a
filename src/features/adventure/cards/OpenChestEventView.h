// The award of a chest event: it is revealed cell by cell in the light of the win effect, and on confirm its icons
// fly to the top bar and the player returns to the adventure.
#pragma once

#include <optional>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "player/records/AwardResultData.h"
#include "player/records/UserGameEventData.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class LuckyAwardItem;

struct OpenChestParams {
    std::optional<UserGameEventData> EventData;
    std::optional<AwardResultData> Awards;
};

class OpenChestMainPanel : public QZVelk {
public:
    void SetMainPanel(const std::optional<AwardResultData>& ard);
    // Every cell, hidden ones too, hidden, for reuse.
    std::vector<Ref<LuckyAwardItem>> Clear() const;
    void StopReveal() { mReveal.Stop(); }
    void Uix_OnClickConfirmBtn();
    const std::vector<Ref<LuckyAwardItem>>& ShownCells() const { return mAllCell; }

    void Declare(Fields& fields) override;

    Ref<LuckyAwardItem> AwardCellTemplate;
    Ref<SceneObject> AwardRoot;
    Ref<SceneObject> EffectRoot;
    Ref<SceneObject> ObjGetAward;
    Ref<SceneObject> ObjMask;

private:
    Routine Reveal(AwardResultData ard);
    Routine FlyAwards();

    std::vector<Ref<LuckyAwardItem>> mAllCell;
    RoutineHandle mReveal;
    RoutineHandle mFly;
};

class OpenChestEventView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    Ref<OpenChestMainPanel> MainPanel;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
