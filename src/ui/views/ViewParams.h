// What a screen is opened or closed with. A screen's own parameters are a payload of any type:
//
//     API().ViewMgr->Open(ViewList::LoadingView, ViewParams::NotCloseOher(LoadingViewData{.Delay = 2000}));
//     if (const auto* data = vp.GetData<LoadingViewData>()) ...
#pragma once

#include <any>

namespace QZ::Game {

struct ViewParams {
    static ViewParams CloseOther(std::any payload = {}) { return {.Payload = std::move(payload)}; }
    static ViewParams NotCloseOher(std::any payload = {}) {
        return {.Payload = std::move(payload), .CloseOtherAll = false};
    }

    // Null unless the payload is exactly a T.
    template <class T>
    const T* GetData() const {
        return std::any_cast<T>(&Payload);
    }

    std::any Payload;
    // Opening with it closes the other screens that allow it.
    bool CloseOtherAll = true;
    // Closing with it also has the screen destroyed.
    bool DestroyView = false;
};

}  // namespace QZ::Game
