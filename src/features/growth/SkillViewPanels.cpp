/*
 * Builds and draws the parts of the skill loadout screen and passes clicks on as notifications.
 * LoadSkillList picks and orders the skills for the player's class and level, and BuildList
 * spreads them over cells across several frames, reusing those already there. RefreshInUseSkill
 * later changes only the equipped marks, without a rebuild. The level of the last finished build
 * is stored under a key made from the player's UID, which tells the next build which skills are
 * new.
 */
#include "features/growth/SkillViewPanels.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"
#include "player/LastSkillLevel.h"
#include "player/MyUserData.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr char kClickSound[] = "事件音效_06横幅_横幅点击音效";
constexpr char kSkillAtlas[] = "skillicon";
constexpr char kActiveBackground[] = "skillbk1";
constexpr char kPassiveBackground[] = "skillbk2";
// Cells filled before BuildList waits for the next frame; a higher number finishes sooner but
// makes each frame longer.
constexpr int kCellsPerFrame = 5;
constexpr int kNewSkillMilliseconds = 2000;

int SkillTarget(int skillid) { return TableDef::GetTableInt(TableDef::SKILL, skillid, TABSkill::Target); }

bool Has(const std::vector<int>& list, int id) { return std::ranges::find(list, id) != list.end(); }

void GiveBackground(Image& background, bool passive) {
    if (!background.GetSprite())
        background.SetSprite(API().IconMgr->GetAtlasImg(kSkillAtlas, passive ? kPassiveBackground : kActiveBackground));
}

void ShowIcon(Image& icon, const std::string& name) {
    icon.SetSprite(name.empty() ? nullptr : API().IconMgr->GetComAtlasImg(name));
    // An empty name and an image that wasn't found end alike: without a sprite the icon is hidden,
    // not drawn as a blank.
    icon.Object().SetActive(icon.GetSprite() != nullptr);
}

}  // namespace

REGISTER_COMPONENT(SkillViewSkillCellUI);
REGISTER_COMPONENT(SkillViewCurSelSkillIconUI);
REGISTER_COMPONENT(SkillViewReplaceSkillCellUI);
REGISTER_COMPONENT(SkillViewReplaceSkillPanel);
REGISTER_COMPONENT(SkillViewSkillListPanel);

void ShowSkillIcon(Image& background, Image& icon, int skillid, bool passive) {
    background.Object().SetActive(skillid != 0);
    // With id 0 both images are hidden and the table is never asked for a row 0.
    if (skillid == 0) return icon.Object().SetActive(false);
    GiveBackground(background, passive);
    ShowIcon(icon, TableDef::GetTableString(TableDef::SKILL, skillid, TABSkill::Icon));
}

// ---- A cell of the list

void SkillViewSkillCellUI::SetData(const SkillViewSkillCellData* data) {
    if (!data) return Clear();
    // The cell keeps its own copy, since BuildList's entries are gone once the routine ends.
    mCurData = *data;
    GiveBackground(*ImgSkillBK, data->IsPassive);
    TextName->SetText(Lan::Marked("%l%级", "%l%", data->Level) + "  " + data->Name);
    TextDes->SetText(data->Des);
    ShowIcon(*ImgSkillIcon, data->Icon);
}

void SkillViewSkillCellUI::Clear() {
    mCurData.reset();
    TextName->SetText("");
    TextDes->SetText("");
    ImgSkillIcon->Object().SetActive(false);
    SetAsInUse(false);
}

void SkillViewSkillCellUI::SetAsInUse(bool isinuse) const { ObjInuse->SetActive(isinuse); }

void SkillViewSkillCellUI::OnPointerClick(const PointerEvent&) {
    const int id = CurSkillID();
    if (id == 0) return;
    PlayEffect(kClickSound);
    // Only skills that can be equipped reach the screen. Lane blessings are ignored, and passive
    // skills just get a message, as they take up no place.
    switch (static_cast<SKILLTarget>(SkillTarget(id))) {
        case SKILLTarget::三路塔技能:
            return;
        case SKILLTarget::被动技能:
            return API().SysMessage_Green("被动技能无须佩戴，自动生效");
        default:
            API().NotifyMgr->Notify(NotifyKeys::OnSkillViewClickSkill, id);
    }
}

void SkillViewSkillCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName, TextDes, ImgSkillBK, ImgSkillIcon, ObjInuse);
    HANDLERS(Uix_LevelUpSkill);
}

// ---- An equipped skill

void SkillViewCurSelSkillIconUI::SetSkillID(int skillid) {
    CurSkillID = skillid;
    ShowSkillIcon(*ImgBK, *ImgIcon, skillid);
}

void SkillViewCurSelSkillIconUI::OnPointerClick(const PointerEvent&) {
    // An empty place sends nothing here, unlike the cell of the replace panel below.
    if (CurSkillID != 0) API().NotifyMgr->Notify(NotifyKeys::OnSkillViewClickSkill, CurSkillID);
}

void SkillViewCurSelSkillIconUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgIcon, ImgBK);
}

void SkillViewReplaceSkillCellUI::OnPointerClick(const PointerEvent&) {
    // An empty place sends 0, which lets SkillView close the panel even if no equipped skill was
    // hit.
    API().NotifyMgr->Notify(NotifyKeys::OnSkillViewClickReplaceSkill, CurSkillID);
}

// ---- The replace panel

void SkillViewReplaceSkillPanel::OnPanelShow(bool) {
    // The flag is ignored: the places are filled from the player's current list whenever this
    // runs, so the panel keeps no list of its own.
    const std::vector<int>& inuse = API().MyUser->UseSkillList();
    const Ref<SkillViewReplaceSkillCellUI> cells[] = {Skill1, Skill2, Skill3};
    for (std::size_t i = 0; i < std::size(cells); ++i) cells[i]->SetSkillID(i < inuse.size() ? inuse[i] : 0);
}

void SkillViewReplaceSkillPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(Skill1, Skill2, Skill3);
}

// ---- The list

std::string SkillViewSkillListPanel::LastLevelKey() { return LastSkillLevelKey(API().MyUser->UID); }

std::vector<SkillViewSkillCellData> SkillViewSkillListPanel::LoadSkillList() {
    const MyUserData& user = *API().MyUser;
    const int work = static_cast<int>(user.Work);
    std::vector<SkillViewSkillCellData> active;
    std::vector<SkillViewSkillCellData> passive;
    SkillInfoStaticInfo::ForClassSkillRows(
        work,
        [&](int id, const TabRow& row) {
            const auto target = static_cast<SKILLTarget>(CellToInt(CellAt(row, TABSkill::Target)));
            // Lane blessings belong to the blessing screen and are dropped before any text is
            // translated for them.
            if (target == SKILLTarget::三路塔技能) return;
            SkillViewSkillCellData data{.SkillID = id,
                                        .SysName = CellToString(CellAt(row, TABSkill::SKey)),
                                        .Name = Lan::Translated(CellToString(CellAt(row, TABSkill::ShowName))),
                                        .Des = Lan::Translated(CellToString(CellAt(row, TABSkill::Des))),
                                        .Level = CellToInt(CellAt(row, TABSkill::Level)),
                                        .Icon = CellToString(CellAt(row, TABSkill::Icon)),
                                        .IsPassive = target == SKILLTarget::被动技能};
            // A skill is listed only from its own level on, so a level 30 skill is missing at 29
            // and present at 30. Rows whose key lacks the role mark are dropped as well.
            if (user.Level < data.Level || data.SysName.find(SkillInfoStaticInfo::kRoleSkillMark) == std::string::npos)
                return;
            (data.IsPassive ? passive : active).push_back(std::move(data));
        },
        true);
    // Each group is sorted by itself and then joined: active 10 and 30 with passive 20 and 40 come
    // out as 30, 10, 40, 20. The stable sort leaves skills of equal level in the order in which
    // the rows came.
    std::ranges::stable_sort(active, SkillViewSkillCellData::SortByLevel);
    std::ranges::stable_sort(passive, SkillViewSkillCellData::SortByLevel);
    active.insert(active.end(), passive.begin(), passive.end());
    return active;
}

