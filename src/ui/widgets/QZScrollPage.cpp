/*
 * Brings a scroll view to rest on a cell, and lets another kind of view refuse input. In
 * QZScrollPage, OnEndDrag measures the swipe, TryGetMoveToContent picks a cell, and
 * ScrollToContent sets mAutoPosition and mIsAutoPosition, which OnUpdate follows until the content
 * arrives. While that flag is set, OnDrag is ignored; beginning a new drag clears it. QZComScroll
 * asks the API at each drag start, drag move and wheel event whether scrolling is cancelled.
 */
#include "ui/widgets/QZScrollPage.h"

#include "app/GlobalAPI.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Canvas.h"

namespace QZ::Game {
namespace {

constexpr float kSlowSwipeSeconds = 0.5f;
// As shares of a cell.
constexpr float kSwipeBias = 0.2f;
constexpr float kSwipeThreshold = 0.3f;
constexpr float kGlideRate = 10;
constexpr float kArrivedWithin = 3;

}  // namespace

REGISTER_COMPONENT(QZScrollPage);
REGISTER_COMPONENT(QZComScroll);

void QZScrollPage::ScrollToContent(const Ref<SceneObject>& cell, bool now) {
    if (now || !cell) return;
    mAutoPosition = Content->AnchoredPosition();
    // The content moves against the cell: one at x = 600 needs the content at -600. The other
    // coordinate stays.
    mAutoPosition[Axis()] = -cell->AnchoredPosition()[Axis()];
    mIsAutoPosition = true;
    mDragOverBeginCallBack();
    mBeginDragToContent(cell);
}

Ref<SceneObject> QZScrollPage::TryGetMoveToContent(Vec2 bias, Vec2 offset, float rate) const {
    const float cellSize = CellSize[Axis()];
    // How far the content has moved on: 250 when it stands at x = -250.
    const float travelled = -Along(Content->AnchoredPosition());
    const int last = Content->ChildCount() - 1;
    if (travelled < 0) return Content->Child(0);
    if (travelled > cellSize * static_cast<float>(last)) return Content->Child(last);

    auto cells = ShownCells();
    if (cells.size() < 2) return cells.empty() ? nullptr : cells.front();
    const auto placeOf = [this](const Ref<SceneObject>& cell) { return Along(cell->AnchoredPosition()); };
    // The bias from OnEndDrag shifts the compared point a fifth of a cell in the swipe's
    // direction. The two nearest cells are the candidates.
    std::ranges::stable_sort(cells, {},
                             [&](const auto& cell) { return std::abs(Along(bias) + placeOf(cell) - travelled); });
    const auto [earlier, later] = std::ranges::minmax(cells[0], cells[1], {}, placeOf);

    // A long swipe goes on in its direction; a short one falls back against it.
    const float swipe = Along(offset);
    // With cells of 200 the bar is 60 at rate 1, but only 12 for a swipe of 0.1 seconds, whose
    // rate is 0.2.
    const bool isLong = std::abs(swipe) >= kSwipeThreshold * cellSize * rate;
    // Forward is negative. From the cell at 200, a slow swipe of -70 brings the content to 270;
    // the candidates are 200 and 400, and the later one wins. With -50 the earlier one does.
    return (swipe < 0) == isLong ? later : earlier;
}

Ref<SceneObject> QZScrollPage::TryGetCurPosContent() const {
    Ref<SceneObject> nearest;
    float least = std::numeric_limits<float>::max();
    for (const auto& cell : ShownCells()) {
        const float distance = std::abs(Along(Content->AnchoredPosition()) + std::abs(Along(cell->AnchoredPosition())));
        // On a tie the later cell wins: with the content at -300, cells at 200 and 400 are both
        // 100 away, and the one at 400 is returned.
        if (distance > least) continue;
        least = distance;
        nearest = cell;
    }
    return nearest;
}

void QZScrollPage::OnBeginDrag(const PointerEvent& event) {
    // The finger takes over from a glide, which then ends without its end callback.
    mIsAutoPosition = false;
    mDTBeginDrag = DateTime::Now();
    mBeginDragPos = event.Position;
    ScrollView::OnBeginDrag(event);
}

void QZScrollPage::OnDrag(const PointerEvent& event) {
    if (!mIsAutoPosition) ScrollView::OnDrag(event);
}

void QZScrollPage::OnEndDrag(const PointerEvent& event) {
    ScrollView::OnEndDrag(event);
    if (NoPage) return;
    // Inertia left over from the drag would work against the glide.
    StopMovement();
    if (mIsAutoPosition) return;

    const auto rate =
        static_cast<float>(std::min(TotalSeconds(DateTime::Now() - mDTBeginDrag) / kSlowSwipeSeconds, 1.0));
    // In the cells' units, so that a swipe means the same in a window of any size.
    const Vec2 offset = ScreenToLocal(Object(), event.Position) - ScreenToLocal(Object(), mBeginDragPos);
    Vec2 bias(0);
    bias[Axis()] = CellSize[Axis()] * (offset[Axis()] > 0 ? kSwipeBias : -kSwipeBias);
    ScrollToContent(TryGetMoveToContent(bias, offset, rate));
}

void QZScrollPage::OnWheel(const PointerEvent& event) {
    // The wheel could leave the content between two cells, so it works only without paging.
    if (NoPage) ScrollView::OnWheel(event);
}

void QZScrollPage::Declare(Fields& fields) {
    ScrollView::Declare(fields);
    FIELDS(RectKind, IsPosToZero, CellSize, NoPage);
}

void QZScrollPage::OnEnable() {
    ScrollView::OnEnable();
    if (!Horizontal && !Vertical) return;
    const Vec2 origin = Vertical ? Vec2(0.5f, 1) : Vec2(0, 0.5f);
    // Read before the anchors change, since that can alter the size, and put back afterwards.
    const Vec2 size = Content->Size();
    Content->SetAnchors(origin, origin);
    Content->SetPivot(origin);
    Content->SetSize(size);
    mAutoPosition = Vec2(0);
    if (IsPosToZero) Content->SetAnchoredPosition(Vec2(0));
}

void QZScrollPage::OnUpdate() {
    if (!mIsAutoPosition) return;
    // Each frame covers a share of what is left, a sixth at 60 frames a second, so the last few
    // units are jumped.
    const Vec2 position = Lerp(Content->AnchoredPosition(), mAutoPosition, Clamp01(Time::Delta() * kGlideRate));
    mIsAutoPosition = std::abs(Along(position - mAutoPosition)) > kArrivedWithin;
    Content->SetAnchoredPosition(mIsAutoPosition ? position : mAutoPosition);
    StopMovement();
    // Called with the flag already cleared, so that a glide started by the callback is kept.
    if (!mIsAutoPosition) mDragOverStopCallBack();
}

std::vector<Ref<SceneObject>> QZScrollPage::ShownCells() const {
    auto cells = Content->Children();
    std::erase_if(cells, [](const auto& cell) { return !cell->IsActive(); });
    return cells;
}

void QZComScroll::OnBeginDrag(const PointerEvent& event) {
    // OnEndDrag is not held back, so a drag that began earlier can still end.
    if (!API().IsCancelScroll()) ScrollView::OnBeginDrag(event);
}

void QZComScroll::OnDrag(const PointerEvent& event) {
    if (!API().IsCancelScroll()) ScrollView::OnDrag(event);
}

void QZComScroll::OnWheel(const PointerEvent& event) {
    if (!API().IsCancelScroll()) ScrollView::OnWheel(event);
}

}  // namespace QZ::Game
