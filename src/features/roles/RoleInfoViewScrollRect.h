// The drag of the character screen's content between its two rest positions: pulled down a little it drops to show
// more of the heroine, pushed up a long way it returns. Released, it settles at the chosen one.
#pragma once

#include "app/Game.h"
#include "platform/ui/ScrollView.h"

namespace QZ::Game {

class RoleInfoViewScrollRect : public platform::ScrollView {
public:
    // The content's anchored heights at rest.
    static constexpr float kLowered = -330;
    static constexpr float kRaised = 0;
    static constexpr float kSettleSpeed = 10;
    static constexpr float kSettleDistance = 3;

    // The rest that a release chooses, from the content's height and whether the pointer went down.
    static int KindAfterDrag(float contentY, bool pointerWentDown);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    bool WantsDrag(const PointerEvent& event) const override;
    // 1 lowered, 2 raised; other kinds are ignored. `now` places the content without settling.
    void SetShowKind(int kind, bool now);
    bool IsAutoScrolling() const { return mIsAutoPosition; }
    int ShowKind() const { return mScrollKind; }

protected:
    void OnLateUpdate() override;

private:
    Vec2 mBeginDragPos{0};
    float mBeginContentY = 0;
    Vec2 mAutoPosition{0};
    bool mIsAutoPosition = false;
    int mScrollKind = 2;
    bool mDragging = false;
};

}  // namespace QZ::Game
