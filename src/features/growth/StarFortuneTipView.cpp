/*
 * Lists the star sets of a constellation and shows how close the player is to each. The main panel
 * counts the worn and the bagged souls by type, then gives both counts to one cell per set. LookOf
 * turns them into a coloured condition and title. A click opens or closes a cell's description,
 * and the cell then calls ActionOnLayout so that the panel can fit the height of the list.
 */
#include "features/growth/StarFortuneTipView.h"

#include <array>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(StarFortuneTipView);

namespace StarFortuneTipViewUI {

REGISTER_COMPONENT(StarFortuneCell);
REGISTER_COMPONENT(StarFortuneTipMainPanel);

namespace {

constexpr char kWornColor[] = "#4C80E6";
constexpr char kBagColor[] = "#A2FF00";
constexpr char kMissingColor[] = "#97937E";
constexpr char kCompleteColor[] = "#00FF00";
constexpr char kWithinReachColor[] = "#FF8000";
constexpr std::array<const char*, 11> kTypeNames{"英雄", "智慧", "和平", "温暖", "活力", "矫健",
                                                 "细腻", "幸运", "激情", "伶俐", "热忱"};

// The chaos kind and what lies outside the list have no name, but still count.
std::string KindName(int type) {
    // The type is the index into the names: 0 gives the first, 10 the last, and 11 or a negative
    // number an empty string.
    return type >= 0 && type < static_cast<int>(kTypeNames.size()) ? Lan::Translated(kTypeNames[type]) : std::string();
}

// Uses up one soul of the type, so that a single soul can't meet two conditions of the same set.
bool Take(SoulCounts& counts, int type) {
    const auto found = counts.find(type);
    if (found == counts.end() || found->second <= 0) return false;
    --found->second;
    return true;
}

// The cell's existence check, name and description all go through this row, so they can't drift
// apart.
int GreenRow(const StarFortuneVO& fortune) { return QZBase::StringEx::ToInt(fortune.SkeyPart + "_绿"); }

}  // namespace

// Both counts come in by value because Take uses them up; the caller's counts stay whole for the
// next set. Worn souls are taken before bagged ones. For types 2, 2 and 5, with one 2 worn and a 2
// and a 5 in the bag, byWorn is 1 and byBag is 2, so the title gets the colour for a set within
// reach. Without the 5 the sum is 2 and the title gets the missing colour.
FortuneLook LookOf(const StarFortuneVO& fortune, SoulCounts worn, SoulCounts bag) {
    FortuneLook look;
    int byWorn = 0;
    int byBag = 0;
    for (const StarSoulType kind : {fortune.Type1, fortune.Type2, fortune.Type3}) {
        const int type = static_cast<int>(kind);
        const char* colour = kMissingColor;
        if (Take(worn, type)) {
            colour = kWornColor;
            ++byWorn;
        } else if (Take(bag, type)) {
            colour = kBagColor;
            ++byBag;
        }
        // The colour tags make the text non-empty even for a kind without a name, so the plus sign
        // still follows it.
        if (!look.Condition.empty()) look.Condition += "+";
        look.Condition += std::string("<color=") + colour + ">" + KindName(type) + "</color>";
    }
    look.TitleColor = byWorn == 3 ? kCompleteColor : byWorn + byBag == 3 ? kWithinReachColor : kMissingColor;
    return look;
}

// ---- One set

void StarFortuneCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextTitle, TextCondition, TextDes, RTFArrow);
    HANDLERS(Uix_OnClickCell);
}

void StarFortuneCell::SetData(const StarFortuneVO& fortune, const SoulCounts& worn, const SoulCounts& bag) {
    // The row has to exist before its name and description are read below.
    if (fortune.SkeyPart.empty() || !Tables().HasTab(TableDef::ConstellationAttr, GreenRow(fortune))) return;
    const FortuneLook look = LookOf(fortune, worn, bag);
    TextCondition->SetText(look.Condition);
    const std::string name = Lan::Translated(
        Tables().GetTableString(TableDef::ConstellationAttr, GreenRow(fortune), TABConstellationAttr::ShowName));
    TextTitle->SetText("<color=" + look.TitleColor + ">" + name + "</color>");
    Lan::SetLanguageText(
        TextDes, Tables().GetTableString(TableDef::ConstellationAttr, GreenRow(fortune), TABConstellationAttr::Des));
}

void StarFortuneCell::OnPointerClick(const PointerEvent&) { Uix_OnClickCell(); }

void StarFortuneCell::Uix_OnClickCell() {
    IsShowContent = !IsShowContent;
    ShowContent();
}

