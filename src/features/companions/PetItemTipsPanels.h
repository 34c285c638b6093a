// The pages of the battle pet's tip that grow it (level-up, spirit raise, skill wash) and the dismissal laid over
// them. Each reads its pet anew from the pet bag by its position, and redraws on the pet-bag push.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/companions/PetItemTipsView.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/values/DropResult.h"
#include "ui/widgets/LevelBarFill.h"

namespace QZ::Game {

class QZAwardItem;
class QZCostItem;
class QZUIEffect;

// Four cost cells, made once under their root, showing the first four entries of a cost row.
class PetCostRow {
public:
    static constexpr int kCells = 4;
    void Make(const Ref<SceneObject>& root);
    // The log line for an entry that is no item, followed by its key.
    void Show(const std::vector<ItemGroupVO>& goods, const std::string& wrongKindLog) const;
    // The reference points into this row, so it must not be kept longer than the row itself.
    const std::vector<Ref<QZCostItem>>& Cells() const { return mCells; }

private:
    std::vector<Ref<QZCostItem>> mCells;
};

// Sets a page's wear button by where the pet is.
void SetPetWearButton(const Ref<Button>& button, const Ref<Text>& label, EquipBagKind kind, int pos);

// The screen fills this page on opening through SetDataShow, redraws it on a pet-bag push through
// RefrashDataShow, and on hiding calls DestroyEff before ResetData.
class PetItemTipsViewLvUpPanel : public QZVelk {
public:
    void SetDataShow(EquipBagKind showkind, int pos, const std::shared_ptr<PetItem>& pi);
    void RefrashDataShow();
    // A money change does not touch the pet, so only the cost cells are redrawn, for the level
    // already held in mCurrentLevel. That field must therefore be up to date before a money push
    // arrives.
    void RefreshMonry() { RefrashExpendMaterial(mCurrentLevel); }
    void Uix_OnClickLvUpBtn();
    void Uix_OnClickOneKeyLvUpBtn();
    void ResetData();
    // This is a routine, so calling it is not enough: the screen hands it to this panel's
    // StartRoutine when PetItemTipsStopEff arrives.
    Routine ResetDataAndEff();
    void DestroyEff() const;
    // A level step that is still waiting counts as animating too, even at a moment when the bar
    // itself is not playing.
    bool IsAnimating() const { return mBar.Playing || mBar.NextLevel; }
    int StepsToAnimate() const { return mBar.Steps; }
    void Declare(Fields& fields) override;

    Ref<Text> TextCurAttr, TextNextAttr, TextMax, TextLv, TextMaxLv, TextBtnWear, TextTip;
    Ref<SceneObject> LvUpMaterialRoot, ObjFillUp, ObjTextMax, ObjLvUpBtn, ObjOneKeyLvUpBtn, EffectRoot, NumEffectRoot;
    Ref<Image> ImgSliderFill;
    Ref<Button> BtnWear;

protected:
    void OnUpdate() override;

private:
    void ShowState(bool atOpening);
    void BuildAttrStr(const PetItem& pet);
    void RefrashExpendMaterial(int level) const;
    // The pet is taken by value, so the routine's own frame keeps it alive while it is suspended,
    // even if mPetItem is replaced meanwhile.
    Routine TryLevelUpPet(int level, int pos, std::shared_ptr<PetItem> pi);
    void EndAnimation();

    PetCostRow mExpendlist;
    std::shared_ptr<PetItem> mPetItem;
    int mPos = 0;
    int mCurrentLevel = 0;
    LevelBarFill mBar;
    Ref<QZUIEffect> mUIEffect;
    int mCurNumCount = 0;
    int mLimitLv = 0;
};

// This page follows the same calls from the screen as the level-up page, but its cost depends on a
// count instead of a level.
class PetItemTipsViewMentionSpiritPanel : public QZVelk {
public:
    void SetDataShow(EquipBagKind showkind, int pos, const std::shared_ptr<PetItem>& pi);
    void RefrashDataShow();
    // It reuses mCurrentCount without reading the pet again, so a money push redraws the cost for
    // the count last stored.
    void RefreshMonry() { RefrashExpendMaterial(mCurrentCount); }
    void Uix_OnClickSpiritBtn();
    void Uix_OnClickOneKeySpiritBtn();
    void DestroyEff() const;
    void Declare(Fields& fields) override;

