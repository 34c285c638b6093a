// Behaviours that keep an element beside another, as large as another, or where it is.
#pragma once

#include <string_view>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

// The follower's own side or corner, which touches the opposite one of what it follows.
enum class Alent { Left, Right, Top, Bottom, LeftTop, LeftBottom, RightTop, RightBottom };
constexpr std::string_view EnumNames(Alent) {
    return "left right top bottom left-top left-bottom right-top right-bottom";
}

// On request. It takes the followed rectangle to be centred on its position. Both share their anchors.
class QZUISetPosFollow : public QZVelk {
public:
    void SetPosFollow() const;
    void Declare(Fields& fields) override;

    Alent FollowAlent = Alent::Left;
    Ref<SceneObject> RTFFollow;
    Vec2 ExtureSize{0};

protected:
    // `edges` lie around the followed position.
    void Touch(const Rect& edges) const;
};

// Every frame, and by the followed rectangle's real edges.
class QZUIAutoPosFollow : public QZUISetPosFollow {
private:
    void OnUpdate() override;
};

class QZUIFollowSize : public QZVelk {
public:
    enum class CtrlKind { XY, X, Y };

    void Declare(Fields& fields) override;

    CtrlKind XOrY = CtrlKind::XY;
    Ref<SceneObject> TFBind;
    float ExtureX = 0;
    float ExtureY = 0;
    // Below 0 there is no limit. The maximum wins.
    Vec2 MinSize{-1};
    Vec2 MaxSize{-1};

private:
    void OnUpdate() override;
};
constexpr std::string_view EnumNames(QZUIFollowSize::CtrlKind) { return "xy x y"; }

class QZPositionLock : public Component {
public:
    void Declare(Fields& fields) override;

    Vec3 LockPosition{0};
    bool LockChild = false;
    Vec3 LockChildPosition{0};

private:
    void OnUpdate() override;
};

}  // namespace QZ::Game
