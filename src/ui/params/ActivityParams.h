// What the activity screens are opened with by the main bar, the shop and the welfare list, which reach them by key.
#pragma once

namespace QZ::Game {

// The welfare list: where it was entered from (1 the main screen, else the shop), handed on to the screens that
// return there, and the page shown first (1 growth welfare, 2 adventure).
struct ActivityWealViewParams {
    int type = 1;
    int openPage = 1;
};

// The screens entered from the main screen (1) or the shop (any other value), whose way back follows it.
struct ActivityEnterType {
    int type = 1;
};

}  // namespace QZ::Game
