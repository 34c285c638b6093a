// The application object's message line and boxes, which are screens of the view system.
#include "app/GlobalAPI.h"
#include "ui/messages/SysMessageBigBox.h"
#include "ui/messages/SysMessageBox.h"
#include "ui/messages/SysMessageView.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr Color kRed = Color::FromBytes(255, 0, 0);
// The "green" line is orange.
constexpr Color kConfirmation = Color::FromBytes(255, 140, 0);
constexpr Color kAttribute = Color::FromBytes(229, 0, 251);

// Looks an open screen up by its key. The result is null when the screen is not open, so callers
// test it first.
template <class View>
Ref<View> Shown(std::string_view key) {
    return API().ViewMgr->GetOpenViewByKey(key).template As<View>();
}

// Hands the content to the screen if it is shown, and otherwise opens the screen with it.
template <class View, class Content>
void Deliver(std::string_view key, void (View::*take)(const Content&), const Content& content) {
    if (const auto view = Shown<View>(key)) return (*view.*take)(content);
    // The content travels as the payload, and the screen's OnParams reads it back by exact type.
    // Content must therefore be the type that the screen asks GetData for, such as MsgBoxInfo.
    API().ViewMgr->Open(key, ViewParams::NotCloseOher(content));
}

}  // namespace

void GlobalAPI::SysMessage(std::string msg, Color c, TipsKind tipsKind) {
    // A gold tip needs an amount rather than a text, so that kind is ignored here; it is made with
    // ComTips::Gold and goes through the other overload.
    if (tipsKind != TipsKind::Label && tipsKind != TipsKind::AttrLable) return;
    const auto tips = tipsKind == TipsKind::Label ? ComTips::Label(std::move(msg)) : ComTips::AttrLable(std::move(msg));
    tips->LabelColor = c;
    SysMessage(tips);
}

void GlobalAPI::SysMessage(const std::shared_ptr<ComTips>& tips) {
    // While tips are not allowed, a tip is dropped, not queued for later.
    if (SysMessageView::CanShowTips) Deliver(ViewList::SysMessageView, &SysMessageView::OnShowComTips, tips);
}

void GlobalAPI::SysMessage_Red(std::string msg) { SysMessage(std::move(msg), kRed, TipsKind::Label); }

void GlobalAPI::SysMessage_Green(std::string msg) { SysMessage(std::move(msg), kConfirmation, TipsKind::Label); }

// The kind changes the path as well as the colour: the tip moves from -250 to 350 in 1.3 seconds,
// where a plain label goes from 0 to 300 in 1.2.
void GlobalAPI::SysMessage_Attr(std::string msg) { SysMessage(std::move(msg), kAttribute, TipsKind::AttrLable); }

void GlobalAPI::SysMessageBox(std::string msg, std::string title, Handler<int> confirmAction, std::string okbtn,
                              std::string canclebtn, bool canAutoClose) {
    // The braces take their type from the parameter of OnNewMsgBox, so their order follows
    // MsgBoxInfo: the title comes before the message, although this method receives them the other
    // way round.
    Deliver(ViewList::SysMessageBox, &SysMessageBox::OnNewMsgBox,
            {title, msg, okbtn, canclebtn, confirmAction, canAutoClose});
}

void GlobalAPI::SysMessageMiddleBox(std::string msg, std::string title, Handler<int> closeAction, std::string okbtn,
                                    std::string canclebtn, bool canAutoClose) {
    // SysMessageMiddleBox adds nothing to its base, so the base's method serves it. Only the key
    // differs, and an open SysMessageBox is not reused for it.
    Deliver(ViewList::SysMessageMiddleBox, &SysMessageBox::OnNewMsgBox,
            {title, msg, okbtn, canclebtn, closeAction, canAutoClose});
}

void GlobalAPI::SysMessageBigBox(std::string titleText, std::string msgText, std::string cancelButtonText,
                                 std::string confirmButtonText, Handler<> onCancel, Handler<> onConfirm,
                                 bool canAutoClose) {
    // Here cancel comes before confirm, in the texts and in the handlers, unlike in the smaller
    // boxes. Each answer has a handler of its own without a number.
    Deliver(ViewList::SysMessageBigBox, &SysMessageBigBox::Init,
            {titleText, msgText, cancelButtonText, confirmButtonText, onCancel, onConfirm, canAutoClose});
}

void GlobalAPI::SysMessageTips(std::string msg, std::string title, std::string okbtn, Handler<int> confirmAction) {
    // This box has one button, so the cancel label stays empty. Its callback receives 1.
    Deliver(ViewList::SysMessageTips, &SysMessageTips::OnNewMsgTips,
            {.Title = title, .Msg = msg, .OKBtn = okbtn, .CallBack = confirmAction});
}

// This and the next two calls steer an overlay that is already open. They do not open one: without
// it the request is lost, not kept.
void GlobalAPI::HideBroadcast() {
    if (const auto overlay = Shown<SysMessageView>(ViewList::SysMessageView)) overlay->OnHideBroadcast();
}

void GlobalAPI::ShowBroadcast() {
    if (const auto overlay = Shown<SysMessageView>(ViewList::SysMessageView)) overlay->OnShowBroadcast();
}

void GlobalAPI::RemoveShowingBroadcast() {
    if (const auto overlay = Shown<SysMessageView>(ViewList::SysMessageView)) overlay->RemoveShowingBroadcast();
}

}  // namespace QZ::Game
