/*
 * Lets the player spread talent points over five attributes and shows what the unsaved ones would
 * change. The box holds the saved points in UAddPoint and the pending ones in TempUAddPoint;
 * slider, automatic split and reset change only the pending ones, then notify
 * OnRoleTalentTempUserAddPoint. The screen answers that by computing a preview, redrawing the
 * attribute columns and refreshing the cells. Saving starts a routine on the user data and leaves
 * the box alone; the update notifications later reload the saved points and drop the pending ones.
 */
#include "features/growth/RoleTalentView.h"

#include <algorithm>
#include <cstdint>

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/attributes/AttrGrowthStaticInfo.h"
#include "staticdata/attributes/AttrTransStaticInfo.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZButton.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game {

REGISTER_COMPONENT(RoleTalentViewAddPointAttrCell);
REGISTER_COMPONENT(RoleTalentViewAddPointAttrBox);
REGISTER_COMPONENT(RoleTalentView);

namespace {

constexpr char kGainEffect[] = "tfjm";
constexpr int kGainMilliseconds = 600;
constexpr float kOpenBoxHeight = 610;
constexpr char kYellow[] = "<color=#F9DB13>";
constexpr char kEnd[] = "</color>";

// The field of a primary attribute, none for another kind.
int UserAddPoint::* Field(int kind) { return kind >= 1 && kind <= 5 ? UserAddPoint::kFields[kind - 1] : nullptr; }

// A kind outside 1 to 5 reads as 0 here and is ignored by Put, so callers can pass a cell's kind
// unchecked.
int Of(const UserAddPoint& points, int kind) { return Field(kind) ? points.*Field(kind) : 0; }

void Put(UserAddPoint& points, int kind, int value) {
    if (Field(kind)) points.*Field(kind) = value;
}

const MyUserData& User() { return *API().MyUser; }

// Missing trip data is passed on as none, not as 0, so that UserAddPoint::MaxPoint can tell the
// two apart.
std::optional<int> TripSaves() {
    const auto& trips = User().UserTripsData;
    return trips ? std::optional<int>(trips->AllSaveTimes) : std::nullopt;
}

// A player without a stored record counts as having spread nothing.
UserAddPoint Saved() { return User().UAddPoint.value_or(UserAddPoint{}); }

}  // namespace

// ---- A cell

void RoleTalentViewAddPointAttrCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(CurAttrKind, TextLabel, ObjActive, ObjHasChg);
    HANDLERS(Uix_OnClickSelect);
}

// The box is looked up among the parents when nobody has set it yet; a cell that finds none shows
// itself blank.
void RoleTalentViewAddPointAttrCell::Refresh() {
    if (!AttrBox) AttrBox = Object().GetInParents<RoleTalentViewAddPointAttrBox>();
    if (!AttrBox) return Clear();
    const int added = AttrBox->GetNewAddPoint(CurAttrKind);
    // With 12 as the current value and 3 pending points the label reads "name:12 +3 点", the +3 in
    // yellow. Without pending points the last part is empty.
    TextLabel->SetText(Lan::Marked(
        "$name$:$old$$new$ 点",
        {{"$name$", ALLAttrDef::String(CurAttrKind)},
         {"$old$", AttrBox->GetOldAddPoint(CurAttrKind)},
         {"$new$", added >= 1 ? std::string(" ") + kYellow + "+" + std::to_string(added) + kEnd : std::string()}}));
    ObjHasChg->SetActive(added >= 1);
    ObjActive->SetActive(AttrBox->CurSelect == this);
}

void RoleTalentViewAddPointAttrCell::Clear() {
    TextLabel->SetText("");
    ObjActive->SetActive(false);
    ObjHasChg->SetActive(false);
}

// Not forced, so a click on the cell already selected changes nothing.
void RoleTalentViewAddPointAttrCell::Uix_OnClickSelect() {
    if (AttrBox) AttrBox->OnSelCell(this, false);
}

// ---- The box

void RoleTalentViewAddPointAttrBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(CellArr, TextTolPoint, TextResetTips, BtnReset, BtnSave, BtnAuto, AddPointSlider);
}

void RoleTalentViewAddPointAttrBox::OnWake() {
    if (AddPointSlider) AddPointSlider->OnValChg = {this, &RoleTalentViewAddPointAttrBox::OnValChange};
    for (const auto& cell : CellArr) cell->AttrBox = this;
}

