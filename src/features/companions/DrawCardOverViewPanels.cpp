/*
 * Shows drawn companions as cards, turns duplicates into material and asks the player about those
 * that carry a replace key. A card either stays as it is, flips to its material after a pause, or
 * is handed back to the ten-card panel, which sends the gathered list out through a notification.
 * The duplicate panel sets the new companion beside the owned one and sends the answer to MyUser,
 * whose callback then slides the chosen side to the middle. Both panels switch off their big
 * button while they play and turn it on as the last step. Cards are made once and reused, so every
 * show first resets what the previous one left.
 */
#include "features/companions/DrawCardOverViewPanels.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/QZHelperBagItem.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"
#include "ui/widgets/QZUIPanel.h"

namespace QZ::Game {
namespace {

// Half of a flip: a card takes this long to close and as long again to open, 0.3 seconds in all,
// which is the time SetConvert waits before it shows the big button.
constexpr float kFlipSeconds = 0.15f;
constexpr int kMaxLineEffects = 9;
constexpr float kLineSpacing = 43;
constexpr int kForever = 2'000'000'000;
constexpr Vec2 kCardPlace{0, 184};
constexpr float kCardScale = 1.362f;
constexpr float kSlotX = 306;

void ShowCard(const Ref<QZHelperBagItem>& cell, const std::shared_ptr<HelperItem>& item) {
    if (!cell) return;
    cell->SetData(item);
    if (cell->ImgIcon) cell->ImgIcon->SetNativeSize();
}

// Keeps y and sets z to 0, so a slot slides only sideways.
void MoveX(SceneObject& object, float x) {
    const Vec3 local = object.LocalPosition();
    object.SetLocalPosition({x, local.y, 0});
}

}  // namespace

REGISTER_COMPONENT(DrawCardHelperItemUI);
REGISTER_COMPONENT(DrawCardOverViewTenCardPanel);
REGISTER_COMPONENT(DrawCardOverViewRelpacePanelUI);

// Callers take a null result to mean that the player doesn't own this companion.
std::shared_ptr<HelperItem> OwnedHelper(int helperID) { return API().MyUser->GetHelperAndPosByID(helperID).Item; }

// ---- A card

void DrawCardHelperItemUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(objNew, HelperItemRoot);
}

// Must run before a flip starts: SetReversalEffect gets the count as an argument but reads the
// item key and kind from these fields, and only once the card has closed.
void DrawCardHelperItemUI::SetMaterial(const HelperReplaceInfo& info) {
    mConvertItemIkey = info.ConvertItemIkey;
    mConvertItemCount = info.ConvertItemCount;
    mConvertItemKind = info.ConvertItemKind;
}

// Returns the item only when the player still has to decide about it, and null in every other
// case. An item counts as a duplicate only if it has ReplaceInfo and its HelperID is found among
// the owned companions; otherwise it gets the new mark.
std::shared_ptr<HelperItem> DrawCardHelperItemUI::SetHelperItem(const std::shared_ptr<HelperItem>& item) {
    if (!item) return nullptr;
    if (item->ReplaceInfo && OwnedHelper(item->HelperID)) {
        if (objNew) objNew->SetActive(false);
        SetHelperBagItemShow(item);
        // A non-zero key means the choice is open, so the card keeps its companion face and goes
        // to the caller's list. With key 0 there is nothing to ask and the card turns into
        // material by itself.
        if (item->ReplaceInfo->ReplaceKey != 0) return item;
        SetMaterial(*item->ReplaceInfo);
        API().StartRoutine(SetStopTime(mConvertItemCount, mHelperBagItem, item->Quality));
        return nullptr;
    }
    if (objNew) objNew->SetActive(true);
    SetHelperBagItemShow(item);
    return nullptr;
}

// Here ReplaceInfo alone tells a duplicate from a new companion; neither ownership nor ReplaceKey
// is looked at, and nothing is returned for the question.
void DrawCardHelperItemUI::SetOneCardItem(const std::shared_ptr<HelperItem>& item) {
    if (!item) return;
    SetHelperBagItemShow(item);
    if (!item->ReplaceInfo) {
        if (objNew) objNew->SetActive(true);
        return;
    }
    SetMaterial(*item->ReplaceInfo);
    if (objNew) objNew->SetActive(false);
    API().StartRoutine(SetStopTime(mConvertItemCount, mHelperBagItem, item->Quality));
}

