/*
 * Draws the tabs on which a piece of equipment has its grade, quality or refine level raised, its
 * affixes washed, or gems set into its slot, and sends the player's requests. SetData keeps a
 * pointer to the caller's view params and fills the tab from the piece in them. Requests go out
 * through MyUserData routines; the changed piece is drawn when UpdateOnBagChange runs, which reads
 * it anew from the player's bag and worn list. The raising panels compare the new level with
 * mCurLevel there and play effects only on a rise. Gem cells act on nothing themselves: they send
 * notices carrying a bag position or a socket number.
 */
#include "features/equipment/EquipEnhancePanels.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/equipment/EquipTipsViewBoxes.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/events/NotifyParams.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "tables/values/DropResult.h"
#include "ui/cells/QZBagItem.h"
#include "ui/cells/QZCostItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/messages/RuleTipsView.h"
#include "ui/text/Lan.h"
#include "ui/widgets/QZComSlider.h"

namespace QZ::Game::EquipEnhanceViewUI {

// EquipEnhanceRaisePanel and EquipEnhanceStepPanel are not in this list: they are the shared bases
// of the grade, quality and refine panels, and just the concrete types are registered.
REGISTER_COMPONENT(EquipEnhanceCostBox);
REGISTER_COMPONENT(EquipEnhanceGradePanel);
REGISTER_COMPONENT(EquipEnhanceQualityPanel);
REGISTER_COMPONENT(EquipEnhanceAppendLvPanel);
REGISTER_COMPONENT(EquipEnhanceAffixPanel);
REGISTER_COMPONENT(EquipEnhanceJewelCellUI);
REGISTER_COMPONENT(EquipEnhanceJewelBagBox);
REGISTER_COMPONENT(EquipEnhanceJewelInsetBox);
REGISTER_COMPONENT(EquipEnhanceJewelPanel);

namespace {

constexpr char kLineEffect[] = "tfjm1";
constexpr char kOneMark[] = "tiaojiao";
constexpr char kSweptMark[] = "tiaojiao1";
constexpr char kRaisedSound[] = "动画音效_03一键操作";
constexpr char kSelectSound[] = "事件音效_10选中_通用";
constexpr char kFormless[] = "<color=#FFC773>";
constexpr char kRedPercent[] = "<color=#ee4f45>";
constexpr int kRedFrom = 180;
// Exclusive bound of the refine preview's loop, which walks kinds 1 to 49; kFormlessKind lies
// beyond it and so gets no row there.
constexpr int kAttrKinds = 50;
constexpr int kFormlessKind = 108;
constexpr int kShortLineMs = 500;
constexpr int kLongLineMs = 50000;
constexpr int kMaxGradeName = 13;
constexpr int kRuneLevel = 80;
constexpr float kWashPause = 0.5f;
constexpr float kStepPause = 1;
constexpr float kStopPause = 0.2f;
constexpr float kSweepStep = 0.2f;
constexpr Vec2 kStripFirst{40, -120};
constexpr float kStripStep = 420;
constexpr float kStripMargin = 80;

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    return platform::ReplaceAll(std::move(text), from, to);
}

std::string Closed(std::string_view tag, std::string_view text) { return fmt::format("{}{}</color>", tag, text); }

// The break goes in front of a line, and only when text is there already, so the result has no
// leading or trailing break. The line may itself be a block of several lines.
void AddLine(std::string& text, std::string_view line) {
    if (!text.empty()) text += "\r\n";
    text += line;
}

std::string ValueText(int kind, int value) { return std::to_string(value) + (ALLAttrDef::IsPercent(kind) ? "%" : ""); }

// This judges the kind alone; the callers also require that the piece has the attribute before
// they colour the line.
bool ShowAsWuXing(int kind) { return kind == kFormlessKind || ALLAttrDef::IsWuXingEnhance(kind); }

// The line under an attack or defence line that tells the piece's extra percentage.
std::string ExtraLine(int percent, std::string_view what) {
    // The threshold is inclusive: 179 stays plain and 180 turns red. The indent stays outside the
    // colour tag.
    const std::string line = fmt::format("{}%{}", percent, Lan::Translated(what));
    return "    " + (percent >= kRedFrom ? Closed(kRedPercent, line) : line);
}

// Makes the icon on first use and keeps it in the caller's member, so later calls return the same
// one. It starts hidden; ShowPieceCell shows it once it has data.
Ref<QZBagItem> PieceCell(Ref<QZBagItem>& cell, const Ref<SceneObject>& root) {
    if (!cell) {
        cell = API().LoadMgr->Instantiate<QZBagItem>(root);
        // The member stays null here, so the next call tries again.
        if (!cell) return nullptr;
        cell->Object().SetAnchoredPosition({0, 0});
        cell->NoClick = true;
        cell->SetShow(false);
    }
    return cell;
}

void ShowPieceCell(Ref<QZBagItem>& cell, const Ref<SceneObject>& root, const std::shared_ptr<EquipItem>& piece) {
    if (!PieceCell(cell, root)) return;
    cell->OnInitItemData(std::make_shared<QZItemData>(QZItemData::kInNoBag, piece));
    cell->SetShow(true);
}

void ShowPieceName(const Ref<Text>& text, const EquipItem& ei) {
    Lan::SetLanguageText(text, Tables().GetTableString(TableDef::EQUIP, ei.EquipID, TABEquip::ShowName));
    text->SetColor(DEFQuality::GetQualityColor(ei.Quality));
}

// Null for a piece that lies in the bag, since only a worn slot has a part. The callers here use
// the pointer at once and do not keep it across a wait.
const EquipEquipPart* WornAt(const EquipEnhanceViewParams& vp) {
    if (vp.BKind != EquipEnhanceViewParams::EquipBagKind::EquipList) return nullptr;
    return API().MyUser->EquipList.Item(vp.PosInBag);
}

// Writes the piece as it is now into the shared params. Equip can be null afterwards, so the
// callers test it again before drawing.
void RefreshPiece(EquipEnhanceViewParams& vp) { vp.RefreshEquipItem(API().MyUser->EquipBag, API().MyUser->EquipList); }

}  // namespace

// ---- Costs and texts

void EquipEnhanceCostBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFItems, TmplCell);
}

// Cells are pooled: existing ones are refilled, missing ones cloned, and entries beyond kCells are
// not shown.
void EquipEnhanceCostBox::SetCost(int groupid) {
    const auto& entries = ItemGroupStaticInfo::Get(groupid).ItemList;
    // Hiding the whole pool first keeps a longer earlier cost from showing through: going from
    // three entries to one leaves the second and third cells hidden.
    for (const auto& cell : itemObjList)
        if (cell) cell->Object().SetActive(false);
    const int shown = std::min(static_cast<int>(entries.size()), kCells);
    for (int i = 0; i < shown; ++i) {
        // The loop climbs from 0 and adds a cell whenever one is missing, so the list is at most
        // one short here and itemObjList[i] exists below.
        if (i >= static_cast<int>(itemObjList.size())) {
            itemObjList.push_back(Clone(*TmplCell, RTFItems));
            itemObjList.back()->Object().SetName("Cost_" + std::to_string(i));
        }
        const Ref<QZCostItem>& cell = itemObjList[i];
        const ItemGroupVO& entry = entries[i];
        cell->SetDataDropResult({static_cast<DropKind>(entry.Kind), entry.ID, entry.Count});
        cell->IsCanClick = true;
        cell->Object().SetActive(true);
    }
}