// The template serves only to be cloned; BuildList switches each cell on after cloning.
void SkillViewSkillListPanel::OnStart() { SkillCellTemplate->Object().SetActive(false); }

void SkillViewSkillListPanel::RefreshAllList() { StartRoutine(BuildList()); }

Routine SkillViewSkillListPanel::BuildList() {
    // The panel can disappear while the routine waits, so self is tested after every co_await,
    // before any member is touched.
    const Ref<SkillViewSkillListPanel> self = this;
    const MyUserData& user = *API().MyUser;
    // Copied rather than referenced, because the list is used across several frames.
    const std::vector<int> inuse = user.UseSkillList();
    const int lastLevel = platform::Preferences::GetInt(LastLevelKey());
    const std::vector<SkillViewSkillCellData> entries = LoadSkillList();
    co_await EndOfFrame{};
    if (!self) co_return;

    std::vector<Ref<SceneObject>> cells = TFSkillListRoot->Children();
    // The root also holds children that aren't skill cells, such as the spacer; without this step
    // the loop would try to fill them.
    std::erase_if(cells, [](const auto& cell) { return !cell->template Get<SkillViewSkillCellUI>(); });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Ref<SkillViewSkillCellUI> cell;
        if (i < cells.size()) {
            cell = cells[i]->Get<SkillViewSkillCellUI>();
        } else {
            cell = Clone(*SkillCellTemplate, TFSkillListRoot);
            cell->Object().SetName("SkillCell");
        }
        cell->Object().SetActive(true);
        cell->SetData(&entries[i]);
        // Around the icon, where the eye goes first.
        if (lastLevel < entries[i].Level)
            API().UIEffMgr->LoadEffect(kNewSkillEffect, &cell->ImgSkillIcon->Object(), true, kNewSkillMilliseconds);
        cell->SetAsInUse(Has(inuse, entries[i].SkillID));
        // With 12 entries the routine pauses after the 5th and the 10th cell and fills the last
        // two in the third batch.
        if ((i + 1) % kCellsPerFrame == 0) {
            co_await EndOfFrame{};
            if (!self) co_return;
        }
    }
    // Surplus cells are hidden, not destroyed, so a longer list can use them again.
    for (std::size_t i = entries.size(); i < cells.size(); ++i) cells[i]->SetActive(false);
    if (!mObjEmptyImg) mObjEmptyImg = EmptyObjTemplate->Clone(TFSkillListRoot);
    mObjEmptyImg->SetActive(true);
    // One spacer is made and kept; cells cloned later would stand below it if it weren't moved to
    // the end again.
    mObjEmptyImg->SetAsLastSibling();
    // Stored only at the end: a build cut short leaves the old level in place, and the new skills
    // get their effect next time.
    platform::Preferences::SetInt(LastLevelKey(), API().MyUser->Level);
    FitToWholeCells();
}

void SkillViewSkillListPanel::FitToWholeCells() {
    // The spacers at the end leave room to scroll the last skill up; they are no skills.
    mFit.FitColumn(TFSkillListRoot,
                   [](const SceneObject& child) { return child.Peek<SkillViewSkillCellUI>() != nullptr; });
}

void SkillViewSkillListPanel::RefreshInUseSkill() const {
    const std::vector<int>& inuse = API().MyUser->UseSkillList();
    for (const auto& child : TFSkillListRoot->Children()) {
        const auto cell = child->Get<SkillViewSkillCellUI>();
        // Children without a skill cell and cells without a skill are left alone.
        if (cell && cell->CurSkillID() != 0) cell->SetAsInUse(Has(inuse, cell->CurSkillID()));
    }
}

// SkillView calls this on hiding, so that effects still running don't outlast the screen.
void SkillViewSkillListPanel::DestroyEffect() const { API().UIEffMgr->DestroyEffectAndPrefab({kNewSkillEffect}); }

void SkillViewSkillListPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(SkillCellTemplate, TFSkillListRoot, EmptyObjTemplate);
}

}  // namespace QZ::Game
