/*
 * Runs one group tab: its heading, its fold state and the chapter cells under it. SetChapter
 * leaves it folded; a press then toggles it, either at once or, for a treasure hunt, after
 * LoadButtonBK has put the pictures into the group's records. Unfolding sorts the chapters, fills
 * the cells and sets the tab's height, and only then does ActionOnLayout let the screen lay out
 * its column. Cells are kept between uses, so both kinds may lie under the same root.
 */
#include "features/chapters/ChapterTabBtn.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "platform/scene/Fields.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewChapterSelectTabBtn);
REGISTER_COMPONENT(MainViewLevelSelectTabBtn);

namespace {

constexpr char kFoldedSign[] = "comui:slider_add";
constexpr char kUnfoldedSign[] = "comui:slider_sub";
constexpr int kGroupsPerHundred = 100;

// The picture's name, before the ":" that may follow it with an icon's.
std::string PictureName(const std::string& buttonBks) { return buttonBks.substr(0, buttonBks.find(':')); }

}  // namespace

void ChapterTabBtn::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextLabel, RTFDropRoot, ImgAdd, VerticalLayout, PrefabTabCell, PrefabXBCell);
    HANDLERS(Uix_OnClickTabBtn);
}

std::string ChapterTabBtn::GetChapterShow(int group) {
    // Group 203 becomes 203 % 100 = 3 and reads "第3章".
    return Lan::Marked("第%C%章", "%C%", group % kGroupsPerHundred);
}

// The spacing of the cells and the tab's own height are those that its template gave it.
void ChapterTabBtn::Measure() {
    // Taken only once, before SetChapter first changes the height. A later reading would give the
    // folded or unfolded height instead of the template's.
    if (mMeasured) return;
    mMeasured = true;
    mTopSpace = VerticalLayout->Padding.Top;
    mSpace = VerticalLayout->Spacing;
    mStartHeight = Object().Size().y;
}

void ChapterTabBtn::SetChapter(std::shared_ptr<ChapterListGroup> csdg, ChapterType type, int uiIndex) {
    Measure();
    m_UIIndex = uiIndex;
    mCSDG = std::move(csdg);
    mChapterType = type;
    if (!mCSDG->ChapterName.empty()) {
        Lan::Show(TextLabel, mCSDG->ChapterName);
    } else {
        TextLabel->SetText(GetChapterShow(mCSDG->ChapterGroup));
    }
    // A reused tab may come back unfolded, so its state, sign, cells and height are all reset
    // together.
    mIsShowContent = false;
    ImgAdd->SetSprite(API().IconMgr->GetComAtlasImg(kFoldedSign));
    RTFDropRoot->SetActive(false);
    Object().SetHeight(kFoldedHeight);
    // The cell's height comes from the prefab, because no cell need exist yet.
    const SceneObject& cell = type == ChapterType::XunBao ? PrefabXBCell->Object() : PrefabTabCell->Object();
    mTabHeight = cell.Size().y;
}

void ChapterTabBtn::Uix_OnClickTabBtn() {
    if (mChapterType == ChapterType::XunBao) return XBCellShow();
    Toggle();
}

void ChapterTabBtn::Toggle() {
    mIsShowContent = !mIsShowContent;
    OnRefreshContentShow();
    // Comes last, because the screen's layout reads the height that the refresh has just set.
    if (ActionOnLayout) ActionOnLayout();
}

// The pictures load once per name; a group that shares a name, or lacks one, never fills the dictionary to its
// chapter count, so each press loads again, which then finds everything and merely unfolds.
void ChapterTabBtn::XBCellShow() {
    // A second press during a load is dropped; otherwise two routines would each toggle the tab at
    // their end, and it would finish folded.
    if (mLoading || !mCSDG) return;
    // Must come before Toggle, since the override reads the state from before the press.
    OnXBPress();
    if (mButtonSpriteDic.size() == mCSDG->ChapterIDList.size()) return Toggle();
    API().StartRoutine(LoadButtonBK());
}

