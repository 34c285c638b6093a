/*
 * Makes a scroll view come to rest on whole pages. When a drag ends, the list hands its position
 * and the drag's duration to a companion component, which measures the pages and lets the snap
 * functions choose a target from 0 to 1; OnUpdate then glides there and reports the arrival. Early
 * in a drag the companion also decides whether the movement belongs to this list or to
 * ParentScroll. Its calculations use a cached list of active pages, so ReCalcChildList has to run
 * after pages are added, removed, shown or hidden. The page dots follow arrivals through a
 * callback.
 */
#include "features/adventure/MainViewScrollRect.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "platform/device/Screen.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Layout.h"

namespace QZ::Game {

REGISTER_COMPONENT(MainViewScrollRectConfig);
REGISTER_COMPONENT(MainViewScrollRect);
REGISTER_COMPONENT(MainViewPageButton);
REGISTER_COMPONENT(MainViewSetPageBox);

// ---- Snap targets

float PageSnap::Margin(std::size_t count, float rate) {
    // The gap between neighbouring pages is 1 / (count - 1), so five pages lie 0.25 apart, and the
    // margin is a share of that gap scaled by rate. Callers rule out fewer than two pages first,
    // since one page would divide by zero.
    return 1.0f / static_cast<float>(count - 1) * rate / kMarginShare;
}

// Expects ascending pages and takes the first one whose margin still reaches past pos. With pages
// at 0, 0.5 and 1 and pos 0.6, a margin of 0.15 keeps 0.5, while a margin of 0.05 moves on to 1.
float PageSnap::ToLeft(std::span<const float> pages, float pos, float rate) {
    if (pos <= 0) return 0;
    if (pos >= 1) return 1;
    // An empty span is how the companion says there is no room to scroll; the list then rests at
    // 0.
    if (pages.size() < 2) return 0;
    const float margin = Margin(pages.size(), rate);
    for (const float page : pages)
        if (page + margin > pos) return page;
    return pages.back();
}

// The mirror of ToLeft, also on ascending pages: the last page whose lower margin pos has reached.
// With pages at 0, 0.5 and 1 and pos 0.4, a margin of 0.15 gives 0.5 and a margin of 0.05 falls
// back to 0.
float PageSnap::ToRight(std::span<const float> pages, float pos, float rate) {
    if (pos <= 0) return 0;
    if (pos >= 1) return 1;
    if (pages.size() < 2) return 0;
    const float margin = Margin(pages.size(), rate);
    float found = 0;
    for (const float page : pages) {
        // Stopping at the first page out of reach is correct only because the pages ascend.
        if (page - margin > pos) break;
        found = page;
    }
    return found;
}

// Vertical pages come top first, so their positions descend from 1. With pages at 1, 0.5 and 0 and
// pos 0.4, a margin of 0.15 stays on 0.5 and a margin of 0.05 goes down to 0.
float PageSnap::ToUp(std::span<const float> pages, float pos, float rate) {
    if (pos <= 0) return 0;
    if (pos >= 1) return 1;
    if (pages.size() < 2) return 0;
    const float margin = Margin(pages.size(), rate);
    for (const float page : pages)
        if (page - margin < pos) return page;
    return pages.back();
}

// When the top page already stops the scan, the list stays on the top page.
float PageSnap::ToBottom(std::span<const float> pages, float pos, float rate) {
    if (pos <= 0) return 0;
    if (pos >= 1) return 1;
    if (pages.size() < 2) return 0;
    // The scan stops at the first page whose lower margin lies below pos and the page above it is
    // taken. With pages at 1, 0.5 and 0, pos 0.3 and a margin of 0.1, it stops at 0 and returns
    // 0.5.
    const float margin = Margin(pages.size(), rate);
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] - margin < pos) return pages[i == 0 ? 0 : i - 1];
    return pages.back();
}

// ---- The companion

void MainViewScrollRectConfig::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    // Both may be left out. Without a ParentScroll, a drag across the list's direction moves
    // nothing.
    OPTIONAL_FIELDS(CellSize, ParentScroll);
}

