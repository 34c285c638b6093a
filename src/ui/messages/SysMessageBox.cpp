/*
 * Fills the short message boxes from a MsgBoxInfo, either directly while the box is open or
 * through OnParams when it opens.
 */
#include "ui/messages/SysMessageBox.h"

#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(SysMessageBox);
REGISTER_COMPONENT(SysMessageMiddleBox);
REGISTER_COMPONENT(SysMessageTips);

void SysMessageBox::OnNewMsgBox(const MsgBoxInfo& info) {
    // Registers the new request first, so from here on the buttons answer this message and not the
    // one it replaces.
    Ask(info.CallBack, info.CanAutoClose);
    Lan::Show(Title, info.Title);
    Lan::Show(Message, info.Msg);
    Buttons->Show(info.OKBtn, info.CancelBtn);
}

void SysMessageBox::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(Title, Message, Buttons);
    HANDLERS(Uix_OnOK, Uix_OnCancel, Uix_OnClose);
}

void SysMessageBox::OnParams(const ViewParams& vp) {
    // Opened without a MsgBoxInfo, the box registers no request and keeps the texts it has.
    if (const auto* info = vp.GetData<MsgBoxInfo>()) OnNewMsgBox(*info);
}

void SysMessageTips::OnNewMsgTips(const MsgBoxInfo& info) {
    // This box may always close by itself: CanAutoClose of the info is not consulted, nor is its
    // cancel label.
    Ask(info.CallBack, true);
    Lan::Show(Title, info.Title);
    Lan::Show(Message, info.Msg);
    Lan::Show(BtnOKText, info.OKBtn);
}

void SysMessageTips::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(Title, Message, BtnOKText);
    HANDLERS(Uix_OnClose);
}

void SysMessageTips::OnParams(const ViewParams& vp) {
    if (const auto* info = vp.GetData<MsgBoxInfo>()) OnNewMsgTips(*info);
}

}  // namespace QZ::Game
