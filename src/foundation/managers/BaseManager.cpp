/*
 * Keeps a list of the living managers, which add and remove themselves, and runs the clearing
 * hooks over it. It also holds the pointer to the application object, which it doesn't own.
 */
#include "foundation/managers/BaseManager.h"

#include <stdexcept>
#include <vector>

namespace QZ::Game {
namespace {

[[clang::no_destroy]] std::vector<BaseManager*> gAllManagers;
GlobalAPI* gAPI = nullptr;

void CallAll(void (BaseManager::*hook)()) {
    // The size is read again on each pass, so a manager made by a hook is called too, and an index
    // survives the list's growth where an iterator would not.
    for (std::size_t i = 0; i < gAllManagers.size(); ++i) (gAllManagers[i]->*hook)();
}

}  // namespace

BaseManager::BaseManager() { gAllManagers.push_back(this); }

BaseManager::~BaseManager() { std::erase(gAllManagers, this); }

void BaseManager::ClearByLoginOut() { CallAll(&BaseManager::OnClear); }

void BaseManager::ClearByNetBreak() { CallAll(&BaseManager::OnClearWhenNetBreak); }

void BaseManager::BindAPI(GlobalAPI* api) { gAPI = api; }

GlobalAPI& BaseManager::API() {
    if (!gAPI) throw std::logic_error("There is no application object");
    return *gAPI;
}

}  // namespace QZ::Game
