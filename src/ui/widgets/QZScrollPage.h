// Scroll views of the game's own: one that snaps to its cells, and one that obeys the novice guide.
#pragma once

#include <string_view>

#include "app/Game.h"
#include "foundation/util/DateTime.h"
#include "platform/ui/ScrollView.h"

namespace QZ::Game {

// The cells lie at whole multiples of `CellSize`, rightward or downward from the content's origin.
class QZScrollPage : public ScrollView {
public:
    enum class ScrollRectKind { Horizontal = 1, Vertical = 2 };

    // Glides until the cell is at the origin. With `now` it does nothing.
    void ScrollToContent(const Ref<SceneObject>& cell, bool now = false);
    // The cell that a swipe by `offset` leads to. `rate` is below 1 for a quick one, which may then be shorter.
    Ref<SceneObject> TryGetMoveToContent(Vec2 bias, Vec2 offset, float rate) const;
    // The shown cell that is nearest to the origin.
    Ref<SceneObject> TryGetCurPosContent() const;
    Vec2 GetContentSize() const { return Content ? Content->Size() : Vec2(0); }
    bool IsAutoScrolling() const { return mIsAutoPosition; }
    // Leaves the position as it is.
    virtual bool ChgDragPos(Vec2 position, Vec2& result) const {
        result = position;
        return false;
    }

    // As a glide starts, as it starts with its cell, and as it ends.
    void SetDragOverCallBack(Handler<> action) { mDragOverBeginCallBack = std::move(action); }
    void SetBeginDragToContent(Handler<const Ref<SceneObject>&> action) { mBeginDragToContent = std::move(action); }
    void SetDragOverEndCallBack(Handler<> action) { mDragOverStopCallBack = std::move(action); }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    ScrollRectKind RectKind = ScrollRectKind::Horizontal;
    bool IsPosToZero = true;
    Vec2 CellSize{0};
    // Plain scrolling.
    bool NoPage = false;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    int Axis() const { return RectKind == ScrollRectKind::Horizontal ? 0 : 1; }
    // A vector's part in the direction in which the cells run.
    float Along(Vec2 vector) const { return Axis() == 0 ? vector.x : -vector.y; }
    std::vector<Ref<SceneObject>> ShownCells() const;

    Vec2 mBeginDragPos{0};
    DateTime mDTBeginDrag;
    Vec2 mAutoPosition{0};
    bool mIsAutoPosition = false;
    Handler<> mDragOverBeginCallBack;
    Handler<const Ref<SceneObject>&> mBeginDragToContent;
    Handler<> mDragOverStopCallBack;
};

// Cannot be moved while the novice guide's mask is shown.
class QZComScroll : public ScrollView {
public:
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;
};

}  // namespace QZ::Game
