/*
 * Lets the player look through the classes and change to another one. The info panel holds the
 * chosen class in curShowWork; each turn of its carousel redraws the panel and sends
 * SwitchWorkViewOnSelectWrok, on which the view has the skill panel list that class. The list is
 * filled over several frames, and a run gives up once another class is chosen. A change that costs
 * diamonds is confirmed first, a free one starts at once, and both end in FunctionBtnsView.
 */
#include "features/growth/SwitchWorkView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(SwitchWorkViewSkillCellUI);
REGISTER_COMPONENT(SwitchWorkViewWorkIconBtn);
REGISTER_COMPONENT(SwitchWorkViewPageShow);
REGISTER_COMPONENT(SwitchWorkViewWorkInfoPanel);
REGISTER_COMPONENT(SwitchWorkViewSkillListPanel);
REGISTER_COMPONENT(SwitchWorkView);

namespace {

constexpr char kPrice[] = "转职消耗钻石";
// Filling pauses after this many cells, which spreads a long list over several frames.
constexpr int kCellsPerFrame = 5;
constexpr int kPages = 4;

int Price() { return Tables().GetParameter<int>(kPrice); }

std::string WorkName(int work) { return TableDef::GetWorkName(work); }

}  // namespace

// ---- A skill

void SwitchWorkViewSkillCellUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextName, TextDes, ImgSkillBK, ImgSkillIcon);
}

// A null record empties the cell. The record is copied, so the caller's list need not outlive the
// call. The background sprite is set once and kept.
void SwitchWorkViewSkillCellUI::SetData(const SwitchWorkViewSkillCellData* data) {
    if (!data) return Clear();
    mData = *data;
    if (!ImgSkillBK->GetSprite()) ImgSkillBK->SetSprite(API().IconMgr->GetAtlasImg("skillicon", "skillbk1"));
    TextName->SetText("LV." + std::to_string(data->Level) + " " + data->Name);
    TextDes->SetText(data->Des);
    ImgSkillIcon->SetSprite(API().IconMgr->GetComAtlasImg(data->Icon));
    ImgSkillIcon->Object().SetActive(true);
}

void SwitchWorkViewSkillCellUI::Clear() {
    mData.reset();
    TextName->SetText("");
    TextDes->SetText("");
    ImgSkillIcon->Object().SetActive(false);
}

// ---- The carousel

void SwitchWorkViewWorkIconBtn::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Icon);
}

void SwitchWorkViewWorkIconBtn::SetWorkIcon(int work) const {
    Icon->SetSprite(API().IconMgr->GetComAtlasImg(DEFUserWork::GetDefWorkHead(work)));
    Object().SetActive(true);
}

void SwitchWorkViewPageShow::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(RTFRoot, ToggleTemplate);
}

// Lights one of max toggles: page 2 of 4 lights the third. Existing toggles are reused, missing
// ones cloned and surplus ones hidden.
void SwitchWorkViewPageShow::SetShowPage(int page, int max) const {
    std::vector<Ref<SceneObject>> toggles = RTFRoot->Children();
    // Drops other children from the local list alone, so they stay in the scene but do not shift
    // the numbering.
    std::erase_if(toggles, [](const auto& child) { return !child->template Get<Toggle>(); });
    for (int k = 0; k < max; ++k) {
        Ref<Toggle> toggle =
            k < static_cast<int>(toggles.size()) ? toggles[k]->Get<Toggle>() : Clone(*ToggleTemplate, RTFRoot);
        toggle->Object().SetActive(true);
        toggle->SetOn(k == page);
    }
    for (std::size_t k = max; k < toggles.size(); ++k) toggles[k]->SetActive(false);
}

void SwitchWorkViewWorkInfoPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TextCurWork, TextSwitchCost, TextSelWork, TextWorkDes, PageShow, Btn1, Btn2, Btn3);
    HANDLERS(Uix_SwitchWorkLeft, Uix_SwitchWorkRight);
}

