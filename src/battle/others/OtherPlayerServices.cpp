/*
 * One shared instance, built on first use and never destroyed.
 */
#include "battle/others/OtherPlayerServices.h"

namespace QZ::Game {

OtherPlayerServices& OtherPlayers() {
    [[clang::no_destroy]] static OtherPlayerServices services;
    return services;
}

}  // namespace QZ::Game
