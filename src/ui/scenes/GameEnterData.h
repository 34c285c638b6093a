// What the cover of a scene switch shows while the switch is under way.
#pragma once

#include <string>

namespace QZ::Game {

struct GameEnterData {
    static GameEnterData Default() { return {.Tips = "加载中"}; }
    static GameEnterData Normal() { return {.Tips = "正在切换场景"}; }

    std::string Tips;
    // Carried, but the cover has one picture.
    std::string Loadimg;
    bool ShowUIEffect = false;
    bool ShowLoadingBar = false;
};

}  // namespace QZ::Game