int RoleTalentViewAddPointAttrBox::MaxPoint() const { return UserAddPoint::MaxPoint(User().Level, TripSaves()); }

// The four keys stand for classes 2 to 5 in that order, hence the index work - 2. Entries of the
// row that name the same attribute add up, and types other than the five primary ones are dropped.
UserAddPoint RoleTalentViewAddPointAttrBox::MakeDefAutoAddPoint(int work) {
    static constexpr const char* kKeys[] = {"推荐加点_法师", "推荐加点_牧师", "推荐加点_刺客", "推荐加点_学士"};
    const std::string key = work >= 2 && work <= 5 ? kKeys[work - 2] : "推荐加点_战士";
    UserAddPoint points;
    AttrGrowthStaticInfo::Get(key).ForEach([&](int type, int value, int, int) {
        if (Field(type)) points.*Field(type) += value;
    });
    return points;
}

// The shares always sum to rest, whatever truncation takes away. With rest 7 and a recommendation
// of strength 2, physical 1, energy 1, agile 1 and luck 0, the total is 5: three attributes get 7
// * 1 / 5 = 1, luck gets 0 and strength 7 - 3 = 4.
UserAddPoint RoleTalentViewAddPointAttrBox::SplitByRecommendation(int rest, const UserAddPoint& recommended) {
    UserAddPoint split;
    const int total = recommended.TotalCount();
    for (const auto field :
         {&UserAddPoint::AttrPhysical, &UserAddPoint::AttrEnergy, &UserAddPoint::AttrAgile, &UserAddPoint::AttrLuck}) {
        // An empty recommendation would divide by zero; instead the four shares are 0 and strength
        // receives everything.
        split.*field = total == 0 ? 0 : static_cast<int>(static_cast<std::int32_t>(rest * recommended.*field) / total);
    }
    split.AttrStrength = rest - (split.AttrPhysical + split.AttrEnergy + split.AttrAgile + split.AttrLuck);
    return split;
}

// Goes back to the saved points on the screen only; nothing is sent. FreePoint and TempUAddPoint
// must be set before OnSelCell, which reads both to decide whether the first cell can be selected.
// The call is forced because that cell may be selected already, and the slider would then keep its
// old range.
void RoleTalentViewAddPointAttrBox::ResetAddPoint() {
    UAddPoint = Saved();
    FreePoint = std::max(0, MaxPoint() - UAddPoint.TotalCount());
    TempUAddPoint = {};
    OnSelCell(CellArr.empty() ? nullptr : CellArr.front().Get(), true);
    API().NotifyMgr->Notify(NotifyKeys::OnRoleTalentTempUserAddPoint);
}

// Replaces the pending points instead of adding to them: the amount to split is counted from the
// saved points alone. The selection is dropped, which leaves the slider at 0 until a cell is
// chosen.
void RoleTalentViewAddPointAttrBox::AutoAddPoint() {
    TempUAddPoint = SplitByRecommendation(MaxPoint() - UAddPoint.TotalCount(), DefAutoAddPoint);
    OnSelCell(nullptr, true);
    API().NotifyMgr->Notify(NotifyKeys::OnRoleTalentTempUserAddPoint);
    RefreshLabelShow();
}

UserAddPoint RoleTalentViewAddPointAttrBox::GetFinalAddPoint() const {
    UserAddPoint final = UAddPoint;
    final.Add(TempUAddPoint);
    return final;
}

void RoleTalentViewAddPointAttrBox::SetSlider(float max, float value) {
    if (!AddPointSlider) return;
    // The slider reports its own clamping as a change, which would give the new attribute the old one's points.
    mMuted = true;
    // The range goes first, as a value beyond the old maximum would be clamped to it.
    AddPointSlider->SetSliderMinMax(0, max);
    AddPointSlider->SetValue(value);
    mMuted = false;
}

