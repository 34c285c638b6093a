// The seven-day sign-in: the seven rewards, which were claimed, which can be claimed today and which were missed.
// The week is fetched again at the first opening of each server day.
#pragma once

#include <optional>

#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/RewardRecords.h"
#include "tables/values/DropResult.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class SevenDaysAwardItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetAwardItem(const DropResult& dr, int state, int day, int curday);

    Ref<Text> TextTitle;
    Ref<Image> ImgGetState;
    Ref<SceneObject> AwardRoot;

private:
    Ref<QZAwardItem> mAwardItem;
};

class SevenDaysMainPanel : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitSevenDayMainPanel(const std::optional<UserSevenDays>& week);

    Ref<SevenDaysAwardItem> AwardItem;
    Ref<SceneObject> RTFAwardRootUp, RTFAwardRootDown;
    Ref<Text> TextBtn;
};

class SevenDaysView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    void Declare(Fields& fields) override;
    void Uix_OnClickGetAwardBtn();

    Ref<SevenDaysMainPanel> MainPanel;
    Ref<SceneObject> ObjMask;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void ShowPanel();
    Routine Refresh();
    Routine Claim();

    std::optional<UserSevenDays> mUserSevenDays;
    bool mClaiming = false;
};

}  // namespace QZ::Game
