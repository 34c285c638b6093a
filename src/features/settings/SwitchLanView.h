// The screen on which the player changes the language.
#pragma once

#include <string>
#include <vector>

#include "ui/text/Lan.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class SwitchLanViewLanBtn : public QZVelk {
public:
    void Show(Language current) const;
    void Declare(Fields& fields) override;

private:
    void Uix_OnSwitchLan();

    // In that language itself, so it is never translated.
    std::string LanguageName;
    Language LanCode = Language::Chinese;
    Ref<Text> TextLan;
    Ref<SceneObject> ObjCurrent;
};

class SwitchLanView : public BaseView {
public:
    void SetCurrentLanguage();
    void Declare(Fields& fields) override;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

    std::vector<Ref<SwitchLanViewLanBtn>> BtnList;
    Ref<Text> curLanguageText;
};

// Shows a label's language key again after a change of language, even if code has put another text there.
class SwitchLanguageUtil : public Component {
public:
    void OnSwitchLanguageRefresh();
    void Declare(Fields& fields) override;

private:
    void OnWake() override;

    Ref<Text> text;
};

}  // namespace QZ::Game
