/*
 * Fills the skill list of the player's class and the three lane slots, which the info and the
 * replace panel share through one base class. The list reads the skill table once, then builds its
 * cells over several frames and reuses them on later rebuilds; RefreshSkillList only updates the
 * states of cells that exist. Clicks on slots and cells go out through each panel's
 * ActionClickCell, which the owner has to set before the first refresh.
 */
#include "features/growth/SkillTemplePanels.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "features/growth/SkillTempleViewCell.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

// Spreads the building of a long list: with 12 skills the routine waits after the 5th and the 10th
// cell.
constexpr int kCellsPerFrame = 5;
// Must agree with the slots array in RefreshInUseSkill, which is indexed up to this count.
constexpr int kLanes = 3;

}  // namespace

REGISTER_COMPONENT(SkillTempleViewCurSelCell);
REGISTER_COMPONENT(SkillTempleViewInfoPanel);
REGISTER_COMPONENT(SkillTempleViewReplacePanel);
REGISTER_COMPONENT(SkillTempleViewListPanel);

// ---- A lane slot

std::string SkillTempleViewCurSelCell::GetEmptyTempleName() const {
    // Lanes count from 1. Any other index, such as the initial -1, gives an empty title.
    switch (CurIndex) {
        case 1:
            return Lan::Translated("上路");
        case 2:
            return Lan::Translated("中路");
        case 3:
            return Lan::Translated("下路");
        default:
            return "";
    }
}

// Skill 0 means an empty lane: the title stays, while name, icon and background are cleared.
// CurIndex has to be stored before the title is set, as GetEmptyTempleName reads it.
void SkillTempleViewCurSelCell::SetSkillID(int index, int skillid) {
    CurIndex = index;
    CurSkillID = skillid;
    TextTitle->SetText(GetEmptyTempleName());
    if (skillid == 0) {
        OBjBK->SetActive(false);
        ImgIcon->Object().SetActive(false);
        TextName->SetText("");
        return;
    }
    // Loaded only when the image has no sprite yet, so later calls skip the lookup.
    if (!ImgBK->GetSprite()) ImgBK->SetSprite(API().IconMgr->GetAtlasImg("skillicon", "skillbk1"));
    Lan::SetLanguageText(TextName, TableDef::GetTableString(TableDef::SKILL, skillid, TABSkill::ShowName));
    ImgIcon->SetSprite(
        API().IconMgr->GetComAtlasImg(TableDef::GetTableString(TableDef::SKILL, skillid, TABSkill::Icon)));
    OBjBK->SetActive(true);
    // A skill whose icon cannot be found shows no image at all.
    ImgIcon->Object().SetActive(ImgIcon->GetSprite() != nullptr);
}

// Empties the slot but keeps its lane, and with it the title.
void SkillTempleViewCurSelCell::Clear() { SetSkillID(CurIndex, 0); }

void SkillTempleViewCurSelCell::OnPointerClick(const PointerEvent&) {
    // An empty lane ignores clicks, so the handler never receives skill 0.
    if (CurSkillID != 0) ActionClick(CurSkillID);
}

void SkillTempleViewCurSelCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, ImgBK, TextName, TextTitle, OBjBK);
}

// ---- The slot panels

void SkillTempleViewSlotsPanel::OnPanelShow(bool show) {
    // Placements may have changed while the panel was hidden, so they are read again whenever it
    // is shown.
    if (show) RefreshInUseSkill();
}

void SkillTempleViewSlotsPanel::RefreshInUseSkill() {
    Ref<SkillTempleViewCurSelCell>* slots[] = {&mSkill1, &mSkill2, &mSkill3};
    const std::vector<int>& placed = API().MyUser->TempleSkills();
    for (int k = 1; k <= kLanes; ++k) {
        // A reference to the member itself, so a slot made below is kept for the next refresh.
        Ref<SkillTempleViewCurSelCell>& slot = *slots[k - 1];
        if (!slot) {
            slot = Clone(*CellTemplate, RTFSkills);
            slot->Object().SetActive(true);
            slot->Object().SetName("Skill" + std::to_string(k));
            // Assigned only when the slot is made; an ActionClickCell set later would not reach
            // it.
            slot->ActionClick = ActionClickCell;
        }
        const auto index = static_cast<std::size_t>(k - 1);
        // The list of placed skills may be shorter than three. With two entries the third lane
        // gets 0 and shows as empty.
        slot->SetSkillID(k, index < placed.size() ? placed[index] : 0);
    }
}

void SkillTempleViewSlotsPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(CellTemplate, RTFSkills);
}

// ---- The list

