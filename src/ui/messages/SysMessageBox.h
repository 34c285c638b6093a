// The boxes with a short message: two buttons in two sizes, or one button.
#pragma once

#include <string>

#include "ui/messages/MessageBoxView.h"

namespace QZ::Game {

struct MsgBoxInfo {
    std::string Title;
    std::string Msg;
    std::string OKBtn;
    std::string CancelBtn;
    // Receives 1 for OK, 0 for cancel and -1 for the close control.
    Handler<int> CallBack;
    bool CanAutoClose = true;
};

class SysMessageBox : public MessageBoxView {
public:
    void OnNewMsgBox(const MsgBoxInfo& info);
    void Declare(Fields& fields) override;

private:
    void OnParams(const ViewParams& vp) override;
    void Uix_OnOK() { Answer(1); }
    void Uix_OnCancel() { Answer(0); }
    void Uix_OnClose() { Answer(-1); }

    Ref<Text> Title;
    Ref<Text> Message;
    Ref<BoxButtons> Buttons;
};

class SysMessageMiddleBox : public SysMessageBox {};

class SysMessageTips : public MessageBoxView {
public:
    void OnNewMsgTips(const MsgBoxInfo& info);
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Null; }
    void Declare(Fields& fields) override;

private:
    void OnParams(const ViewParams& vp) override;
    void Uix_OnClose() { Answer(1); }

    Ref<Text> Title;
    Ref<Text> Message;
    Ref<Text> BtnOKText;
};

}  // namespace QZ::Game
