/*
 * Shows or hides a panel and, on showing, hides the shown panels of its group before it calls
 * ActionPanelShow.
 */
#include "ui/widgets/QZUIPanel.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(QZUIPanel);

void QZUIPanel::SetShow(bool show) {
    QZVelk::SetShow(show);
    OnPanelShow(show);
    // Hiding ends here, so the SetShow(false) calls made by HideOtherPanel do not set off another
    // round.
    if (!show) return;
    HideOtherPanel();
    ActionPanelShow(*this);
}

void QZUIPanel::HideOtherPanel() const {
    if (Group.empty() || !TFParent()) return;
    for (const auto& panel : TFParent()->GetAllInChildren<QZUIPanel>(Hidden::Skip)) {
        if (panel && panel.Get() != this && panel->Group == Group) panel->SetShow(false);
    }
}

void QZUIPanel::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Group);
}

}  // namespace QZ::Game