void StarFortuneCell::Collapse() {
    // A closed cell is left as it is, which spares a needless new layout.
    if (!IsShowContent) return;
    IsShowContent = false;
    ShowContent();
}

void StarFortuneCell::ShowContent() {
    TextDes->Object().SetActive(IsShowContent);
    RTFArrow->SetLocalRotation(IsShowContent ? Vec3(0) : Vec3(0, 0, 90));
    // Opening adds to the present height, so this must run once per flip of IsShowContent; a
    // second run while open would add the text again. A cell 50 high with a text of 40 opens to
    // 100, and closing sets the fixed height instead of subtracting.
    const float height = IsShowContent ? TextDes->PreferredHeight() + 10 + Object().Size().y : kCollapsed;
    TextDes->Object().SetSize({TextDes->Object().Size().x, TextDes->PreferredHeight()});
    Object().SetSize({Object().Size().x, height});
    // Comes last because the panel's Layout reads the size set just above.
    ActionOnLayout();
}

// ---- The list

void StarFortuneTipMainPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFRoot, TmplFortuneCell, TextTip);
}

void StarFortuneTipMainPanel::SetData(const std::string& constellation) {
    TextTip->SetText(API().TranslateMgr->GetTabDesByPartSkey("星运说明"));
    const int id = QZBase::StringEx::ToInt(constellation);
    if (constellation.empty() || !Tables().HasTab(TableDef::Constellation, id)) return;
    const auto& fortunes = ConstellationStaticInfo::Get(id).StarFortuneList;

    const MyUserData& user = *API().MyUser;
    // The counts are members and would otherwise add up from one opening to the next.
    mEquipStarSoulDic.clear();
    mBagStarSoulDic.clear();
    user.StarSoulEquipList.ForAll([this](int, const StarSoulEquipPart* slot) {
        // Slots without a valid soul don't count towards a set.
        if (slot && slot->ItemData && slot->ItemData->IsValid()) ++mEquipStarSoulDic[slot->ItemData->Type];
    });
    user.StarSoulBag.ForAllValid([this](int, const auto& soul) { ++mBagStarSoulDic[soul->Type]; });

    std::vector<Ref<StarFortuneCell>> existing;
    for (const Ref<SceneObject>& child : RTFRoot->Children()) {
        if (auto cell = child->Get<StarFortuneCell>()) existing.push_back(cell);
    }
    // Each opening lists the sets anew; the cells of earlier openings serve again.
    mCellList.clear();
    for (std::size_t i = 0; i < fortunes.size(); ++i) {
        // With 3 cells present and 5 sets, the first 3 are reused and 2 are cloned; with 5 cells
        // and 3 sets, the last 2 are hidden below.
        Ref<StarFortuneCell> cell =
            i < existing.size() ? existing[i] : TmplFortuneCell->Clone(RTFRoot)->Get<StarFortuneCell>();
        if (!cell) continue;
        cell->Object().SetActive(true);
        cell->SetData(fortunes[i], mEquipStarSoulDic, mBagStarSoulDic);
        cell->ActionOnLayout = {this, &StarFortuneTipMainPanel::Layout};
        mCellList.push_back(cell);
    }
    for (std::size_t i = fortunes.size(); i < existing.size(); ++i) existing[i]->Object().SetActive(false);
    // Hidden cells add no height, so the layout follows once every cell is switched on or off.
    Layout();
}

void StarFortuneTipMainPanel::Layout() const {
    // The sum starts with a fixed 4: cells of 50, 50 and 100 make the root 204 high.
    float height = 4;
    for (const auto& cell : mCellList) {
        if (cell && cell->Object().IsActive()) height += cell->Object().Size().y;
    }
    RTFRoot->SetSize({RTFRoot->Size().x, height});
}

void StarFortuneTipMainPanel::OnClose() {
    // Moves the list back to the top and closes the cells, so that the next opening doesn't show
    // the old scroll position or open descriptions.
    RTFRoot->SetAnchoredPosition({RTFRoot->AnchoredPosition().x, 0});
    for (const auto& cell : mCellList) {
        if (cell) cell->Collapse();
    }
}

}  // namespace StarFortuneTipViewUI

void StarFortuneTipView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(MainPanel);
}

void StarFortuneTipView::OnParams(const ViewParams& vp) {
    // The key of the constellation comes with the view's parameters; if it is absent or empty, the
    // panel isn't filled.
    if (const auto* key = vp.GetData<std::string>(); key && !key->empty()) MainPanel->SetData(*key);
}

void StarFortuneTipView::OnHideParams(const ViewParams&) { MainPanel->OnClose(); }

}  // namespace QZ::Game
