// Opens and closes screens by key, stacks them by draw order, and destroys the released ones, one a frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/managers/BaseManager.h"
#include "platform/routines/Routine.h"
#include "ui/views/BaseView.h"
#include "ui/views/ViewList.h"

namespace platform {
class Sprite;
class Template;
}  // namespace platform

namespace QZ::Game {

// One key's screen, whether loaded or not.
class BaseViewConfig {
public:
    BaseViewConfig(std::string_view key, std::string_view prefabPath) : Key(key), PrefabPath(prefabPath) {}

    void OnShow(const ViewParams& vp);
    void OnShowEnd() const;
    void OnClose(const ViewParams& vp);
    bool AutoClose() const { return !View || View->CanAutoClose(); }
    // Counts down, and answers whether it destroyed the screen.
    bool CheckAndDestroy(float dt, bool canDestroy);
    void ClearDestroySec() { mDelayDestroySec = 0; }
    bool IsActive() const { return View && View->Object().IsActive(); }

    std::string Key;
    std::string PrefabPath;
    Ref<BaseView> View;
    bool IsMarkAsDestroy = false;
    // Its bundle was read ahead, and this holds a reference of it until the screen is loaded.
    bool HoldsReadAhead = false;
    // Made ahead with it, and held for it until then.
    std::vector<std::shared_ptr<platform::Sprite>> SpritesAhead;

private:
    float mDelayDestroySec = 0;
};

// An unregistered key is ignored everywhere.
class ViewManager : public BaseManager {
public:
    void OnInit();
    void OnUpdate() override;
    void OnClear() override;
    void OnClearToLoginView();

    void Open(std::string_view key, const ViewParams& vParams = {});
    void Close(std::string_view key, const ViewParams& vParams = {});

    bool IsViewOpen(std::string_view key) const { return bool(GetOpenViewByKey(key)); }
    Ref<BaseView> GetOpenViewByKey(std::string_view key) const;
    // The active ones, in the order of their keys.
    std::vector<Ref<BaseView>> GetOpenViewList() const;
    // Shown or hidden, as long as it is loaded.
    template <class View>
    Ref<View> TryGetView(std::string_view key) const {
        const BaseViewConfig* config = Find(key);
        return config ? config->View.As<View>() : nullptr;
    }

    // Tells every screen its place in the stack.
    void OnViewChange() const;

private:
    using Stack = std::vector<Ref<BaseView>>;

    // The higher draw order first.
    static bool SortViewByOrder(const Ref<BaseView>& a, const Ref<BaseView>& b) { return a->DrawOrder > b->DrawOrder; }

    const BaseViewConfig* Find(std::string_view key) const;
    BaseViewConfig* Find(std::string_view key);
    Stack CloseOthers(std::string_view key, const std::vector<std::string_view>& companions);
    void Hide(BaseViewConfig& config, const ViewParams& vParams);
    Routine ReadAhead(std::string key);
    void OnReadAhead(const std::shared_ptr<Template>& prefab);
    Routine MakeSpritesAhead(std::shared_ptr<Template> prefab);
    bool EnsureLoaded(BaseViewConfig& config);
    Ref<BaseView> LoadViewObj(const std::string& key, const std::string& path) const;
    void RaiseTouchLayer() const;
    // The main scene's back lies under every screen, and goes while one that covers all is open.
    void CoverBottomScreen() const;

    Ref<SceneObject> mTFUIRoot;
    Ref<SceneObject> mMainPageBK;
    // Sorted by key without regard to case; every walk goes in this order.
    std::vector<BaseViewConfig> mCurViewDic;
    std::vector<BaseViewConfig*> mPrepareDestroyList;
};

}  // namespace QZ::Game
