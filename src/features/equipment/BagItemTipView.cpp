/*
 * Fills the tip screen for a pet, piece, item, alchemy formula or offline treasure. BagItemTipView
 * picks the entry from its parameters and passes it to the main panel, which clears itself,
 * switches on the boxes that the entry needs and lets each set its own text and height. AutoSize
 * runs after the boxes are filled, and FitPanel then sizes the outer panel to the content.
 * Scrolling stays off from OnParams until a short wait after the opening animation has started.
 */
#include "features/equipment/BagItemTipView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemStaticInfo.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/values/ALLAttrDef.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(BagItemTipView);

namespace BagItemTipViewUI {

REGISTER_COMPONENT(BagViewTipsAttrBoxUI);
REGISTER_COMPONENT(BagTipsViewDesBoxUI);
REGISTER_COMPONENT(BagTipsLegendBoxUI);
REGISTER_COMPONENT(BagTipsSuitBoxUI);
REGISTER_COMPONENT(BagTipsSkillInfoCellUI);
REGISTER_COMPONENT(BagTipsSkillBoxUI);
REGISTER_COMPONENT(BagViewTipViewMainPanel);

namespace {

constexpr Color kOwnClassColor = Color::FromBytes(243, 241, 215);
constexpr Color kNotOwnClassColor{1, 0, 0, 1};
constexpr char kAttrHeader[] = "<color=#F9DB13>{}</color>";

std::string Cell(std::string_view table, int id, TabColumn column) {
    return Tables().GetTableString(table, id, column);
}

std::string Percent(int kind) { return ALLAttrDef::IsPercent(kind) ? "%" : ""; }

}  // namespace

// The text has to be set before this call, since its preferred height decides both sizes. The box
// gets 20 more than the text: a text of 80 makes a box of 100.
void SetBoxHeightByContent(QZVelk& box, const Ref<Text>& text) {
    const float height = text->PreferredHeight();
    text->Object().SetHeight(height);
    box.Object().SetHeight(height + 20);
}

// ---- Attributes

void BagViewTipsAttrBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextComAttr);
}

// Builds the list in two passes, attack and defence first and everything else after, each pass
// keeping the order in which the piece gives its attributes.
std::string BagViewTipsAttrBoxUI::EquipText(const EquipItem& piece) {
    const std::vector<AttrShow> entries = piece.MakeAttrShow();
    const int extraAttack = piece.GetExtureAttackPercent();
    const int extraDefence = piece.GetExtureDefencePercent();
    std::string text = fmt::format(kAttrHeader, Lan::Translated("属性："));
    const auto line = [](const AttrShow& entry) {
        return "\n" + ALLAttrDef::String(entry.AttrKind) + " +" + std::to_string(entry.Value) + Percent(entry.AttrKind);
    };
    // An indented line below the attribute it strengthens; 15 for attack gives a line of four
    // spaces, 15% and the translated word.
    const auto extra = [](int percent, std::string_view word) {
        return "\n    " + std::to_string(percent) + "%" + Lan::Translated(word);
    };
    for (const AttrShow& entry : entries) {
        if (!ALLAttrDef::IsAtkOrDef(entry.AttrKind)) continue;
        text += line(entry);
        // The bonus is written only beneath an attack line, so a piece without an attack attribute
        // shows none, and neither does a bonus of 0. Defence below works the same way.
        if (ALLAttrDef::IsAtk(entry.AttrKind) && extraAttack > 0) text += extra(extraAttack, "增强攻击");
        if (ALLAttrDef::IsDef(entry.AttrKind) && extraDefence > 0) text += extra(extraDefence, "增强防御");
    }
    for (const AttrShow& entry : entries)
        if (!ALLAttrDef::IsAtkOrDef(entry.AttrKind)) text += line(entry);
    return text;
}

