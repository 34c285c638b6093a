/*
 * Fills the two chapter screens with tabs and decides which tab unfolds on opening. View
 * parameters lead to OnInitShow, which sets the title and kind, builds the group records, gives
 * each to a tab and then shows the screen by pressing one of the tabs. Tabs call back through
 * ActionOnLayout whenever their height changes, and the panel then sizes the column and fits the
 * list again. The records are shared with the tabs and with running picture loads, so they outlive
 * a rebuild of the list for as long as one of those needs them.
 */
#include "features/chapters/ChapterSelectPanels.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "features/chapters/ChapterLocks.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"
#include "platform/ui/LayoutGroup.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/text/QZText.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewChapterSelectPanel);
REGISTER_COMPONENT(MainViewLevelSelectPanel);

namespace {

// The group of the chapter that the current story task belongs to, or -1.
int CurrentTaskGroup() {
    const GameTaskManager& tasks = *API().TaskMgr;
    // A task chapter of 0 means that there is none, and -1 then stands for "no group".
    return tasks.TaskChapterID() != 0 ? tasks.TaskChapterGroup() : -1;
}

}  // namespace

void ChapterListPanel::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextName, TextTip, ImgMJ, ImgXB, RTFTabBtnRoot, PrefabTabBtn);
    HANDLERS(ClickClose, CloseSelectPanel);
}

void ChapterListPanel::OnInitShow(int startchapter, int endchapter, const std::string& shownameid) {
    // The order matters: the title step sets mChapterType, which the tabs are given next, and
    // SetShow presses a tab, which must exist by then.
    InitTitleShow(shownameid);
    InitTabBtnList(startchapter, endchapter);
    SetShow(true);
}

void ChapterListPanel::ShowTitle(ChapterType kind, std::string_view title, std::string_view tip) const {
    TextName->SetText(Lan::Translated(title));
    ImgMJ->SetActive(kind == ChapterType::MiJing);
    ImgXB->SetActive(kind == ChapterType::XunBao);
    TextTip->SetText(Lan::Translated(tip));
}

std::vector<std::shared_ptr<ChapterListGroup>> ChapterListPanel::BuildAllChapterData(int startchapter, int endchapter) {
    std::vector<std::shared_ptr<ChapterListGroup>> groups;
    for (ChapterListGroup& group : BuildChapterGroups(startchapter, endchapter))
        groups.push_back(std::make_shared<ChapterListGroup>(std::move(group)));
    return groups;
}

// Each opening forgets the tabs remembered from the last, and finds the current one by its group.
void ChapterListPanel::InitTabBtnList(int startchapter, int endchapter) {
    const int current = CurrentTaskGroup();
    // These point at tabs chosen for the previous range. SetShow tests them for null, so a
    // leftover one would be pressed although it may now show another group.
    mCurChapterCell = nullptr;
    mFirstXBCell = nullptr;
    mChatperDataList = BuildAllChapterData(startchapter, endchapter);
    mSelectTabList.clear();

    std::vector<Ref<ChapterTabBtn>> existing;
    GetComponentsInChildrenDirect(RTFTabBtnRoot, existing);
    for (std::size_t i = 0; i < mChatperDataList.size(); ++i) {
        // Tabs from an earlier opening are reused by position and only the missing ones are
        // cloned: with 3 tabs present and 5 groups, 2 are made.
        const Ref<ChapterTabBtn> tab = i < existing.size() ? existing[i] : Clone(*PrefabTabBtn, RTFTabBtnRoot);
        if (mChatperDataList[i]->ChapterGroup == current) mCurChapterCell = tab;
        tab->SetChapter(mChatperDataList[i], mChapterType, static_cast<int>(i));
        // The tab stores this callback, so it holds a reference that it tests before each use
        // instead of a bare pointer to the panel.
        tab->ActionOnLayout = [self = Ref<ChapterListPanel>(this)] {
            if (self) self->OnLayout();
        };
        tab->SetShow(true);
        mSelectTabList.push_back(tab);
    }
    // Surplus tabs stay under the root, hidden, for a later and longer list. They are not in
    // mSelectTabList, so they add nothing to the height.
    for (std::size_t i = mChatperDataList.size(); i < existing.size(); ++i) existing[i]->SetShow(false);
    OnLayout();
}