// The inner card is created on first use and filled again on later draws.
void DrawCardHelperItemUI::SetHelperBagItemShow(const std::shared_ptr<HelperItem>& item) {
    if (!mHelperBagItem && HelperItemRoot) mHelperBagItem = API().LoadMgr->Instantiate<QZHelperBagItem>(HelperItemRoot);
    if (!mHelperBagItem) return;
    mHelperBagItem->Object().SetActive(true);
    mHelperBagItem->SetData(item);
    // Has to follow SetData, so that the level stays blank whatever SetData writes there.
    if (mHelperBagItem->TextLevel) mHelperBagItem->TextLevel->SetText("");
    if (mHelperBagItem->ImgIcon) mHelperBagItem->ImgIcon->SetNativeSize();
}

// Leaves the companion's face visible for one second before the flip.
Routine DrawCardHelperItemUI::SetStopTime(int count, Ref<QZHelperBagItem> cell, int quality) {
    co_await Seconds{1};
    co_await SetReversalEffect(count, cell, quality);
}

// Fakes a turn by squeezing the card's x scale to 0, swapping the content while nothing can be
// seen, and widening it again. A count of 0 or less leaves the card as it is.
Routine DrawCardHelperItemUI::SetReversalEffect(int count, Ref<QZHelperBagItem> cell, int quality) {
    if (count <= 0 || !IsAlive()) co_return;
    SceneObject& card = Object();
    const Vec3 scale = card.LocalScale();
    Tween::Scale(card, {0, scale.y, scale.z}, kFlipSeconds);
    co_await Seconds{kFlipSeconds};
    // The card may have gone away during the wait, so it is checked again before its content is
    // touched.
    if (!IsAlive()) co_return;
    if (cell) cell->SetConvertMaterialData(mConvertItemIkey, count, static_cast<DropKind>(mConvertItemKind), quality);
    // The width is taken from y, which the flip never changes: a card at 1.362 opens to 1.362,
    // while one whose y is 1 or less opens to 1.
    Tween::Scale(card, {scale.y > 1 ? scale.y : 1.0f, scale.y, scale.z}, kFlipSeconds);
}

// ---- The overview

void DrawCardOverViewTenCardPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TenCardPanel, PrefabHelperItem, HelperItemRoot, TextTip, OneCardRoot, ObjBigBtn);
}

void DrawCardOverViewTenCardPanel::GetAllChilds(std::vector<Ref<SceneObject>>* list, const Ref<SceneObject>& root) {
    if (!list || !root) return;
    for (const auto& child : root->OwnedChildren()) list->emplace_back(child.get());
}

// Reuses the child at this index or clones a new one, then hides children left over from a larger
// draw. With 10 children and a count of 3, children 3 to 9 are switched off.
Ref<SceneObject> DrawCardOverViewTenCardPanel::InitPrefab(int index, int count,
                                                          const std::vector<Ref<SceneObject>>& children) {
    Ref<SceneObject> card = index < static_cast<int>(children.size()) ? children[index] : nullptr;
    if (!card && PrefabHelperItem) card = PrefabHelperItem->Clone(HelperItemRoot);
    if (!card) return nullptr;
    card->SetActive(true);
    for (int i = count; i < static_cast<int>(children.size()); ++i) children[i]->SetActive(false);
    return card->IsActive() ? card : nullptr;
}

void DrawCardOverViewTenCardPanel::SetTenCardPanel(const HelperList& items) {
    if (ObjBigBtn) ObjBigBtn->SetActive(false);
    // Emptied in place before the cards are filled, so items from an earlier draw can't be asked
    // about again.
    mReplaceHelperItemList->clear();
    if (TenCardPanel) TenCardPanel->SetShow(true);
    if (!HelperItemRoot) return;
    HelperItemRoot->SetActive(true);
    std::vector<Ref<SceneObject>> children;
    // Taken once before the loop: clones added along the way don't enter this list, so the indexes
    // keep pointing at the cards that were there at the start.
    GetAllChilds(&children, HelperItemRoot);
    if (OneCardRoot && OneCardRoot->ChildCount() > 0) OneCardRoot->SetActive(false);
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const auto card = InitPrefab(i, count, children);
        const auto cell = card ? card->Get<DrawCardHelperItemUI>() : nullptr;
        if (!cell) return;
        if (auto waiting = cell->SetHelperItem(items[i])) mReplaceHelperItemList->push_back(std::move(waiting));
    }
    // Sent after all cards are set, and also when the list is empty, so the receiver learns that
    // there is nothing to ask.
    API().NotifyMgr->Notify(NotifyKeys::OnDrawCardViewGetRelpaceList, "Value", mReplaceHelperItemList);
    API().StartRoutine(SetTime());
}

