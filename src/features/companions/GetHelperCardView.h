// The recruitment draw: one or ten rescues from the pool, paid with a key, a key string or diamonds as the server
// decides. The faces of the buttons only announce the price; the server's reply opens the result screen. A detail
// page lists the pool's featured companions, and a button opens the records of past draws.
#pragma once

#include <memory>
#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Text.h"
#include "player/records/HelperItem.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZHelperBagItem;
class QZUIPanel;

class GetHelperCardViewPanelUI : public QZVelk {
public:
    static constexpr std::string_view kPool = "我要界面抽卡定义";

    void Declare(Fields& fields) override;
    void SetMainPanel();
    void SetSaveBtn(int keyCount, int keyStringCount);
    void Uix_OnClickSaveOne();
    void Uix_OnClickSaveTen();
    static Routine TryOnHelperPrizeDrawOne();
    static Routine TryOnHelperPrizeDrawTen();

    Ref<Text> TextResidueCount, TextOneBtn, TextTenBtn, TextDes;
    Ref<SceneObject> ObjKey, ObjKeys, ObjDiamond, ObjDiamonds;

private:
    int mSaveOneCostDiamond = 120;
    int mSaveTenCostDiamond = 1200;
};

class GetHelperCardViewHelperItemUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetCardItem(const std::shared_ptr<HelperItem>& item);

    Ref<Text> TextName;

private:
    Ref<QZHelperBagItem> mHelperBagItem;
};

class GetHelperCardViewTipPanelUI : public QZVelk {
public:
    static constexpr std::string_view kFeatured = "我要界面抽卡定义_详情UP援助";

    void Declare(Fields& fields) override;
    void SetDetailTipPanel() { InitHelperItem(); }
    void InitHelperItem();
    void GetAllChild(std::vector<Ref<SceneObject>>* list) const;
    // The system names shown, in order.
    static std::vector<std::string> FeaturedNames();

    Ref<SceneObject> RTFHelperRoot;
    Ref<SceneObject> GetHelperCardViewHelperItem;
};

class GetHelperCardView : public BaseView {
public:
    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }

    void Uix_OnClickDetailBtn();
    void Uix_OnClickReturnBtn();
    void Uix_OnClickRecordBtn();
    void Uix_ClickReturnBtn();

    Ref<GetHelperCardViewPanelUI> GetHelperCardViewPanel;
    Ref<GetHelperCardViewTipPanelUI> GetHelperCardViewTipPanel;
    Ref<QZUIPanel> MainPanel, DetailTipPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
};

}  // namespace QZ::Game