    Ref<Text> TextCurAttr, TextNextAttr, TextNext, TextTip, TextBtnWear;
    Ref<SceneObject> SpiritMaterialRoot, ObjTextMax, ObjLvUpBtn, ObjOneKeyLvUpBtn, EffectRoot, CurNumEffectRoot;
    Ref<Button> BtnWear;

protected:
    void OnWake() override;

private:
    void SetObjChange(const PetItem& pet);
    void BuildAttrStr(const PetItem& pet);
    void RefrashExpendMaterial(int count) const;
    Routine TryOnSpiritualUpPet(int count);

    PetCostRow mExpendlist;
    std::shared_ptr<PetItem> mPetItem;
    int mPos = 0;
    bool mIsSpirit = false;
    int mCurrentCount = 0;
    int mNeedCurEffCount = 0;
    int mLimitLv = 0;
    int costMaxCount = 0;
};

class PetItemTipViewClearSkillPanel : public QZVelk {
public:
    // The values equal the cell positions 0 to 2 that PetSkillRow::Fill gives its cells, so the
    // two numberings must stay in step.
    enum class HighLightingState { Skill1 = 0, Skill2 = 1, Skill3 = 2 };

    void SetDataShow(EquipBagKind showkind, int pos, const std::shared_ptr<PetItem>& pi);
    void RefrashDataShow();
    // Its parameters match the click callback of a skill cell. PetSkillRow::Fill gives the
    // callback to emptied cells as well, so a skillid of 0 can arrive here and means an empty
    // place.
    void OnClickSkill(int skillpos, int skillid);
    void Uix_ClearSkillBtn();
    int SkillPos() const { return mSkillPos; }
    HighLightingState Highlight() const { return mHighLightingState; }
    bool IsWaitingForWash() const { return mIsRefrash; }
    const PetSkillRow& Skills() const { return mSkills; }
    void Declare(Fields& fields) override;

    Ref<Text> TextSkillName, TextSKillDes, TextWearBtn, TextTip;
    Ref<PetItemTipsViewSkillCell> PrefabSkill;
    Ref<SceneObject> RTFSkillRoot, ClearSkillMaterialRoot, ObjClearBtn, RTFReplaceBtn;
    Ref<Button> BtnWear;

private:
    void SetSkill(const std::vector<int>& skills);
    void SetSkillHighLighting(HighLightingState state);
    void SetUnLockOrLockState(bool isLock, int level) const;
    void RefrashExpendMaterial() const;
    Routine TryOnRandomPetSkill();
    // A refused wash brings no new skills: nothing waits for a reveal any more.
    void OnWashRefused(int) { mIsRefrash = false; }
    // The set is searched by skill id, not by position, so the answer stays the same wherever the
    // skill stands in the row.
    bool IsInnate(int skillid) const { return mSkillIkeyDic.contains(skillid); }

    HighLightingState mHighLightingState = HighLightingState::Skill1;
    PetSkillRow mSkills;
    PetCostRow mExpendlist;
    int mPos = 0;
    std::shared_ptr<PetItem> mPetItem;
    int mSkillPos = 0;
    std::set<int> mSkillIkeyDic;
    bool mIsRefrash = false;
};

// The screen sets mainView and tipPanel on each opening that brings parameters, and only later, on
// the dismiss click, activates this object and calls InitSellPanel.
class PetItemTipViewSellPanel : public QZVelk {
public:
    void InitSellPanel(const PetItemTipsViewParams& vp);
    void Uix_OnClickConfirmBtn();
    void Uix_OnClickCancleBtn();
    const std::vector<DropResult>& Preview() const { return mPreview; }
    void Declare(Fields& fields) override;

    Ref<PetItemTipsView> mainView;
    Ref<PetItemTipsViewTipsPanel> tipPanel;
    Ref<SceneObject> RectRoot, clickBg;

private:
    void SetTipTextShow();
    Routine TrySellPetItem();

    int mPBagPos = 0;
    std::string mBKind;
    int mPetID = 0;
    // This is a pet held by value, so a later change to the pet in the bag does not alter the one
    // the dismissal was opened for.
    std::optional<PetItem> mPetItem;
    std::vector<Ref<QZAwardItem>> mItems;
    std::vector<DropResult> mPreview;
};

}  // namespace QZ::Game