std::string ForgeRateText(int rate) {
    // Both sides become float before the division; as integers, any rate below the scale would
    // give 0. A rate of half the scale shows as 50.00%.
    const float fraction = static_cast<float>(rate) / static_cast<float>(EquipForge::kRateScale);
    return Replace(Lan::Translated("成功率：$p$"), "$p$", fmt::format("{:.2f}%", fraction * 100));
}

std::string GetGradeShow(int grade) {
    // Names exist for grades 1 to 13; anything outside, such as 0 or 14, gives an empty text.
    return grade >= 1 && grade <= kMaxGradeName ? Lan::Translated(fmt::format("{}档", grade)) : "";
}

// Sorts the piece's lines into groups whatever their order in the list: attack and defence first,
// other kinds after them in Common, and kinds 1 to 5 apart in Hidden. The counts go with the texts
// because LineEffects spaces its effects by them.
ForgeAttrText MakeForgeAttrShow(const EquipItem& piece, bool isactive) {
    const int peratt = piece.GetExtureAttackPercent();
    const int perdef = piece.GetExtureDefencePercent();
    const bool haswuxing = piece.HasWuXing();
    std::string fights, others;
    ForgeAttrText text;
    for (const AttrShow& line : piece.MakeAffixAttrShow(isactive)) {
        const int kind = line.AttrKind;
        const auto highlight = [&](std::string shown) {
            return haswuxing && ShowAsWuXing(kind) ? Closed(kFormless, shown) : shown;
        };
        if (ALLAttrDef::IsAtkOrDef(kind)) {
            AddLine(fights, highlight(ALLAttrDef::String(kind) + " +" + ValueText(kind, line.Value)));
            ++text.CommonLines;
            const int extra = ALLAttrDef::IsAtk(kind) ? peratt : perdef;
            // The extra percentage is a line of its own and is counted as one: an attack line with
            // an extra of 20 adds 2 to CommonLines, with an extra of 0 just 1.
            if (extra > 0) {
                AddLine(fights, ExtraLine(extra, ALLAttrDef::IsAtk(kind) ? "增强攻击" : "增强防御"));
                ++text.CommonLines;
            }
        } else if (kind >= 1 && kind <= 5) {
            AddLine(text.Hidden, highlight(ALLAttrDef::String(kind) + " +" + std::to_string(line.Value)));
            ++text.HiddenLines;
        } else {
            // A line with its own description shows that text instead of the attribute's name and
            // value.
            AddLine(others, highlight(line.Des.empty() ? ALLAttrDef::String(kind) + " +" + ValueText(kind, line.Value)
                                                       : Lan::Translated(line.Des)));
            ++text.CommonLines;
        }
    }
    text.Common = fights;
    // The test keeps a piece without other lines from ending in an empty row, which would add to
    // the text's height but not to CommonLines.
    if (!others.empty()) AddLine(text.Common, others);
    return text;
}

// ---- Raising panels

void EquipEnhanceRaisePanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(RTFItemIcon, TextName, TextInfo, TextProbability, TextSliderValue, Slider, CostBox, RTFComEffectRoot);
}

void EquipEnhanceRaisePanel::OnWake() {
    if (Slider) Slider->OnValChg = {this, &EquipEnhanceRaisePanel::OnChangeSliderValue};
}

const EquipEquipPart* EquipEnhanceRaisePanel::WornPart() const { return mVPData ? WornAt(*mVPData) : nullptr; }

// Set mCurLevel before calling this: the cost is looked up by mCurLevel, while the rate is read
// from the piece itself. A stale level would show the cost of another step beside the right rate.
void EquipEnhanceRaisePanel::ShowPiece(const EquipItem& ei) {
    ShowPieceName(TextName, ei);
    OnSetShowProbability(ei);
    OnSetShowCost();
}

void EquipEnhanceRaisePanel::OnSetShowProbability(const EquipItem& ei) const {
    TextProbability->SetText(ForgeRateText(EquipForge::NextRate(ei, mLine)));
}

void EquipEnhanceRaisePanel::OnSetShowCost() const {
    // The key depends on the line and the current level and is parsed into the id of an item
    // group.
    CostBox->SetCost(QZBase::StringEx::ToInt(EquipForge::CostKey(mLine, mCurLevel)));
}

void EquipEnhanceRaisePanel::ClearShow() const {
    if (mBItem) mBItem->SetShow(false);
}

void EquipEnhanceRaisePanel::DestroyEff() const { RTFComEffectRoot->DestroyChildren(); }

// Moving the slider changes only the target text; nothing is sent until TryAutoEnhance reads the
// slider. Both cut the value to an int in the same way, so a value of 4.9 reads as 4 in the text
// and in the run.
void EquipEnhanceRaisePanel::OnChangeSliderValue(float val) {
    if (!mVPData || !mVPData->Equip) return;
    TextSliderValue->SetText(TargetText(static_cast<int>(val)));
}

// Spreads count effects evenly down the text, one per line, from the top of root. With a height of
// 120 and 4 lines they sit at y 0, -30, -60 and -90. The count must therefore match the text now
// shown.
void EquipEnhanceRaisePanel::LineEffects(const Ref<Text>& text, const Ref<SceneObject>& root, int count, int ms) const {
    // Leaves early for a text without lines, which needs no effect.
    if (count < 1) return;
    const float height = text->PreferredHeight();
    for (int i = 0; i < count; ++i) {
        if (const auto effect = API().UIEffMgr->LoadEffect(kLineEffect, root, true, ms))
            effect->Object().SetLocalPosition(Vec3(0, -static_cast<float>(i) * height / static_cast<float>(count), 0));
    }
}

// Sends the notice first and waits afterwards, so listeners hear of the stop without the delay.
Routine EquipEnhanceRaisePanel::StopAutoEnhance() {
    API().NotifyMgr->Notify(NotifyKeys::OnEquipEnhanceViewStopAutoEnhance);
    co_await Seconds{kStopPause};
}

