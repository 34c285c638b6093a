// The tip of a suit gem in the role's bag: its name, description and stock, and smelting, which spends a fixed
// number of the gem on the server, reveals what came of it one cell at a time and, confirmed, flies it to the head
// of the top bar before the tip closes.
#pragma once

#include <string>
#include <vector>

#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "ui/cells/RevealedAwardCell.h"
#include "ui/params/DynSuitParams.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZAwardItem;

// An award of the smelt, whose icon the main bar flies.
class DynSuitEffectAwardItem : public LuckyAwardItem {};

class DynSuitEffectItemTipMainPanel : public QZVelk {
public:
    enum class BtnState { Open = 0, Confirm = 1 };

    static constexpr char kOpenText[] = "熔   炼";
    static constexpr char kConfirmText[] = "确   定";
    static constexpr float kFlySeconds = 0.2f;

    void Init(const DynSuitEffectItemParams& vp);
    void Uix_OnClickOpenBtn();
    void OnUserBagUpdate();
    void CloseView();
    void StopInitAnims();

    BtnState State() const { return mBtnState; }
    int CostCount() const { return mCostCount; }
    const std::vector<Ref<DynSuitEffectAwardItem>>& ShownCells() const { return mAllCell; }

    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<Text> TextDes;
    Ref<Text> TextTips;
    Ref<Text> TextBtn;
    Ref<SceneObject> RTFItemRoot;
    Ref<DynSuitEffectAwardItem> TmplAwardItem;
    Ref<SceneObject> AwardRoot;
    Ref<SceneObject> GetAwardPanel;
    Ref<SceneObject> OpenButtonObj;
    Ref<SceneObject> MaskObj;
    Ref<SceneObject> clickBg;

private:
    Routine TryOpenDynSuitEffectItem(int count);
    Routine InitAwardItem(std::vector<EventItem> entries, std::vector<Ref<DynSuitEffectAwardItem>> reuse);
    Routine PlayFlyHeadAnim();
    std::vector<Ref<DynSuitEffectAwardItem>> Clear() const;
    void SetState(BtnState state);
    void ShowItem(int count);

    Ref<QZAwardItem> CurAwardItem;
    int mCostCount = 0;
    int mItemID = 0;
    std::string mShowName;
    std::vector<Ref<DynSuitEffectAwardItem>> mAllCell;
    RoutineHandle mInitRoutine;
    RoutineHandle mFlyAnimRoutine;
    BtnState mBtnState = BtnState::Open;
};

class DynSuitEffectItemTipView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void Uix_OnCloseThisView() override;

    Ref<DynSuitEffectItemTipMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUserBagUpdate(const NotifyParams& params);
};

}  // namespace QZ::Game