void ChapterListPanel::OnLayout() {
    // Three folded tabs of 94 give 200 + 3 * 94 = 482. The sum is taken again after each fold or
    // unfold, from the heights the tabs have just set.
    float height = kRootSpare;
    for (const auto& tab : mSelectTabList) height += tab->Object().Size().y;
    RTFTabBtnRoot->SetHeight(height);
    FitToWholeEntries();
}

void ChapterListPanel::FitToWholeEntries() {
    // A resize comes here directly, without passing through OnLayout.
    if (!RTFTabBtnRoot) return;
    const auto* column = RTFTabBtnRoot->Peek<platform::VerticalLayout>();
    std::vector<WholeEntries::Entry> entries;
    // Follows the column's own arithmetic: its top padding first, then each tab's height and the
    // spacing. Without a layout both count as 0, and folded tabs start at 0, 94, 188.
    float top = column ? column->Padding.Top : 0;
    for (const auto& tab : mSelectTabList) {
        tab->AddEntries(entries, top);
        top += tab->Object().Size().y + (column ? column->Spacing : 0);
    }
    mFit.Fit(RTFTabBtnRoot->Parent(), entries);
}

// Moves the column back to its origin, so that a list scrolled down before closing opens at its
// top again.
void ChapterListPanel::CloseSelectPanel() { RTFTabBtnRoot->SetAnchoredPosition({0, 0}); }

void ChapterListPanel::OnClose() {
    CloseSelectPanel();
    BaseView::OnClose();
}

void MainViewChapterSelectPanel::Declare(Fields& fields) {
    ChapterListPanel::Declare(fields);
    FIELDS(ObjTreasureTip);
    HANDLERS(ClickAlchemyBox, SetTreasureTip);
}

void MainViewChapterSelectPanel::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<ChapterSelectViewParams>();
    // Without parameters of this type the screen keeps what it had, and nothing is shown.
    if (!params) return;
    paramData = *params;
    SetTreasureTip();
    OnInitShow(params->startchapter, params->endchapter, params->shownameid);
}

void MainViewChapterSelectPanel::InitTitleShow(const std::string& shownameid) {
    // Every entrance name other than this one counts as a treasure hunt.
    mChapterType = shownameid == kMiJingEntrance ? ChapterType::MiJing : ChapterType::XunBao;
    if (mChapterType == ChapterType::MiJing) {
        ShowTitle(mChapterType, "闯 关", "选择关卡");
    } else {
        ShowTitle(mChapterType, "★秘境寻宝★", "选择秘境");
    }
    // Measured after ShowTitle, since it is the translated tip that must fit. A width of 0 leaves
    // the object as it was.
    const float width = QZText::GetFontLen(&TextTip->GetFont(), TextTip->FontSize(), TextTip->GetText());
    if (width > 0) TextTip->Object().SetWidth(width);
}

void MainViewChapterSelectPanel::SetShow(bool show) {
    // The tabs have just been folded by SetChapter when OnInitShow calls this, so the press below
    // unfolds one.
    if (show && mChapterType == ChapterType::XunBao) {
        const int stored = platform::Preferences::GetInt(MainViewChapterSelectTabBtn::kIndexPreference, -1);
        // A missing preference reads as -1 and becomes 0, the first tab. An index past the end,
        // stored when the list was longer, selects nothing, and no tab is pressed.
        const auto index = static_cast<std::size_t>(std::max(stored, 0));
        if (index < mSelectTabList.size()) mFirstXBCell = mSelectTabList[index];
        API().NotifyMgr->Notify(NotifyKeys::OnMainViewCheckBtnEffectShow);
        if (mFirstXBCell) Press(mFirstXBCell);
    } else if (show) {
        // When the current task's group lies outside the range, mCurChapterCell is null and all
        // tabs stay folded.
        if (mCurChapterCell) Press(mCurChapterCell);
    } else {
        mFirstXBCell = nullptr;
    }
    ChapterListPanel::SetShow(show);
}

void MainViewChapterSelectPanel::ClickClose() { API().ViewMgr->Close(ViewList::MainChapterSelectView); }

void MainViewChapterSelectPanel::ClickAlchemyBox() {
    API().ViewMgr->Close(ViewList::MainChapterSelectView);
    API().ViewMgr->Close(ViewList::MainView);
    API().ViewMgr->Open(ViewList::TreasureMapView, ViewParams::NotCloseOher());
}

