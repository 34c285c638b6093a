// What the four message boxes share: answering, and the choice among their buttons.
#pragma once

#include <string>

#include "ui/views/BaseView.h"

namespace platform {
class Text;
}

namespace QZ::Game {

// A confirm and a cancel button. One whose label is empty is hidden, and the other then stands in the middle.
class BoxButtons : public Component {
public:
    void Show(const std::string& confirm, const std::string& cancel) const;
    void Declare(Fields& fields) override;

private:
    Ref<SceneObject> OkBtnObj;
    Ref<SceneObject> CancelBtnObj;
};

class MessageBoxView : public BaseView {
public:
    bool CanAutoClose() const override { return m_CanAutoClose; }
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

protected:
    // Takes a new request, and drops the one before unanswered.
    void Ask(Handler<int> callback, bool canAutoClose);
    // Calls back, then closes, unless the callback has asked something new.
    void Answer(int result);

private:
    Handler<int> mActionCallBack;
    bool m_CanAutoClose = true;
    int mRequests = 0;
};

}  // namespace QZ::Game