// Makes a cell the slider's target, or none when cell is null. CurSelect has to be final before
// the cells refresh, since each compares itself with it to show its highlight.
void RoleTalentViewAddPointAttrBox::OnSelCell(RoleTalentViewAddPointAttrCell* cell, bool force) {
    if (cell && cell == CurSelect && !force) return;
    CurSelect = cell;
    // With no free points, a cell without pending points has nothing to move and is not selected.
    // One that holds some stays selectable, so they can be taken back.
    if (cell && FreePoint < 1 && GetNewAddPoint(cell->CurAttrKind) < 1) CurSelect = nullptr;
    const int selected = CurSelect ? GetNewAddPoint(CurSelect->CurAttrKind) : 0;
    // The selected cell's own points count as free, because the slider shows its whole share. With
    // 10 points, 4 saved, 3 pending here and 2 in another cell, this gives 10 - 4 - 5 + 3 = 4: the
    // slider runs from 0 to 4 and stands at 3.
    FreePoint = MaxPoint() - UAddPoint.TotalCount() - TempUAddPoint.TotalCount() + selected;
    SetSlider(static_cast<float>(std::max(FreePoint, 0)), static_cast<float>(selected));
    for (const auto& each : CellArr) each->Refresh();
    RefreshLabelShow();
}

// Stores the slider's position as the cell's whole pending amount, fraction cut off. FreePoint
// needs no update, as it already includes this cell's points and so does not depend on where the
// slider stands. The notification at the end brings the preview up to date.
void RoleTalentViewAddPointAttrBox::OnValChange(float value) {
    if (mMuted || !CurSelect) return;
    Put(TempUAddPoint, CurSelect->CurAttrKind, static_cast<int>(value));
    CurSelect->Refresh();
    RefreshLabelShow();
    API().NotifyMgr->Notify(NotifyKeys::OnRoleTalentTempUserAddPoint);
}

void RoleTalentViewAddPointAttrBox::RefreshLabelShow() {
    const int unsaved = TempUAddPoint.TotalCount();
    const int saved = UAddPoint.TotalCount();
    const int rest = MaxPoint() - saved - unsaved;
    // Depends on the saved points only, so the slider stays visible while the last points are
    // being placed. With 10 points, 4 saved and 6 pending, rest is 0 and the automatic button
    // turns grey, yet open is still true.
    const bool open = MaxPoint() - saved > 0;
    TextTolPoint->SetText(Lan::Marked("剩余点数：$c$", "$c$", kYellow + std::to_string(rest) + kEnd));
    // Reset and save are never shown together: reset needs saved points and nothing pending, save
    // needs something pending.
    BtnReset->SetActive(unsaved < 1 && saved > 0);
    BtnSave->SetActive(unsaved > 0);
    if (AddPointSlider) AddPointSlider->Object().SetActive(open);
    TextTolPoint->Object().SetActive(open);
    TextResetTips->Object().SetActive(!open);
    Ref<Image> image = BtnAuto->Object().Get<Image>();
    if (rest < 1) {
        BtnAuto->SetInteractable(false);
        if (image && !image->GetMaterial()) image->SetMaterial(QZButton::GrayMaterial());
    } else {
        BtnAuto->SetInteractable(open);
        if (image) image->SetMaterial(nullptr);
    }
}

void RoleTalentViewAddPointAttrBox::ReCalcUserDefaultPoint() {
    // These are the player's current attribute values, not the talent points put into them; the
    // cells show them as the number before the plus.
    for (int kind = 1; kind <= 5; ++kind) Put(UserDefaultPoint, kind, User().AAttr[kind]);
    for (const auto& cell : CellArr) cell->Refresh();
}

void RoleTalentViewAddPointAttrBox::PlayAddPointEffect(const UserAddPoint& before, const UserAddPoint& after) const {
    for (const auto& cell : CellArr) {
        // Only a rise plays the effect, so giving points back shows none.
        if (Of(after, cell->CurAttrKind) > Of(before, cell->CurAttrKind))
            API().UIEffMgr->LoadEffect(kGainEffect, &cell->Object(), true, kGainMilliseconds);
    }
}

void RoleTalentViewAddPointAttrBox::DestroyUIEffect() { API().UIEffMgr->DestroyEffectAndPrefab({kGainEffect}); }

int RoleTalentViewAddPointAttrBox::GetNewAddPoint(int kind) const { return Of(TempUAddPoint, kind); }

int RoleTalentViewAddPointAttrBox::GetOldAddPoint(int kind) const { return Of(UserDefaultPoint, kind); }

// ---- The screen

void RoleTalentView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(AddPointBox, TextAttackAttrLeft, TextAttackAttrRight, TextDefenseAttrLeft, TextDefenseAttrRight,
           TextResistanceLeft, TextResistanceRight, RectBottomBox, ObjOpenList, ObjUnOpenList);
    HANDLERS(Uix_AutoAddPoint, Uix_SaveAddPoint, Uix_ResetAddPoint, Uix_ReturnCloseView, Uix_OnClickTipBtn);
}