// Returns an empty text for an item without inset attributes. SetItemBoxShow makes the same test
// to keep the box hidden.
std::string BagViewTipsAttrBoxUI::ItemText(const ItemStaticInfo* info) {
    if (!info || !info->InsetAttr || info->InsetAttr->AttrList.empty()) return "";
    std::vector<std::string> lines;
    info->ForAll([&](DefPercent percent, int kind, int value) {
        // A value is a percentage either because its kind always is one or because this entry is
        // marked so; both have to be asked.
        const bool isPercent = ALLAttrDef::IsPercent(kind) || percent == DefPercent::百分比;
        lines.push_back(ALLAttrDef::String(kind) + "+" + std::to_string(value) + (isPercent ? "%" : ""));
    });
    std::string text = fmt::format(kAttrHeader, Lan::Translated("属性：")) + "\n";
    // Breaks go between the lines only, because the header above already ends in one. In EquipText
    // each line brings its own break instead.
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

void BagViewTipsAttrBoxUI::SetEquipData(const std::shared_ptr<EquipItem>& piece) {
    // An invalid piece blanks the text but does not hide the box; hiding is left to the panel.
    TextComAttr->SetText(piece && piece->IsValid() ? EquipText(*piece) : "");
    SetBoxHeightByContent(*this, TextComAttr);
}

void BagViewTipsAttrBoxUI::SetItemData(const ItemStaticInfo* info) {
    TextComAttr->SetText(ItemText(info));
    SetBoxHeightByContent(*this, TextComAttr);
}

// ---- Description

void BagTipsViewDesBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextDes);
}

// The common last step for the description of every kind of entry. It shows or hides the box by
// itself, so an empty text leaves no blank box in the tip.
void BagTipsViewDesBoxUI::SetAlchemyItemData(const std::string& text) {
    if (text.empty()) return Clear();
    TextDes->SetText(text);
    SetBoxHeightByContent(*this, TextDes);
    SetShow(true);
}

void BagTipsViewDesBoxUI::SetEquipData(const std::shared_ptr<EquipItem>& piece) {
    if (!piece || !piece->IsValid()) return Clear();
    const std::string key = Cell(TableDef::EQUIP, piece->EquipID, TABEquip::Des);
    // A row without a description key skips the translation and ends in a hidden box.
    SetAlchemyItemData(key.empty() ? "" : Lan::Translated(key));
}

void BagTipsViewDesBoxUI::SetPetData(const std::shared_ptr<PetItem>& pet) {
    if (!pet || pet->PetID == 0) return Clear();
    const std::string key = Cell(TableDef::FIGHTPET, pet->PetID, TABFightPet::Des);
    SetAlchemyItemData(key.empty() ? "" : Lan::Translated(key));
}

void BagTipsViewDesBoxUI::SetItemData(const std::shared_ptr<BagItem>& item) {
    if (!item || item->ItemID == 0) return Clear();
    const std::string key = Cell(TableDef::ITEM, item->ItemID, TABItem::Des);
    std::string text = key.empty() ? "" : Lan::Translated(key);
    const std::string accessKey = Cell(TableDef::ITEM, item->ItemID, TABItem::Access);
    const std::string access = accessKey.empty() ? "" : Lan::Translated(accessKey);
    // The way to obtain the item follows on a line of its own, and is left out with its label when
    // the table names none.
    if (!access.empty()) text += "\n" + Lan::Translated("获取途径：") + access;
    SetAlchemyItemData(text);
}

void BagTipsViewDesBoxUI::Clear() {
    TextDes->SetText("");
    SetShow(false);
}

// ---- Skills

void BagTipsSkillInfoCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgSkillIcon, ImgSkillBK, TextSkillName, TextSkillDes);
}

void BagTipsSkillInfoCellUI::SetSkillID(int skillid) {
    Lan::Show(TextSkillName, Cell(TableDef::SKILL, skillid, TABSkill::ShowName));
    Lan::Show(TextSkillDes, Cell(TableDef::SKILL, skillid, TABSkill::Des));
    // The background is the same for each skill, so a reused cell that already has it does not
    // load it again.
    if (!ImgSkillBK->GetSprite()) ImgSkillBK->SetSprite(API().IconMgr->GetAtlasImg("skillicon", "skillbk1"));
    ImgSkillIcon->SetSprite(API().IconMgr->GetComAtlasImg(Cell(TableDef::SKILL, skillid, TABSkill::Icon)));
    // With no sprite found, the image is made transparent. White has to be set back explicitly, as
    // the cell may have shown a skill without an icon before.
    ImgSkillIcon->SetColor(ImgSkillIcon->GetSprite() ? kWhite : kClear);
}

void BagTipsSkillBoxUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TmplSkillCell);
}

// Reuses the cells of the pet shown before and clones more only when they run out. After a pet
// with 4 skills, one with 2 fills the first two cells and hides the others.
void BagTipsSkillBoxUI::SetSkillBoxShow(const std::shared_ptr<PetItem>& pet) {
    if (!pet || pet->PetID == 0) return;
    // This list holds only the cells in use now; hidden ones stay children of the box and are
    // found again below.
    mSkillLists.clear();
    const std::vector<std::string> skills = TabPetSkillAnalyze::GetSkillSysList(pet->PetID);
    std::vector<Ref<BagTipsSkillInfoCellUI>> cells;
    // The template is a child of the same type, but it must stay out of the list, or it would be
    // filled with a skill instead of serving for clones.
    for (const auto& child : Object().Children())
        if (const auto cell = child->Get<BagTipsSkillInfoCellUI>(); cell && cell != TmplSkillCell)
            cells.push_back(cell);
    for (std::size_t i = 0; i < skills.size(); ++i) {
        if (i >= cells.size()) cells.push_back(Clone(*TmplSkillCell, &Object()));
        cells[i]->SetShow(true);
        cells[i]->SetSkillID(QZBase::StringEx::ToInt(skills[i]));
        mSkillLists.push_back(cells[i]);
    }
    // Cells left over from a longer list would still show the skills of another pet.
    for (std::size_t i = skills.size(); i < cells.size(); ++i) cells[i]->SetShow(false);
    // Cells are stacked downwards by their own heights: with 100 and 120 they stand at 0 and -100,
    // and the box becomes 220 high. Without skills the height is 0.
    float y = 0;
    for (const auto& cell : mSkillLists) {
        cell->Object().SetAnchoredPosition({0, -y});
        y += cell->Object().Size().y;
    }
    Object().SetHeight(y);
}

// ---- The panel

void BagViewTipViewMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName, TextTitle, TextPart, TextLevel, TextWork, TextPrice, ObjPrice, RTFItemBox, AttrBox, DesBox,
           LegendBox, SuitBox, SkillBox, AutoSize, ObjAlchemy, ImgAlchemy, ImgBg, lineImageRect);
}

void BagViewTipViewMainPanel::OnWake() {
    // The line is wider for English, 216 against 136.
    const bool english = Lan::GetCurUseLanguage() == Language::English;
    lineImageRect->SetSize(english ? Vec2(216, 2) : Vec2(136, 2));
}

// Every way of filling the panel begins here, so the fillers only switch on what they use.
// ObjAlchemy is not covered: SetMainPanel turns it off and ShowBigIcon turns it on.
void BagViewTipViewMainPanel::Clear() {
    for (const auto& text : {TextName, TextTitle, TextPart, TextLevel, TextWork, TextPrice}) text->SetText("");
    ObjPrice->SetActive(false);
    LegendBox->SetShow(false);
    SuitBox->SetShow(false);
    SkillBox->SetShow(false);
    AttrBox->SetShow(false);
    // Nothing of the entry shown before may stay: not its description, nor its icon.
    DesBox->Clear();
    // The cell is made on the first SetMainPanel that can create it, so a panel that has shown
    // nothing but formulas has none.
    if (mAwardItem) {
        mAwardItem->Clear();
        mAwardItem->SetShow(false);
    }
}

void BagViewTipViewMainPanel::ShowCell(std::shared_ptr<QZItemData> entry) const {
    // The cell's template comes with the common bundle, a moment after start-up.
    if (!mAwardItem) return;
    mAwardItem->OnInitItemData(std::move(entry));
    mAwardItem->SetShow(true);
}

