// One figure of an event card: what its model scene loads, and what the card writes under it.
#pragma once

#include <string>

namespace QZ::Game {

struct MainViewModelData {
    std::string ShowName;   // translated
    std::string ModelName;  // a template of "prefibs/sceneobj/", or the random player
    float Scale = 1;
    int Level = 0;
    std::string NPCShow;  // the caption
};

}  // namespace QZ::Game