// The handlers are registered before ResetAddPoint because its notification is what fills the
// cells' current values, through ReCalcUserDefaultPoint; this method does not call that itself.
// mUAP is the state that the next update is compared with.
void RoleTalentView::OnParams(const ViewParams&) {
    mUAP = Saved();
    API().NotifyMgr->Reg(NotifyKeys::OnRoleTalentTempUserAddPoint,
                         {this, &RoleTalentView::OnRoleTalentTempUserAddPoint});
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateAddPoint, {this, &RoleTalentView::OnUpdateAddPoint});
    API().NotifyMgr->Reg(NotifyKeys::OnUpdateUserAttr, {this, &RoleTalentView::OnUpdateAddPoint});
    for (const auto& cell : AddPointBox->CellArr) cell->AttrBox = AddPointBox;
    AddPointBox->DefAutoAddPoint = RoleTalentViewAddPointAttrBox::MakeDefAutoAddPoint(static_cast<int>(User().Work));
    AddPointBox->ResetAddPoint();
    RefreshFunctionOpen();
    RefreshAllAttribute();
}

// Takes back the three registrations of OnParams with the same keys and handlers.
void RoleTalentView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::OnRoleTalentTempUserAddPoint,
                           {this, &RoleTalentView::OnRoleTalentTempUserAddPoint});
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateAddPoint, {this, &RoleTalentView::OnUpdateAddPoint});
    API().NotifyMgr->UnReg(NotifyKeys::OnUpdateUserAttr, {this, &RoleTalentView::OnUpdateAddPoint});
    RoleTalentViewAddPointAttrBox::DestroyUIEffect();
}

// Works on differences, not on whole attributes, so the result can be added to the current values
// as marks. With 5 new points of kind 1 and a transfer of 3 for each 2, the target gains 5 / 2 * 3
// = 7.5, stored as 7.
ActorAttr RoleTalentView::PreviewChange(const UserAddPoint& final, const UserAddPoint& saved, int transKind) {
    ActorAttr change;
    for (int kind = 1; kind <= 5; ++kind) change.Set(kind, Of(final, kind) - Of(saved, kind));
    AttrTransStaticInfo::Get(transKind).ForEach([&](int from, int fromVal, int to, float toVal) {
        // Also keeps the division below from dividing by zero.
        if (fromVal <= 0) return;
        const float gain = static_cast<float>(change[from]) / static_cast<float>(fromVal) * toVal;
        // Each transfer is truncated by itself: two that give 0.5 to the same attribute add
        // nothing.
        change.Add(to, static_cast<int>(gain));
    });
    return change;
}

void RoleTalentView::OnRoleTalentTempUserAddPoint(const NotifyParams&) {
    const ActorAttr change = PreviewChange(AddPointBox->GetFinalAddPoint(), Saved(), User().TransKind);
    RefreshAllAttribute(&change);
    AddPointBox->ReCalcUserDefaultPoint();
}

// Serves both update keys. The effect has to be played before mUAP moves on; once it has, a second
// notification for the same save finds no rise and plays nothing. Pending points are lost here
// even if only the attributes changed.
void RoleTalentView::OnUpdateAddPoint(const NotifyParams&) {
    const UserAddPoint now = Saved();
    AddPointBox->PlayAddPointEffect(mUAP, now);
    mUAP = now;
    AddPointBox->ResetAddPoint();
    RefreshFunctionOpen();
    RefreshAllAttribute();
    AddPointBox->RefreshLabelShow();
    AddPointBox->ReCalcUserDefaultPoint();
}

void RoleTalentView::RefreshFunctionOpen() const {
    RectBottomBox->SetSize({RectBottomBox->SizeDelta().x, kOpenBoxHeight});
    for (const auto& obj : ObjOpenList) obj->SetActive(true);
    for (const auto& obj : ObjUnOpenList) obj->SetActive(false);
}

