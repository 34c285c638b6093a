// The tip of a companion's token in the role page's bag: its name, how many one combination takes, and the button
// that combines them on the server. A companion made so is shown by the new-companion tip, which closes this one; a
// battle pet flies to the main bar, and the tip then closes itself.
#pragma once

#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/PetItem.h"
#include "ui/params/CompanionParams.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZAwardItem;

class HelperTokenTipViewMainPanel : public QZVelk {
public:
    static constexpr float kFlyApart = 0.2f;
    static constexpr float kCloseAfter = 0.8f;

    void Declare(Fields& fields) override;
    void SetHelperTokenPanel(const HelperTokenTipViewParam* param);
    void Uix_OnClickCompoundBtn();
    Routine TryOnFragmentToHelper();
    Routine GetAnimEffect(std::vector<PetItem> pets);
    int CostCount() const { return mCostCount; }

    Ref<SceneObject> RTFTokenRoot;
    Ref<Text> TextName;
    Ref<Image> ImgBtn;
    Ref<Text> TextTip;

private:
    Ref<QZAwardItem> AwardItem;
    int mTokenCount = 0;
    int mTokenId = 0;
    int mCostCount = 0;
};

class HelperTokenTipView : public BaseView {
public:
    void Declare(Fields& fields) override;
    bool CtrlMainUIBarBottomBtn() const override { return false; }

    Ref<HelperTokenTipViewMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