void MainViewScrollRectConfig::OnInit(MainViewScrollRect& list) {
    mCurScroll = &list;
    // The direction is read once, here; changing Horizontal on the list later does not reach the
    // companion.
    ScrollKind = list.Horizontal ? MainViewScrollRectKind::Horizontal : MainViewScrollRectKind::Vertical;
}

void MainViewScrollRectConfig::OnBeginDrag(const PointerEvent& event) {
    State = DragState::WaitCheck;
    mBeginDropPos = event.Position;
    if (API().SetMgr) API().SetMgr->SetIsAutoFight(false, "");
}

// Returns true when the list must not move itself. The owner of the drag is chosen once, when
// either axis has covered kDecideDistance, and stays the same until the drag ends.
bool MainViewScrollRectConfig::OnDrag(const PointerEvent& event) {
    if (State == DragState::WaitCheck) {
        const Vec2 moved = event.Position - mBeginDropPos;
        if (std::abs(moved.x) >= kDecideDistance || std::abs(moved.y) >= kDecideDistance) {
            const bool across = std::abs(moved.x) > std::abs(moved.y);
            // The larger movement wins: 10 across and 40 down belongs to a vertical list. Equal
            // amounts count as vertical.
            const bool ours = ScrollKind == MainViewScrollRectKind::Horizontal ? across : !across;
            State = ours ? DragState::Draging : DragState::DragShield;
            if (!ours && ParentScroll) {
                ParentScroll->OnBeginDrag(event);
                // The parent's own OnBeginDrag leaves it waiting to decide a direction. That is
                // already settled here, so it is put straight into dragging.
                ParentScroll->Config().State = DragState::Draging;
            }
        }
    }
    if (State != DragState::DragShield) return false;
    if (ParentScroll) ParentScroll->OnDrag(event);
    return true;
}

// True tells the list that the drag was not its own, so it must not snap to a page. The parent
// ends the drag and snaps instead.
bool MainViewScrollRectConfig::OnEndDrag(const PointerEvent& event) {
    if (State != DragState::DragShield) return false;
    if (ParentScroll) ParentScroll->OnEndDrag(event);
    State = DragState::None;
    return true;
}

// Gives the scroll position of the cached pages in the order the snap functions expect: ascending
// when horizontal, descending from the top when vertical. The sort reorders ContentChilds itself.
std::vector<float> MainViewScrollRectConfig::PagePositions() {
    std::vector<float> pages;
    if (ScrollKind == MainViewScrollRectKind::Horizontal) {
        std::ranges::sort(ContentChilds, [](const auto& a, const auto& b) { return SortChildH(a, b) < 0; });
        for (const auto& child : ContentChilds) pages.push_back(PositionOfPageH(*child));
    } else {
        SortChildV();
        // A vertical page's y falls from 0 as it lies lower, while the scroll position falls from
        // 1. With a span of 3840, a page at y -1920 gets (3840 - 1920) / 3840 = 0.5.
        const float span = GetMaxPositionV();
        for (const auto& child : ContentChilds)
            pages.push_back(span == 0 ? 0 : (span - std::abs(child->AnchoredPosition().y)) / span);
    }
    return pages;
}

float MainViewScrollRectConfig::ToLeftCalcPosition(float pos, float rate) {
    // At either end the answer does not depend on the pages, so they are neither measured nor
    // sorted.
    if (pos <= 0 || pos >= 1) return PageSnap::ToLeft({}, pos, rate);
    return PageSnap::ToLeft(GetMaxPositionH() == 0 ? std::vector<float>{} : PagePositions(), pos, rate);
}

float MainViewScrollRectConfig::ToRightCalcPosition(float pos, float rate) {
    if (pos <= 0 || pos >= 1) return PageSnap::ToRight({}, pos, rate);
    return PageSnap::ToRight(GetMaxPositionH() == 0 ? std::vector<float>{} : PagePositions(), pos, rate);
}

float MainViewScrollRectConfig::ToUpCalcPosition(float pos, float rate) {
    if (pos <= 0 || pos >= 1) return PageSnap::ToUp({}, pos, rate);
    return PageSnap::ToUp(GetMaxPositionV() == 0 ? std::vector<float>{} : PagePositions(), pos, rate);
}