// One step of an automatic run: a call sends at most one raise. The stop notice goes out when the
// piece is gone, the request reports an error, or the level has reached the slider's target. With
// a target of 5, a piece at level 4 sends one raise and a piece at 5 ends the run.
Routine EquipEnhanceRaisePanel::TryAutoEnhance() {
    if (!mVPData || mVPData->EquipID() == 0) co_return co_await StopAutoEnhance();
    if (CurLevel() < static_cast<int>(Slider->Value())) {
        // Shared with the handler, so the number still exists if the handler is called after this
        // routine has ended. It stays 0 unless an error is reported, and 0 counts as success.
        auto error = std::make_shared<int>(0);
        const auto type = static_cast<int>(mVPData->BKind);
        const int pos = mVPData->PosInBag;
        const int id = mVPData->EquipID();
        const Handler<int> store = [error](int errNo) { *error = errNo; };
        MyUserData& user = *API().MyUser;
        // The three raising panels share this routine; mLine alone decides which request is sent.
        switch (mLine) {
            case ForgeLine::Refine:
                co_await user.OnTryUpEquipAppendLv(type, pos, id, store);
                break;
            case ForgeLine::Quality:
                co_await user.OnTryUpEquipQuality(type, pos, id, store);
                break;
            case ForgeLine::Grade:
                co_await user.OnTryUpEquipGrade(type, pos, id, store);
                break;
        }
        if (*error != 0) co_return co_await StopAutoEnhance();
        // Paces the run: a second passes after a raise that went through before this step ends.
        co_await Seconds{kStepPause};
        co_return;
    }
    API().SysMessage_Green(Lan::Translated("已达到强化目标"));
    co_await StopAutoEnhance();
}

// Asks for the highest level in a single request, without regard to the slider's target, where
// TryAutoEnhance goes one step at a time.
Routine EquipEnhanceRaisePanel::TryMaxEnhance() {
    // Held across the wait so that the panel can be tested before its members are touched again.
    const Ref<EquipEnhanceRaisePanel> self = this;
    if (!mVPData || mVPData->EquipID() == 0) co_return;
    const int top = EquipForge::MaxLevel(mLine);
    // At the top already, the player gets the message and no request is sent.
    if (CurLevel() >= top) co_return API().SysMessage_Green(Lan::Translated(TopMessage()));
    auto error = std::make_shared<int>(0);
    const Handler<int> store = [error](int errNo) { *error = errNo; };
    const auto type = static_cast<int>(mVPData->BKind);
    const int pos = mVPData->PosInBag;
    const int id = mVPData->EquipID();
    MyUserData& user = *API().MyUser;
    switch (mLine) {
        case ForgeLine::Refine:
            co_await user.OnTryMaxEquipAppendLv(type, pos, id, store);
            break;
        case ForgeLine::Quality:
            co_await user.OnTryMaxEquipQuality(type, pos, id, store);
            break;
        case ForgeLine::Grade:
            co_await user.OnTryMaxEquipGrade(type, pos, id, store);
            break;
    }
    // The screen may have closed meanwhile.
    if (!self) co_return;
    if (*error == 0) Slider->SetValue(TopSlider());
    OnTopReached();
}

// ---- Grade and quality

void EquipEnhanceStepPanel::Declare(Fields& fields) {
    EquipEnhanceRaisePanel::Declare(fields);
    FIELDS(TextCurAttr, TextHideAttr, RTFHideEffectRoot);
}

// The step panels show effects over two texts, so both roots have to be emptied.
void EquipEnhanceStepPanel::DestroyEff() const {
    EquipEnhanceRaisePanel::DestroyEff();
    RTFHideEffectRoot->DestroyChildren();
}

// Refreshes the line counts together with the texts. A piece that is not worn has no part, so its
// lines are made with isactive false.
void EquipEnhanceStepPanel::SetAttrShow(const EquipItem& ei) {
    const EquipEquipPart* part = WornPart();
    const ForgeAttrText text = MakeForgeAttrShow(ei, part && part->JudgeIsCanActiveMingWen());
    TextCurAttr->SetText(text.Common);
    TextHideAttr->SetText(text.Hidden);
    mComAttrCount = text.CommonLines;
    mHideAttrCount = text.HiddenLines;
}

// Keeps the address of vp, not a copy, so vp must outlive the panel's use of it; UpdateOnBagChange
// later writes the refreshed piece into the same object.
void EquipEnhanceStepPanel::SetData(EquipEnhanceViewParams& vp) {
    mVPData = &vp;
    PieceCell(mBItem, RTFItemIcon);
    // The range is set before the slider gets its value below, so that the value is placed in this
    // panel's range and not in an earlier one.
    SetRange();
    if (!vp.Equip) {
        ClearShow();
    } else {
        const EquipItem& ei = *vp.Equip;
        ShowPieceCell(mBItem, RTFItemIcon, vp.Equip);
        // Also the baseline for UpdateOnBagChange: because the level is stored here, merely
        // opening the tab does not count as a rise.
        mCurLevel = EquipForge::Level(ei, mLine);
        ShowPiece(ei);
        TextInfo->SetText(InfoText(ei));
        SetAttrShow(ei);
        // The first target offered is one step above the piece: level 4 proposes 5.
        Slider->SetValue(static_cast<float>(mCurLevel + 1));
        // Called directly, so the target text is written whether or not setting the value raised a
        // change event.
        OnChangeSliderValue(Slider->Value());
    }
    SetShow(true);
}

// Redraws the piece after a change of the bag but leaves the slider alone, so the target the
// player chose holds through a run of several raises.
void EquipEnhanceStepPanel::UpdateOnBagChange() {
    if (!mVPData) return;
    RefreshPiece(*mVPData);
    if (!mVPData->Equip) return;
    const EquipItem& ei = *mVPData->Equip;
    const int before = mCurLevel;
    mCurLevel = EquipForge::Level(ei, mLine);
    // The icon cell is built anew for quality only; on the grade tab it stays as SetData made it.
    if (mLine == ForgeLine::Quality) ShowPieceCell(mBItem, RTFItemIcon, mVPData->Equip);
    ShowPiece(ei);
    TextInfo->SetText(InfoText(ei));
    // Has to come before the effects below, which use the line counts and the text height that
    // result from it.
    SetAttrShow(ei);
    if (mCurLevel > before) {
        LineEffects(TextCurAttr, RTFComEffectRoot, mComAttrCount, kShortLineMs);
        LineEffects(TextHideAttr, RTFHideEffectRoot, mHideAttrCount, kLongLineMs);
        PlayEffect(kRaisedSound);
    }
}

void EquipEnhanceGradePanel::Declare(Fields& fields) {
    EquipEnhanceStepPanel::Declare(fields);
    FIELDS(TextMinGrade, TextMaxGrade);
}

// Grade 2 is the lowest target, being one step above grade 1. The labels at both ends are made
// from the same numbers as the range, so they must change together.
void EquipEnhanceGradePanel::SetRange() {
    const int top = EquipForge::MaxLevel(ForgeLine::Grade);
    Slider->SetSliderMinMax(2, static_cast<float>(top));
    TextMinGrade->SetText(GetGradeShow(2));
    TextMaxGrade->SetText(GetGradeShow(top));
}