void BagViewTipViewMainPanel::SetMainPanel(const std::shared_ptr<QZItemData>& data, TypeBagKind bagKind) {
    Clear();
    ObjAlchemy->SetActive(false);
    if (!data) return;
    // Tried again at each call until it succeeds, and made once only; later entries reuse the
    // cell.
    if (!mAwardItem) {
        mAwardItem = API().LoadMgr->Instantiate<QZAwardItem>(RTFItemBox);
        if (mAwardItem) {
            mAwardItem->Object().SetLocalPosition(Vec3(0));
            mAwardItem->IsCanClick = false;
            mAwardItem->OnInitItemData(nullptr);
        }
    }
    // Set before the branches below, which hand the cell its entry.
    if (mAwardItem) mAwardItem->ShowItemCount = false;
    switch (bagKind) {
        case TypeBagKind::Pet:
            SetPetBoxShow(*data);
            break;
        case TypeBagKind::Equip:
            SetEquipBoxShow(*data);
            break;
        case TypeBagKind::Item:
            SetItemBoxShow(*data);
            break;
        default:
            break;
    }
    // Has to come after the boxes are filled, because their heights are known only then.
    AutoSize->UpdateY();
}

void BagViewTipViewMainPanel::SetItemBoxShow(const QZItemData& data) {
    const auto& item = data.Item;
    if (!item) return;
    // The cell gets a new entry marked as lying in no bag, not the one handed in, so it is drawn
    // without regard to where the item came from.
    ShowCell(std::make_shared<QZItemData>(QZItemData::kInNoBag, item));
    Lan::Show(TextName, Cell(TableDef::ITEM, item->ItemID, TABItem::ShowName));
    TextName->SetColor(
        DEFQuality::GetQualityColor(Tables().GetTableInt(TableDef::ITEM, item->ItemID, TABItem::Quality)));
    const ItemStaticInfo& info = ItemStaticInfo::Get(item->ItemID);
    const bool inset = info.InsetAttr && !info.InsetAttr->AttrList.empty();
    // Most of the panel is for pieces; an item shows the attribute box only when it has inset
    // attributes to list.
    AttrBox->SetShow(inset);
    if (inset) AttrBox->SetItemData(&info);
    // Shown before it is filled, because SetItemData hides the box again when there is no text.
    // The other order would bring back an empty box.
    DesBox->SetShow(true);
    DesBox->SetItemData(item);
}

void BagViewTipViewMainPanel::SetEquipBoxShow(const QZItemData& data) {
    const auto& piece = data.Equip;
    if (!piece) return;
    ShowCell(std::make_shared<QZItemData>(QZItemData::kInNoBag, piece));
    const int id = piece->EquipID;
    TextPart->SetText(EquipPartsDef::GetPartShowName(Tables().GetTableInt(TableDef::EQUIP, id, TABEquip::Parts)));
    TextName->SetText(Lan::Translated(Cell(TableDef::EQUIP, id, TABEquip::ShowName)));
    TextTitle->SetText(GetEquipItemTitle(piece.get()));
    TextLevel->SetText(Lan::Marked("%lv%  档", "%lv%", piece->Grade));
    // White would not stand out from the panel.
    const Color color =
        DEFQuality::GetQualityColor(piece->Quality <= DEFQuality::White ? DEFQuality::Violet : piece->Quality);
    for (const auto& text : {TextTitle, TextLevel, TextName}) text->SetColor(color);

    ObjPrice->SetActive(true);
    const int price = piece->CalcSellPrice(API().MyUser->TransKind);
    // A price below 1 hides the number, while ObjPrice around it stays on.
    TextPrice->Object().SetActive(price >= 1);
    if (price >= 1) TextPrice->SetText(std::to_string(price));

    const int work = Tables().GetTableInt(TableDef::EQUIP, id, TABEquip::Work);
    // Only classes 1 to 5 have a name here; any other value, such as 0, leaves the line blank.
    TextWork->SetText(work >= 1 && work <= 5 ? TableDef::GetWorkName(work) : "");
    // The class name turns red when it is not the player's own.
    TextWork->SetColor(work == static_cast<int>(API().MyUser->Work) ? kOwnClassColor : kNotOwnClassColor);

    // As with items, the description is switched on first, so that its filler can hide it when the
    // piece has no text.
    DesBox->SetShow(true);
    DesBox->SetEquipData(piece);
    AttrBox->SetShow(true);
    AttrBox->SetEquipData(piece);
    LegendBox->SetShow(true);
    LegendBox->SetEquipData(piece);
    SuitBox->SetShow(true);
    SuitBox->SetEquipData(piece);
}