void DrawCardOverViewTenCardPanel::SetOneCardPanel(const std::shared_ptr<HelperItem>& item) {
    if (!item) return;
    if (ObjBigBtn) ObjBigBtn->SetActive(false);
    if (TenCardPanel) TenCardPanel->SetShow(true);
    mReplaceHelperItemList->clear();
    if (!OneCardRoot) return;
    OneCardRoot->SetActive(true);
    if (HelperItemRoot) HelperItemRoot->SetActive(false);
    Ref<SceneObject> card;
    // The root holds a single card: it is cloned and centred the first time, and its first child
    // is reused afterwards.
    if (OneCardRoot->ChildCount() == 0 && PrefabHelperItem) {
        card = PrefabHelperItem->Clone(OneCardRoot);
        card->SetLocalPosition({0, 0, 0});
    } else if (OneCardRoot->ChildCount() > 0) {
        card = OneCardRoot->OwnedChildren().front().get();
    }
    if (!card) return;
    card->SetActive(true);
    if (const auto cell = card->Get<DrawCardHelperItemUI>()) cell->SetOneCardItem(item);
    API().StartRoutine(SetTime());
}

Routine DrawCardOverViewTenCardPanel::SetTime() {
    co_await Seconds{1.2f};
    co_await SetTextAnim();
}

// Blinks the tip and leaves it visible. Five fades, five pauses and the closing fade make eleven
// spans of mAnimTime, so 0.2 would give 2.2 seconds, after the 1.2 seconds in SetTime.
Routine DrawCardOverViewTenCardPanel::SetTextAnim() {
    if (!TextTip) co_return;
    const Ref<Text> tip = TextTip;
    for (const float alpha : {0.0f, 1.0f, 0.0f, 1.0f, 0.0f}) {
        if (!tip) co_return;
        co_await Tween::Fade(*tip, alpha, mAnimTime);
        co_await Seconds{mAnimTime};
    }
    if (!tip) co_return;
    co_await Tween::Fade(*tip, 1.0f, mAnimTime);
    // Comes last, so the big button can't be pressed while the tip is still blinking.
    if (ObjBigBtn) ObjBigBtn->SetActive(true);
}

// ---- The duplicate panel

void DrawCardOverViewRelpacePanelUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ReplacePanel, TextNewHelperAttr, TextBagHelperAttr, RTFLeftHelper, RTFRightHelper, ObjArrow, EffectRoot,
           ObjReplaceBtn, ObjCancelBtn, TipText, ObjText, ObjBigButton);
    HANDLERS(Uix_OnClickReplaceAttrBtn, Uix_OnClickConvertMaterialBtn);
}

// Entries are tested first because an effect may already be gone by the time the list is cleared.
void DrawCardOverViewRelpacePanelUI::ClearEffects() {
    for (const auto& effect : mEffectList) {
        if (effect) effect->DestroyNow();
    }
    mEffectList.clear();
}

