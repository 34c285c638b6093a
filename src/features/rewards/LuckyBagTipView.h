// The tip of a lucky bag in the role bag: the bag with the player's stock, its name and description, and a button
// that opens one bag on the server, reveals its contents one cell at a time and, pressed again, flies them to the
// head of the top bar.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "player/records/BagItem.h"
#include "ui/cells/RevealedAwardCell.h"
#include "ui/params/RewardParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/FittedBox.h"

namespace QZ::Game {

class QZAwardItem;

class LuckyBagTipMainPanel : public QZVelk {
public:
    enum class BtnState { Open = 0, Confirm = 1 };

    static constexpr char kOpenText[] = "打   开";
    static constexpr char kConfirmText[] = "确   定";
    static constexpr float kFlySeconds = 0.2f;

    void SetLuckyMainPanel(const LuckyBagParams* params);
    void Uix_OnClickOpenBtn();
    Routine TryOpenLuckyBag(int count);
    void RefrashItemCount();
    std::vector<Ref<LuckyAwardItem>> Clear() const;
    void CloseView();
    void StopOpening();
    void StopFlying();
    void StopAll();

    BtnState State() const { return mBtnState; }
    const std::vector<Ref<LuckyAwardItem>>& ShownCells() const { return mAllCell; }

    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<Text> TextDes;
    Ref<Text> TextBtn;
    Ref<SceneObject> RTFItemRoot;
    Ref<QZAwardItem> CurAwardItem;
    Ref<LuckyAwardItem> PrefabLuckyItem;
    Ref<SceneObject> AwardRoot;
    Ref<SceneObject> ObjGetAward;
    Ref<SceneObject> ObjMask;
    // The box, as high as the rows of the opened awards need under the template's top, up to the template's height.
    Ref<SceneObject> RTFPanel;

private:
    Routine InitLuckyAwardItem(std::vector<EventItem> entries, std::vector<Ref<LuckyAwardItem>> reuse);
    Routine PlayFlyHeadAnim();
    void SetState(BtnState state);
    void ShowBagItem(int count);
    // Room for at least one row, so that the button keeps its place from opening to confirming a small award.
    void FitPanel(int cells);

    int mItemID = 0;
    std::string mShowName;
    std::vector<Ref<LuckyAwardItem>> mAllCell;
    FittedBox mPanel;
    RoutineHandle mOpening;
    RoutineHandle mFly;
    BtnState mBtnState = BtnState::Open;
};

class LuckyBagTipView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;
    void Uix_OnCloseThisView() override;

    Ref<LuckyBagTipMainPanel> MainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUserBagUpdate(const NotifyParams& params);
};

}  // namespace QZ::Game
