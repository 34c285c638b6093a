/*
 * Starts both name reads at init and draws nicknames from the tables as they stand, so until both
 * have loaded the fallback nickname comes out.
 */
#include "login/NameManager.h"

#include "app/GlobalAPI.h"

namespace QZ::Game {

void NameManager::OnInit() {
    API().StartRoutine(CopyAndLoadFName());
    API().StartRoutine(CopyAndLoadLName());
}

Routine NameManager::CopyAndLoadFName() {
    mFirstName.Load("xing.txt");
    co_return;
}

Routine NameManager::CopyAndLoadLName() {
    mLastName.Load("ming.txt");
    co_return;
}

std::string NameManager::GetRandomNick() const { return RandomNick(*mFirstName.Table(), *mLastName.Table()); }

}  // namespace QZ::Game
