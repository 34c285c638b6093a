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
    // Nor do they come closer to the middle than this: her head at the height where they rise stands inside it. A tip
    // too wide for the room that is left is set smaller, and a line to read that would be too small so goes onto more
    // lines.
    static constexpr float kClearOfMiddle = 130;
    // The least size that a line to read is set in beside the speaker before it takes more lines. Gains rising close
    // behind one another keep one line each, at whatever size fits.
    static constexpr int kLeastFontSize = 28;
    // The guide's page of text stands in the middle of the screen too, where tips rise, its title where they end:
    // while it shows, they set out this far over its top instead, in the room that it leaves under the marquee.
    static constexpr float kOverGuidePage = 12;

    void OnShowComTips(const std::shared_ptr<ComTips>& tips);
    void OnPlayComplete(const ComTips& tips);

    // Whether gains (a new level's, say) still rise or wait their turn here.
    bool GainsUnderWay() const;

    void OnShowBroadcast();
    void OnHideBroadcast();
    void RemoveShowingBroadcast();

    bool CanAutoClose() const override { return false; }
    void Declare(Fields& fields) override;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    // How far right of the middle tips rise beside a story dialog's speaker.
    float BesideSpeaker();
    void PlaceAside();
    // How far up tips rise while the guide's page of text shows; 0 when it does not.
    float OverGuidePage() const;
    // Gives a pooled tip back the look of its template, which a place beside the speaker may have changed.
    void Unfit(SceneObject& tip, std::string_view templateName);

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
