// The name manager, `API().NameMgr`: the two name files of random nicknames, for the whole run.
#pragma once

#include "foundation/managers/BaseManager.h"
#include "login/NameTables.h"

namespace QZ::Game {

class NameManager : public BaseManager {
public:
    void OnInit();
    // Each hands the read to a worker and ends at once.
    platform::Routine CopyAndLoadFName();
    platform::Routine CopyAndLoadLName();
    std::string GetRandomNick() const;

    const NameFile& FirstNames() const { return mFirstName; }
    const NameFile& LastNames() const { return mLastName; }

private:
    // Family names.
    NameFile mFirstName;
    // Given names.
    NameFile mLastName;
};

}  // namespace QZ::Game