float MainViewScrollRectConfig::ToBottomCalcPosition(float pos, float rate) {
    if (pos <= 0 || pos >= 1) return PageSnap::ToBottom({}, pos, rate);
    return PageSnap::ToBottom(GetMaxPositionV() == 0 ? std::vector<float>{} : PagePositions(), pos, rate);
}

void MainViewScrollRectConfig::ScrollToContent(const Ref<SceneObject>& page, bool now) {
    // A page missing from the cached list is ignored, including one activated since the last
    // ReCalcChildList.
    if (!mCurScroll || std::ranges::find(ContentChilds, page) == ContentChilds.end()) return;
    MainViewScrollRect& list = *mCurScroll;
    const Vec2 current = list.NormalizedPosition();
    if (ScrollKind == MainViewScrollRectKind::Horizontal) {
        const float x = CalcPositionByRectTFH(page);
        // The immediate form sets the position and ends any glide without the arrival callbacks;
        // the other form glides and calls them when it gets there.
        if (now) {
            list.SetScrollPosH(x);
        } else {
            list.ScrollTo({x, current.y});
        }
    } else {
        const float y = CalcPositionByRectTFV(page);
        if (now) {
            list.SetScrollPosV(y);
        } else {
            list.ScrollTo({current.x, y});
        }
    }
}

float MainViewScrollRectConfig::CalcPositionByRectTFH(const Ref<SceneObject>& page) const {
    const float current = mCurScroll ? mCurScroll->NormalizedPosition().x : 0;
    // Answering with the current position makes a request for an unknown page, or in a list of one
    // page, leave the list where it is.
    if (ContentChilds.size() < 2 || std::ranges::find(ContentChilds, page) == ContentChilds.end()) return current;
    return PositionOfPageH(*page);
}

float MainViewScrollRectConfig::SideRoomH() const {
    if (!mCurScroll || !mCurScroll->Content) return 0;
    // Half of the view's width beyond one cell: a view 1280 wide with cells of 1080 leaves 100 on
    // either side. A narrower view gives 0, not a negative margin.
    return std::max(0.0f, mCurScroll->Content->Parent()->Size().x - CellSize.x) / 2;
}

// A list as wide as a cell shows a page at the page's own place over the span. A wider one, on a screen wider than
// the design, shows the page in its middle, with as much of its neighbours on either side.
float MainViewScrollRectConfig::PositionOfPageH(const SceneObject& page) const {
    if (GetMaxPositionH() == 0) return 0;
    const float side = SideRoomH();
    // This equals the content width less the view width. With four pages of 1080 in a view of
    // 1280, travel is 3240 - 200 = 3040, and the page at x 1080 gets (1080 - 100) / 3040, about
    // 0.32. The first and last pages fall outside the range and are clamped to 0 and 1, so they
    // rest at the edge.
    const float travel = GetMaxPositionH() - 2 * side;
    return travel <= 0 ? 0 : std::clamp((page.AnchoredPosition().x - side) / travel, 0.0f, 1.0f);
}

float MainViewScrollRectConfig::CalcPositionByRectTFV(const Ref<SceneObject>& page) const {
    const float current = mCurScroll ? mCurScroll->NormalizedPosition().y : 0;
    if (ContentChilds.size() < 2 || std::ranges::find(ContentChilds, page) == ContentChilds.end()) return current;
    const float span = GetMaxPositionV();
    return span == 0 ? 0 : (span - std::abs(page->AnchoredPosition().y)) / span;
}

// Rebuilds the cache in the order of the content's children, which need not be their order on
// screen. Inactive children are left out and so are no snap targets.
const std::vector<Ref<SceneObject>>& MainViewScrollRectConfig::ReCalcChildList() {
    ContentChilds.clear();
    if (!mCurScroll || !mCurScroll->Content) return ContentChilds;
    for (const auto& child : mCurScroll->Content->Children())
        if (child->IsActive()) ContentChilds.push_back(child);
    return ContentChilds;
}

