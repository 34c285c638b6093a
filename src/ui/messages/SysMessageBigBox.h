// The box with a long, scrolling text.
#pragma once

#include <string>

#include "ui/messages/MessageBoxView.h"

namespace QZ::Game {

struct MsgBigBoxInfo {
    std::string TitleTextStr;
    // Paragraphs are parted by "<p>", and each may begin with "<text-align: center>", "left" or "right".
    std::string MessageTextStr;
    std::string CancelButtonTextStr;
    std::string ConfirmButtonTextStr;
    Handler<> OnCancelCallBack;
    Handler<> OnConfirmCallBack;
    bool CanAutoClose = true;
};

class SysMessageBigBox : public MessageBoxView {
public:
    void Init(const MsgBigBoxInfo& info);
    void Declare(Fields& fields) override;

private:
    void OnParams(const ViewParams& vp) override;
    void AddParagraph(std::string text);
    void Uix_OnConfirm() { Answer(1); }
    void Uix_OnCancel() { Answer(0); }

    Ref<Text> TitleText;
    Ref<Text> PrefabTextContent;
    Ref<SceneObject> ContentRoot;
    Ref<BoxButtons> Buttons;
};

}  // namespace QZ::Game
