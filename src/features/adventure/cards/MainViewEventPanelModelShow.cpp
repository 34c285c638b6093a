/*
 * Hands an event card's figures to the model scene held in `resShow` and decides whether a glow
 * plays with them. `ShowModel` passes the figures on first, then loads the glow effect, keeps it
 * in `modelEffect` and switches it on or off for each event. The height of the card's texture
 * follows the screen, so the texture is fitted again on every resize.
 */
#include "features/adventure/cards/MainViewEventPanelModelShow.h"

#include <algorithm>
#include <cmath>

#include "app/GlobalAPI.h"
#include "features/adventure/cards/MainViewModel.h"
#include "platform/device/Screen.h"
#include "platform/scene/Fields.h"
#include "ui/effects/UIEffectManager.h"

namespace QZ::Game {
namespace {

constexpr char kModelEffect[] = "UI-EventModel";
constexpr int kForever = 360000000;
constexpr float kEffectScale = 100;
// Figures that stand on scenery of their own, which the glow would cover.
constexpr std::string_view kNoGlow[] = {MainViewModel::kRandomPlayer, "ts05-touming", "ts04-yvwangzhita", "ts06-diqun",
                                        "ts11-xiaohuangdi"};

}  // namespace

REGISTER_COMPONENT(MainViewEventPanelModelShow);

void MainViewEventPanelModelShow::Declare(Fields& fields) {
    DialogViewResShow::Declare(fields);
    OPTIONAL_FIELDS(modelEffectParent);
}

void MainViewEventPanelModelShow::OnWake() {
    DialogViewResShow::OnWake();
    platform::Screen::OnResized().Add(this, &MainViewEventPanelModelShow::FitTexture);
}

int MainViewEventPanelModelShow::TextureHeight() const {
    // Pixels divided by the design scale: a screen height of 2400 at scale 1.5 gives 1600, which
    // wins over a base height of 1400 but not over 1700.
    const float height = static_cast<float>(platform::Screen::Height()) / platform::Screen::DesignScale();
    return std::max(DialogViewResShow::TextureHeight(), static_cast<int>(std::lround(height)));
}

Ref<MainViewModel> MainViewEventPanelModelShow::Model() const {
    return resShow ? Ref<MainViewModel>(dynamic_cast<MainViewModel*>(resShow.Get())) : nullptr;
}

bool MainViewEventPanelModelShow::GetUIModelIsShow(const std::vector<MainViewModelData>& list, GameEventKind kind) {
    if (kind != GameEventKind::怪物 && kind != GameEventKind::宝箱 && kind != GameEventKind::对话) return false;
    // One `kNoGlow` name among the first three entries turns the glow off for the whole card; in
    // fourth place it changes nothing. An empty list of a fitting kind glows.
    for (std::size_t i = 0; i < list.size() && i < 3; ++i) {
        if (std::ranges::find(kNoGlow, list[i].ModelName) != std::end(kNoGlow)) return false;
    }
    return true;
}

void MainViewEventPanelModelShow::ShowModel(const std::vector<MainViewModelData>& list, GameEventKind kind) {
    const auto model = Model();
    if (!model) return;
    model->ShowModel(list);
    if (!modelEffectParent) return;
    // Loaded once, even if this event does not glow. A failed load leaves `modelEffect` empty, so
    // the next call tries again.
    if (!modelEffect) {
        modelEffect = API().UIEffMgr->LoadEffect(kModelEffect, modelEffectParent, true, -1, false);
        if (!modelEffect) return;
        modelEffect->Object().SetLocalScale(kEffectScale);
    }
    const bool glow = GetUIModelIsShow(list, kind);
    modelEffect->Object().SetActive(glow);
    if (glow) modelEffect->ResetEffectTime(kForever);
}

void MainViewEventPanelModelShow::ShowPVPModel(const GameEventPVPTeam* tm) const {
    if (const auto model = Model()) model->ShowPVPModel(tm);
}

void MainViewEventPanelModelShow::SetAsShow(bool show) const {
    if (const auto model = Model()) model->SetAsShow(show);
}

}  // namespace QZ::Game
