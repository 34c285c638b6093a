// Holds the player while a role logs in, and says why after a delay.
#pragma once

#include <string>

#include "ui/views/BaseView.h"

namespace QZ::Game {

struct LoadingViewData {
    std::string Tips;
    // In milliseconds, of which only whole seconds count.
    int Delay = 0;
};

class LoadingView : public BaseView {
private:
    void OnParams(const ViewParams& vp) override;
    Routine DelayShow(LoadingViewData data) const;
};

}  // namespace QZ::Game
