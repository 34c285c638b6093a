// The formation half of the companion screen: the sixteen slots of the battle team, the four fighting ones on page 1
// and the twelve supporting ones on page 2 (the first page of the suit scroll), with the heroine's life, mana and
// attack in a row for each page, some cards that bob to say that their companion can level up now, and on page 3 the
// dressed heroine through a camera of her own beside the worn pets.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "app/Game.h"
#include "features/companions/HelperEquipPetPart.h"
#include "features/companions/HelperEquipSuit.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "player/records/HelperItem.h"

namespace QZ::Game {

class MyUserData;
class QZScrollPage;

// A companion's card in the formation; the member cards of the suit pages are such cards too.
class HelperEquipCellUI : public QZVelk, public ClickListener {
public:
    enum class SpecialShowKind : int { Normal = 0, Gray = 1, Black = 2 };

    static constexpr float kRestY = -9;
    // The icon's height after `seconds` of bobbing.
    static float BobHeight(float seconds);

    void SetBindPos(int pos);
    void SetHelperItem(int hid, int pos);
    void SetAsFightHelper(bool fighting) const;
    void SetIconImg(int helperid) const;
    void SetHelperQuality(const HelperItem* item) const;
    void Clear() const;
    void SetSpecialState(SpecialShowKind kind);
    void RefreshSpecialShowKind() const;
    void SetNumImg(int part) const;
    void ResetHalfBodyPos();
    void PlayIntensityAnim();

    int PosInBag() const { return mPosInBag; }
    int HelperID() const { return mHelperID; }
    SpecialShowKind SpeShowKind() const { return mSpeShowKind; }

    void OnPointerClick(const PointerEvent&) override;
    void Declare(Fields& fields) override;

    Ref<Text> TextPart;
    Ref<Image> ImgIcon;
    Ref<SceneObject> ObjSel;
    Ref<Image> ImgColorBK1, ImgColorBK2, ImgBK;
    Ref<SceneObject> ObjAdd;
    Ref<Image> ImgNum, ImgQuality;
    Ref<SceneObject> RTFIcon;
    Ref<Text> TextLv;
    bool IsPlayAnim = false;
    float mIconMoveR = 0;

protected:
    void OnUpdate() override;

private:
    SpecialShowKind mSpeShowKind = SpecialShowKind::Normal;
    int mPosInBag = -1;
    int mHelperID = 0;
};

// Life, mana and attack of the heroine.
class HelperRoleAttributeUI : public QZVelk {
public:
    void SetRoleAttrinute() const;
    void Declare(Fields& fields) override;

    Ref<Text> TextMaxHP, TextMaxMP, TextAttack;
    bool haveSet = false;
};

class HelperEquipPartUI : public QZVelk {
public:
    static constexpr int helper1ItemCount = 4;
    static constexpr int helper2ItemCount = 12;
    static constexpr int kTextureWidth = 656;
    static constexpr int kTextureHeight = 808;

    // Which of the candidates bob: the companions of the page that can level now, of the best quality among them.
    // In slot order; empty when none can.
    static std::vector<int> LevelUpCandidates(const MyUserData& user,
                                              const std::vector<std::pair<int, const HelperItem*>>& page);

    void SetCurPageIndex(int index);
    void RefreshBag();
    void RefrashIntensityAnim();
    bool RefrashAwardTipShow() const;
    void RefreshAttributeUI() const;
    void RefreshPetInfo() const;
    void OnUserBagUpdate() const;
    bool OnHelperBagClick(int pos, const std::shared_ptr<HelperItem>& item) const;
    void OnHelperTipsClickForPet(int) const {}
    void Uix_OnClickTipBtn();
    void JudgeIsNeedShowTip();
    void CheckBuildItem();
    void CheckSetShowPlayer(bool show);
    void AddRoleCamera();
    void CheckSetAnotherCameraDisable();
    void SetPlayerSkelo(const Ref<SceneObject>& parent);
    void DestroyCameraAndRoleObj();

    // The suit pages.
    void BuildSuitBox();
    void SetSuitIndex(int index);
    void ScrollToCurSuitPage() const;
    void OnDragPageOver(const Ref<SceneObject>& target);
    void RefreshBtnSelState() const;
    void RefreshSuitState() const;
    void RefreshSuitBox() const;

    int CurSelBtnID() const { return mCurSelBtnID; }
    int SuitPageIndex() const { return mSuitPageIndex; }
    const std::vector<SuitPageData>& SuitPages() const { return mSuitPageList; }
    Ref<HelperEquipCellUI> CellAt(int slot) const { return slot >= 0 && slot < 16 ? CellArray[slot] : nullptr; }
    const Ref<SceneObject>& CameraOf(int page) const;
    bool IsRefreshing() const { return !mRefreshBagRoutine.IsDone(); }

    void Declare(Fields& fields) override;

    Ref<HelperEquipCellUI> PrefabCell;
    Ref<SceneObject> Helper1InfoRoot, helper1Grid, Helper2InfoRoot, helper2Grid, PetInfoRoot;
    Ref<RawImage> RawImgRole1, RawImgRole3;
    // The attribute rows of pages 1, 2 and 3.
    Ref<HelperRoleAttributeUI> Attr1, Attr2, Attr3;
    Ref<HelperEquipSuitCell> PrefabSuitBox;
    Ref<SceneObject> RTFSuitBoxRoot;
    Ref<HelperEquipSuitPageBtnBox> BtnBox;
    Ref<HelperEquipSuitPageBtn> BtnEquip;
    Ref<HelperEquipSuitPageBtn> PrefabSuitBtn;
    Ref<QZScrollPage> Scroll;
    // Page 3's worn pets and the companions who support them.
    Ref<HelperEquipPetPart> PetPart;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    Routine RefreshPage();

    std::vector<Ref<HelperRoleAttributeUI>> attributeUIList;
    int mCurSelBtnID = 1;
    std::array<bool, 2> helpHaveSet{};
    int mSuitPageIndex = 0;
    int mSuitPageCount = 0;
    std::vector<SuitPageData> mSuitPageList;
    std::array<Ref<HelperEquipCellUI>, 16> CellArray{};
    bool mHasCells = false;
    std::vector<std::pair<Ref<HelperEquipCellUI>, std::shared_ptr<HelperItem>>> mDic;
    RoutineHandle mRefreshBagRoutine;
    std::map<int, Ref<SceneObject>> cameraObjDic;
    std::map<int, Ref<SceneObject>> roleObjDic;
};

}  // namespace QZ::Game
