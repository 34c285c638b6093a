// The function buttons behind the settings button of the top bar, and the small settings hub that they open.
#pragma once

#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class FunctionBtnsView : public BaseView {
public:
    static constexpr int kDefaultGiftLevel = 20;

    // Whether the invitation gift shows at `level`, by the gate "各功能开放等级_设置礼包显示".
    static bool GiftShown(int level);
    // Whether a class change is open; else says why.
    static bool CheckSwitchWork();

    void Declare(Fields& fields) override;

    void Uix_OnOpenSvrGroupView();
    void Uix_OnOpenSwitchWorkView();
    void Uix_OnOpenEmail();
    void Uix_OnOpenSet();
    void Uix_OnOpenAch();
    void Uix_OnOpenSound();
    void Uix_OnOpenUserCtrl();
    void Uix_OnOpenSrcGift();
    void Uix_OnOpenChangeLan();
    void Uix_OnClickActivityBtn();
    void Uix_OnClickNoticeBtn();
    void Uix_OnExitGame();

    bool CanClickArea() const { return canClickArea; }

private:
    void OnParams(const ViewParams& vp) override;
    Routine WaitReceviceDataList();

    Ref<SceneObject> ObjGiftBtn;
    Ref<SceneObject> noticeBtnObj;
    bool canClickArea = true;
};

class ComSetView : public BaseView {
public:
    void Declare(Fields& fields) override;

    void Uix_OnOpenSvrGroupView();
    void Uix_OnOpenSwitchWorkView();
    void Uix_OnOpenSwitchLanguage();
};

}  // namespace QZ::Game
