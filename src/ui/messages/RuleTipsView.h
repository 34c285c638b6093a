// The pop-up that explains the rules of the screen under it: a title and a rule text, both chosen by that screen.
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

// The title is a text of the interface, translated on showing; the rule text is shown as it is.
struct RuleTipParams {
    std::string TitleStr;
    std::string RuleStr;
    // Left false, the pop-up stays over the caller's screen.
    bool CloseOtherAll = false;
};

class RuleTipsView : public BaseView {
public:
    // Opens the pop-up over the current screens, titled `title`, with the rule texts of `partskey`.
    static void ShowRules(std::string_view title, std::string_view partskey);
    static void Show(RuleTipParams params);

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }

private:
    void OnParams(const ViewParams& vp) override;
    void FitPanel();

    Ref<Text> TextTitle;
    Ref<Text> TextRule;
    Ref<SceneObject> RulesArea;
    float mTallest = 0;
    float mAround = 0;
};

}  // namespace QZ::Game
