// The cards of companions just received, and the panel on which a duplicate of an owned companion is settled: the
// owned one takes over the new card's attributes, or keeps its own while the new card becomes material.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "player/records/AttrShow.h"
#include "player/records/HelperItem.h"

namespace platform {
class Text;
}

namespace QZ::Game {

// Forward declarations are enough here because the classes below hold these types through Ref. A
// source file that calls into one needs its full header, as GetHelperCardView.cpp includes the one
// of QZHelperBagItem.
class QZHelperBagItem;
class QZUIEffect;
class QZUIPanel;

using HelperList = std::vector<std::shared_ptr<HelperItem>>;

// Whether the player owns a companion of that kind.
std::shared_ptr<HelperItem> OwnedHelper(int helperID);

class DrawCardHelperItemUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    // The companion when it waits for a decision.
    std::shared_ptr<HelperItem> SetHelperItem(const std::shared_ptr<HelperItem>& item);
    void SetOneCardItem(const std::shared_ptr<HelperItem>& item);
    void SetHelperBagItemShow(const std::shared_ptr<HelperItem>& item);
    // Stores the handle and nothing more: the cell is neither filled nor shown by this call.
    void SetHelperBagItem(const Ref<QZHelperBagItem>& cell) { mHelperBagItem = cell; }
    void SetMaterial(const HelperReplaceInfo& info);
    // The cell comes by value, as in SetReversalEffect, so the routine's own frame holds the
    // handle. A reference to a caller's local could dangle once the routine has waited.
    Routine SetStopTime(int count, Ref<QZHelperBagItem> cell, int quality);
    Routine SetReversalEffect(int count, Ref<QZHelperBagItem> cell, int quality);

    Ref<SceneObject> objNew;
    Ref<SceneObject> HelperItemRoot;

private:
    Ref<QZHelperBagItem> mHelperBagItem;
    int mConvertItemIkey = 0;
    int mConvertItemCount = 0;
    int mConvertItemKind = 0;
};

class DrawCardOverViewTenCardPanel : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetTenCardPanel(const HelperList& items);
    void SetOneCardPanel(const std::shared_ptr<HelperItem>& item);
    Routine SetTime();
    Routine SetTextAnim();
    // Returns the panel's own pointer by reference. Whoever needs the list beyond the panel's life
    // must copy the shared pointer, which keeps the list alive.
    const std::shared_ptr<HelperList>& ReplaceList() const { return mReplaceHelperItemList; }

    Ref<QZUIPanel> TenCardPanel;
    Ref<SceneObject> PrefabHelperItem;
    Ref<SceneObject> HelperItemRoot;
    Ref<Text> TextTip;
    Ref<SceneObject> OneCardRoot;
    Ref<SceneObject> ObjBigBtn;

    // Appends every child of the root, in order.
    static void GetAllChilds(std::vector<Ref<SceneObject>>* list, const Ref<SceneObject>& root);

private:
    Ref<SceneObject> InitPrefab(int index, int count, const std::vector<Ref<SceneObject>>& children);

    float mAnimTime = 0.075f;
    // Made with the panel, so ReplaceList() points to an empty list, not to null, before any cards
    // are set.
    std::shared_ptr<HelperList> mReplaceHelperItemList = std::make_shared<HelperList>();
};

class DrawCardOverViewRelpacePanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    // The key is passed beside the new item although the item carries it: GetHelperTipView reads
    // it from newItem->ReplaceInfo, and has made sure that this and the owned companion exist
    // before it calls.
    void SetReplacePanel(const std::shared_ptr<HelperItem>& newItem, const std::shared_ptr<HelperItem>& owned,
                         int replaceKey);
    std::string GetAttrShowContent(const std::vector<AttrShow>& rows, const HelperItem& item);
    void Uix_OnClickReplaceAttrBtn();
    void Uix_OnClickConvertMaterialBtn();
    int EffectCount() const { return mEffectCount; }
    // The number of effect handles held now, which is kept apart from mEffectCount; the two need
    // not agree.
    std::size_t EffectsShown() const { return mEffectList.size(); }

    Ref<QZUIPanel> ReplacePanel;
    Ref<Text> TextNewHelperAttr, TextBagHelperAttr;
    Ref<SceneObject> RTFLeftHelper, RTFRightHelper, ObjArrow, EffectRoot;
    Ref<SceneObject> ObjReplaceBtn, ObjCancelBtn;
    Ref<Text> TipText;
    Ref<SceneObject> ObjText, ObjBigButton;

private:
    Routine TryOnReplaceHelperData();
    Routine TryOnConvertHelperData();
    void OnReplaced(bool ok);
    void OnConverted(bool ok);
    void SetNumEffect();
    Routine SetReplaceAnim();
    // Takes its own copy of the info, since the item it came from may be changed or released while
    // the routine waits.
    Routine SetConvert(HelperReplaceInfo info);
    void ClearEffects();

    Ref<QZHelperBagItem> NewHelperBagItem, BagHelperBagItem;
    Ref<DrawCardHelperItemUI> DrawCardHelperItem;
    int mReplaceKey = 0;
    int mEffectCount = 0;
    std::shared_ptr<HelperItem> mNewHelperItem;
    std::vector<Ref<QZUIEffect>> mEffectList;
};

}  // namespace QZ::Game
