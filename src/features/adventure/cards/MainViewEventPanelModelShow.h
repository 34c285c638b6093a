// The model display of an event card: it makes the card's model scene, once, and shows its camera's picture.
#pragma once

#include <string>
#include <vector>

#include "features/adventure/cards/MainViewModelData.h"
#include "tables/declarations/Enums.h"
#include "ui/figures/DialogViewResShow.h"

namespace QZ::Game {

class MainViewModel;
class QZUIEffect;
struct GameEventPVPTeam;

class MainViewEventPanelModelShow : public DialogViewResShow {
public:
    // Whether an event of this kind, with these figures, stands in the glow of the model effect.
    static bool GetUIModelIsShow(const std::vector<MainViewModelData>& list, GameEventKind kind);

    // None until the first `CheckCreateCamera`; every call below then does nothing.
    Ref<MainViewModel> Model() const;
    void ShowModel(const std::vector<MainViewModelData>& list, GameEventKind kind);
    void ShowPVPModel(const GameEventPVPTeam* tm) const;
    void SetAsShow(bool show) const;

    void Declare(Fields& fields) override;

    Ref<SceneObject> modelEffectParent;

protected:
    std::string_view ModelTemplate() const override { return "prefibs/MainViewEventPanelModel"; }
    std::string_view RootName() const override { return "MainViewEventSceneCameraRoot"; }
    // The screen's height: the card's scene reaches the foot and the top of a screen taller than the design, where
    // its page has none of the bars below it.
    int TextureHeight() const override;

private:
    void OnWake() override;

    Ref<QZUIEffect> modelEffect;
};

}  // namespace QZ::Game
