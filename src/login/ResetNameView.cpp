#include "login/ResetNameView.h"

#include "app/Ask.h"
#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/util/StringTools.h"
#include "login/AreaManager.h"
#include "login/LoginAccount.h"
#include "network/calls/GNetMessage.h"
#include "network/calls/NetManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "protocol/Login.h"
#include "tables/store/GameTableManager.h"
#include "ui/cells/Holdings.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

constexpr char kCostKey[] = "消耗_修改昵称消耗";
constexpr char kLevelKey[] = "02功能开关_修改昵称等级限制";

// Also for a time that does not parse, or lies ahead.
bool RenamedLately(const std::string& time) {
    if (time.empty()) return false;
    const auto last = DateTime::Parse(time);
    if (!last) return true;
    const auto seconds = static_cast<std::int64_t>(TotalSeconds(DateTime::Now() - *last));
    return seconds <= ResetNameView::kPauseSeconds;
}

}  // namespace

REGISTER_COMPONENT(ResetNameView);

void ResetNameView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(freeObj, costObj, nameInput, costValueText, checkTipObj);
    HANDLERS(Uix_ClickResetNameBtn, Uix_OnClickCloseThisView);
}

void ResetNameView::OnStart() {
    BaseView::OnStart();
    checkTipObj->SetActive(false);
    nameInput->OnChange.Add(this, &ResetNameView::OnInputNickFilter);
}

void ResetNameView::OnParams(const ViewParams&) {
    const LoginAccount& user = *API().Account;
    curChangeTimes = user.ChangeNickCount;
    lastChangeTime = user.ChangeNickTime;
    freeObj->SetActive(curChangeTimes == 0);
    costObj->SetActive(curChangeTimes > 0);
    costDiamond = Tables().GetParameter<int>(kCostKey);
    if (costDiamond < 0) costDiamond = kDefaultCost;
    costValueText->SetText(std::to_string(costDiamond));
}

std::string ResetNameView::CheckInputWord(std::string_view text) {
    return QZBase::StringUtil::Tools_String_SubLength(text, nickLengthLimit);
}

void ResetNameView::OnInputNickFilter(std::string text) {
    const std::string cut = CheckInputWord(text);
    if (cut != text) nameInput->SetText(cut, Notify::No);
    haveBadWord = API().AreaMgr->CheckHaveBadWord(nameInput->GetText());
    checkTipObj->SetActive(haveBadWord);
}

void ResetNameView::Uix_ClickResetNameBtn() {
    const std::string nick = nameInput->GetText();
    const LoginAccount& user = *API().Account;
    if (haveBadWord) return API().SysMessage_Red("昵称不可用，请重新输入");
    if (nick.empty()) return API().SysMessage_Red("请输入昵称");
    if (curChangeTimes >= 1 && RenamedLately(lastChangeTime))
        return API().SysMessage_Red("更改昵称后30天内无法再次更改。");
    if (nick == user.Nick) return API().SysMessage_Red("昵称重复，请重新输入");
    if (curChangeTimes >= 1 && Holdings::Get().Diamonds() < costDiamond) return API().SysMessage_Red("钻石不足");
    StartRoutine(OnTryResetNick(nick));
}

Routine ResetNameView::OnTryResetNick(std::string newNick) {
    using Rename = Calls::OnResetNick;
    const auto onReply = [](const GNetMessage& reply) {
        if (reply.Result() == 1) {
            const auto renamed = Calls::ReplyOf<Rename>(reply);
            LoginAccount& user = *API().Account;
            user.Nick = renamed.Nick;
            user.ChangeNickCount = renamed.ChangeNickCount;
            user.ChangeNickTime = renamed.ChangeNickTime;
            API().SysMessage_Green("更改成功");
            API().NotifyMgr->Notify(NotifyKeys::OnResetNickSuccessRefresh);
            API().ViewMgr->Close(ViewList::ResetNameView, ViewParams::NotCloseOher());
            return;
        }
        switch (reply.ErrNo()) {
            case Rename::kNickTaken.ErrNo:
                return API().SysMessage_Red(std::string(Rename::kNickTaken.Text));
            case Rename::kNoDiamonds.ErrNo:
                return API().SysMessage_Red(std::string(Rename::kNoDiamonds.Text));
            case Rename::kLevelTooLow.ErrNo:
                return API().SysMessage_Red(
                    Lan::Format(Rename::kLevelTooLow.Text, Tables().GetParameter<int>(kLevelKey)));
            default:
                return API().SysMessage_Red(Lan::Translated("更改昵称失败：") + std::to_string(reply.ErrNo()));
        }
    };
    co_await Ask(Rename{.Nick = newNick, .Acc = API().Account->Acc}, onReply);
}

void ResetNameView::Uix_OnClickCloseThisView() {
    API().ViewMgr->Close(ViewList::ResetNameView, ViewParams::NotCloseOher());
}

}  // namespace QZ::Game
