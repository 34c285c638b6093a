// For the pages that need the tables and the bundles, but not the game's own interface.
#pragma once

#include "app/GlobalAPI.h"
#include "platform/ui/Canvas.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/TempFolder.h"

namespace QZ::Game {

inline void NeedGame() {
    if (GlobalAPI::Exists()) return;
    static const TempFolder storage;
    if (!StartOfflineGame(storage.Path(), Language::Chinese)) throw std::runtime_error("the game did not start");
    // Unseen and untouchable, but live: a screen that the battle opens, such as its loading cover, still runs.
    const auto veil = API().MainPage->GetOrAdd<platform::CanvasGroup>();
    veil->SetAlpha(0);
    veil->SetBlocksHits(false);
}

}  // namespace QZ::Game