void SwitchWorkViewWorkInfoPanel::OnInit() {
    const int own = static_cast<int>(API().MyUser->Work);
    curShowWork = own;
    TextCurWork->SetText(Lan::Marked("当前职业：<color=#fa6e12>$w$</color>", "$w$", WorkName(own)));
    // A negative price is shown as 0, in keeping with Uix_SwitchWork, which asks nothing for a
    // price below 1.
    TextSwitchCost->SetText(
        Lan::Marked("转职消耗：<color=#fa6e12>$c$</color>", "$c$", std::to_string(std::max(0, Price()))));
    const auto at = std::ranges::find(kAllWork, own);
    // Set before SetCurSelWork, which draws the page marks from it. A class that is not in
    // kAllWork starts at index 0.
    curPointIndex = at == std::end(kAllWork) ? 0 : static_cast<int>(at - std::begin(kAllWork));
    SetCurSelWork(own);
}

// Does not move curPointIndex; the callers set it first so that page marks and class agree.
void SwitchWorkViewWorkInfoPanel::SetCurSelWork(int work) {
    curShowWork = work;
    RefreshSelWorkShow();
}

void SwitchWorkViewWorkInfoPanel::RefreshSelWorkShow() {
    TextSelWork->SetText(WorkName(curShowWork));
    TextWorkDes->SetText(GetWorkDes(curShowWork));
    const int count = static_cast<int>(std::size(kAllWork));
    const auto at = std::ranges::find(kAllWork, curShowWork);
    if (at == std::end(kAllWork)) {
        SetShowWorkIcon(0, 0, 0);
    } else {
        const int i = static_cast<int>(at - std::begin(kAllWork));
        // The neighbours wrap round: in a list of five, index 0 has index 4 on its left and index
        // 1 on its right.
        SetShowWorkIcon(kAllWork[(i + count - 1) % count], curShowWork, kAllWork[(i + 1) % count]);
    }
    PageShow->SetShowPage(curPointIndex, kPages);
    // Sent when curShowWork already holds the new class, because the view's handler reads it from
    // there.
    API().NotifyMgr->Notify(NotifyKeys::SwitchWorkViewOnSelectWrok);
}

std::string SwitchWorkViewWorkInfoPanel::GetWorkDes(int work) {
    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {"拥有强劲攻击及防御能力，攻击速度较慢",
         "战士的伤害以技能爆发为主，技能组合使用，能在最短时间内打出最大伤害。属性成长均衡"},
        {"群攻能力强，但防御能力较弱", "法师可选择多种方式对战场进行掌控，同时有效地攻击或控制多个敌人。智力成长较高"},
        {"拥有强大的治愈能力和支援技能，很考验三路配合",
         "圣骑以支援和保护团队成员为主，通过治愈、强化等手段，增强团队的生存能力和战斗力"},
        {"单体伤害出众，对付较多怪物时输出乏力",
         "刺客可以通过超高的单体爆发技能以及极快的攻速，快速的秒杀敌人。敏捷成长较高"},
        {"群攻和单体均衡，攻速很快", "射手拥有超群的爆发力，但不稳定。幸运成长较高"}};
    // The texts follow the class numbers 1 to 5, so class 3 takes entry 2. The check keeps other
    // numbers from reaching the array.
    if (work < 1 || work > 5) return "暂未开放";
    const auto& [first, second] = kTexts[work - 1];
    return Lan::Translated(first) + "\r\n" + Lan::Translated(second);
}

void SwitchWorkViewWorkInfoPanel::SetShowWorkIcon(int left, int middle, int right) const {
    Btn1->SetWorkIcon(left);
    Btn2->SetWorkIcon(middle);
    Btn3->SetWorkIcon(right);
}

void SwitchWorkViewWorkInfoPanel::Uix_SwitchWorkLeft() {
    const int count = static_cast<int>(std::size(kAllWork));
    // count is added first because % keeps the sign of a negative left side: from index 0 this
    // gives count - 1 and not -1.
    curPointIndex = (curPointIndex + count - 1) % count;
    SetCurSelWork(kAllWork[curPointIndex]);
    PlayEffect("事件音效_03按钮_点击");
}

