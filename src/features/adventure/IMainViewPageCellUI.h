// What the adventure carousel needs of each of its pages to lay them side by side.
#pragma once

#include "app/Game.h"
#include "platform/scene/SceneObject.h"

namespace QZ::Game {

class IMainViewPageCellUI {
public:
    virtual ~IMainViewPageCellUI() = default;
    // The anchored position; z is 0.
    virtual Vec3 GetPos() const = 0;
    // Takes x and y.
    virtual void SetPos(Vec3 pos) = 0;
    // What the carousel sorts the pages by.
    virtual float SortPosition() const = 0;
    virtual bool IsThis(const Ref<SceneObject>& rect) const = 0;
    virtual void SetAsActive(bool active) = 0;
};

}  // namespace QZ::Game
