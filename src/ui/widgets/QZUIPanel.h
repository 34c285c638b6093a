// A part of a screen. Showing it hides the other panels of its group that lie under the same parent.
#pragma once

#include <string>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

class QZUIPanel : public QZVelk {
public:
    using QZVelk::SetShow;
    void SetShow(bool show) override;
    void HideOtherPanel() const;
    void Declare(Fields& fields) override;

    // Empty for a panel that stands alone.
    std::string Group;
    Handler<QZUIPanel&> ActionPanelShow;

protected:
    // On every SetShow, also one that changes nothing.
    virtual void OnPanelShow(bool /*show*/) {}
};

}  // namespace QZ::Game
