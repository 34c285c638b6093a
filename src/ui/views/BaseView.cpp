/*
 * Runs the steps that screens share when they are shown, hidden and destroyed, and leaves the
 * differences to virtual hooks. OnShow registers for the language, hides the prefabs and activates
 * the object before it calls OnParams, the opening animation and OnViewActive. OnHide calls
 * OnHideParams while the object is still active. Bundle references gather in AssetBundleList until
 * UnloadAsset gives them back.
 */
#include "ui/views/BaseView.h"

#include "app/GlobalAPI.h"
#include "app/resources/ResourcesManager.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/Tween.h"
#include "platform/base/TypeName.h"
#include "platform/scene/Fields.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/text/Lan.h"
#include "ui/text/QZText.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(BaseView);

void BaseView::OnShow(const ViewParams& vp) {
    API().NotifyMgr->Reg(NotifyKeys::OnSwitchLanguage, {this, &BaseView::SwitchTranslate});
    OnAutoHidePrefabs();
    IsShow = true;
    Object().SetActive(true);
    OnParams(vp);
    PlayOpenScaleAnim();
    OnViewActive();
}

void BaseView::OnHide(const ViewParams& vp) {
    API().NotifyMgr->UnReg(NotifyKeys::OnSwitchLanguage, {this, &BaseView::SwitchTranslate});
    OnHideParams(vp);
    IsShow = false;
    Object().SetActive(false);
}

// Gives 1, 0 or -1. Comparing cannot overflow, as subtracting could.
int BaseView::DrawOrdeCompare(const BaseView& a, const BaseView& b) {
    return (a.ViewDrawOrder() > b.ViewDrawOrder()) - (a.ViewDrawOrder() < b.ViewDrawOrder());
}

void BaseView::AddAssetInfo(std::string_view groupName, std::string_view fileName) {
    AssetBundleList.push_back(fmt::format("{}_{}", groupName, fileName));
}

// To be called once for a screen: the list is not emptied, so a second call would give each
// reference back again.
void BaseView::UnloadAsset() {
    for (const std::string& bundle : AssetBundleList) API().ResMgr->DecReferenced(bundle);
}

// typeid yields the derived class, so the class must be named like its screen's key, apart from
// case. A class named otherwise has to override this.
void BaseView::Uix_OnCloseThisView() { API().ViewMgr->Close(TypeName(typeid(*this))); }

void BaseView::Translate() {
    for (const auto& text : Object().GetAllInChildren<Text>()) {
        const auto keyed = text->Object().Get<QZText>();
        // The words now on the label serve as the source, since it has no key or the key no longer
        // belongs to them.
        if (!keyed || !keyed->IsShown()) Lan::Show(text, text->GetText());
    }
}

std::string BaseView::GetInputField(std::string_view path) const {
    const auto input = GetChildTF<InputField>(path);
    return input ? input->GetText() : "";
}

void BaseView::SetInputField(std::string_view path, std::string text) {
    if (const auto input = GetChildTF<InputField>(path)) input->SetText(std::move(text));
}

std::string BaseView::GetLabelText(std::string_view path) const {
    const auto label = GetChildTF<Text>(path);
    return label ? label->GetText() : "";
}

void BaseView::SetLabelText(std::string_view path, std::string text) {
    if (const auto label = GetChildTF<Text>(path)) label->SetText(std::move(text));
}

void BaseView::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(DestroyOnHide, DrawOrder);
    OPTIONAL_FIELDS(RTFOpenScaleRoot);
    HANDLERS(Uix_OnCloseThisView);
}

void BaseView::OnAutoHidePrefabs() {
    // Only the first show hides them, so later shows keep what the screen has made visible since.
    // Just direct children are looked at.
    if (std::exchange(mHasHidePrefabRoot, true)) return;
    for (const auto& child : Object().Children()) {
        if (EqualsIgnoreCase(child->Name(), "prefabs")) child->SetActive(false);
    }
}

void BaseView::PlayOpenScaleAnim() {
    if (!RTFOpenScaleRoot) return;
    // Reopening within 0.2 seconds would otherwise leave two animations working on the same scale.
    Tween::KillAllOf(*RTFOpenScaleRoot);
    RTFOpenScaleRoot->SetLocalScale(0);
    // On unscaled time, or a box that opens during a pause would stay invisible.
    Tween::Scale(*RTFOpenScaleRoot, Vec3(1), 0.2f).IgnoreTimeScale();
}

void BaseView::OnStart() {
    if (GlobalAPI::Exists() && API().AllInitOver()) OnViewStart();
}

void BaseView::SwitchTranslate() {
    for (const auto& text : Object().GetAllInChildren<QZText>()) text->SwitchTranslate();
}

}  // namespace QZ::Game
