/*
 * Shows the language in use and lets the player choose another. A click on a button stores the new
 * language, opens the connection view and then has the language host carry out the switch. The
 * screen and the labels listen for OnSwitchLanguage and write their texts anew when it is
 * notified. The screen listens between OnParams and OnHideParams, the labels from OnWake.
 */
#include "features/settings/SwitchLanView.h"

#include "app/GlobalAPI.h"
#include "app/language/LanguageHost.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/ConnectNetView.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "ui/text/QZText.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

// The one of the screen's three languages that stands for the current one.
Language OfferedLanguage() {
    const Language current = Lan::GetCurUseLanguage();
    // Both Chinese values fold into ChineseSimplified, so the same entry is marked for either.
    if (current == Language::Chinese || current == Language::ChineseSimplified) return Language::ChineseSimplified;
    // A language that the screen does not offer is shown as English.
    return current == Language::ChineseTraditional ? current : Language::English;
}

std::string_view NameOf(Language offered) {
    if (offered == Language::English) return "English";
    return offered == Language::ChineseTraditional ? "繁体中文" : "简体中文";
}

}  // namespace

REGISTER_COMPONENT(SwitchLanView);
REGISTER_COMPONENT(SwitchLanViewLanBtn);
REGISTER_COMPONENT(SwitchLanguageUtil);

void SwitchLanViewLanBtn::Show(Language current) const {
    TextLan->SetText(LanguageName);
    // The caller passes the folded language, so a button whose LanCode is plain Chinese would not
    // be marked.
    ObjCurrent->SetActive(current == LanCode);
}

void SwitchLanViewLanBtn::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(LanguageName, LanCode, TextLan, ObjCurrent);
    HANDLERS(Uix_OnSwitchLan);
}

void SwitchLanViewLanBtn::Uix_OnSwitchLan() {
    // A click on the language already in use must not start a reconnection.
    if (Lan::GetCurUseLanguage() == LanCode) return;
    GameLog("切换语言版本：{}", Game::LanguageName(LanCode));
    Lan::SetCurUseLanguage(LanCode);
    API().ViewMgr->Open(ViewList::ConnectNetView, ViewParams::NotCloseOher(ConnectNetViewParamsData{}));
    LanguageHost::Get().SwitchLanguage();
}

void SwitchLanView::SetCurrentLanguage() {
    const Language current = OfferedLanguage();
    curLanguageText->SetText(Lan::Translated("当前语言：") + Lan::Translated(NameOf(current)));
    for (const auto& button : BtnList) button->Show(current);
}

void SwitchLanView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(BtnList, curLanguageText);
}

void SwitchLanView::OnParams(const ViewParams& /*vp*/) {
    // Drawn once directly, because the registration below tells of later changes only.
    SetCurrentLanguage();
    API().NotifyMgr->Reg(NotifyKeys::OnSwitchLanguage, {this, &SwitchLanView::SetCurrentLanguage});
}

void SwitchLanView::OnHideParams(const ViewParams& /*vp*/) {
    // Must name the same object and method as the registration in OnParams.
    API().NotifyMgr->UnReg(NotifyKeys::OnSwitchLanguage, {this, &SwitchLanView::SetCurrentLanguage});
}

void SwitchLanguageUtil::OnSwitchLanguageRefresh() {
    // The key is read from the QZText on the label's own object; without a label or that component
    // nothing is changed.
    if (const auto keyed = text ? text->Object().Get<QZText>() : nullptr)
        Lan::SetLanguageText(text, keyed->languageKey);
}

void SwitchLanguageUtil::Declare(Fields& fields) {
    Component::Declare(fields);
    OPTIONAL_FIELDS(text);
}

void SwitchLanguageUtil::OnWake() {
    API().NotifyMgr->Reg(NotifyKeys::OnSwitchLanguage, {this, &SwitchLanguageUtil::OnSwitchLanguageRefresh});
}

}  // namespace QZ::Game
