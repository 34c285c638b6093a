// The item tip that nearly every item cell of the game opens: an item, a piece of equipment or a battle pet of a bag,
// an alchemy formula, or the content of an offline treasure. It only reads; every opening refills all it shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "features/equipment/EquipTipsShared.h"
#include "features/equipment/EquipTipsViewBoxes.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "player/records/BagItem.h"
#include "player/records/PetItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZAwardItem;
struct ItemStaticInfo;

namespace BagItemTipViewUI {

// The box's height follows its text.
void SetBoxHeightByContent(QZVelk& box, const Ref<Text>& text);

class BagViewTipsAttrBoxUI : public QZVelk {
public:
    // Attack and defence first, each with its extra percentage, then the rest.
    static std::string EquipText(const EquipItem& piece);
    // The attributes that an inset item adds; empty without any.
    static std::string ItemText(const ItemStaticInfo* info);

    void SetEquipData(const std::shared_ptr<EquipItem>& piece);
    void SetItemData(const ItemStaticInfo* info);
    void Declare(Fields& fields) override;

    Ref<Text> TextComAttr;
};

class BagTipsViewDesBoxUI : public QZVelk {
public:
    void SetEquipData(const std::shared_ptr<EquipItem>& piece);
    void SetPetData(const std::shared_ptr<PetItem>& pet);
    void SetItemData(const std::shared_ptr<BagItem>& item);
    void SetAlchemyItemData(const std::string& text);
    void Clear();
    void Declare(Fields& fields) override;

    Ref<Text> TextDes;
};

class BagTipsLegendBoxUI : public EquipTipsViewUI::EquipTipsLegendBoxUI {};

class BagTipsSuitBoxUI : public EquipTipsViewUI::EquipTipsSuitBoxUI {
protected:
    float BottomSpace() const override { return 90; }
};

class BagTipsSkillInfoCellUI : public QZVelk {
public:
    void SetSkillID(int skillid);
    void Declare(Fields& fields) override;

    Ref<Image> ImgSkillIcon;
    Ref<Image> ImgSkillBK;
    Ref<Text> TextSkillName;
    Ref<Text> TextSkillDes;
};

class BagTipsSkillBoxUI : public QZVelk {
public:
    void SetSkillBoxShow(const std::shared_ptr<PetItem>& pet);
    void Declare(Fields& fields) override;

    Ref<BagTipsSkillInfoCellUI> TmplSkillCell;
    std::vector<Ref<BagTipsSkillInfoCellUI>> mSkillLists;
};

class BagViewTipViewMainPanel : public QZVelk {
public:
    void SetMainPanel(const std::shared_ptr<QZItemData>& data, TypeBagKind bagKind);
    void SetItemBoxShow(const QZItemData& data);
    void SetEquipBoxShow(const QZItemData& data);
    void SetPetBoxShow(const QZItemData& data);
    void SetAlchemy(int alchemyid);
    void SetOfflineTreasureShow(int id);
    void Clear();
    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<Text> TextTitle;
    Ref<Text> TextPart;
    Ref<Text> TextLevel;
    Ref<Text> TextWork;
    Ref<Text> TextPrice;
    Ref<SceneObject> ObjPrice;
    Ref<SceneObject> RTFItemBox;
    Ref<BagViewTipsAttrBoxUI> AttrBox;
    Ref<BagTipsViewDesBoxUI> DesBox;
    Ref<BagTipsLegendBoxUI> LegendBox;
    Ref<BagTipsSuitBoxUI> SuitBox;
    Ref<BagTipsSkillBoxUI> SkillBox;
    Ref<EquipTipsViewUI::EquipTipsContentAutoSizeUI> AutoSize;
    Ref<SceneObject> ObjAlchemy;
    Ref<Image> ImgAlchemy;
    Ref<Image> ImgBg;
    Ref<SceneObject> lineImageRect;
    Ref<QZAwardItem> mAwardItem;

private:
    void OnWake() override;
    void ShowCell(std::shared_ptr<QZItemData> entry) const;
    void ShowBigIcon(const std::string& icon, std::string_view background, const std::string& name);
};

}  // namespace BagItemTipViewUI

class BagItemTipView : public BaseView {
public:
    static constexpr float kScrollWait = 0.2f;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    void PlayOpenScaleAnim() override;
    void Declare(Fields& fields) override;

    void Uix_ClickCloseCurView();
    void Uix_ClickOpenDescription();
    void Uix_CloseDescription();

    Ref<BagItemTipViewUI::BagViewTipViewMainPanel> MainPanel;
    Ref<SceneObject> RTFContent;
    Ref<ScrollView> Scroll;
    // The dialog's panel, as tall as what it shows and no taller than the template makes it.
    Ref<SceneObject> TipPanel;
    LegendDescriptionTip Description;

private:
    void OnParams(const ViewParams& vp) override;
    void Show(const BagItemTipViewParams& params) const;
    void FitPanel();
    void OnHideParams(const ViewParams& vp) override;
    Routine EnableScrollLater();

    float mTallest = 0;
    float mAround = 0;
};

}  // namespace QZ::Game