std::string EquipEnhanceGradePanel::InfoText(const EquipItem& ei) const {
    std::string grade = GetGradeShow(ei.Grade);
    // Progress within a grade is added only when there is some: grade 3 with a SubGrade of 2 reads
    // as 3档 +2, with 0 as 3档.
    if (ei.SubGrade > 0) grade += " +" + std::to_string(ei.SubGrade);
    return Replace(Lan::Translated("当前档次：$G$"), "$G$", Closed("<color=#e500fb>", grade));
}

std::string EquipEnhanceGradePanel::TargetText(int target) const {
    return Replace(Lan::Translated("当前目标：$G$"), "$G$", GetGradeShow(target));
}

void EquipEnhanceQualityPanel::Declare(Fields& fields) {
    EquipEnhanceStepPanel::Declare(fields);
    FIELDS(TextMinLv, TextMaxLv);
}

void EquipEnhanceQualityPanel::SetRange() {
    // The slider's own range is the template's.
    TextMinLv->SetText(DEFQuality::MakeQualityColorStrEx(2, DEFQuality::GetQualityShowName(2)));
    TextMaxLv->SetText(DEFQuality::MakeQualityColorStrEx(6, DEFQuality::GetQualityShowName(6)));
}

std::string EquipEnhanceQualityPanel::InfoText(const EquipItem& ei) const {
    std::string quality = DEFQuality::GetQualityShowName(ei.Quality);
    if (ei.SubQuality > 0) quality += " +" + std::to_string(ei.SubQuality);
    // The colour is put around the name and its +n together, so both take the colour of the
    // current quality.
    return Replace(Lan::Translated("当前品质：$Q$"), "$Q$", DEFQuality::MakeQualityColorStrEx(ei.Quality, quality));
}

std::string EquipEnhanceQualityPanel::TargetText(int target) const {
    return Replace(Lan::Translated("当前目标：$Q$"), "$Q$",
                   DEFQuality::MakeQualityColorStrEx(target, DEFQuality::GetQualityShowName(target)));
}

// ---- Refine

void EquipEnhanceAppendLvPanel::Declare(Fields& fields) {
    EquipEnhanceRaisePanel::Declare(fields);
    FIELDS(TextAttrName, TextCurAttr, TextNextAttr, TextMaxAttr, TextMinLv, TextMaxLv, AppendBox);
}

// Works out the attributes of the piece now, one refine level higher and at the top level, and
// sets them in columns. The higher levels are computed on clones, so the player's piece is not
// altered.
EquipEnhanceAppendLvPanel::Preview EquipEnhanceAppendLvPanel::MakePreview(const EquipItem& ei, bool isactive) {
    int top = EquipForge::MaxLevel(ForgeLine::Refine);
    // Without a usable top level the number of marks in the refine box stands in for it.
    if (top < 1) top = EquipTipsAppendLvBoxUI::kMarks;
    EquipItem next, highest;
    next.CloneFrom(ei);
    // Capped at the top: with a top of 12, a piece at 11 previews 12, and one at 12 previews 12
    // again and so shows no gain in that column.
    next.AppendLv = std::min(top, ei.AppendLv + 1);
    highest.CloneFrom(ei);
    highest.AppendLv = top;
    ActorAttr now, after, most;
    ei.CalcAttr(now, nullptr, isactive);
    next.CalcAttr(after, nullptr, isactive);
    highest.CalcAttr(most, nullptr, isactive);
    // Adds the gain only when the value is higher than now: 110 against 100 reads as 110 with an
    // arrow and 10, while 100 against 100 reads as plain 100.
    const auto column = [](int kind, int value, int current) {
        std::string text = ValueText(kind, value);
        if (value > current)
            text += fmt::format(" <color=#FF00FF><sprite name=\"uparrow\">{}</color>", value - current);
        return text;
    };
    Preview preview;
    for (int kind = 1; kind < kAttrKinds; ++kind) {
        // Skipping a kind skips it in the four columns at once, so the rows stay level with each
        // other and Lines counts the rows of each column.
        if (now[kind] == 0) continue;
        AddLine(preview.Names, ALLAttrDef::String(kind));
        AddLine(preview.Current, ValueText(kind, now[kind]));
        AddLine(preview.Next, column(kind, after[kind], now[kind]));
        AddLine(preview.Max, column(kind, most[kind], now[kind]));
        ++preview.Lines;
    }
    return preview;
}

void EquipEnhanceAppendLvPanel::SetAttrShow(const EquipItem& ei) {
    const EquipEquipPart* part = WornPart();
    const Preview preview = MakePreview(ei, part && part->JudgeIsCanActiveMingWen());
    TextAttrName->SetText(preview.Names);
    TextCurAttr->SetText(preview.Current);
    TextNextAttr->SetText(preview.Next);
    TextMaxAttr->SetText(preview.Max);
    // UpdateOnBagChange spaces its effects over TextCurAttr with this count, which fits because
    // each row of the preview has one line in that column.
    mComAttrCount = preview.Lines;
}

std::string EquipEnhanceAppendLvPanel::TargetText(int target) const {
    return Replace(Lan::Translated("当前精炼目标：$Lv$"), "$Lv$", std::to_string(target));
}

void EquipEnhanceAppendLvPanel::SetData(EquipEnhanceViewParams& vp) {
    mVPData = &vp;
    PieceCell(mBItem, RTFItemIcon);
    TextMinLv->SetText("1");
    TextMaxLv->SetText(std::to_string(EquipForge::MaxLevel(ForgeLine::Refine)));
    if (!vp.Equip) {
        ClearShow();
    } else {
        const EquipItem& ei = *vp.Equip;
        ShowPieceCell(mBItem, RTFItemIcon, vp.Equip);
        mCurLevel = ei.AppendLv;
        ShowPiece(ei);
        TextInfo->SetText(Replace(Lan::Translated("当前精炼等级+$Lv$"), "$Lv$", std::to_string(ei.AppendLv)));
        SetAttrShow(ei);
        Slider->SetValue(static_cast<float>(ei.AppendLv + 1));
        OnChangeSliderValue(Slider->Value());
        // On opening, the marks are set straight to the level, without the effects that follow a
        // raise.
        AppendBox->SetAppendLv(ei.AppendLv);
    }
    SetShow(true);
}

