// The novice guide's calls, which finish a step for good, and the push of the finished steps at every entry.
#pragma once

#include <vector>

#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

// Finishing a step again is answered as success, since the client may repeat a call whose reply it lost.
struct OnOverGuide : PlayerCall<"OnOverGuide"> {
    Key<int, "GuideID"> GuideID;
};

// For developers: no step finished, or every one but those of the guide battle. "K" is always 1.
struct OnTestClearGuide : PlayerCall<"OnTestClearGuide"> {
    Key<int, "K"> K;
};
struct OnTestFinishAllGuide : PlayerCall<"OnTestFinishAllGuide"> {
    Key<int, "K"> K;
};

struct OnGuideList : Push<"OnGuideList"> {
    Key<std::vector<int>, "CloseGuide"> CloseGuide;
};

}  // namespace QZ::Game::Calls
