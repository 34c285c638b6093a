// How a component tells layouts the size that it would like its object to have.
#pragma once

#include "platform/base/Signal.h"

namespace platform {

class SceneObject;

class LayoutElement {
public:
    // Both hold at once after a change, also on a hidden object. The height is for the object's present width.
    virtual float PreferredWidth() = 0;
    virtual float PreferredHeight() = 0;

    // An element raises it with its object when its preferred size may have changed; layouts listen.
    static Signal<SceneObject&>& OnChanged() {
        static Signal<SceneObject&> signal;
        return signal;
    }

protected:
    ~LayoutElement() = default;
};

}  // namespace platform
