// The small controls that shape the automatic fight.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "foundation/util/DateTime.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class Text;
class Toggle;
}  // namespace platform

namespace QZ::Game {

// Steps through the event-cost multiples 1, 2, 4 and 8.
class AutoFightSetEventMultiple : public QZVelk {
public:
    // Goes back to 1, the first time only.
    void SetDefalutShow();
    void OnClickEventMultiple();
    void Declare(Fields& fields) override;

    int EventMultiple = 1;

private:
    void Apply(int multiple);

    Ref<SceneObject> ObjGrayImg;
    Ref<SceneObject> ObjGreenImg;
    Ref<Text> TextEventMultiple;
    bool mIsAutoFightSetEventMultipleInitOver = false;
};

// Takes the drags of its area and measures them. No swipe has a meaning there yet.
class AutoFightDragImage : public QZVelk, public DragListener {
public:
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    // A drag quicker than half a second counts as if it had gone on for that long.
    Vec2 LastSwipe{0};

private:
    Vec2 mBeginDragPos{0};
    DateTime mBeginDragTime;
};

}  // namespace QZ::Game
