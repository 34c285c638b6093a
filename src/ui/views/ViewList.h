// The keys of all screens (`ViewList::MainView`), and what a key tells about its screen.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QZ::Game::ViewList {

#define SCREEN(key, traits) inline constexpr std::string_view key = #key;
#include "ui/views/Screens.inc"
#undef SCREEN

// Forgets the current main screen; the registry itself is constant.
void InitViews();
// Empty for an unregistered key.
std::string GetPrefab(std::string_view key);
void ForAllView(const std::function<void(std::string_view key, std::string_view path)>& action);

// The screens that open, and stay open, together with this one.
std::vector<std::string_view> OpenNeedView(std::string_view key);
bool IsSoundTipView(std::string_view key);
bool IsSoundPageView(std::string_view key);
bool IsGameMainView(std::string_view key);
// Its pictures cover the whole screen, so that nothing below it shows.
bool CoversAll(std::string_view key);
bool IsNeedSwitchToMainScene(std::string_view key);

// The topmost open screen that the main bars may mark; empty when there is none.
const std::string& CurMainView();
void CheckMainViewState();
inline void OpenView(std::string_view) { CheckMainViewState(); }
inline void CloseView(std::string_view) { CheckMainViewState(); }

}  // namespace QZ::Game::ViewList
