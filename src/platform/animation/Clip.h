// A piece of keyed animation, as animators and skeletons play it:
//
//     <Clip name="Attack" length="0.6">
//       <Track of="arm" field="angle" keys="0: 0 | 0.2: 60 | 0.3 out-back: -40 | 0.6: 0"/>
//       <Event time="0.3" name="Strike"/>
//     </Clip>
#pragma once

#include <string>
#include <vector>

#include "platform/animation/Ease.h"
#include "platform/scene/Markup.h"

namespace platform {

struct Clip {
    struct Key {
        float Time;
        // How the value arrives at this key: the track's `ease` (in-out-sine unless set), or a word after the time.
        Ease Curve;
        std::string Value;
    };

    struct Track {
        // Whose field it drives: the path of an object below the animator, or a bone or slot.
        std::string Of;
        std::string Field;
        std::vector<Key> Keys;
        SourcePlace Place;
    };

    struct Event {
        float Time;
        std::string Name;
    };

    // Throws a MarkupError.
    explicit Clip(const Markup& markup);

    std::string Name;
    float Length;
    // For an animator; whoever plays a skeleton's clip says whether it loops.
    bool Loops;
    // The state that an animator goes on to when this one ends.
    std::string Next;
    std::vector<Track> Tracks;
    std::vector<Event> Events;
};

}  // namespace platform
