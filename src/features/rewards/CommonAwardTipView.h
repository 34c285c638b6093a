// A titled tip of rewards just received: the cells appear one at a time, and on confirm the main bars fly each
// award's icon to the head and the tip closes. It has no fly panel of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "player/records/AwardResultData.h"
#include "ui/cells/RevealedAwardCell.h"
#include "ui/params/RewardParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {

class CommonAwardMainPanel : public QZVelk {
public:
    static constexpr float kFlySeconds = 0.8f;

    void SetMainPanel(const CommonAwardTipParams& cp);
    std::vector<Ref<LuckyAwardItem>> Clear() const;
    void Uix_OnClickConfirmBtn();
    void StopReveal() const { mReveal.Stop(); }

    const std::vector<Ref<LuckyAwardItem>>& ShownCells() const { return mAllCell; }
    bool IsRevealing() const { return !mReveal.IsDone(); }

    void Declare(Fields& fields) override;

    Ref<LuckyAwardItem> AwardCellTemplate;
    Ref<SceneObject> AwardRoot;
    Ref<SceneObject> ObjGetAward;
    Ref<SceneObject> ObjMask;
    Ref<Text> TextTitle;

private:
    void FitFrame(int cells);
    Routine Reveal(AwardResultData awards);
    Routine FlyAwards();

    std::vector<Ref<LuckyAwardItem>> mAllCell;
    FittedBox mFrame;
    RoutineHandle mReveal;
    RoutineHandle mFly;
};

class CommonAwardTipView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    Ref<CommonAwardMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
