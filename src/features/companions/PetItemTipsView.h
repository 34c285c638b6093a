// The battle pet's tip: one pet on four pages (its tips, level-up, spirit raise and skill wash) with the dismissal
// laid over them. It sends the pet to a battle slot or calls it back; every change comes back as a pet-bag push, on
// which all pages redraw.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "ui/params/CompanionParams.h"
#include "ui/views/BaseView.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

class NotifyParams;
class PetItemPageActiveImg;
class PetItemTipsViewLvUpPanel;
class PetItemTipsViewMentionSpiritPanel;
class PetItemTipViewClearSkillPanel;
class PetItemTipViewSellPanel;
class QZBagItem;
class QZScrollPage;

// The pet that the pet bag holds at a tip's position: a battle slot or a bag slot.
std::shared_ptr<PetItem> PetAtTipPos(int pos);
// The lines of the tips page: the names and, beside them, the values.
struct PetAttrLines {
    std::string Names;
    std::string Values;
};
PetAttrLines BuildPetAttrLines(const ActorAttr& attr);
// The kinds in the order in which the pet pages list them.
std::vector<int> PetAttrKinds();

// One of the three skills.
class PetItemTipsViewSkillCell : public QZVelk, public ClickListener {
public:
    using OnClick = Handler<int, int>;

    void SetSkill(int pos, int skillid, OnClick onclick);
    // Turns the cell edge-on, and back with the new skill.
    Routine SetSkillReversal(int pos, int skillid, OnClick onclick);
    void SetHighlight(bool on) const;

    void OnPointerClick(const PointerEvent&) override;
    void Declare(Fields& fields) override;

    Ref<Image> BackGround, Icon;
    Ref<Text> TextSkillName;
    Ref<SceneObject> ObjLightFrame;
    int Pos = 0;
    int SkillID = 0;
    OnClick OnClickSkill;
};

// Makes a page's three skill cells once, and fills them from the pet's list.
struct PetSkillRow {
    void Fill(const Ref<PetItemTipsViewSkillCell>& prefab, const Ref<SceneObject>& root, const std::vector<int>& skills,
              const PetItemTipsViewSkillCell::OnClick& onclick);
    std::vector<Ref<PetItemTipsViewSkillCell>> Existing() const;

    Ref<PetItemTipsViewSkillCell> Skill1, Skill2, Skill3;
};

class PetItemTipsViewStarBox : public QZVelk {
public:
    struct Star {
        Ref<SceneObject> ObjCell;
        Ref<SceneObject> ObjActive;
    };
    void SetStarBox(int starLv);
    int LitCount() const;
    void Declare(Fields& fields) override;

    Ref<SceneObject> PrefabCell;

private:
    std::vector<Star> mCellList;
};

class PetItemTipsViewTipsPanel : public QZUIPanel {
public:
    void SetDataShow(EquipBagKind showkind, int pos, const std::shared_ptr<PetItem>& pi);
    void RefrashDataShow();
    void Declare(Fields& fields) override;

    Ref<PetItemTipsViewSkillCell> PrefabSkill;
    Ref<PetItemTipsViewStarBox> StarBox;
    Ref<Text> TextName, TextSpiritual, TextAttr, TextAttrValue, TextBtnWear;
    Ref<SceneObject> RTFSkillRoot, RTFItemRoot;
    Ref<Button> BtnWear;
    bool sellClick = true;
    int PosInBag = 0;
    PetSkillRow Skills;
    Ref<QZBagItem> ItemShow;
    EquipBagKind SKind = EquipBagKind::Bag;

private:
    void OnWear();
    void OnUnWear();
};

class PetItemTipsViewPetItemCell : public QZVelk {
public:
    void SetPetItem(const std::shared_ptr<PetItem>& pi) const;
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon, ImgQuality;
    Ref<SceneObject> ObjPartImg;
};

// Which battle slot the pet of the bag goes to.
class PetItemTipsViewWearPanel : public QZUIPanel {
public:
    void SetShowData(int posinbag);
    void Uix_OnClickPosition1();
    void Uix_OnClickPosition2();
    void Declare(Fields& fields) override;

    Ref<PetItemTipsViewPetItemCell> Item1, Item2;
    int BagPos = 0;
};

class PetItemTipViewPageBox : public QZVelk {
public:
    void SetBtnCount(int count);
    void SetBtnActive(int btnid, int max);
    int DotCount() const { return static_cast<int>(mImgList.size()); }
    void Declare(Fields& fields) override;

    Ref<PetItemPageActiveImg> PrefabPagingImage, FirstPagingImage;
    Ref<SceneObject> RTFBtnRoot;

private:
    std::vector<Ref<PetItemPageActiveImg>> mImgList;
};

class PetItemTipsViewSetPage : public QZVelk {
public:
    void OnDragPageOver(const Ref<SceneObject>& rtf);
    void SetCurSelBtnId(int id);
    void ScrollToLeftContent();
    void ScrollToRightContent();
    int CurSelBtnID() const { return mCurSelBtnID; }
    void Declare(Fields& fields) override;

    std::vector<Ref<SceneObject>> PageList;
    Ref<PetItemTipViewPageBox> PageBox;
    Ref<QZScrollPage> Scroll;

protected:
    void OnStart() override;

private:
    int mMaxPageCount = 3;
    int mCurSelBtnID = -1;
    Ref<SceneObject> mCurRTF;
};

class PetItemTipsView : public BaseView {
public:
    void Declare(Fields& fields) override;
    bool CtrlMainUIBarBottomBtn() const override { return false; }
    void Uix_OnCloseThisView() override;

    void Uix_OnClickCloseWearPanel();
    void Uix_OnShowEquipPetPanel();
    void Uix_OnClickFosterBtn();
    void Uix_OnClickDissmiss();
    // After a refused dismissal, so that foster, dismiss and wear work again.
    void RestoreAfterRefusedDismissal();
    const PetItemTipsViewParams& Params() const { return mViewParam; }

    Ref<PetItemTipsViewTipsPanel> TipsPanel;
    Ref<PetItemTipsViewWearPanel> WearPanel;
    Ref<PetItemTipsViewLvUpPanel> LvUpPanel;
    Ref<PetItemTipsViewMentionSpiritPanel> SpiritPanel;
    Ref<PetItemTipViewClearSkillPanel> ClearSkillPanel;
    // Its page dots are the tracker's.
    Ref<PetItemTipsViewSetPage> SetPage;
    Ref<PetItemTipViewSellPanel> SummitPanel;
    bool sellClick = true;
    Ref<SceneObject> bg;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUserBagUpdate(const NotifyParams& params);
    void OnUpdateUserMoney(const NotifyParams& params);
    void OnStopEff(const NotifyParams& params);
    void OnWear(const NotifyParams& params);
    void OnUnWear(const NotifyParams& params);
    void RegEvents(bool reg);

    PetItemTipsViewParams mViewParam;
    bool mRegistered = false;
};

}  // namespace QZ::Game
