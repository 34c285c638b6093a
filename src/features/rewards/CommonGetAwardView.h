// The shared screen of the rewards just received: the awards appear one cell at a time with a glow by quality, and
// on confirm every award's icon flies from its cell to the head of the top bar and the screen closes. After the
// chest of an adventure event it also returns to the main screen, and while the automatic fight runs it confirms
// by itself once every award has shown, so that the fight goes on to the next event.
#pragma once

#include <optional>
#include <vector>

#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "player/CommonAwardParams.h"
#include "ui/cells/RevealedAwardCell.h"
#include "ui/effects/AwardFlyPanel.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {

class CommonGetAwardView : public BaseView {
public:
    static constexpr float kFlySeconds = RevealedAwardCell::kFlySeconds;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    void SetMainPanel(const std::optional<AwardResultData>& ard);
    std::vector<Ref<CommonGetAwardItem>> Clear() const;
    void Uix_OnClickConfirmBtn();
    void OnCommonViewGetDropResult(const NotifyParams& params);
    void OnGetAwardCommon(const NotifyParams& params);

    const std::vector<Ref<CommonGetAwardItem>>& ShownCells() const { return mAllCell; }
    bool IsRevealing() const { return !mReveal.IsDone(); }
    bool IsFlying() const { return !mFly.IsDone(); }

    Ref<CommonGetAwardItem> AwardCellTemplate;
    Ref<SceneObject> AwardRoot;
    Ref<SceneObject> EffectRoot;
    Ref<SceneObject> ObjGetAward;
    Ref<SceneObject> ObjMask;
    Ref<CommonGetAwardFlyView> commonGetAwardFlyView;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void StopRoutines();
    Routine Reveal(AwardResultData ard);
    Routine FlyAwards();
    Routine AutoConfirm();
    void FitFrame(int cells);

    std::vector<Ref<CommonGetAwardItem>> mAllCell;
    RoutineHandle mReveal;
    RoutineHandle mFly;
    RoutineHandle mAutoConfirm;
    std::optional<CommonAwardParams> curParam;
    FittedBox mFrame;
};

}  // namespace QZ::Game