void SwitchWorkViewWorkInfoPanel::Uix_SwitchWorkRight() {
    const int count = static_cast<int>(std::size(kAllWork));
    curPointIndex = (curPointIndex + 1) % count;
    SetCurSelWork(kAllWork[curPointIndex]);
    PlayEffect("事件音效_03按钮_点击");
}

// ---- The skills

void SwitchWorkViewSkillListPanel::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(SkillCellTemplate, TFSkillListRoot, EmptyTemplate);
}

// The template serves for cloning and is not a row itself; each clone is switched on as it is
// filled.
void SwitchWorkViewSkillListPanel::OnWake() { SkillCellTemplate->Object().SetActive(false); }

// A class already listed is ignored. CurWork is set before the routine starts, since the routine
// takes its class from it and later compares the two to see whether it is outdated.
void SwitchWorkViewSkillListPanel::SwitchWork(int work) {
    if (work == CurWork) return;
    CurWork = work;
    RefreshAllList();
}

void SwitchWorkViewSkillListPanel::RefreshAllList() { API().StartRoutine(LoadShowAllSkillList()); }

// Lists the skills of a class that are open at the given level, actives before passives, each
// group sorted by level. The rows are visited first and sorted afterwards, since the callback
// fills both lists.
std::vector<SwitchWorkViewSkillCellData> SwitchWorkViewSkillListPanel::ListedSkills(int work, int level) {
    std::vector<SwitchWorkViewSkillCellData> actives, passives;
    SkillInfoStaticInfo::ForClassSkillRows(
        work,
        [&](int id, const TabRow& row) {
            const auto target = static_cast<SKILLTarget>(CellToInt(CellAt(row, TABSkill::Target)));
            if (target == SKILLTarget::三路塔技能) return;
            SwitchWorkViewSkillCellData data{.SkillID = id,
                                             .SysName = CellToString(CellAt(row, TABSkill::SKey)),
                                             .Name = Lan::Translated(CellToString(CellAt(row, TABSkill::ShowName))),
                                             .Des = Lan::Translated(CellToString(CellAt(row, TABSkill::Des))),
                                             .Level = CellToInt(CellAt(row, TABSkill::Level)),
                                             .Icon = CellToString(CellAt(row, TABSkill::Icon))};
            // Two filters at once: at level 10 a skill of level 12 is left out, and so is one
            // whose key lacks the role mark.
            if (level < data.Level || data.SysName.find(SkillInfoStaticInfo::kRoleSkillMark) == std::string::npos)
                return;
            (target == SKILLTarget::被动技能 ? passives : actives).push_back(std::move(data));
        },
        true);
    // Stable, so skills of equal level keep the order in which their rows were visited.
    std::ranges::stable_sort(actives, SwitchWorkViewSkillCellData::SortByLevel);
    std::ranges::stable_sort(passives, SwitchWorkViewSkillCellData::SortByLevel);
    actives.insert(actives.end(), passives.begin(), passives.end());
    return actives;
}