// Like the step panels' update, this leaves the slider as it is. The marks follow the size of the
// change: one effect for a single level, a timed sweep for several, and a plain set when the level
// did not rise.
void EquipEnhanceAppendLvPanel::UpdateOnBagChange() {
    if (!mVPData) return;
    RefreshPiece(*mVPData);
    if (!mVPData->Equip) return;
    const EquipItem& ei = *mVPData->Equip;
    const int before = mCurLevel;
    mCurLevel = ei.AppendLv;
    ShowPiece(ei);
    TextInfo->SetText(Replace(Lan::Translated("当前精炼等级+$Lv$"), "$Lv$", std::to_string(ei.AppendLv)));
    SetAttrShow(ei);
    if (ei.AppendLv > before) {
        LineEffects(TextCurAttr, RTFComEffectRoot, mComAttrCount, kShortLineMs);
        if (ei.AppendLv == before + 1) {
            AppendBox->SetGuideEffect(ei.AppendLv, kOneMark);
        } else {
            // A sweep still running from an earlier raise is ended first; otherwise two would mark
            // the box at once with different levels.
            mEffectRoutine.Stop();
            // A rise from 3 to 7 passes 0, 4 and 3, and the sweep then marks levels 3, 4, 5, 6 and
            // 7.
            mEffectRoutine = API().StartRoutine(SetEffect(0, ei.AppendLv - before, before));
        }
    } else {
        AppendBox->SetAppendLv(ei.AppendLv);
    }
}

// Both bounds are inclusive offsets from the old level, so the old level's own mark is played as
// well. The wait comes before each mark: offsets 0 to 4 give five marks over one second.
Routine EquipEnhanceAppendLvPanel::SetEffect(int startlv, int endlv, int oldappendlv) {
    const Ref<EquipEnhanceAppendLvPanel> self = this;
    for (int i = startlv; i <= endlv; ++i) {
        co_await Seconds{kSweepStep};
        // The panel can be destroyed during any of the waits, so it is tested after each one.
        if (!self) co_return;
        AppendBox->SetGuideEffect(oldappendlv + i, kSweptMark);
    }
    mEffectRoutine = {};
}

// Hiding the panel ends the sweep, so no marks are added to a box that is out of sight.
void EquipEnhanceAppendLvPanel::OnDisable() {
    DestroyEff();
    mEffectRoutine.Stop();
    mEffectRoutine = {};
}

// The raise sound of the refine tab is played here; its UpdateOnBagChange shows effects without a
// sound, unlike that of the step panels.
void EquipEnhanceAppendLvPanel::OnTopReached() { PlayEffect(kRaisedSound); }

// ---- Affixes

void EquipEnhanceAffixPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(RTFItemIcon, RTFComEffectRoot, TextName, TextOldAttr, TextNewAttr, CostBox);
    HANDLERS(Uix_RandomEquipAffix, Uix_ReplaceEquipAffix, Uix_OnClickRuleTipBtn);
}

// Groups lines like MakeForgeAttrShow, but kinds 1 to 5 stay in the same text, between the attack
// and defence lines and the rest. The count starts from 0 and covers them too: an attack line with
// an extra, one of kinds 1 to 5 and two others make 5.
std::string EquipEnhanceAffixPanel::MakeAttrShow(int peratt, int perdef, bool haswuxing,
                                                 const std::vector<AttrShow>& list, int& lines) {
    lines = 0;
    std::string fights, base, others;
    for (const AttrShow& line : list) {
        const int kind = line.AttrKind;
        const auto highlight = [&](std::string shown) {
            return haswuxing && ShowAsWuXing(kind) ? Closed(kFormless, shown) : shown;
        };
        if (ALLAttrDef::IsAtkOrDef(kind)) {
            AddLine(fights, highlight(ALLAttrDef::String(kind) + " +" + ValueText(kind, line.Value)));
            ++lines;
            const int extra = ALLAttrDef::IsAtk(kind) ? peratt : perdef;
            if (extra > 0) {
                AddLine(fights, ExtraLine(extra, ALLAttrDef::IsAtk(kind) ? "增强攻击" : "增强防御"));
                ++lines;
            }
        } else if (kind >= 1 && kind <= 5) {
            AddLine(base, highlight(ALLAttrDef::String(kind) + " +" + std::to_string(line.Value)));
            ++lines;
        } else {
            AddLine(others, highlight(line.Des.empty() ? ALLAttrDef::String(kind) + " +" + ValueText(kind, line.Value)
                                                       : Lan::Translated(line.Des)));
            ++lines;
        }
    }
    std::string text = fights;
    if (!base.empty()) AddLine(text, base);
    if (!others.empty()) AddLine(text, others);
    return text;
}

bool EquipEnhanceAffixPanel::IsActive() const {
    const EquipEquipPart* part = mVPData ? WornAt(*mVPData) : nullptr;
    return part && part->JudgeIsCanActiveMingWen();
}

void EquipEnhanceAffixPanel::OnShowOldAffix(const EquipItem* ei) {
    if (!ei) return TextOldAttr->SetText("");
    // Remembered for TryReplaceAffix, which asks first when the affixes to be given up hold the
    // rare attribute.
    oldHasWuXing = ei->HasWuXing();
    TextOldAttr->SetText(MakeAttrShow(ei->GetExtureAttackPercent(), ei->GetExtureDefencePercent(), oldHasWuXing,
                                      ei->MakeAffixAttrShow(IsActive()), mComAttrCount));
}

void EquipEnhanceAffixPanel::OnShowNewAffix(const EquipItem* ei) {
    if (!ei) return TextNewAttr->SetText("");
    // Without a washed result waiting there is nothing rare to lose, so the flag is cleared and
    // TryRandomAffix goes ahead without asking.
    if (!ei->ReplaceData) {
        newHasWuXing = false;
        return Lan::Show(TextNewAttr, "尚未洗炼");
    }
    // The washed affixes are put on a clone, so the percentages and lines are computed as if they
    // were in place while the piece keeps its own.
    EquipItem washed;
    washed.CloneFrom(*ei);
    washed.Affixes = ei->ReplaceData->Affixes;
    newHasWuXing = washed.HasWuXing();
    TextNewAttr->SetText(MakeAttrShow(washed.GetExtureAttackPercent(), washed.GetExtureDefencePercent(), newHasWuXing,
                                      washed.MakeAffixAttrShow(IsActive()), mComAttrCount));
}

void EquipEnhanceAffixPanel::OnSetShowCost() const { CostBox->SetCost(QZBase::StringEx::ToInt(EquipForge::kWashCost)); }

void EquipEnhanceAffixPanel::SetData(EquipEnhanceViewParams& vp) {
    mVPData = &vp;
    PieceCell(mBItem, RTFItemIcon);
    if (vp.Equip) {
        ShowPieceCell(mBItem, RTFItemIcon, vp.Equip);
        ShowPieceName(TextName, *vp.Equip);
        OnShowOldAffix(vp.Equip.get());
        // Must follow OnShowOldAffix: both write mComAttrCount, and SetComNumEffect needs the
        // count of the new column. Swapped, the effects would be spaced by the old affixes' lines.
        OnShowNewAffix(vp.Equip.get());
    }
    OnSetShowCost();
    // UpdateOnBagChange comes through here as well, so a bag update frees the buttons even before
    // the routine that locked them has finished its pause.
    mHandleLock = false;
    SetShow(true);
}