float MainViewScrollRectConfig::GetMaxPositionH() const {
    // The content's width less one cell, which is the x of the last page when pages stand edge to
    // edge.
    return mCurScroll ? mCurScroll->GetContentSize().x - CellSize.x : 0;
}

float MainViewScrollRectConfig::GetMaxPositionV() const {
    return mCurScroll ? mCurScroll->GetContentSize().y - CellSize.y : 0;
}

Ref<SceneObject> MainViewScrollRectConfig::GetFirstShowChildH() const {
    if (ContentChilds.empty()) return {};
    // Searches by x because the cache may not have been sorted since it was rebuilt.
    return *std::ranges::min_element(ContentChilds, {}, [](const auto& c) { return c->AnchoredPosition().x; });
}

Ref<SceneObject> MainViewScrollRectConfig::GetLastShowChildH() const {
    if (ContentChilds.empty()) return {};
    return *std::ranges::max_element(ContentChilds, {}, [](const auto& c) { return c->AnchoredPosition().x; });
}

Ref<SceneObject> MainViewScrollRectConfig::GetFirstShowChildV() const {
    // Unlike the horizontal pair, this trusts the cache's current order: the children's order, or
    // top to bottom once SortChildV has run.
    return ContentChilds.empty() ? Ref<SceneObject>{} : ContentChilds.front();
}

Ref<SceneObject> MainViewScrollRectConfig::GetLastShowChildV() const {
    return ContentChilds.empty() ? Ref<SceneObject>{} : ContentChilds.back();
}

void MainViewScrollRectConfig::SortChildV() {
    if (ContentChilds.size() > 1)
        std::ranges::stable_sort(ContentChilds, [](const auto& a, const auto& b) { return SortChildV(a, b) < 0; });
}

int MainViewScrollRectConfig::SortChildH(const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
    if (a == b) return 0;
    const float ax = a->AnchoredPosition().x;
    const float bx = b->AnchoredPosition().x;
    return ax < bx ? -1 : ax > bx ? 1 : 0;
}

int MainViewScrollRectConfig::SortChildV(const Ref<SceneObject>& a, const Ref<SceneObject>& b) {
    if (a == b) return 0;
    const float ay = a->AnchoredPosition().y;
    const float by = b->AnchoredPosition().y;
    // The larger y comes first, because y grows upward and the top page leads.
    return ay > by ? -1 : ay < by ? 1 : 0;
}

// ---- The list

MainViewScrollRectConfig& MainViewScrollRect::Config() {
    // Created on first use, so calls that come before OnWake work too. The const methods cannot
    // create it and read mConfig directly.
    if (!mConfig) {
        mConfig = Object().GetOrAdd<MainViewScrollRectConfig>();
        mConfig->OnInit(*this);
    }
    return *mConfig;
}

void MainViewScrollRect::OnWake() {
    // The list sets its resting place itself in OnUpdate; bouncing or coasting in the base view
    // would pull against that glide.
    Elastic = false;
    Inertia = false;
    Config();
    platform::Screen::OnResized().Add(this, &MainViewScrollRect::OnScreenResized);
    if (!Content) return;
    const Vec2 origin = Horizontal ? Vec2(0, 0.5f) : Vec2(0.5f, 1);
    // Anchors and pivot move to the start edge, left or top, so that position 0 shows the first
    // page. The size is taken before and put back after, so that re-anchoring does not alter it.
    const Vec2 size = Content->Size();
    Content->SetAnchors(origin, origin);
    Content->SetPivot(origin);
    Content->SetSize(size);
    mAutoPosition = Vec2(0);
    Content->SetAnchoredPosition(Vec2(0));
}

void MainViewScrollRect::OnBeginDrag(const PointerEvent& event) {
    // While the list glides to a page, drag events are ignored, so the glide is not cut short by a
    // touch.
    if (mIsAutoPosition) return;
    Config().OnBeginDrag(event);
    mDTBeginDrag = DateTime::Now();
    mBeginDropPos = event.Position;
    ReSetToNoAutoMove();
    ScrollView::OnBeginDrag(event);
}

