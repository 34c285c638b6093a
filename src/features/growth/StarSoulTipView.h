// The star soul's tip: one soul of the bag or one worn soul, with its attributes, experience and price. It wears or
// takes the soul off (choosing the slot to replace when all four are taken), feeds it other souls or items, locks and
// sells it. It holds the soul by its place: after a push it shows whatever soul is there now.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyParams.h"
#include "platform/ui/PointerEvents.h"
#include "ui/params/StarSoulParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/LevelBarFill.h"
#include "ui/widgets/QZUIPanel.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class QZBagItem;
class QZUIEffect;

namespace StarSoulTipViewUI {

// The names that the tip writes beside the soul, empty without a soul.
std::string QualityName(const StarSoulItem* soul);
std::string TypeName(const StarSoulItem* soul);
// "星魂经验：" and the experience towards the next level, or "MAX" past the list of its quality.
std::string ExpText(const StarSoulItem& soul);

class StarSoulTipMainPanel : public QZUIPanel {
public:
    static constexpr int kChaos = 11;

    void SetData(const StarSoulTipViewParams& params);
    // The same soul again, or another at the same place.
    void Refresh(const std::shared_ptr<StarSoulItem>& soul);
    void RefreshCosts() const;
    void OnClose();

    void Uix_OnClickLockBtn();
    void Uix_OnClickSellBtn();
    void Uix_OnClickSwallowBtn();
    void Uix_OnClickUpLevelByItemBtn();
    void Declare(Fields& fields) override;

    Ref<Text> TextTitle, TextQuality, TextLv, TextType, TextPrice, TextCurExp, TextExchangeExp, TextAttr, TextDes,
        TextBtn, TextCurLv, TextMaxLv;
    Ref<SceneObject> ObjWearBtn, ObjSwallowBtn, ObjLockBtn, ItemRoot, ObjUpLevel, ObjFillUp, ObjTextMax,
        LvUpMaterialRoot, LvUpInfo, EffectRoot, SliderEffectRoot;
    Ref<Image> ImgLock, ImgSliderFill;
    Ref<QZBagItem> AwardCell;

    const StarSoulTipViewParams& Params() const { return mParams; }
    int ShownID() const { return mParams.StarSoulID(); }
    bool IsPlayAnim() const { return mBar.Playing; }

protected:
    void OnUpdate() override;

private:
    void FillAll();
    void RefreshPanel();
    void RefreshUpLevelBox();
    int MaxLv();
    void Sell() const;
    void OnConfirmSell(int answer);
    void CloseTip() const;

    StarSoulTipViewParams mParams;
    int mMaxLv = 0;
    int mCurrentLevel = 0;
    int mNumCanLevel = 0;
    Ref<QZUIEffect> mLvEffect;
    LevelBarFill mBar;
};

class StarSoulSelectCell : public QZVelk, public ClickListener {
public:
    void SetData(const StarSoulTipViewParams& params, int index);
    void OnPointerClick(const PointerEvent& event) override;
    void Uix_OnClickCellBtn();
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
    int CurIndex = -1;
    Handler<int> ActionClick;
};

// The four worn slots, one of which the bag soul replaces.
class StarSoulTipReplacePanel : public QZUIPanel {
public:
    static constexpr int kSlots = 4;

    void SetData(const StarSoulTipViewParams& params);
    void Uix_OnClickCloseBtn();
    void Declare(Fields& fields) override;

    Ref<SceneObject> TmplCell;
    Ref<SceneObject> RTFRoot;
    std::vector<Ref<StarSoulSelectCell>> mSelectCells;

private:
    void OnPick(int slot) const;

    StarSoulTipViewParams mParams;
};

}  // namespace StarSoulTipViewUI

class StarSoulTipView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    void Uix_WearStarSoul();
    void Declare(Fields& fields) override;

    Ref<StarSoulTipViewUI::StarSoulTipMainPanel> MainPanel;
    Ref<StarSoulTipViewUI::StarSoulTipReplacePanel> ReplacePanel;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

private:
    void OnUserBagUpdate(const NotifyParams& np);
    void OnUpdateUserMoney(const NotifyParams& np);
    void CloseSelf() const;

    std::optional<StarSoulTipViewParams> mParams;
};

}  // namespace QZ::Game
