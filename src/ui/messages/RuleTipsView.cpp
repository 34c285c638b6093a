/*
 * Opens the rules pop-up with its title and text as payload, fills it when the parameters arrive,
 * and then fits the panel's height to the text.
 */
#include "ui/messages/RuleTipsView.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "platform/scene/Fields.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(RuleTipsView);

void RuleTipsView::ShowRules(std::string_view title, std::string_view partskey) {
    Show({.TitleStr = Lan::Str(title), .RuleStr = API().TranslateMgr->GetTabDesByPartSkey(partskey)});
}

void RuleTipsView::Show(RuleTipParams params) {
    // Read before the move, because the initialiser below hands params over before it sets
    // CloseOtherAll.
    const bool closeOther = params.CloseOtherAll;
    API().ViewMgr->Open(ViewList::RuleTipsView, {.Payload = std::move(params), .CloseOtherAll = closeOther});
}

void RuleTipsView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextTitle, TextRule, RulesArea);
}

void RuleTipsView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<RuleTipParams>();
    if (!params) return Uix_OnCloseThisView();
    Lan::Show(TextTitle, params->TitleStr);
    TextRule->SetText(params->RuleStr);
    // Comes after the text is set, since the height is measured from it.
    FitPanel();
}

// A rule of a few lines stands in a dialog of its height; a long one scrolls in the tallest, the template's.
void RuleTipsView::FitPanel() {
    if (!RTFOpenScaleRoot || !RulesArea) return;
    // Measured once, before the height is first changed; later the panel may already be shrunk and
    // would pass for the tallest. Zero means not yet measured.
    if (mTallest == 0) {
        mTallest = RTFOpenScaleRoot->Size().y;
        mAround = mTallest - RulesArea->Size().y;
    }
    constexpr float kLeast = 480;
    constexpr float kPadding = 24;
    const float wanted = mAround + TextRule->PreferredHeight() + kPadding;
    // With a template 900 high and a rules area of 700, 200 lie around the text. A text of 500
    // gives 724, one of 100 is raised to 480, and one of 1000 is held at 900. The inner min keeps
    // the lower bound from exceeding the upper, which std::clamp requires.
    RTFOpenScaleRoot->SetHeight(std::clamp(wanted, std::min(kLeast, mTallest), mTallest));
}

}  // namespace QZ::Game