void MainViewChapterSelectPanel::SetTreasureTip() {
    const auto& treasure = API().MyUser->UserTreasure;
    // Without treasure data, or without the parameter below, the mark keeps its present state.
    if (!treasure) return;
    const auto pairs = Tables().GetParameter<std::vector<std::string>>("宝鉴_收集奖励");
    if (!pairs) return;
    bool claimable = false;
    // The parameter is a flat list of pairs, the points needed and then the item group's key. Five
    // entries make two pairs, and the fifth is ignored. Once one award is claimable, the rest are
    // not judged.
    for (std::size_t i = 0; i + 1 < pairs->size(); i += 2)
        claimable = claimable || JudgeIsShowTreasureTip((*pairs)[i], (*pairs)[i + 1], &*treasure);
    ObjTreasureTip->SetActive(claimable);
}

bool MainViewChapterSelectPanel::JudgeIsShowTreasureTip(const std::string& getlvpoints, const std::string& itemgroupsys,
                                                        const UserTreasureData* utd) {
    if (getlvpoints.empty() || itemgroupsys.empty() || !utd) return false;
    if (!Tables().HasTab(TableDef::ITEMGROUP, itemgroupsys)) return false;
    const std::optional<int> points = ParseInt(getlvpoints);
    if (!points) return false;
    const int key = QZBase::StringEx::ToInt(itemgroupsys);
    // An award is claimable when its key is not among those already taken and the points reach the
    // threshold; exactly 100 points are enough for 100.
    return std::ranges::find(utd->AwardKeyGetList, key) == utd->AwardKeyGetList.end() && utd->CurPoints >= *points;
}

void MainViewLevelSelectPanel::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<LevelSelectViewParams>();
    if (!params) return;
    paramData = *params;
    OnInitShow(params->startchapter, params->endchapter, params->shownameid);
}

// Whatever the entrance, it is the map of treasure hunts.
void MainViewLevelSelectPanel::InitTitleShow(const std::string& /*shownameid*/) {
    // The tabs work as treasure hunts, with picture cells and loading, while the title below
    // carries the other kind's emblem.
    mChapterType = ChapterType::XunBao;
    ShowTitle(ChapterType::MiJing, "地 图", "选择关卡");
}

void MainViewLevelSelectPanel::SetShow(bool show) {
    if (show && !mSelectTabList.empty()) {
        // No preference is read here: the first tab is the one that unfolds.
        mFirstXBCell = mSelectTabList.front();
        API().NotifyMgr->Notify(NotifyKeys::OnMainViewCheckBtnEffectShow);
        Press(mFirstXBCell);
    } else if (!show) {
        mFirstXBCell = nullptr;
    }
    ChapterListPanel::SetShow(show);
}

void MainViewLevelSelectPanel::ClickClose() { API().ViewMgr->Close(ViewList::MainLevelSelectView); }

Routine MainViewLevelSelectPanel::TryLoadButtonBK() {
    // Both are held across the waits below: the reference tells whether the panel still exists,
    // and the copied list keeps the records alive if another opening replaces mChatperDataList.
    const Ref<MainViewLevelSelectPanel> self = this;
    const auto groups = mChatperDataList;
    for (const auto& group : groups) {
        for (std::size_t i = 0; i < group->ChapterIDList.size(); ++i) {
            ChapterListGroup::VO& vo = group->ChapterIDList[i];
            const std::vector<std::string> parts = Split(vo.ButtonBks, ":");
            // Only entries with both a picture and an icon are handled: "a:b" loads "a" and keeps
            // "b" as the icon, while a plain "a" is skipped.
            if (vo.ButtonBks.empty() || parts.size() < 2) continue;
            vo.ButtonIcon = parts[1];
            // Chapters that share a picture name take it from here, without another load.
            if (const auto kept = mButtonSpriteDic.find(parts[0]); kept != mButtonSpriteDic.end()) {
                vo.BKSprite = kept->second;
                continue;
            }
            const auto arrived = [group, i](std::shared_ptr<Sprite> picture) {
                // A load that brings no picture leaves the chapter's sprite untouched.
                if (picture) group->ChapterIDList[i].BKSprite = std::move(picture);
            };
            co_await LoadManager::AsyncLoadHalfBody("imgs/halfbody/" + parts[0], arrived);
            // The panel may have gone during the wait, so this test must come before its
            // dictionary is touched.
            if (!self) co_return;
            mButtonSpriteDic.emplace(parts[0], group->ChapterIDList[i].BKSprite);
        }
    }
    SetShow(true);
    API().NotifyMgr->Notify(NotifyKeys::OnMainViewCheckBtnEffectShow);
}

}  // namespace QZ::Game