void MainViewScrollRect::OnDrag(const PointerEvent& event) {
    if (mIsAutoPosition) return;
    // The companion is asked first because this very event may settle the direction. Until it is
    // settled the list stands still.
    if (Config().OnDrag(event) || Config().State == DragState::WaitCheck) return;
    ScrollView::OnDrag(event);
}

void MainViewScrollRect::OnEndDrag(const PointerEvent& event) {
    if (mIsAutoPosition) return;
    // The base view began this drag even if the parent took it over later, so it has to be ended
    // before the early return.
    ScrollView::OnEndDrag(event);
    if (Config().OnEndDrag(event)) return;
    const double elapsed = TotalSeconds(DateTime::Now() - mDTBeginDrag) * 1000;
    // A quick drag shrinks the snap margin, so a short flick is enough to turn the page. A drag
    // lasting half of kSlowDragMilliseconds gives rate 0.5 and half the margin; slower ones are
    // capped at 1.
    const float rate = elapsed < kSlowDragMilliseconds ? static_cast<float>(elapsed) / kSlowDragMilliseconds : 1;
    const Vec2 current = NormalizedPosition();
    if (Config().ScrollKind == MainViewScrollRectKind::Horizontal) {
        // A finger moving left raises the horizontal position, towards later pages.
        const float x = event.Position.x < mBeginDropPos.x ? Config().ToLeftCalcPosition(current.x, rate)
                                                           : Config().ToRightCalcPosition(current.x, rate);
        mAutoPosition = {x, 0};
    } else {
        const float y = event.Position.y < mBeginDropPos.y ? Config().ToBottomCalcPosition(current.y, rate)
                                                           : Config().ToUpCalcPosition(current.y, rate);
        mAutoPosition = {0, y};
    }
    // The target has to be set before this call, because TryGetMoveToContent works out the page
    // from mAutoPosition.
    if (mDragBeginAutoMoveCallBack) mDragBeginAutoMoveCallBack(TryGetMoveToContent());
    StartAutoMove();
}

// A window resized under the list changes how wide it is, and with it where each page stands in the middle: the page
// in front, or the one the list glides to, is put back there.
void MainViewScrollRect::OnScreenResized() {
    // A list under the finger is left alone; its drag end picks a page by the new width anyway.
    if (!Content || IsDragging()) return;
    const Ref<SceneObject> page = TryGetCurOrMoveToContent();
    // A resting list jumps to the page's new place, while a gliding one keeps gliding towards its
    // corrected target.
    if (page) Config().ScrollToContent(page, !mIsAutoPosition);
}

void MainViewScrollRect::StartAutoMove() {
    StopMovement();
    mIsAutoPosition = true;
}

void MainViewScrollRect::OnUpdate() {
    if (!mIsAutoPosition || !Content) return;
    const int axis = Config().ScrollKind == MainViewScrollRectKind::Horizontal ? 0 : 1;
    const Vec2 current = NormalizedPosition();
    const float distance = std::abs(mAutoPosition[axis] - current[axis]);
    // Dividing by the distance keeps the pace constant: at 0.5 away the factor is 0.4 and at 0.2
    // away it is 1, a step of 0.2 in both cases before time and kGlideSpeed. Below 0.1 the factor
    // stays at 2, so the steps shrink and the list eases in.
    const float speed = 0.2f / std::max(distance, 0.1f);
    // The clamp keeps a long frame from carrying the list past its target.
    SetNormalizedPosition(Lerp(current, mAutoPosition, Clamp01(Time::Delta() * kGlideSpeed * speed)));
    if (std::abs(NormalizedPosition()[axis] - mAutoPosition[axis]) > kArriveWithin) return;
    SetNormalizedPosition(mAutoPosition);
    // Cleared before the callbacks, so that they see a list at rest and may start another glide.
    mIsAutoPosition = false;
    if (mDragOverCallBack) mDragOverCallBack();
    if (mDragOverCallBackPage) mDragOverCallBackPage();
}

const std::vector<Ref<SceneObject>>& MainViewScrollRect::ReCalcChildList() { return Config().ReCalcChildList(); }

void MainViewScrollRect::ScrollToContent(const Ref<SceneObject>& page, bool now) {
    Config().ScrollToContent(page, now);
}

