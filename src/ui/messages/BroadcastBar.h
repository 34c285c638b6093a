// The marquee that the message overlay hosts. The broadcasts supply it; the overlay only steers it.
#pragma once

#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

class BroadcastBar : public QZVelk {
public:
    // Each time the overlay shows; on its first show the lines are asked for, later ones play at once.
    virtual void OnInit(bool fst) = 0;
    // Starts the play routine unless one runs.
    virtual void PlayBroadcast() = 0;
    // Pauses or resumes both lines with the whole panel.
    virtual void ShowBroadcast(bool bshow) = 0;
    // Hides the bar; the lines go on being used up unseen until the routine ends.
    virtual void HideShowingBroadcast() = 0;
};

}  // namespace QZ::Game
