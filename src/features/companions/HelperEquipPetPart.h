// Page 3 of the companion screen's formation panel: the two worn battle pets, and the box in which companions are put
// behind them as supporters (one fighting companion in slot 1 or 21, supporting ones in 11-15 and 31-35).
//
// The formation panel shows it on page 3 and calls `Refresh`; the companion screen asks `OnHelperBagClick` first when a
// companion of the bag is tapped while this page is shown, and opens the detail screen only when it answers false. The
// detail screen's support button raises "OnHelperTipsClickForPet", which the part hears itself.
#pragma once

#include <map>
#include <memory>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "player/records/HelperItem.h"
#include "player/records/PetItem.h"

namespace QZ::Game {

class NotifyParams;
class QZHelperBagItem;

// A worn pet, large, with its level. A tap opens its tip.
class HelperPetInfoItem : public QZVelk, public ClickListener {
public:
    void SetPetPos(int pos);
    void SetPetItem(const std::shared_ptr<PetItem>& pet);
    void SetAsEmpty(bool empty);
    void OnSetQualityColor(int quality) const;
    int ShownPetID() const { return curShowPid; }

    void OnPointerClick(const PointerEvent&) override;
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon, ImgQuality;
    Ref<Text> levelText, posText;
    // The plate behind the level, which an empty place hides with it.
    Ref<SceneObject> ObjLevelBack;
    int PetPos = 0;
    std::shared_ptr<PetItem> PItem;

protected:
    void OnDestroy() override;

private:
    void SetPetImage();

    int curShowPid = 0;
};

// A pet at the head of its supporter row.
class HelperPetHelperBoxPetItem : public QZVelk {
public:
    void SetPetItem(const std::shared_ptr<PetItem>& pet);
    void SetAsEmpty(bool empty) const;
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon, ImgQuality;
    Ref<SceneObject> ObjPartImg;
    Ref<Text> TextRightBottom;
};

// One supporter slot: a companion's card, or the plus of an empty one.
class HelperPetHelperCell : public QZVelk, public ClickListener {
public:
    void OnInitBeforeShow();
    void SetHelperAsPetHelper(int hid, int pos, const std::shared_ptr<HelperItem>& helper);
    void SetAsSel(bool sel) const;
    bool IsSelected() const { return ObjSel && ObjSel->IsActive(); }

    void OnPointerClick(const PointerEvent&) override;
    void Declare(Fields& fields) override;

    Ref<QZHelperBagItem> Card;
    Ref<Text> TextPart;
    Ref<SceneObject> ObjAdd, ObjSel, ObjFight;
    int PosInBag = 0;
    int HelperID = 0;
    Handler<HelperPetHelperCell&> OnClickAction;
};

class HelperPetHelperBox : public QZVelk {
public:
    void RefreshAll();
    void RefreshPetItem();
    void RefreshHelperList();
    void OnClickHelperItemCell(HelperPetHelperCell& cell);
    void OnRefreshSelected();
    bool OnHelperBagClick(int pos, const std::shared_ptr<HelperItem>& helper);
    void OnHelperTipsClickForPet(int helperid);
    void Uix_OnClickTipBtn();
    int SelectedPos() const { return mSelPos; }
    Ref<HelperPetHelperCell> CellAt(int pos) const;

    void Declare(Fields& fields) override;

    Ref<HelperPetHelperBoxPetItem> PetItem1, PetItem2;
    Ref<HelperPetHelperCell> PrefabCell;
    Ref<SceneObject> RTFPetHelperRoot1, RTFPetHelperRoot2;

private:
    Routine RefreshAtFrameEnd();
    void RefreshHelperShowList(const Ref<SceneObject>& root, bool secondPet);
    Routine TryWearHelper(int pos, int helperid);

    std::map<int, Ref<HelperPetHelperCell>> mAllCellDic;
    int mSelPos = -1;
};

// What the formation panel holds for page 3.
class HelperEquipPetPart : public QZVelk {
public:
    void Refresh();
    // True when the tap put the companion into the selected slot.
    bool OnHelperBagClick(int pos, const std::shared_ptr<HelperItem>& helper);
    void Declare(Fields& fields) override;

    Ref<HelperPetInfoItem> Pet1, Pet2;
    Ref<HelperPetHelperBox> PetHelperBox;
    // The pet bag's pets over its places, red when it is full: a battle then drops no pet.
    Ref<Text> TextPetCount;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBagsUpdate(const NotifyParams& params);
    void OnTipsClickForPet(const NotifyParams& params);

    bool mRegistered = false;
};

}  // namespace QZ::Game
