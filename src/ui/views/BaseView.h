// The behaviour on the root of every screen. docs/screens.md shows how to write one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "ui/views/ViewParams.h"

namespace QZ::Game {

class BaseView : public QZVelk {
public:
    enum class NeedMainUIBarKind { Null, OnlyTop, OnlyBottom, TopAndBottom, Ignore, HideTopAndBottom };

    // From this draw order up a screen has a canvas of its own, and is never the current main screen.
    static constexpr int kOwnCanvasOrder = 500;
    // From this one up, and below 0, it survives log-out.
    static constexpr int kLastingOrder = 1000;

    // ---- For the view manager

    virtual void OnShow(const ViewParams& vp);
    // May come again while the screen is hidden.
    virtual void OnHide(const ViewParams& vp);
    // After the opened screen is stacked and announced; not for its companions.
    virtual void OnShowEnd() {}
    virtual void OnViewDestroy() {}
    // `list` is the stack of active screens and `index` this one's place in it, 0 being the topmost.
    virtual void OnViewListChange(int /*index*/, const std::vector<Ref<BaseView>>& /*list*/) {}
    virtual float DestroyReleaseDelay() const { return 0; }
    // Whether another screen's opening may close this one.
    virtual bool CanAutoClose() const { return true; }
    virtual int ViewDrawOrder() const { return DrawOrder; }
    // Whether it may become the current main screen.
    virtual bool CtrlMainUIBarBottomBtn() const { return true; }
    static int DrawOrdeCompare(const BaseView& a, const BaseView& b);

    // Records a bundle reference to give back when the screen is destroyed.
    void AddAssetInfo(std::string_view groupName, std::string_view fileName);
    void UnloadAsset();

    // ---- For other screens

    virtual NeedMainUIBarKind GetNeedMainUIBarKind() const { return NeedMainUIBarKind::Null; }
    // How far below the screen's top the page that it shows begins: most reach from the top, while one whose pages
    // keep the design's height sits them in the middle of a taller screen.
    virtual float PageTop() const { return 0; }
    virtual void OnClose() {}
    virtual void OnReturnBackPage() {}
    virtual void Uix_OnCloseThisView();
    // Translates every text that was set by other means than its language key.
    virtual void Translate();

    // A path that leads to no such control reads as empty and is not written.
    std::string GetInputField(std::string_view path) const;
    void SetInputField(std::string_view path, std::string text);
    std::string GetLabelText(std::string_view path) const;
    void SetLabelText(std::string_view path, std::string text);

    void Declare(Fields& fields) override;

    bool DestroyOnHide = false;
    int DrawOrder = 0;
    // The part that pops up when the screen opens.
    Ref<SceneObject> RTFOpenScaleRoot;
    std::string ViewKey;
    bool IsShow = false;

protected:
    // Every show: read the parameters and register event handlers here.
    virtual void OnParams(const ViewParams& /*vp*/) {}
    // The last step of every show.
    virtual void OnViewActive() {}
    // Every hide: remove the event handlers here.
    virtual void OnHideParams(const ViewParams& /*vp*/) {}
    // Once, before the first update, provided that all managers exist.
    virtual void OnViewStart() {}
    virtual void OnAutoHidePrefabs();
    virtual void PlayOpenScaleAnim();

    void OnStart() override;

private:
    void SwitchTranslate();

    std::vector<std::string> AssetBundleList;
    bool mHasHidePrefabRoot = false;
};

}  // namespace QZ::Game
