/*
 * Swaps an image's picture to suit the language, each time the component is enabled and at each
 * notice of a language change.
 */
#include "ui/text/LanguageSprite.h"

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(LanguageSprite);

void LanguageSprite::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(Traditional);
}

void LanguageSprite::OnWake() {
    // Show puts this picture back, so it must be taken before Show first replaces it.
    if (const auto image = Object().Get<Image>()) mOwn = image->GetSprite();
    if (GlobalAPI::Exists() && API().NotifyMgr)
        API().NotifyMgr->Reg(NotifyKeys::OnSwitchLanguage, {this, &LanguageSprite::Show});
}

void LanguageSprite::Show() {
    const auto image = Object().Get<Image>();
    if (!image) return;
    // Without a traditional drawing the own picture stays.
    const bool traditional = Traditional && Lan::GetCurUseLanguage() == Language::ChineseTraditional;
    image->SetSprite(traditional ? Traditional : mOwn);
}

}  // namespace QZ::Game
