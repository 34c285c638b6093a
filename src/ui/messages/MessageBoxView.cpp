/*
 * Shows a box's buttons according to their labels and carries one request at a time from Ask to
 * Answer.
 */
#include "ui/messages/MessageBoxView.h"

#include "app/GlobalAPI.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(BoxButtons);

void BoxButtons::Show(const std::string& confirm, const std::string& cancel) const {
    const auto show = [](SceneObject& button, const std::string& label) {
        button.SetActive(!label.empty());
        Lan::Show(button.GetInChildren<Text>(), label);
    };
    show(*OkBtnObj, confirm);
    show(*CancelBtnObj, cancel);
}

void BoxButtons::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(OkBtnObj, CancelBtnObj);
}

void MessageBoxView::Ask(Handler<int> callback, bool canAutoClose) {
    mActionCallBack = std::move(callback);
    m_CanAutoClose = canAutoClose;
    ++mRequests;
}

void MessageBoxView::Answer(int result) {
    const int request = mRequests;
    // The handler is taken out before it runs, so it answers once, and a new one set by Ask during
    // the call is not wiped.
    Guarded([&] { std::exchange(mActionCallBack, {})(result); });
    // If request 3 is answered and its callback asks again, the count is 4 and the box stays open
    // with the new question; otherwise it closes.
    if (mRequests == request) API().ViewMgr->Close(ViewKey);
}

}  // namespace QZ::Game