// Turns a page without a finger: 1 and 2 go to the next and previous page across, 3 and 4 to the
// next and previous page down.
void MainViewScrollRect::OnDragOverByKind(int kind) {
    MainViewScrollRectConfig& config = Config();
    config.State = DragState::None;
    const Vec2 current = NormalizedPosition();
    // Stands in for the distance of a drag and has to exceed the snap margin to turn the page.
    // With pages 1/3 apart, kind 1 at 1/3 looks from about 0.53, and a margin below 0.2 gives 2/3.
    constexpr float kStep = 0.2f;
    switch (kind) {
        case 1:
            mAutoPosition = {config.ToLeftCalcPosition(current.x + kStep, 1), 0};
            break;
        case 2:
            mAutoPosition = {config.ToRightCalcPosition(current.x - kStep, 1), 0};
            break;
        case 3:
            mAutoPosition = {0, config.ToUpCalcPosition(current.y - kStep, 1)};
            break;
        case 4:
            mAutoPosition = {0, config.ToBottomCalcPosition(current.y + kStep, 1)};
            break;
        default:
            break;
    }
    if (mDragBeginAutoMoveCallBack) mDragBeginAutoMoveCallBack(TryGetMoveToContent());
    StartAutoMove();
}

Ref<SceneObject> MainViewScrollRect::TryGetCurPosContent() const {
    if (!Content) return {};
    Ref<SceneObject> nearest;
    float least = std::numeric_limits<float>::max();
    const Vec2 at = Content->AnchoredPosition();
    const bool horizontal = mConfig && mConfig->ScrollKind == MainViewScrollRectKind::Horizontal;
    for (const auto& child : Content->Children()) {
        if (!child->IsActive()) continue;
        const Vec2 place = child->AnchoredPosition();
        // Scrolling moves the content opposite to its pages: with the content at x -1080, the page
        // at x 1080 is 0 away.
        const float distance = horizontal ? std::abs(at.x + std::abs(place.x)) : std::abs(std::abs(place.y) - at.y);
        // On equal distance the later page wins.
        if (distance > least) continue;
        least = distance;
        nearest = child;
    }
    return nearest;
}

Ref<SceneObject> MainViewScrollRect::TryGetMoveToContent() const {
    if (!Content || !mConfig) return {};
    Ref<SceneObject> nearest;
    float least = std::numeric_limits<float>::max();
    const Vec2 size = Content->Size();
    const bool horizontal = mConfig->ScrollKind == MainViewScrollRectKind::Horizontal;
    const float side = horizontal ? mConfig->SideRoomH() : 0;
    // Undoes PositionOfPageH: with a travel of 3040 and 100 at the side, 980 / 3040 leads back to
    // x 1080. A clamped end is 100 off, at 100 for target 0, which is why the nearest page is
    // sought rather than an exact match.
    const float offset = horizontal ? mAutoPosition.x * (size.x - mConfig->CellSize.x - 2 * side) + side
                                    : (1 - mAutoPosition.y) * (size.y - mConfig->CellSize.y);
    for (const auto& child : Content->Children()) {
        if (!child->IsActive()) continue;
        const Vec2 place = child->AnchoredPosition();
        const float distance = horizontal ? std::abs(place.x - offset) : std::abs(offset + place.y);
        if (distance > least) continue;
        least = distance;
        nearest = child;
    }
    return nearest;
}

Ref<SceneObject> MainViewScrollRect::TryGetCurOrMoveToContent() const {
    return mIsAutoPosition ? TryGetMoveToContent() : TryGetCurPosContent();
}

// Drops a glide where it stands, without the arrival callbacks, and makes the present position the
// target.
void MainViewScrollRect::ReSetToNoAutoMove() {
    mIsAutoPosition = false;
    if (Content) mAutoPosition = NormalizedPosition();
}

void MainViewScrollRect::SetScrollPosH(float pos) {
    mIsAutoPosition = false;
    mAutoPosition.x = pos;
    if (Content) SetNormalizedPosition({pos, NormalizedPosition().y});
}

