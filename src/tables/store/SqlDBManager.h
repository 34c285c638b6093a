// The manager slot of the table files. It holds nothing, since no connection outlives the loading of its table.
#pragma once

#include "foundation/managers/BaseManager.h"

namespace QZ::Game {

class SqlDBManager : public BaseManager {
public:
    void OnInit() {}
    void CloseAllDB() {}
};

}  // namespace QZ::Game