// Needs both companions and both slots, otherwise the panel is left untouched. Everything an
// earlier answer hid, moved or loaded is put back here, since the same objects serve one duplicate
// after another.
void DrawCardOverViewRelpacePanelUI::SetReplacePanel(const std::shared_ptr<HelperItem>& newItem,
                                                     const std::shared_ptr<HelperItem>& owned, int replaceKey) {
    if (!newItem || !owned || !RTFLeftHelper || !RTFRightHelper) return;
    const auto place = [](const Ref<QZHelperBagItem>& card) {
        card->Object().SetAnchoredPosition(kCardPlace);
        card->Object().SetLocalScale(Vec3(kCardScale, kCardScale, 1));
    };
    // The new companion's card also gets a DrawCardHelperItemUI, because it is the one that flips
    // if the player chooses material. The owned card needs only its place and scale.
    if (!NewHelperBagItem && (NewHelperBagItem = API().LoadMgr->Instantiate<QZHelperBagItem>(RTFLeftHelper))) {
        DrawCardHelperItem = NewHelperBagItem->Object().GetOrAdd<DrawCardHelperItemUI>();
        DrawCardHelperItem->SetHelperBagItem(NewHelperBagItem);
        place(NewHelperBagItem);
    }
    if (!BagHelperBagItem && (BagHelperBagItem = API().LoadMgr->Instantiate<QZHelperBagItem>(RTFRightHelper)))
        place(BagHelperBagItem);
    ClearEffects();
    if (ObjBigButton) ObjBigButton->SetActive(false);
    if (ObjText) ObjText->SetActive(false);
    if (ObjReplaceBtn) ObjReplaceBtn->SetActive(true);
    if (ObjCancelBtn) ObjCancelBtn->SetActive(true);
    if (TipText) Lan::Show(TipText, "获得了一个已有的佣兵，将会自动转为材料，是否更换新佣兵属性？");
    // An earlier answer leaves one slot at x 0 and the other hidden, so both return to -306 and
    // 306 and are shown again.
    MoveX(*RTFLeftHelper, -kSlotX);
    MoveX(*RTFRightHelper, kSlotX);
    RTFLeftHelper->SetActive(true);
    RTFRightHelper->SetActive(true);
    if (ObjArrow) ObjArrow->SetActive(true);
    // Kept until the next show: the button handlers read the key, and the callbacks read the item
    // after the answer arrives.
    mNewHelperItem = newItem;
    mReplaceKey = replaceKey;
    if (ReplacePanel) ReplacePanel->SetShow(true);
    ShowCard(NewHelperBagItem, newItem);
    ShowCard(BagHelperBagItem, owned);
    // Set on every show, not just at creation, because the flip animates this card's scale.
    if (NewHelperBagItem) NewHelperBagItem->Object().SetLocalScale(Vec3(kCardScale, kCardScale, 1));
    if (TextNewHelperAttr) TextNewHelperAttr->SetText(GetAttrShowContent(newItem->MakeAttrShow(), *newItem));
    if (TextBagHelperAttr) TextBagHelperAttr->SetText(GetAttrShowContent(owned->MakeAttrShow(), *owned));
}

// Builds the text in two passes, so attack and defence lines come first whatever the order of the
// rows. It also restarts mEffectCount, which therefore belongs to the text built last.
std::string DrawCardOverViewRelpacePanelUI::GetAttrShowContent(const std::vector<AttrShow>& rows,
                                                               const HelperItem& item) {
    mEffectCount = 0;
    std::string text;
    const auto line = [&text](const std::string& next) { text += (text.empty() ? "" : "\r\n") + next; };
    const auto valueOf = [](const AttrShow& row) {
        return std::to_string(row.Value) + (ALLAttrDef::IsPercent(row.AttrKind) ? "%" : "");
    };
    for (const AttrShow& row : rows) {
        if (!ALLAttrDef::IsAtkOrDef(row.AttrKind)) continue;
        line(Lan::Translated(ALLAttrDef::String(row.AttrKind)) + " +" + valueOf(row));
        ++mEffectCount;
        const bool atk = ALLAttrDef::IsAtk(row.AttrKind);
        const int extra = atk ? item.GetExtureAttackPercent() : item.GetExtureDefencePercent();
        // The bonus goes on an indented line of its own: a value of 120 with 15 extra gives "+120"
        // and below it "15%" with its label. Without a bonus the line is left out.
        if (extra > 0)
            text += "\r\n    " + std::to_string(extra) + "%" + Lan::Translated(atk ? "增强攻击" : "增强防御");
        ++mEffectCount;
    }
    for (const AttrShow& row : rows) {
        if (ALLAttrDef::IsAtkOrDef(row.AttrKind)) continue;
        // A row with its own description is shown word for word, without name or value.
        if (!row.Des.empty()) {
            line(row.Des);
            continue;
        }
        line(Lan::Translated(ALLAttrDef::String(row.AttrKind)) + "+" + valueOf(row));
        ++mEffectCount;
    }
    return text;
}

void DrawCardOverViewRelpacePanelUI::Uix_OnClickReplaceAttrBtn() { API().StartRoutine(TryOnReplaceHelperData()); }

void DrawCardOverViewRelpacePanelUI::Uix_OnClickConvertMaterialBtn() { API().StartRoutine(TryOnConvertHelperData()); }

// Both answers send the same key and differ only in the flag: true replaces the attributes and
// ends in OnReplaced, false converts to material and ends in OnConverted.
Routine DrawCardOverViewRelpacePanelUI::TryOnReplaceHelperData() {
    co_await API().MyUser->OnReplaceHelperData(mReplaceKey, true, {this, &DrawCardOverViewRelpacePanelUI::OnReplaced});
}