void EquipEnhanceAffixPanel::UpdateOnBagChange() {
    if (!mVPData) return;
    RefreshPiece(*mVPData);
    SetData(*mVPData);
    // The effect plays only if the new column differs from the text kept at the last update, so a
    // bag change that has nothing to do with washing does not repeat it.
    if (mVPData->Equip && mVPData->Equip->ReplaceData && TextNewAttr->GetText() != mLastCacheAttr) SetComNumEffect();
    mLastCacheAttr = TextNewAttr->GetText();
}

void EquipEnhanceAffixPanel::SetComNumEffect() const {
    // Also keeps the height from being divided by zero below.
    if (mComAttrCount < 1) return;
    const float height = TextNewAttr->PreferredHeight();
    for (int i = 0; i < mComAttrCount; ++i) {
        // Each effect sits one line lower: a height of 90 over 3 lines gives y 0, -30 and -60.
        if (const auto effect = API().UIEffMgr->LoadEffect(kLineEffect, RTFComEffectRoot, true, kLongLineMs))
            effect->Object().SetLocalPosition(
                Vec3(0, -(height / static_cast<float>(mComAttrCount)) * static_cast<float>(i), 0));
    }
}

void EquipEnhanceAffixPanel::DestroyEff() const { RTFComEffectRoot->DestroyChildren(); }

// This tab has no automatic run and sends nothing here. The half second keeps a caller that
// repeats the call from spinning.
Routine EquipEnhanceAffixPanel::TryAutoEnhance() { co_await Seconds{kWashPause}; }

void EquipEnhanceAffixPanel::Uix_RandomEquipAffix() { API().StartRoutine(TryRandomAffix()); }

void EquipEnhanceAffixPanel::Uix_ReplaceEquipAffix() { API().StartRoutine(TryReplaceAffix()); }

void EquipEnhanceAffixPanel::Uix_OnClickRuleTipBtn() { RuleTipsView::ShowRules("洗炼说明", "洗炼说明"); }

// Refuses while a request is under way or the quality is too low, then either starts the wash or
// leaves the decision to the message box, in which case EndRandomTipCallBack carries on.
Routine EquipEnhanceAffixPanel::TryRandomAffix() {
    if (!mVPData || !mVPData->Equip || mHandleLock) co_return;
    if (mVPData->Equip->Quality < EquipForge::kWashQuality)
        co_return API().SysMessage_Red(Lan::Translated("只有紫色品质装备可以洗炼"));
    // The flag concerns the washed result that is waiting, not the piece's own affixes, since
    // washing again gives up that result.
    if (newHasWuXing) {
        API().SysMessageBox(Lan::Translated("您已经洗炼出非常稀有的属性：无形的，是否确定继续洗炼？"),
                            Lan::Translated("提示"), {this, &EquipEnhanceAffixPanel::EndRandomTipCallBack},
                            Lan::Translated("确定"), Lan::Translated("取消"));
        co_return;
    }
    API().StartRoutine(ConfirmDoRandomAffix());
}

Routine EquipEnhanceAffixPanel::TryReplaceAffix() {
    // Without a piece nothing is sent.
    if (!mVPData || !mVPData->Equip || mHandleLock) co_return;
    // Here the piece's own affixes count, since they are the ones a replacement overwrites.
    if (oldHasWuXing) {
        API().SysMessageBox(Lan::Translated("该装备具有非常稀有的属性：无形的，是否确定继续替换？"),
                            Lan::Translated("提示"), {this, &EquipEnhanceAffixPanel::EndReplaceTipCallBack},
                            Lan::Translated("确定"), Lan::Translated("取消"));
        co_return;
    }
    API().StartRoutine(ConfirmDoReplaceAffix());
}

void EquipEnhanceAffixPanel::EndRandomTipCallBack(int result) {
    // Only a result of 1 goes on; any other answer leaves the piece and its washed result as they
    // are.
    if (result == 1) API().StartRoutine(ConfirmDoRandomAffix());
}

void EquipEnhanceAffixPanel::EndReplaceTipCallBack(int result) {
    if (result == 1) API().StartRoutine(ConfirmDoReplaceAffix());
}

// Holds mHandleLock over the request and half a second more. Washing and replacing share the lock,
// so a tap on either button is ignored while one of them runs.
Routine EquipEnhanceAffixPanel::ConfirmDoRandomAffix() {
    const Ref<EquipEnhanceAffixPanel> self = this;
    // Tested again because the piece may have gone while the message box was open.
    if (!mVPData || !mVPData->Equip) co_return;
    mHandleLock = true;
    co_await API().MyUser->OnTryRandomEquipAffix(static_cast<int>(mVPData->BKind), mVPData->PosInBag,
                                                 mVPData->EquipID());
    co_await Seconds{kWashPause};
    // The lock is a member, so it is released only if the panel still exists after the two waits.
    if (self) mHandleLock = false;
}

Routine EquipEnhanceAffixPanel::ConfirmDoReplaceAffix() {
    const Ref<EquipEnhanceAffixPanel> self = this;
    if (!mVPData || !mVPData->Equip) co_return;
    mHandleLock = true;
    co_await API().MyUser->OnTryReplaceEquipAffix(static_cast<int>(mVPData->BKind), mVPData->PosInBag,
                                                  mVPData->EquipID());
    co_await Seconds{kWashPause};
    if (self) mHandleLock = false;
}

// ---- Gems

void EquipEnhanceJewelData::Init() {
    Quality = Tables().GetTableInt(TableDef::ITEM, ItemID, TABItem::Quality);
    IIKind = Tables().GetTableInt(TableDef::ITEM, ItemID, TABItem::ItemKind);
    Sort = Tables().GetTableInt(TableDef::ITEM, ItemID, TABItem::SortValue);
}

// Higher kinds come first, then higher quality, then the lower sort value: at equal kind and
// quality, 10 stands before 20. Equal entries compare false both ways, as the sort requires.
bool EquipEnhanceJewelData::SortList(const EquipEnhanceJewelData& x, const EquipEnhanceJewelData& y) {
    if (x.IIKind != y.IIKind) return x.IIKind > y.IIKind;
    if (x.Quality != y.Quality) return x.Quality > y.Quality;
    return x.Sort < y.Sort;
}

void EquipEnhanceJewelCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName, TextAttr1, TextCount, ObjEmptyShow, ObjSelShow, ItemRoot);
    HANDLERS(Uix_OnClickCell);
}

void EquipEnhanceJewelCellUI::MakeIcon() {
    if (Item) return;
    Item = API().LoadMgr->Instantiate<QZBagItem>(ItemRoot);
    if (!Item) return;
    Item->Object().SetAnchoredPosition({0, 0});
    Item->IsCanClick = false;
    // Passes a tap reported by the icon on to the cell, so that it does the same as a tap beside
    // the icon.
    Item->BindClickAction = [this](QZGridItem&) { Uix_OnClickCell(); };
}