void BagViewTipViewMainPanel::SetPetBoxShow(const QZItemData& data) {
    const auto& pet = data.Pet;
    if (!pet) return;
    ShowCell(std::make_shared<QZItemData>(QZItemData::kInNoBag, pet));
    TextPart->SetText(Lan::Translated("战援"));
    const std::vector<std::string> spirit =
        platform::Split(Cell(TableDef::FIGHTPET, pet->PetID, TABFightPet::Spiritual), "|");
    // The range needs both ends, as in 10|30, shown as 10~30. A row with fewer stops here, with
    // the cell and the part label filled and the rest still cleared.
    if (spirit.size() < 2) return;
    TextTitle->SetText(Lan::Translated("灵性：") + spirit[0] + "~" + spirit[1]);
    Lan::Show(TextName, Cell(TableDef::FIGHTPET, pet->PetID, TABFightPet::ShowName));
    const int quality = Tables().GetTableInt(TableDef::FIGHTPET, pet->PetID, TABFightPet::Quality);
    TextName->SetColor(DEFQuality::GetQualityColor(quality));
    static constexpr const char* kStars[] = {"一星", "两星", "三星", "四星", "五星"};
    // The names are indexed from Green, so Green is one star and the next quality two. The range
    // test keeps the index inside the five names, and other qualities show nothing.
    TextLevel->SetText(quality >= DEFQuality::Green && quality <= DEFQuality::Violet
                           ? Lan::Translated(kStars[quality - DEFQuality::Green])
                           : "");
    DesBox->SetShow(true);
    DesBox->SetPetData(pet);
    SkillBox->SetShow(true);
    SkillBox->SetSkillBoxShow(pet);
}

// Formulas and treasures have no bag entry to put in the award cell, so a large picture takes its
// place. The name is violet for all of them, as no quality is read.
void BagViewTipViewMainPanel::ShowBigIcon(const std::string& icon, std::string_view background,
                                          const std::string& name) {
    if (mAwardItem) mAwardItem->SetShow(false);
    ImgAlchemy->SetSprite(API().IconMgr->GetComAtlasImg(icon));
    ImgBg->SetSprite(API().IconMgr->GetComAtlasImg(background));
    // Must follow the change of sprite, since the size is taken from it and the two callers use
    // different backgrounds.
    ImgBg->SetNativeSize();
    ObjAlchemy->SetActive(true);
    Lan::Show(TextName, name);
    TextName->SetColor(DEFQuality::GetQualityColor(DEFQuality::Violet));
}

void BagViewTipViewMainPanel::SetAlchemy(int alchemyid) {
    Clear();
    if (alchemyid == 0) return;
    const auto cell = [&](TabColumn column) { return Cell(TableDef::AlchemyBox, alchemyid, column); };
    ShowBigIcon(cell(TABAlchemyBox::Icon), "bagitemtipview:iteminput", cell(TABAlchemyBox::ShowName));
    // The rate is in thousandths of a percent, and this tip shows whole percents only.
    const int rate = Tables().GetTableInt(TableDef::AlchemyBox, alchemyid, TABAlchemyBox::Proportion) / 1000;
    // The division drops the fraction: 45500 in the table reads as 45 percent.
    std::string text = Lan::Marked("成功率：$p$%", "$p$", rate);
    // The table marks its line breaks as $rn$; they become real breaks here.
    text += "\n" + Lan::Marked(cell(TABAlchemyBox::Des), "$rn$", "\n");
    DesBox->SetAlchemyItemData(text);
    AutoSize->UpdateY();
}