Routine DrawCardOverViewRelpacePanelUI::TryOnConvertHelperData() {
    co_await API().MyUser->OnReplaceHelperData(mReplaceKey, false,
                                               {this, &DrawCardOverViewRelpacePanelUI::OnConverted});
}

// On failure nothing changes, so both buttons stay and the player can answer again.
void DrawCardOverViewRelpacePanelUI::OnReplaced(bool ok) {
    if (!ok || !mNewHelperItem) return;
    // Must come before SetNumEffect: it recounts for the new companion, whereas SetReplacePanel
    // built the owned one's text last.
    if (TextBagHelperAttr)
        TextBagHelperAttr->SetText(GetAttrShowContent(mNewHelperItem->MakeAttrShow(), *mNewHelperItem));
    if (ObjCancelBtn) ObjCancelBtn->SetActive(false);
    if (ObjReplaceBtn) ObjReplaceBtn->SetActive(false);
    SetNumEffect();
    if (RTFLeftHelper) RTFLeftHelper->SetActive(false);
    if (ObjArrow) ObjArrow->SetActive(false);
    API().StartRoutine(SetReplaceAnim());
    if (TipText) Lan::Show(TipText, "更换成功");
    if (ObjText) ObjText->SetActive(true);
}

void DrawCardOverViewRelpacePanelUI::SetNumEffect() {
    const int count = std::min(mEffectCount, kMaxLineEffects);
    for (int i = 0; i < count && EffectRoot; ++i) {
        if (const auto effect = API().UIEffMgr->LoadEffect("tfjm1", EffectRoot, true, kForever)) {
            effect->CheckChgAllChildRenderOrder(502);
            // Effects are stacked downwards, 43 apart: the first sits at y 0, the third at -86 and
            // the ninth, the last allowed, at -344.
            effect->Object().SetLocalPosition({0, -kLineSpacing * static_cast<float>(i), 0});
            mEffectList.push_back(effect);
        }
    }
}

// Waits half a second, slides the remaining right slot from 306 to 0 in another half, and only
// then enables the big button.
Routine DrawCardOverViewRelpacePanelUI::SetReplaceAnim() {
    co_await Seconds{0.5f};
    if (!IsAlive() || !RTFRightHelper) co_return;
    const Ref<SceneObject> slot = RTFRightHelper;
    Tween::To(*slot, [slot] { return slot->LocalPosition().x; }, [slot](float x) { MoveX(*slot, x); }, 0.0f, 0.5f);
    co_await Seconds{0.5f};
    if (IsAlive() && ObjBigButton) ObjBigButton->SetActive(true);
}

// Mirrors OnReplaced: the right side goes away and the left card slides to the middle at once, to
// be flipped there by SetConvert.
void DrawCardOverViewRelpacePanelUI::OnConverted(bool ok) {
    if (!ok) return;
    for (const auto& object : {ObjCancelBtn, ObjReplaceBtn, RTFRightHelper, ObjArrow}) {
        if (object) object->SetActive(false);
    }
    if (RTFLeftHelper) {
        const Ref<SceneObject> slot = RTFLeftHelper;
        Tween::To(*slot, [slot] { return slot->LocalPosition().x; }, [slot](float x) { MoveX(*slot, x); }, 0.0f, 0.5f);
    }
    if (TipText) TipText->SetText("");
    if (mNewHelperItem && mNewHelperItem->ReplaceInfo) API().StartRoutine(SetConvert(*mNewHelperItem->ReplaceInfo));
    if (ObjText) ObjText->SetActive(true);
}

// Takes the info by value, so the routine holds its own copy across the waits. The first wait
// matches the half-second slide, so the card flips once it has reached the middle.
Routine DrawCardOverViewRelpacePanelUI::SetConvert(HelperReplaceInfo info) {
    co_await Seconds{0.5f};
    if (!IsAlive()) co_return;
    if (DrawCardHelperItem && mNewHelperItem) {
        DrawCardHelperItem->SetMaterial(info);
        API().StartRoutine(
            DrawCardHelperItem->SetReversalEffect(info.ConvertItemCount, NewHelperBagItem, mNewHelperItem->Quality));
    }
    co_await Seconds{0.3f};
    if (IsAlive() && ObjBigButton) ObjBigButton->SetActive(true);
}

}  // namespace QZ::Game
