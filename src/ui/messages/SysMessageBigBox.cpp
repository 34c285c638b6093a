/*
 * Builds a long message out of cloned paragraphs, one text object for each. Init does the whole
 * work, whether it is called on the open box or through OnParams when the box opens.
 */
#include "ui/messages/SysMessageBigBox.h"

#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr std::pair<std::string_view, TextAlign> kAlignTags[] = {
    {"<text-align: center>", TextAlign::Center},
    {"<text-align: left>", TextAlign::Left},
    {"<text-align: right>", TextAlign::Right},
};

}  // namespace

REGISTER_COMPONENT(SysMessageBigBox);

void SysMessageBigBox::Init(const MsgBigBoxInfo& info) {
    // Folds the two handlers into the single numbered one that the base keeps: 1 runs confirm, 0
    // runs cancel. The info is copied, since the answer comes after this call has returned.
    Ask([info](int confirmed) { (confirmed ? info.OnConfirmCallBack : info.OnCancelCallBack)(); }, info.CanAutoClose);
    Lan::Show(TitleText, info.TitleTextStr);
    Buttons->Show(info.ConfirmButtonTextStr, info.CancelButtonTextStr);

    // The box may still hold an earlier message, scrolled down, so its paragraphs go and the
    // content returns to its start.
    ContentRoot->DestroyChildren();
    ContentRoot->SetAnchoredPosition(Vec2(0));
    // The message is translated as it came; only then is a backslash followed by n turned into a
    // real line break.
    const std::string message = ReplaceAll(Lan::Translated(info.MessageTextStr), "\\n", "\n");
    // Empty pieces are dropped: "A<p><p>B" gives two paragraphs.
    for (const std::string& paragraph : Split(message, "<p>", EmptyPieces::Drop)) AddParagraph(paragraph);
}

void SysMessageBigBox::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TitleText, PrefabTextContent, ContentRoot, Buttons);
    HANDLERS(Uix_OnConfirm, Uix_OnCancel);
}

void SysMessageBigBox::OnParams(const ViewParams& vp) {
    if (const auto* info = vp.GetData<MsgBigBoxInfo>()) Init(*info);
}

void SysMessageBigBox::AddParagraph(std::string text) {
    const auto paragraph = Clone(*PrefabTextContent, ContentRoot);
    for (const auto& [tag, align] : kAlignTags) {
        // A tag counts only at the very start. "<text-align: right>Total" shows "Total" on the
        // right, while a paragraph without a tag keeps the template's alignment.
        if (!text.starts_with(tag)) continue;
        paragraph->SetAlignment(align);
        text = ReplaceAll(text, tag, "");
        break;
    }
    paragraph->SetText(std::move(text));
}

}  // namespace QZ::Game
