// The upper half of the character screen: the heroine, dressed, through her own camera; her life, mana and attack; one
// cell for each of the eighteen slots of the equipment set in use; the switch between the two sets; the battle pets.
#pragma once

#include <memory>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "player/records/EquipEquipPart.h"
#include "player/records/PetItem.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {

// One slot of the worn equipment.
class RoleInfoViewEquipPartCellUI : public QZVelk, public ClickListener {
public:
    void SetData(const EquipEquipPart* ep);
    void Clear() const;
    void SetShowEmpty() const { Clear(); }
    void OnSetQualityColor(int quality) const;
    void LoadSetPartImage() const;
    void RefLockShow() const;
    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    int Part = 0;
    bool IsLock = false;
    Ref<Image> ImgPart;
    Ref<Image> ImgQuality;
    Ref<Image> ImgIcon;
    Ref<Image> ImgLock;
    Ref<Text> TextPart;
    // A copy of the worn piece, for the tip.
    std::shared_ptr<EquipItem> EquipData;
    int PosInBag = -1;

private:
    const EquipEquipPart* mEPart = nullptr;
};

// One of the two battle pets.
class RoleInfoViewPetCellUI : public QZVelk, public ClickListener {
public:
    void SetPetPos(int pos);
    void SetPetItem(const std::shared_ptr<PetItem>& pet);
    void SetAsEmpty(bool empty) const;
    void OnSetQualityColor(int quality) const;
    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
    Ref<Image> ImgQuality;
    Ref<SceneObject> ObjPartImg;
    Ref<Text> TextRightBottom;
    int PetPos = 0;
    std::shared_ptr<PetItem> PItem;
};

class RoleInfoViewRoleInfoPanel : public QZUIPanel {
public:
    static constexpr int kTextureSize = 800;

    void RefreshAll();
    void RefreshRoleInfo() const;
    void LoadPlayerModel();
    void SetPlayerSkelo(const Ref<SceneObject>& parent);
    void StartSetChangeSkelo(int weapon, int cloth);
    bool CheckChangeSkelo(int weapon, int cloth) const { return weapon != curShowWeapon || cloth != curShowCloth; }
    void DestroyCameraAndRoleObj();
    void SetCameraShow(bool show) const;
    void InitSwitchEquipImgShow() const;
    void SetSwitchEquipBtnState(int index) const;
    void RefreshPetInfo() const;

    void Uix_OnClickSwitchEquip1();
    void Uix_OnClickSwitchEquip2();
    void Uix_OnOpenWindEnhanceView();
    void Uix_OnOpenRideEnhanceView();
    void Uix_TestSwitchPlayerEquip() {}

    // The set switch: refused while the equipment lock is on, and holding it until a moment after the reply.
    static Routine TryCurUseSwitchEquip(int index, Handler<int> onSuccess);

    void Declare(Fields& fields) override;

    Ref<SceneObject> TmplCell;
    Ref<SceneObject> TFPartRoot;
    Ref<SceneObject> skeloShowTopParent;
    Ref<Text> TextMaxHP;
    Ref<Text> TextMaxMP;
    Ref<Text> TextAttack;
    Ref<RoleInfoViewPetCellUI> Pet1;
    Ref<RoleInfoViewPetCellUI> Pet2;
    Ref<RawImage> RawImgRole;
    Ref<Image> switchEquipImage1;
    Ref<Image> switchEquipImage2;

    const std::vector<Ref<RoleInfoViewEquipPartCellUI>>& Cells() const { return mEquipPartList; }

private:
    void OnDestroy() override;
    void StartSwitch(int index);
    void SetSwitchState(int index) { SetSwitchEquipBtnState(index); }

    std::vector<Ref<RoleInfoViewEquipPartCellUI>> mEquipPartList;
    Ref<SceneObject> ObjPlayerCamera;
    Ref<SceneObject> skeloPlayerobj;
    int mCurShowWork = 0;
    int curShowWeapon = 0;
    int curShowCloth = 0;
};

}  // namespace QZ::Game
