/*
 * Answers questions about screens from one constant table, and keeps track of the current main
 * screen. The table is made from Screens.inc, which the header expands too, into the key
 * constants, so that keys and entries stay in step. CheckMainViewState works out the main screen
 * afresh from the manager's open screens whenever one opens or closes.
 */
#include "ui/views/ViewList.h"

#include "app/GlobalAPI.h"
#include "foundation/events/NotifyManager.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game::ViewList {
namespace {

enum Trait {
    kPlain = 0,
    // Sounds when it opens and closes.
    kTip = 1 << 0,
    // Opens with a sound of its own.
    kSpecialPage = 1 << 1,
    kGameMain = 1 << 2,
    // Leaves the world scene's controls on.
    kWorldControl = 1 << 3,
    kWithBars = 1 << 4,
    kWithCountryPanel = 1 << 5,
    // Its pictures cover the whole screen, so that nothing below it shows.
    kCoversAll = 1 << 6,
};

struct Entry {
    std::string_view Key;
    int Traits;
};

constexpr Entry kAllViews[] = {
#define SCREEN(key, traits) {key, traits},
#include "ui/views/Screens.inc"
#undef SCREEN
};

std::string gCurMainView;

const Entry* Find(std::string_view key) {
    const Entry* entry = std::ranges::find(kAllViews, key, &Entry::Key);
    return entry == std::end(kAllViews) ? nullptr : entry;
}

// An unknown key has no traits, so the questions below answer false for it, except
// IsNeedSwitchToMainScene, which answers true.
bool Has(std::string_view key, Trait trait) {
    const Entry* entry = Find(key);
    return entry && (entry->Traits & trait);
}

}  // namespace

void InitViews() { gCurMainView.clear(); }

std::string GetPrefab(std::string_view key) { return Find(key) ? "prefibs/" + std::string(key) : ""; }

void ForAllView(const std::function<void(std::string_view, std::string_view)>& action) {
    if (!action) return;
    for (const Entry& entry : kAllViews) action(entry.Key, GetPrefab(entry.Key));
}

// ViewManager::Open shows them in this order, the bars first.
std::vector<std::string_view> OpenNeedView(std::string_view key) {
    std::vector<std::string_view> companions;
    if (Has(key, kWithBars)) companions.push_back(MainUIBarView);
    if (Has(key, kWithCountryPanel)) companions.push_back(CountryMainPanelView);
    return companions;
}

bool IsSoundTipView(std::string_view key) { return Has(key, kTip); }
bool IsSoundPageView(std::string_view key) { return Has(key, kSpecialPage); }
bool IsGameMainView(std::string_view key) { return Has(key, kGameMain); }
bool CoversAll(std::string_view key) { return Has(key, kCoversAll); }
bool IsNeedSwitchToMainScene(std::string_view key) { return !Has(key, kWorldControl); }

const std::string& CurMainView() { return gCurMainView; }

void CheckMainViewState() {
    bool worldShown = false;
    std::string best;
    int bestOrder = -1000;
    for (const auto& view : API().ViewMgr->GetOpenViewList()) {
        // Counted before the filters below, so a screen that cannot be the main one may still keep
        // the world shown.
        worldShown |= Has(view->ViewKey, kWorldControl);
        if (view->DrawOrder >= BaseView::kOwnCanvasOrder || !view->CtrlMainUIBarBottomBtn()) continue;
        // On equal orders the later one wins: orders 0, 5, 5, 2 choose the third screen.
        if (view->DrawOrder < bestOrder) continue;
        bestOrder = view->DrawOrder;
        best = view->ViewKey;
    }
    // The exchange stores the new key and gives the old one, so an unchanged main screen neither
    // touches the world nor notifies.
    if (std::exchange(gCurMainView, best) == best) return;
    API().ShowMMOWorld(worldShown);
    API().NotifyMgr->Notify(NotifyKeys::OnMainUIBarViewChangeSelButton);
}

}  // namespace QZ::Game::ViewList
