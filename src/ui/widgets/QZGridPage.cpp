/*
 * Splits a list into pages, each a QZGridList on one strip, and moves the strip to bring the
 * current page into view. Fill stores the data, fills the pages and jumps to page 1. Later page
 * changes go through AimAt, which clamps the number and sets the target in SMCtrl; SetCurPage then
 * leaves OnUpdate to glide there, while SetCurPageNow jumps. The target depends on the strip's
 * size, so the layout has to run before AimAt.
 */
#include "ui/widgets/QZGridPage.h"

#include "platform/base/Numbers.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/ScrollView.h"

namespace QZ::Game {
namespace {

constexpr float kSettledWithin = 0.1f;

}  // namespace

REGISTER_COMPONENT(QZGridPageLayout);
REGISTER_COMPONENT(QZGridPage);

void QZGridPageLayout::OnLayoutChild() {
    int count = 0;
    for (const auto& page : Object().Children()) {
        // Only active pages are counted, so a hidden one leaves no gap and adds nothing to the
        // size.
        if (page->IsActive()) page->SetAnchoredPosition(CalcPos(++count));
    }
    Object().SetSizeDelta(CalcSize(count));
}

Vec2 QZGridPageLayout::GetScrollPage(int page) const {
    if (page < 2) return Vec2(0);
    // Stops where the last page fills the view. With three pages 100 wide and a spacing of 10,
    // page 3 lies at 220 and the limit is 320 - 100 = 220.
    return glm::min(glm::abs(CalcPos(page)), Object().Size() - Vec2(PageWidth(), PageHeight()));
}

Vec2 QZGridPageLayout::CalcPos(int count) const {
    const float offset = (PageSize[Axis()] + static_cast<float>(Spacing)) * static_cast<float>(std::max(count - 1, 0));
    return Kind == LayoutKind::Horizontal ? Vec2(offset, 0) : Vec2(0, -offset);
}

Vec2 QZGridPageLayout::CalcSize(int count) const { return count <= 0 ? Vec2(0) : glm::abs(CalcPos(count)) + PageSize; }

int QZGridPageLayout::PageWidth() const { return ToInt(PageSize.x); }

int QZGridPageLayout::PageHeight() const { return ToInt(PageSize.y); }

void QZGridPageLayout::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Kind, Spacing, PageSize);
}

void QZGridPage::SetCurPage(int page) {
    if (page == mCurPage) return;
    // Also when the page is clamped back to the current one: that is what springs the strip back at its ends.
    AimAt(page);
    if (const auto scroll = Object().Get<ScrollView>()) scroll->StopMovement();
    SMCtrl.Moving = true;
    ActionPageRefresh(mCurPage, MaxPage());
}

void QZGridPage::SetCurPageNow(int page) {
    if (page == mCurPage) return;
    AimAt(page);
    SetScrollPosNow(SMCtrl.TargetPos);
    ActionPageRefresh(mCurPage, MaxPage());
}

int QZGridPage::MaxPage() const {
    // Rounds up: 7 entries at 3 a page give (7 + 2) / 3 = 3. An empty list still has one page.
    return std::max(1, (static_cast<int>(mAllDataList.size()) + mPageSize - 1) / mPageSize);
}

void QZGridPage::OnSetPageUpdate(Handler<int, int> action) {
    ActionPageRefresh = std::move(action);
    ActionPageRefresh(mCurPage, MaxPage());
}

void QZGridPage::OnBeginDrag(const PointerEvent& event) {
    // Otherwise the settle would pull against the finger.
    SMCtrl.Moving = false;
    StartDragPos = event.PressPosition;
}

void QZGridPage::OnEndDrag(const PointerEvent& event) {
    const Vec2 moved = event.Position - StartDragPos;
    // A swipe to the left or upward goes forward. Only its sign counts, not its length.
    const float forward = PageContent->Axis() == 0 ? -moved.x : moved.y;
    if (forward != 0) SetCurPage(mCurPage + (forward > 0 ? 1 : -1));
}

void QZGridPage::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PageContent, PagePrefab);
}

void QZGridPage::OnUpdate() {
    if (!SMCtrl.Moving) return;
    const float position = PageContent->GetAncPos()[PageContent->Axis()];
    if (std::abs(position - SMCtrl.TargetPos) < kSettledWithin) return SetScrollPosNow(SMCtrl.TargetPos);
    SetScrollPosNow(SmoothDamp(position, SMCtrl.TargetPos, MoveSpeed, SMCtrl.Time, Time::Delta()));
    // SetScrollPosNow has just cleared the flag, but the settle is not over.
    SMCtrl.Moving = true;
}

void QZGridPage::Fill(std::vector<GridEntry> list, int pagesize) {
    PagePrefab->SetShow(false);
    SetPageSize(pagesize);
    mAllDataList = std::move(list);
    RefreshPageShow();
    SetCurPage(1);
    // SetCurPage does nothing if page 1 is already current and starts a glide if it is not; aiming
    // again and jumping covers both cases.
    AimAt(1);
    SetScrollPosNow(SMCtrl.TargetPos);
    ActionPageRefresh(mCurPage, MaxPage());
}

void QZGridPage::RefreshPageShow() {
    while (std::ssize(mAllPage) < MaxPage()) mAllPage.push_back(Clone(*PagePrefab, PageContent->Object()));
    for (int number = 1; number <= std::ssize(mAllPage); ++number) {
        QZGridList& page = *mAllPage[number - 1];
        // Past MaxPage there is no data to cut. Such pages are kept, hidden, for a longer list.
        if (number <= MaxPage()) {
            page.Object().SetName(fmt::format("Page_{}", number));
            page.SetDataList(GetPageData(number));
            page.BindItemClickAction = {this, &QZGridPage::OnClickItem};
        }
        page.SetShow(number <= MaxPage());
    }
    PageContent->OnLayoutChild();
}

std::span<const GridEntry> QZGridPage::GetPageData(int page) const {
    // Page 3 of 7 entries at 3 a page starts at index 6 and gets the one entry that is left.
    const auto rest = std::span(mAllDataList).subspan(static_cast<std::size_t>(page - 1) * mPageSize);
    return rest.first(std::min<std::size_t>(rest.size(), mPageSize));
}

void QZGridPage::AimAt(int page) {
    mCurPage = std::clamp(page, 1, MaxPage());
    const Vec2 offset = PageContent->GetScrollPage(mCurPage);
    // The strip moves against the pages: an offset of 220 becomes -220 horizontally, or 220
    // vertically, where y grows upward.
    SMCtrl.TargetPos = PageContent->Axis() == 0 ? -offset.x : offset.y;
}

void QZGridPage::SetScrollPosNow(float position) {
    Vec2 place = PageContent->GetAncPos();
    place[PageContent->Axis()] = position;
    PageContent->SetAncPos(place);
    SMCtrl.Moving = false;
}

}  // namespace QZ::Game