std::vector<SkillTempleViewSkillCellData> SkillTempleViewListPanel::LoadTabSkillList() {
    const int work = static_cast<int>(API().MyUser->Work);
    const int level = API().MyUser->Level;
    std::vector<SkillTempleViewSkillCellData> list;
    SkillInfoStaticInfo::ForClassSkillRows(
        work,
        [&](int id, const TabRow& row) {
            const auto target = static_cast<SKILLTarget>(CellToInt(CellAt(row, TABSkill::Target)));
            std::string skey = CellToString(CellAt(row, TABSkill::SKey));
            // Class skills with another target, and rows without a key, do not belong in this
            // list.
            if (target != SKILLTarget::三路塔技能 || skey.empty()) return;
            const int open = CellToInt(CellAt(row, TABSkill::Level));
            list.push_back({.SkillID = id,
                            .SysName = std::move(skey),
                            .Name = Lan::Translated(CellToString(CellAt(row, TABSkill::ShowName))),
                            .Des = Lan::Translated(CellToString(CellAt(row, TABSkill::Des))),
                            .Level = open,
                            .Icon = CellToString(CellAt(row, TABSkill::Icon)),
                            .IsLevelEnough = level >= open});
        },
        true);
    // Stable, so skills of equal level keep the order in which the rows were delivered.
    std::ranges::stable_sort(list, SkillTempleViewSkillCellData::SortByLevel);
    return list;
}

// The template only serves for cloning; BuildList activates each cell that it fills.
void SkillTempleViewListPanel::OnStart() { SkillCellTemplate->Object().SetActive(false); }

void SkillTempleViewListPanel::RefreshAllList() { StartRoutine(BuildList()); }

// Runs across frames, so it works on its own copies of the placed skills and the entries: the
// members may change during a wait. The self reference tells it afterwards whether the panel still
// exists.
Routine SkillTempleViewListPanel::BuildList() {
    const Ref<SkillTempleViewListPanel> self = this;
    const std::vector<int> placed = API().MyUser->TempleSkills();
    if (mTabSkillList.empty()) mTabSkillList = LoadTabSkillList();
    // The table is read only once, but the player's level may have risen since. The lock states
    // are renewed first because the sort below puts opened skills in front.
    for (auto& entry : mTabSkillList) entry.IsLevelEnough = API().MyUser->Level >= entry.Level;
    std::ranges::stable_sort(mTabSkillList, SkillTempleViewSkillCellData::SortByLevel);

    std::vector<Ref<SceneObject>> cells = TFSkillListRoot->Children();
    // The spacers hang under the same root; without this they would be taken for cells to reuse.
    std::erase_if(cells, [](const auto& cell) { return !cell->template Get<SkillTempleViewCell>(); });
    mAllCell.clear();
    const std::vector<SkillTempleViewSkillCellData> entries = mTabSkillList;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Ref<SkillTempleViewCell> cell;
        if (i < cells.size()) {
            cell = cells[i]->Get<SkillTempleViewCell>();
        } else {
            cell = Clone(*SkillCellTemplate, TFSkillListRoot);
            cell->Object().SetName("SkillCell");
        }
        cell->ActionClick = ActionClickCell;
        cell->SetData(&entries[i]);
        cell->Object().SetActive(true);
        mAllCell.push_back(cell);
        cell->SetAsInUse(std::ranges::find(placed, entries[i].SkillID) != placed.end());
        if ((i + 1) % kCellsPerFrame == 0) {
            co_await EndOfFrame{};
            // The panel may have been destroyed during the wait, and its members must not be
            // touched then.
            if (!self) co_return;
        }
    }
    // Cells left over from a longer list are hidden and stay available for a later rebuild.
    for (std::size_t i = entries.size(); i < cells.size(); ++i) cells[i]->SetActive(false);
    if (!mObjEmptyImg) mObjEmptyImg = EmptyObjTemplate->Clone(TFSkillListRoot);
    if (!mObjEmptyImg2) mObjEmptyImg2 = EmptyObjTemplate->Clone(TFSkillListRoot);
    for (const auto& spacer : {mObjEmptyImg, mObjEmptyImg2}) {
        spacer->SetActive(true);
        // Cells cloned in this run were appended behind existing spacers, so the spacers are moved
        // to the end again.
        spacer->SetAsLastSibling();
    }
    // Comes last because the fit needs all cells and spacers in place; OnResized repeats it.
    FitToWholeCells();
}

void SkillTempleViewListPanel::FitToWholeCells() {
    // The spacers at the end leave room to scroll the last skill up; they are no skills.
    mFit.FitColumn(TFSkillListRoot,
                   [](const SceneObject& child) { return child.Peek<SkillTempleViewCell>() != nullptr; });
}

// Renews locks and in-use marks without rebuilding or sorting, so a skill that has just opened
// keeps its place until RefreshAllList. While BuildList is waiting, it covers only the cells made
// so far.
void SkillTempleViewListPanel::RefreshSkillList() const {
    const MyUserData& user = *API().MyUser;
    for (const auto& cell : mAllCell) {
        if (!cell || cell->CurSkillID() == 0) continue;
        cell->RefreshLockState();
        cell->SetAsInUse(user.IfTempleSkillInUse(cell->CurSkillID()));
    }
}

void SkillTempleViewListPanel::DestroyEffect() const { API().UIEffMgr->DestroyEffectAndPrefab({kNewSkillEffect}); }

void SkillTempleViewListPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(SkillCellTemplate, TFSkillListRoot, EmptyObjTemplate);
}

}  // namespace QZ::Game