Routine ChapterTabBtn::LoadButtonBK() {
    const Ref<ChapterTabBtn> self = this;
    // The tab may be given another group during a wait; this copy keeps the one being loaded
    // alive.
    const std::shared_ptr<ChapterListGroup> group = mCSDG;
    mLoading = true;
    for (std::size_t i = 0; i < group->ChapterIDList.size(); ++i) {
        ChapterListGroup::VO& vo = group->ChapterIDList[i];
        if (vo.ButtonBks.empty()) continue;
        const std::string name = PictureName(vo.ButtonBks);
        if (name.empty()) continue;
        if (const auto kept = mButtonSpriteDic.find(name); kept != mButtonSpriteDic.end()) {
            vo.BKSprite = kept->second;
            continue;
        }
        const auto arrived = [group, i](std::shared_ptr<Sprite> picture) {
            if (picture) group->ChapterIDList[i].BKSprite = std::move(picture);
        };
        co_await LoadManager::AsyncLoadHalfBody("imgs/halfbody/" + name, arrived);
        // After a wait the tab may no longer exist, and the lines below use its members.
        if (!self) co_return;
        mButtonSpriteDic.emplace(name, group->ChapterIDList[i].BKSprite);
    }
    mLoading = false;
    Toggle();
}

void ChapterTabBtn::OnRefreshContentShow() {
    RTFDropRoot->SetActive(mIsShowContent);
    ImgAdd->SetSprite(API().IconMgr->GetComAtlasImg(mIsShowContent ? kUnfoldedSign : kFoldedSign));
    if (mIsShowContent) return OnRefreshShow();
    Object().SetHeight(kFoldedHeight);
}

void ChapterTabBtn::OnRefreshShow() {
    if (!mCSDG) return;
    // Sorts the shared records in place, before the cells are handed pointers into the list.
    // Chapters with equal Index keep their order.
    std::ranges::stable_sort(mCSDG->ChapterIDList, ChapterListGroup::SortVO);
    std::vector<Ref<ChapterCellBtn>> cells;
    std::vector<Ref<ChapterXBCellBtn>> xbcells;
    for (const auto& child : RTFDropRoot->OwnedChildren()) {
        // The picture cell derives from the plain one, so it has to be tested first to land in its
        // own list.
        if (auto* xb = child->Peek<ChapterXBCellBtn>()) {
            xbcells.emplace_back(xb);
        } else if (auto* plain = child->Peek<ChapterCellBtn>()) {
            cells.emplace_back(plain);
        }
    }
    if (mChapterType == ChapterType::XunBao) return SetXunBaoCellShow(cells, xbcells);
    SetMiJingCellShow(cells, xbcells);
}

template <class Cell, class Other>
void ChapterTabBtn::ShowCells(const std::vector<Ref<Cell>>& cells, const Ref<Cell>& prefab,
                              const std::vector<Ref<Other>>& others) {
    const std::vector<ChapterListGroup::VO>& chapters = mCSDG->ChapterIDList;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const Ref<Cell> cell = i < cells.size() ? cells[i] : Clone(*prefab, RTFDropRoot);
        cell->SetChatperData(&chapters[i]);
        cell->SetShow(true);
    }
    for (std::size_t i = chapters.size(); i < cells.size(); ++i) cells[i]->SetShow(false);
    // A reused tab may have shown the other kind before, and its cells are still under the root.
    for (const auto& other : others) other->SetShow(false);
    const auto n = static_cast<float>(chapters.size());
    // n cells have n - 1 gaps. Three cells of 80 with a gap of 5, a heading of 94 and a top space
    // of 10 give 240 + 94 + 10 + 10 = 354.
    Object().SetHeight(mTabHeight * n + mStartHeight + mTopSpace + mSpace * (n - 1));
}

void ChapterTabBtn::SetMiJingCellShow(const std::vector<Ref<ChapterCellBtn>>& cells,
                                      const std::vector<Ref<ChapterXBCellBtn>>& xbcells) {
    ShowCells(cells, PrefabTabCell, xbcells);
}

void ChapterTabBtn::SetXunBaoCellShow(const std::vector<Ref<ChapterCellBtn>>& cells,
                                      const std::vector<Ref<ChapterXBCellBtn>>& xbcells) {
    ShowCells(xbcells, PrefabXBCell, cells);
}

void ChapterTabBtn::AddEntries(std::vector<WholeEntries::Entry>& entries, float top) const {
    // The heading counts as 94 high even when the tab is unfolded; the cells follow as entries of
    // their own.
    entries.push_back({top, top + kFoldedHeight, WholeEntries::EdgeOf(Object())});
    // The cells' column begins below the heading.
    if (mIsShowContent) WholeEntries::AddColumn(entries, *RTFDropRoot, top - RTFDropRoot->OffsetMax().y);
}

// Folding stores 0, so that the next opening unfolds the first tab.
void MainViewChapterSelectTabBtn::OnXBPress() {
    // The state is still the one before the press: pressing the folded third tab stores 2, and
    // pressing it again to fold it stores 0.
    platform::Preferences::SetInt(kIndexPreference, IsShowContent() ? 0 : UIIndex());
}

}  // namespace QZ::Game