// With no data the cell shows empty and ignores taps, because Uix_OnClickCell returns when
// mBaoShiData is unset.
void EquipEnhanceJewelCellUI::SetCellData(std::optional<EquipEnhanceJewelData> data, bool isShowNum) {
    mBaoShiData = data;
    SetAsSelect(false);
    if (!data || data->ItemID == 0) return Clear();
    MakeIcon();
    if (Item) Item->ShowItemCount = isShowNum;
    SetByItemID(data->ItemID);
}

// Fills a socket cell. The data is stored even for an item id of 0, so an empty socket looks empty
// but still reports a tap, which is how a gem gets set into it. The BagPos of -1 marks a gem that
// is not in the bag.
void EquipEnhanceJewelCellUI::SetEquipJewel(int itemid) {
    MakeIcon();
    if (Item) Item->ShowItemCount = false;
    EquipEnhanceJewelData data{.BagPos = -1, .ItemID = itemid};
    data.Init();
    mBaoShiData = data;
    SetAsSelect(false);
    SetByItemID(itemid);
}

void EquipEnhanceJewelCellUI::SetByItemID(int itemid) {
    if (itemid == 0) return Clear();
    const int quality = Tables().GetTableInt(TableDef::ITEM, itemid, TABItem::Quality);
    Lan::SetLanguageText(TextName, Tables().GetTableString(TableDef::ITEM, itemid, TABItem::ShowName));
    TextName->SetColor(DEFQuality::GetQualityColor(quality));
    // The number handed to the icon comes from the bag's entry for this item, or is 0 if the bag
    // has none; SetCellData and SetEquipJewel decide whether it is shown.
    const auto held = API().MyUser->ItemBag.GetItemByItemID(itemid);
    if (Item) {
        Item->OnInitItemData(std::make_shared<QZItemData>(
            QZItemData::kInNoBag, std::make_shared<BagItem>(BagItem{itemid, held ? held->Count : 0})));
        Item->SetShow(true);
    }
    // A gem without inset attributes shows none, not those of the gem before it.
    std::string attrs;
    if (const auto inset = ItemStaticInfo::Get(itemid).InsetAttr) {
        int shown = 0;
        for (const auto& attr : inset->AttrList) {
            // Stops at the fifth attribute: the counter is compared before it grows, so it lets 0
            // to 3 through, which makes four lines.
            if (shown++ == 4) break;
            // A value is a percentage either by its kind or by its own entry, so both are asked.
            const bool percent = ALLAttrDef::IsPercent(attr.AttrKind) || attr.Percent == DefPercent::百分比;
            AddLine(attrs,
                    fmt::format("{}+{}{}", ALLAttrDef::String(attr.AttrKind), attr.AttrValue, percent ? "%" : ""));
        }
    }
    TextAttr1->SetText(attrs);
    TextName->Object().SetActive(true);
    TextAttr1->Object().SetActive(true);
    ObjEmptyShow->SetActive(false);
}

// Changes the look only. mBaoShiData stays as it was, and with it the cell's answer to taps.
void EquipEnhanceJewelCellUI::Clear() {
    if (Item) Item->SetShow(false);
    ObjEmptyShow->SetActive(true);
    TextName->Object().SetActive(false);
    TextAttr1->SetText("");
    TextAttr1->Object().SetActive(false);
    TextCount->SetText("");
}

void EquipEnhanceJewelCellUI::SetAsSelect(bool sel) const {
    // The sound belongs to the change from unselected to selected, so refreshing a cell that is
    // already selected is silent.
    if (sel && !ObjSelShow->IsActive()) PlayEffect(kSelectSound);
    ObjSelShow->SetActive(sel);
}

bool EquipEnhanceJewelCellUI::IsSelected() const { return ObjSelShow->IsActive(); }

// Tells the two uses of the cell apart by IndexInEquip: -1 is a gem of the bag and reports its bag
// position, anything else is a socket and reports its number.
void EquipEnhanceJewelCellUI::Uix_OnClickCell() {
    if (!mBaoShiData) return;
    if (IndexInEquip == -1) {
        const int need = EquipForge::OpenLevel("各功能开放等级_镶嵌神纹", kRuneLevel);
        // The level is asked only for gems of the 符文 kind and only in the bag; a socket holding
        // one can be tapped at any level.
        if (mBaoShiData->IIKind == static_cast<int>(ItemInnerKind::符文) && API().MyUser->Level < need)
            return API().SysMessage_Green(
                Replace(Lan::Translated("角色达到%lv%级后可镶嵌神纹"), "%lv%", std::to_string(need)));
        return API().NotifyMgr->Notify(NotifyKeys::OnEquipEnhanceViewClickBagJewel, "BPos", mBaoShiData->BagPos);
    }
    API().NotifyMgr->Notify(NotifyKeys::OnEquipEnhanceViewClickInsetJewel, "JewelIndex", IndexInEquip);
}

void EquipEnhanceJewelBagBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplCell, RTFCellRoot);
}

// Rebuilds the strip from the bag. The cells under the root are collected and hidden, then
// refilled in sorted order, and clones are made only when there are more gems than cells.
void EquipEnhanceJewelBagBox::RefreshAll() {
    mBaoShiList.clear();
    // The template may lie under the same root and is left out, so it is not filled as a gem.
    for (const auto& child : RTFCellRoot->Children())
        if (const auto cell = child->Get<EquipEnhanceJewelCellUI>(); cell && child != &TmplCell->Object()) {
            cell->Object().SetActive(false);
            mBaoShiList.push_back(cell);
        }
    std::vector<EquipEnhanceJewelData> entries;
    API().MyUser->ItemBag.ForAllValid([&entries](int pos, const auto& item) {
        const auto kind = ItemStaticInfo::Get(item->ItemID).InnerKind;
        if (kind != ItemInnerKind::符文 && kind != ItemInnerKind::镶嵌宝石 && kind != ItemInnerKind::命纹) return;
        // The bag position travels with the entry, because after sorting the place in the strip no
        // longer tells where the gem lies.
        EquipEnhanceJewelData data{.BagPos = pos, .ItemID = item->ItemID};
        data.Init();
        entries.push_back(data);
    });
    std::ranges::sort(entries, &EquipEnhanceJewelData::SortList);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i >= mBaoShiList.size()) {
            mBaoShiList.push_back(Clone(*TmplCell, RTFCellRoot));
            mBaoShiList.back()->Object().SetName("Jewel_" + std::to_string(i));
        }
        const Ref<EquipEnhanceJewelCellUI>& cell = mBaoShiList[i];
        cell->SetCellData(entries[i], true);
        cell->Object().SetActive(true);
        // Cells are placed by hand in a row: the third, with i at 2, stands at x 40 + 2 * 420 =
        // 880.
        cell->Object().SetAnchoredPosition({kStripFirst.x + kStripStep * static_cast<float>(i), kStripFirst.y});
        cell->IndexInEquip = -1;
    }
    if (!entries.empty()) {
        Vec2 size = RTFCellRoot->Size();
        // The root is widened to hold the row: 3 gems give 80 + 3 * 420 = 1340. With no gems the
        // width stays as it was.
        size.x = kStripMargin + kStripStep * static_cast<float>(entries.size());
        RTFCellRoot->SetSize(size);
    }
    // Surplus cells leave the list but remain hidden under the root, where the next RefreshAll
    // finds them again.
    mBaoShiList.resize(entries.size());
}

