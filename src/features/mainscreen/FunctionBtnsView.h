// The function buttons behind the settings button of the top bar, and the small settings hub that they open.
#pragma once

#include "ui/views/BaseView.h"

namespace QZ::Game {

class NotifyParams;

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

    Ref<SceneObject> ObjGiftBtn;
    Ref<SceneObject> noticeBtnObj;
    // The mail's dot, as the settings button of the top bar shows it.
    Ref<SceneObject> emailRedPointObj;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnRefreshMailRedState(const NotifyParams& event);

    bool canClickArea = true;
};

class ComSetView : public BaseView {
public:
    void Declare(Fields& fields) override;

    void Uix_OnOpenSvrGroupView();
    void Uix_OnOpenSwitchWorkView();
    void Uix_OnOpenSwitchLanguage();

private:
    // A fetch that a hiding cut short must not leave the server button dead, so every showing frees it again.
    void OnParams(const ViewParams& vp) override;

    // False while the server button's fetch runs.
    bool canClickArea = true;
};

}  // namespace QZ::Game
