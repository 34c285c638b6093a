// Music, weather loops and effect sounds, by their keys in the sound table.
#pragma once

#include <string_view>

namespace QZ::Game {

// Does nothing before the audio manager exists.
inline void PlayEffect(std::string_view /*key*/) {
    // TODO(app/sound): play the effect
}

}  // namespace QZ::Game