void MainViewScrollRect::SetScrollPosV(float pos) {
    mIsAutoPosition = false;
    mAutoPosition.y = pos;
    if (Content) SetNormalizedPosition({NormalizedPosition().x, pos});
}

void MainViewScrollRect::ScrollTo(Vec2 pos) {
    mAutoPosition = pos;
    StartAutoMove();
}

Vec2 MainViewScrollRect::GetContentSize() const {
    // Pages changed in this frame may still wait for their layout; without this the content would
    // report its old size.
    Layout::RebuildPending();
    return Content ? Content->Size() : Vec2(0);
}

// ---- The page dots

void MainViewPageButton::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjSel, ObjNormal);
}

void MainViewPageButton::SetAsSel(bool sel) const {
    if (ObjSel) ObjSel->SetActive(sel);
    if (ObjNormal) ObjNormal->SetActive(!sel);
}

void MainViewSetPageBox::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabPageBtn, RTFBtnRoot, FirstPagingImage, Scroll);
    OPTIONAL_FIELDS(MaxPageCount);
}

void MainViewSetPageBox::InitSetPageBox(const Ref<SceneObject>& btn, const Ref<SceneObject>& chapter,
                                        const Ref<SceneObject>& event1, const Ref<SceneObject>& event2) {
    // All four pages are needed; if one is missing, the box keeps its former state and registers
    // no callback.
    if (!btn || !chapter || !event1 || !event2) return;
    RTFBtnUI = btn;
    RTFChapterUI = chapter;
    RTFEventUI1 = event1;
    RTFEventUI2 = event2;
    // The row starts on dot 1, the chapter page.
    SetBtnActive(1, MaxPageCount);
    if (Scroll) Scroll->SetDragOverCallBackPage({this, &MainViewSetPageBox::OnDragPageOver});
}

void MainViewSetPageBox::SetBtnActive(int btnid, int max) {
    SetBtnCount(max);
    // Dots run from 0 to max, one more than max, hence the extra kDotWidth: max 2 makes three
    // dots. Longer rows are held to kMostRowWidth.
    if (RTFBtnRoot) RTFBtnRoot->SetWidth(std::min(static_cast<float>(max) * kDotWidth + kDotWidth, kMostRowWidth));
    for (int dot = 0; dot <= max && dot < static_cast<int>(mImgList.size()); ++dot)
        if (mImgList[dot]) mImgList[dot]->SetAsSel(dot == btnid);
    mCurSelBtnID = btnid;
}

void MainViewSetPageBox::SetBtnCount(int count) {
    // The dots are rebuilt only when their number changes, so moving the selection reuses them.
    if (static_cast<int>(mImgList.size()) == count + 1) return;
    if (RTFBtnRoot) {
        for (const auto& child : RTFBtnRoot->Children())
            if (!FirstPagingImage || child != Ref<SceneObject>(FirstPagingImage->Object())) child->DestroyNow();
    }
    // Dot 0 is the image already in the row, which the loop above spares; the others are clones of
    // the prefab.
    mImgList.assign(1, FirstPagingImage);
    for (int dot = 1; dot <= count; ++dot) {
        const auto made = Clone(*PrefabPageBtn, RTFBtnRoot);
        made->Object().SetName("PagingImg" + std::to_string(dot));
        made->Object().SetActive(true);
        mImgList.push_back(made);
    }
}

void MainViewSetPageBox::OnDragPageOver() {
    if (!Scroll) return;
    const auto page = Scroll->TryGetCurPosContent();
    if (!page) return;
    if (page == RTFBtnUI) {
        // Returning to the same page sends no second notification.
        if (mCurSelBtnID == 0) return;
        SetBtnActive(0, MaxPageCount);
        API().NotifyMgr->Notify(NotifyKeys::PetItemTipsStopEff);
    } else if (page == RTFChapterUI) {
        if (mCurSelBtnID != 1) SetBtnActive(1, MaxPageCount);
    } else if (page == RTFEventUI1 || page == RTFEventUI2) {
        // Both event pages share dot 2, so swiping from one to the other leaves the dots as they
        // are.
        if (mCurSelBtnID != 2) SetBtnActive(2, MaxPageCount);
    }
}

}  // namespace QZ::Game