// Laid out like a formula's tip, with the points, the minutes and the description each on a new
// line of one text. Id 0 leaves the panel cleared.
void BagViewTipViewMainPanel::SetOfflineTreasureShow(int id) {
    Clear();
    if (id == 0) return;
    const auto cell = [&](TabColumn column) { return Cell(TableDef::OfflineTreasure, id, column); };
    const auto number = [&](TabColumn column) {
        return std::to_string(Tables().GetTableInt(TableDef::OfflineTreasure, id, column));
    };
    ShowBigIcon(cell(TABOfflineTreasure::Icon), "bagitemui:q_6", cell(TABOfflineTreasure::ShowName));
    std::string text = Lan::Marked("消耗点数：$p$", "$p$", number(TABOfflineTreasure::CostPoints));
    text += "\n" + Lan::Marked("消耗时间：$p$分钟", "$p$", number(TABOfflineTreasure::Time));
    text += "\n" + Lan::Translated(cell(TABOfflineTreasure::Info));
    DesBox->SetAlchemyItemData(text);
    AutoSize->UpdateY();
}

}  // namespace BagItemTipViewUI

// ---- The screen

void BagItemTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel, RTFContent, Scroll, TipPanel);
    // These three belong to the nested Description, so they are added by hand under their bare
    // names.
    fields.Add("descriptionTipRect", Description.descriptionTipRect);
    fields.Add("tipContentRect", Description.tipContentRect);
    fields.Add("descriptionText", Description.descriptionText);
    HANDLERS(Uix_ClickCloseCurView, Uix_ClickOpenDescription, Uix_CloseDescription);
}

void BagItemTipView::OnParams(const ViewParams& vp) {
    // Without a payload the tip keeps what it showed before.
    if (!vp.Payload.has_value()) return;
    // Turned on again by EnableScrollLater, which PlayOpenScaleAnim starts.
    Scroll->SetEnabled(false);
    Description.Close();
    const auto* params = vp.GetData<BagItemTipViewParams>();
    if (!params) return;
    Show(*params);
    // Only after Show, since the fit is measured from the filled content.
    FitPanel();
}

// The ids are tested before the bag entry: a formula id wins over a treasure id, and the item is
// used only when both are 0.
void BagItemTipView::Show(const BagItemTipViewParams& params) const {
    if (params.AlchemyID != 0) return MainPanel->SetAlchemy(params.AlchemyID);
    if (params.OfflineTreasureID != 0) return MainPanel->SetOfflineTreasureShow(params.OfflineTreasureID);
    MainPanel->SetMainPanel(params.Item, params.BagKind);
}

// The panel holds the head and the boxes below it; a tip of a few lines does not stand in a panel of the full height,
// which is what a long one scrolls in.
void BagItemTipView::FitPanel() {
    if (!TipPanel || !RTFContent || !Scroll) return;
    // Measured once, before the first change of height. The panel's size is this method's own
    // result from then on, and measuring it again would make the limit shrink. mAround is the part
    // outside the scroll area.
    if (mTallest == 0) {
        mTallest = TipPanel->Size().y;
        mAround = mTallest - Scroll->Object().Size().y;
    }
    constexpr float kLeast = 640;
    // With a tallest of 1000 and 200 around the scroll area, content of 300 gives 500, raised to
    // 640; 600 gives 800; 900 gives 1100, cut to 1000 and scrolled. The inner min keeps the lower
    // bound from passing the upper one, which std::clamp requires.
    TipPanel->SetHeight(std::clamp(mAround + RTFContent->Size().y, std::min(kLeast, mTallest), mTallest));
}

// Returns the content to its top, so that the next entry does not open already scrolled.
void BagItemTipView::OnHideParams(const ViewParams&) { RTFContent->SetAnchoredPosition({0, 0}); }

void BagItemTipView::PlayOpenScaleAnim() {
    BaseView::PlayOpenScaleAnim();
    // The wait is counted from the start of the animation, not from its end, so kScrollWait has to
    // cover the growing.
    StartRoutine(EnableScrollLater());
}

// Not while the tip grows: a touch that opened it must not scroll it.
Routine BagItemTipView::EnableScrollLater() {
    co_await Seconds{kScrollWait};
    Scroll->SetEnabled(true);
}

void BagItemTipView::Uix_ClickCloseCurView() {
    API().ViewMgr->Close(ViewList::BagItemTipView, ViewParams::NotCloseOher());
}

void BagItemTipView::Uix_ClickOpenDescription() { Description.Open(MainPanel->LegendBox->Object()); }

void BagItemTipView::Uix_CloseDescription() { Description.Close(); }

}  // namespace QZ::Game
