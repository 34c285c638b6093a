/*
 * Switches a group of tabs and reports the key of the selected one. A click goes from the button
 * to its box, where OnSelectCell stores the choice, redraws the buttons and calls OnTabChg;
 * OnSelectByKey does the same from code, without the sound. The buttons only draw their state,
 * while the selection itself is kept in the box.
 */
#include "ui/widgets/QZTabButtonBox.h"

#include "app/sound/AudioManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/QZButton.h"

namespace QZ::Game {

REGISTER_COMPONENT(QZTabButton);
REGISTER_COMPONENT(QZTabButtonBox);

void QZTabButton::SetAsSelect(bool sel) const {
    if (const auto image = Object().Get<Image>()) image->SetSprite(sel ? SpriteActive : SpriteNormal);
    if (TabLabel) TabLabel->SetColor(sel ? LabelActive : LabelNormal);
}

void QZTabButton::OnPointerClick(const PointerEvent&) {
    // A click does nothing until ReBuildChildTabButton has set the parent.
    if (mParent) mParent->OnSelectCell(this);
}

void QZTabButton::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(BtnKey, SpriteNormal, SpriteActive, LabelNormal, LabelActive);
    OPTIONAL_FIELDS(TabLabel);
}

void QZTabButtonBox::ReBuildChildTabButton() {
    mAllButton = Object().GetAllInChildren<QZTabButton>();
    for (const auto& button : mAllButton) button->SetTabParent(this);
}

void QZTabButtonBox::OnSelectCell(const Ref<QZTabButton>& btn) {
    if (btn == mCurSelectCell) return;
    // Stored before OnTabChg runs, so a listener that asks for the current tab gets the new one.
    mCurSelectCell = btn;
    PlayEffect(kClickSound);
    for (const auto& button : Buttons()) button->SetAsSelect(button == btn);
    OnTabChg(CurSelKey());
}

void QZTabButtonBox::OnSelectByKey(std::string_view key, bool force) {
    // With `force` the tabs are redrawn and the listener is called even for the key already
    // selected.
    if (!force && CurSelKey() == key) return;
    for (const auto& button : Buttons()) {
        if (button->BtnKey == key) mCurSelectCell = button;
        button->SetAsSelect(button->BtnKey == key);
    }
    OnTabChg(CurSelKey());
}

const std::vector<Ref<QZTabButton>>& QZTabButtonBox::Buttons() {
    // An empty reference in the list also calls for a new search.
    if (mAllButton.empty() || std::ranges::count(mAllButton, Ref<QZTabButton>()) > 0) ReBuildChildTabButton();
    return mAllButton;
}

}  // namespace QZ::Game