// The panel may be gone or another class chosen after each wait, so both are checked then. self
// comes first, because CurWork is a member and must not be read without the panel. An outdated run
// leaves its cells in place for the newer one.
Routine SwitchWorkViewSkillListPanel::LoadShowAllSkillList() {
    const Ref<SwitchWorkViewSkillListPanel> self = this;
    const int work = CurWork;
    const std::vector<SwitchWorkViewSkillCellData> records = ListedSkills(work, API().MyUser->Level);
    co_await EndOfFrame{};
    if (!self || work != CurWork) co_return;
    // Gathered after the wait, so cells made in the meantime are reused as well.
    std::vector<Ref<SceneObject>> cells = TFSkillListRoot->Children();
    std::erase_if(cells, [](const auto& cell) { return !cell->template Get<SwitchWorkViewSkillCellUI>(); });
    for (std::size_t i = 0; i < records.size(); ++i) {
        Ref<SwitchWorkViewSkillCellUI> cell;
        if (i < cells.size()) {
            cell = cells[i]->Get<SwitchWorkViewSkillCellUI>();
        } else {
            cell = Clone(*SkillCellTemplate, TFSkillListRoot);
            cell->Object().SetName("SkillCell");
        }
        cell->Object().SetActive(true);
        cell->SetData(&records[i]);
        // With 12 records the run pauses after the fifth and the tenth.
        if ((i + 1) % kCellsPerFrame == 0) {
            co_await EndOfFrame{};
            if (!self || work != CurWork) co_return;
        }
    }
    // cells was gathered before the cloning, so this reaches old cells beyond the records and none
    // of the new ones.
    for (std::size_t i = records.size(); i < cells.size(); ++i) cells[i]->SetActive(false);
    if (!mEmptyObj) mEmptyObj = EmptyTemplate->Clone(TFSkillListRoot);
    mEmptyObj->SetActive(true);
    // New cells are cloned into the same root, so this object is moved behind them after each
    // filling.
    mEmptyObj->SetAsLastSibling();
}

// ---- The screen

void SwitchWorkView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(InfoPanel, SkillPanel);
    HANDLERS(Uix_SwitchWork, Uix_CloseAndReturn);
}

void SwitchWorkView::OnParams(const ViewParams&) {
    // Comes before OnInit, which already sends this notification through SetCurSelWork.
    API().NotifyMgr->Reg(NotifyKeys::SwitchWorkViewOnSelectWrok, {this, &SwitchWorkView::SwitchWorkViewOnSelectWrok});
    InfoPanel->OnInit();
    // The heroine's level may have opened skills since the last opening.
    SkillPanel->CurWork = InfoPanel->curShowWork;
    // Called directly because SwitchWork does nothing for a class it already has.
    SkillPanel->RefreshAllList();
}

void SwitchWorkView::OnHideParams(const ViewParams&) {
    API().NotifyMgr->UnReg(NotifyKeys::SwitchWorkViewOnSelectWrok, {this, &SwitchWorkView::SwitchWorkViewOnSelectWrok});
}

void SwitchWorkView::SwitchWorkViewOnSelectWrok(const NotifyParams&) { SkillPanel->SwitchWork(InfoPanel->curShowWork); }

// The player's own class is refused before the price matters. The price is read afresh, and below
// 1 the change starts without a question.
void SwitchWorkView::Uix_SwitchWork() {
    const int work = InfoPanel->curShowWork;
    if (static_cast<int>(API().MyUser->Work) == work) return API().SysMessage_Red(Lan::Translated("相同职业无法转换"));
    const int price = Price();
    if (price < 1) {
        API().StartRoutine(TrySwitchWork(work));
        return;
    }
    const std::string text = Lan::Marked("转换为$w$职业需要花费$c$钻石", {{"$c$", price}, {"$w$", WorkName(work)}});
    API().SysMessageBox(text + "\r\n" + Lan::Translated("确定转职吗？"), Lan::Translated("提示"),
                        {this, &SwitchWorkView::OnConfirm}, Lan::Translated("确定"), Lan::Translated("取消"));
}

// Any answer other than 1 leaves the class and the screen as they are.
void SwitchWorkView::OnConfirm(int answer) const {
    if (answer == 1) API().StartRoutine(TrySwitchWork(InfoPanel->curShowWork));
}

// The class comes by value and no member is used after the wait. The outcome is not looked at
// here, so the next screen opens either way.
Routine SwitchWorkView::TrySwitchWork(int work) {
    co_await API().MyUser->OnTrySwitchWork(static_cast<UserWork>(work));
    API().ViewMgr->Open(ViewList::FunctionBtnsView, ViewParams::CloseOther());
}

void SwitchWorkView::Uix_CloseAndReturn() { API().ViewMgr->Open(ViewList::FunctionBtnsView, ViewParams::CloseOther()); }

}  // namespace QZ::Game
