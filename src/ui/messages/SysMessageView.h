// The overlay on which floating tips and broadcasts play. The first tip opens it, and it stays.
#pragma once

#include <memory>

#include "ui/messages/ComTips.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class BroadcastBar;

class SysMessageView : public BaseView {
public:
    // While it is off, tips are dropped.
    static inline bool CanShowTips = true;
    // A story dialog's speaker stands in the middle of the screen, up to the height where tips rise: while a dialog
    // is open they rise this far to the right of the middle instead, beside her and clear of her face, but no further
    // than keeps the widest of them inside the screen.
    static constexpr float kBesideSpeaker = 330;

    void OnShowComTips(const std::shared_ptr<ComTips>& tips);
    void OnPlayComplete(const ComTips& tips);

    void OnShowBroadcast();
    void OnHideBroadcast();
    void RemoveShowingBroadcast();

    bool CanAutoClose() const override { return false; }
    void Declare(Fields& fields) override;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUpdate() override;
    // How far right of the middle tips rise beside a story dialog's speaker.
    float BesideSpeaker();
    void PlaceAside();

    // Label tips play under `Root`, gold and attribute tips under `Mask`; attribute tips leave closer together.
    void OnShowLabelTips(ComTips& tips);
    void OnShowGoldTips(ComTips& tips);
    void OnShowAttrTips(ComTips& tips);
    void Play(ComTips& tips, std::string_view templateName, std::string text, SceneObject& layer, float stagger);
    // From the pool, or a new copy of that template.
    Ref<SceneObject> GetObj(std::string_view name);
    void OnBroatcastUpdate();

    Ref<SceneObject> Prefabs;
    Ref<SceneObject> Mask;
    Ref<SceneObject> Root;
    Ref<SceneObject> Pool;
    Ref<BroadcastBar> MainViewBroatcastPanel;
    bool mIsFirstOpen = true;
    // How long the next tip waits before it moves, so that a burst leaves one by one.
    float mLastTime = 0;
    float mBesideSpeaker = kBesideSpeaker;
};

}  // namespace QZ::Game