// Selects the cell at this bag position and clears the others; -1 clears the whole strip.
void EquipEnhanceJewelBagBox::OnRefreshCurSelCellInBag(int posinbag) const {
    for (const auto& cell : mBaoShiList)
        if (cell && cell->Object().IsActive()) cell->SetAsSelect(cell->GetBaoShiPosInBag() == posinbag);
}

void EquipEnhanceJewelInsetBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplCell, RTFCellRoot);
}

// The order of the children is the order of the sockets.
std::vector<Ref<EquipEnhanceJewelCellUI>> EquipEnhanceJewelInsetBox::Cells() const {
    std::vector<Ref<EquipEnhanceJewelCellUI>> cells;
    for (const auto& child : RTFCellRoot->Children())
        if (const auto cell = child->Get<EquipEnhanceJewelCellUI>()) cells.push_back(cell);
    return cells;
}

void EquipEnhanceJewelInsetBox::OnInitByEquipPos(int pos) {
    std::vector<Ref<EquipEnhanceJewelCellUI>> cells = Cells();
    const EquipEquipPart* part = API().MyUser->EquipList.Item(pos);
    for (int i = 0; i < EquipEquipPart::kGemSlots; ++i) {
        if (i >= static_cast<int>(cells.size())) {
            cells.push_back(Clone(*TmplCell, RTFCellRoot));
            cells.back()->Object().SetName("Slot_" + std::to_string(i + 1));
        }
        const Ref<EquipEnhanceJewelCellUI>& cell = cells[i];
        // Sockets are numbered from 1 while Baoshi counts from 0: the third cell shows Baoshi[2]
        // and reports 3.
        cell->IndexInEquip = i + 1;
        // Without a worn part every socket shows empty, never the gems of the piece shown before.
        if (part) {
            cell->SetEquipJewel(part->Baoshi[i]);
        } else {
            cell->SetCellData(std::nullopt, false);
        }
        cell->Object().SetActive(true);
    }
}

void EquipEnhanceJewelPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(RTFItemIcon, TextName, TextInfo, JewelBagBox, JewelInsetBox);
}

// Finds the worn slot for the part that this piece is made for. Gems are kept by the slot, not by
// the piece, so a piece in the bag shows the gems of the slot it would go into.
int EquipEnhanceJewelPanel::GetPosInEquipPos(int equipid) {
    const int part = Tables().GetTableInt(TableDef::EQUIP, equipid, TABEquip::Parts);
    return API().MyUser->EquipList.FindPos([part](const EquipEquipPart& slot) { return slot.Part == part; });
}

// A worn piece already stands at its slot's position; a piece in the bag is matched by part.
// Without params the answer is -1.
int EquipEnhanceJewelPanel::WornPos() const {
    if (!mVPData) return -1;
    switch (mVPData->BKind) {
        case EquipEnhanceViewParams::EquipBagKind::EquipList:
            return mVPData->PosInBag;
        case EquipEnhanceViewParams::EquipBagKind::Bag:
            return GetPosInEquipPos(mVPData->EquipID());
    }
    return -1;
}

void EquipEnhanceJewelPanel::SetData(EquipEnhanceViewParams& vp) {
    mVPData = &vp;
    PieceCell(mBItem, RTFItemIcon);
    if (vp.Equip) {
        ShowPieceCell(mBItem, RTFItemIcon, vp.Equip);
        ShowPieceName(TextName, *vp.Equip);
        TextInfo->SetText("");
    }
    // The choice is a bag position, which may hold another gem after a change, so it is dropped.
    // RefreshAll clears the marks on the cells it fills, which keeps the strip in step with this.
    mCurSelectJewelBPos = -1;
    JewelBagBox->RefreshAll();
    JewelInsetBox->OnInitByEquipPos(WornPos());
    SetShow(true);
}

// Goes through SetData, so after each bag change the player has to choose a gem again.
void EquipEnhanceJewelPanel::UpdateOnBagChange() {
    if (!mVPData) return;
    RefreshPiece(*mVPData);
    SetData(*mVPData);
}

void EquipEnhanceJewelPanel::OnClickBagJewel(const NotifyParams& params) {
    const std::optional<int> found = params.GetParams<int>("BPos");
    if (!found) return;
    const int pos = *found;
    // A second tap on the same gem takes the choice back: tapping position 7 twice ends at -1.
    mCurSelectJewelBPos = pos == mCurSelectJewelBPos ? -1 : pos;
    JewelBagBox->OnRefreshCurSelCellInBag(mCurSelectJewelBPos);
}

// Serves both directions: with no gem chosen, the tapped socket gives up its gem; with one chosen,
// that gem is sent to the socket.
Routine EquipEnhanceJewelPanel::OnJewelInset(int jewelindex) {
    if (!mVPData) co_return;
    if (mCurSelectJewelBPos == -1) {
        if (mVPData->PosInBag != -1) co_return co_await OnJewelPickUp(jewelindex);
        co_return API().SysMessage_Red(Lan::Translated("请先选择需要镶嵌的宝石"));
    }
    // Only the position was remembered, so the gem is looked up now, and an empty or invalid place
    // is answered with a message instead of a request.
    const auto gem = API().MyUser->ItemBag.GetByPos(mCurSelectJewelBPos);
    if (!gem || !gem->IsValid()) co_return API().SysMessage_Red(Lan::Translated("请先选择需要镶嵌的宝石"));
    // Either a piece without a position or a missing slot ends in -1, and nothing is sent.
    const int eindex = mVPData->PosInBag == -1 ? -1 : WornPos();
    if (eindex == -1) co_return API().SysMessage_Red(Lan::Translated("装备部位错误"));
    co_await API().MyUser->OnInsetBaoShi(mCurSelectJewelBPos, gem->ItemID, eindex, jewelindex);
}

Routine EquipEnhanceJewelPanel::OnJewelPickUp(int jewelindex) {
    co_await API().MyUser->OnPickUpBaoShi(WornPos(), jewelindex);
}

// Gems have no automatic run either; the wait serves the same end as on the affix tab.
Routine EquipEnhanceJewelPanel::TryAutoEnhance() { co_await Seconds{kWashPause}; }

}  // namespace QZ::Game::EquipEnhanceViewUI