// Without a change the columns are drawn with no marks, which is how old ones disappear after an
// update.
void RoleTalentView::RefreshAllAttribute(const ActorAttr* change) {
    const ActorAttr& attr = User().AAttr;
    // Empty when there is nothing to mark, and the callers test for that so as not to print a lone
    // percent sign. A gain gets its plus here, while a loss already has its minus from to_string.
    const auto mark = [&](int kind) -> std::string {
        if (!change || (*change)[kind] == 0) return "";
        const int value = (*change)[kind];
        if (value > 0) return std::string(kYellow) + "   +" + std::to_string(value) + kEnd;
        return "<color=#FF0000>" + std::to_string(value) + kEnd;
    };
    const auto line = [&](std::string_view label, int kind) {
        return Lan::Translated(label) + std::to_string(attr[kind]) + mark(kind) + "\r\n";
    };
    const int work = static_cast<int>(User().Work);
    // Decides which attack value leads: 14 on the left and 8 on the right for these classes, the
    // other way round for classes 1 and 4. Any other class shows neither.
    const bool magic = work == 2 || work == 3 || work == 5;
    const bool physical = work == 1 || work == 4;
    const auto purple = [](const std::string& text) { return "<color=#FF00FF>" + text + "</color>"; };

    std::string attackLeft;
    if (magic)
        attackLeft =
            "<color=#dfaf7a>" + Lan::Translated("魔攻：") + std::to_string(attr[14]) + kEnd + mark(14) + "\r\n";
    if (physical)
        attackLeft = "<color=#dfaf7a>" + Lan::Translated("物攻：") + std::to_string(attr[8]) + kEnd + mark(8) + "\r\n";
    attackLeft += line("命中：", 10) + purple(Lan::Translated("攻速：") + std::to_string(attr[13]) + "%");
    if (!mark(13).empty()) attackLeft += purple(mark(13) + "%");
    TextAttackAttrLeft->SetText(attackLeft);

    // The last line ends the text: a break after it would make a fourth line that the box has no room for.
    std::string defenseLeft = line("生命：", 6) + line("物防：", 9) + line("闪避：", 11);
    // Two characters, the "\r\n" that line puts at the end.
    defenseLeft.resize(defenseLeft.size() - 2);
    TextDefenseAttrLeft->SetText(defenseLeft);

    std::string attackRight;
    if (magic) attackRight = line("物攻：", 8);
    if (physical) attackRight = line("魔攻：", 14);
    attackRight += line("暴击：", 12) + Lan::Translated("攻击加成：") + std::to_string(attr[43]) + "%";
    if (!mark(43).empty()) attackRight += mark(43) + "%";
    TextAttackAttrRight->SetText(attackRight);

    std::string defenseRight = line("魔法：", 7) + line("魔防：", 15);
    defenseRight += purple(Lan::Translated("伤害减免：") + std::to_string(attr[42]) + "%");
    if (!mark(42).empty()) defenseRight += purple(mark(42) + "%");
    TextDefenseAttrRight->SetText(defenseRight);

    // A value of 10 gives "10%"; with a gain of 3 it becomes "10%" followed by the mark and its
    // own percent sign.
    const auto resistance = [&](std::string_view label, int kind) {
        std::string text = Lan::Translated(label) + std::to_string(attr[kind]);
        if (!mark(kind).empty()) text += "% " + mark(kind);
        return text + "%";
    };
    TextResistanceLeft->SetText(resistance("眩晕抗性：", 31) + "\r\n" + resistance("冰冻抗性：", 32));
    TextResistanceRight->SetText(resistance("毒素抗性：", 33) + "\r\n" + resistance("封印抗性：", 34));
}

void RoleTalentView::Uix_AutoAddPoint() { AddPointBox->AutoAddPoint(); }

// Sends the new totals, saved and pending together, not the difference. A reset is therefore the
// same call with all zeros.
void RoleTalentView::Uix_SaveAddPoint() {
    API().StartRoutine(API().MyUser->OnTrySaveAddPoint(AddPointBox->GetFinalAddPoint()));
}

// Asks nothing: every point comes back at once.
void RoleTalentView::Uix_ResetAddPoint() { API().StartRoutine(API().MyUser->OnTrySaveAddPoint(UserAddPoint{})); }

void RoleTalentView::Uix_ReturnCloseView() { API().ViewMgr->Open(ViewList::RoleInfoView, ViewParams::CloseOther()); }

void RoleTalentView::Uix_OnClickTipBtn() { RuleTipsView::ShowRules("属性说明", "属性说明"); }

}  // namespace QZ::Game
