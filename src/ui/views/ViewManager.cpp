/*
 * Opens, stacks, closes and destroys the screens, with one BaseViewConfig for each registered key.
 * Open loads the screen if needed, closes others on request, shows the companions and the screen
 * itself, then sorts the stack by draw order and announces the opening. Close hides a screen; one
 * marked for destruction waits in mPrepareDestroyList, which OnUpdate works off. Bundle references
 * are counted: the config holds the one from reading ahead until the screen has its own, which
 * goes back when the screen is destroyed.
 */
#include "ui/views/ViewManager.h"

#include "app/GlobalAPI.h"
#include "app/LoginMode.h"
#include "app/resources/ResourcesManager.h"
#include "app/sound/AudioManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "platform/assets/SpritesAhead.h"
#include "platform/routines/Time.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"

namespace QZ::Game {
namespace {

constexpr std::string_view kPageOpenSound = "事件音效_11打开界面_打开特殊界面";
constexpr std::string_view kTipOpenSound = "事件音效_02弹窗_打开";
constexpr std::string_view kTipCloseSound = "事件音效_02弹窗_关闭";

// They lie over everything, and do not count as covering it.
constexpr std::string_view kOverlays[] = {ViewList::DebugView, ViewList::SysMessageView, ViewList::NoviceGuideView};

template <class Items, class Item>
bool Holds(const Items& items, const Item& item) {
    return std::ranges::find(items, item) != std::end(items);
}

}  // namespace

void BaseViewConfig::OnShow(const ViewParams& vp) {
    if (!View) return;
    // Cleared first, so that a screen that closes itself while it opens stays marked.
    IsMarkAsDestroy = false;
    View->OnShow(vp);
}

void BaseViewConfig::OnShowEnd() const {
    if (View) View->OnShowEnd();
}

// Hiding only marks the screen; CheckAndDestroy destroys it later. Closing it again while it waits
// starts the delay anew.
void BaseViewConfig::OnClose(const ViewParams& vp) {
    if (!View) return;
    View->OnHide(vp);
    if (!View->DestroyOnHide && !vp.DestroyView) return;
    IsMarkAsDestroy = true;
    mDelayDestroySec = View->DestroyReleaseDelay();
}

// The delay runs on even while canDestroy is false, so a screen held back goes on the first frame
// that allows it. Opening it in the meantime clears the mark and saves it.
bool BaseViewConfig::CheckAndDestroy(float dt, bool canDestroy) {
    if (!IsMarkAsDestroy) return false;
    mDelayDestroySec -= dt;
    if (mDelayDestroySec > 0 || !canDestroy || !View) return false;
    // The config lets go of the screen first, so whatever OnViewDestroy asks of the manager finds
    // it gone already.
    const Ref<BaseView> view = std::exchange(View, nullptr);
    Guarded([&] { view->OnViewDestroy(); });
    // Must come before DestroyNow, because the list of bundles lives in the screen.
    view->UnloadAsset();
    view->Object().DestroyNow();
    GameLog("界面：{} 被释放了", Key);
    return true;
}

void ViewManager::OnInit() {
    mTFUIRoot = API().MainPage;
    mMainPageBK = mTFUIRoot->Find("MainPageBKForTouch");
    ViewList::ForAllView([this](std::string_view key, std::string_view path) { mCurViewDic.emplace_back(key, path); });
    // After this the list must neither grow nor be sorted again, since mPrepareDestroyList keeps
    // pointers into it.
    std::ranges::sort(mCurViewDic, {}, [](const BaseViewConfig& config) { return ToLower(config.Key); });
    // The login screen is read while the start-up's loading bar runs, and the screen that follows the login, with its
    // bars, while the player logs in.
    API().StartRoutine(ReadAhead(std::string(ViewList::LoginView)));
    API().StartRoutine(ReadAhead(std::string(ViewList::MainView)));
    for (const std::string_view companion : ViewList::OpenNeedView(ViewList::MainView)) {
        API().StartRoutine(ReadAhead(std::string(companion)));
    }
}

// Destroys at most one screen a frame to spread the cost: three whose delays have run out go in
// three successive frames.
void ViewManager::OnUpdate() {
    bool mayDestroy = true;
    // By index, since a screen that is destroyed may close another.
    for (std::size_t i = 0; i < mPrepareDestroyList.size(); ++i) {
        if (mPrepareDestroyList[i]->CheckAndDestroy(Time::Delta(), mayDestroy)) mayDestroy = false;
    }
    // Drops the screens that were destroyed and those that were opened again while they waited.
    std::erase_if(mPrepareDestroyList,
                  [](const BaseViewConfig* config) { return !config->IsMarkAsDestroy || !config->View; });
}

// Destroys the loaded screens with draw orders from 0 to 999. Hidden ones are included, which is
// one reason why OnHide may come to a screen that is not shown.
void ViewManager::OnClear() {
    for (BaseViewConfig& config : mCurViewDic) {
        if (!config.View || config.View->DrawOrder < 0 || config.View->DrawOrder >= BaseView::kLastingOrder) continue;
        Hide(config, {.DestroyView = true});
        config.ClearDestroySec();
    }
}

void ViewManager::OnClearToLoginView() {
    Open(ViewList::LoginView, ViewParams::CloseOther(LoginViewParamsData{.loginMode = LoginMode::NetBreak}));
}

void ViewManager::Open(std::string_view key, const ViewParams& vParams) {
    BaseViewConfig* const opened = Find(key);
    if (!opened) return;
    // The caller's text may belong to a screen that is about to change.
    key = opened->Key;
    // A key with both traits sounds as a special page.
    if (ViewList::IsSoundPageView(key)) {
        PlayEffect(kPageOpenSound);
    } else if (ViewList::IsSoundTipView(key)) {
        PlayEffect(kTipOpenSound);
    }

    // A screen that cannot be loaded leaves the others as they were, rather than the player before none.
    if (!EnsureLoaded(*opened)) return;
    const auto companions = ViewList::OpenNeedView(key);
    Stack stack = vParams.CloseOtherAll ? CloseOthers(key, companions) : GetOpenViewList();
    for (const std::string_view companionKey : companions) {
        BaseViewConfig& companion = *Find(companionKey);
        // A companion that is already open is not shown a second time; CloseOthers has spared it
        // for this.
        if (companion.IsActive()) continue;
        // A page opens without its bars while the content has none.
        if (!companion.View && !API().ResMgr->HasBundle("prefibs", companion.Key + "_prefab")) continue;
        if (!EnsureLoaded(companion)) return;
        companion.OnShow({});
        stack.push_back(companion.View);
    }
    opened->OnShow(vParams);

    // What the screen opened while it was being shown takes its place too.
    std::erase(stack, opened->View);
    // Goes to the end, so that the stable sort puts it above the older screens of the same draw
    // order.
    stack.push_back(opened->View);
    for (const auto& view : GetOpenViewList()) {
        if (!Holds(stack, view) && view->ViewKey != ViewList::LockScreenView) stack.push_back(view);
    }
    std::ranges::stable_sort(stack, [](const auto& a, const auto& b) { return BaseView::DrawOrdeCompare(*a, *b) < 0; });
    // Each screen in turn becomes the last sibling, so the final one lies on top: orders 0, 500
    // and 1 end up as 0, 1, 500.
    for (const auto& view : stack) view->Object().SetAsLastSibling();

    ViewList::OpenView(key);
    API().NotifyMgr->Notify(NotifyKeys::OnViewOpen, "View", opened->Key);
    if (key == ViewList::MainView) OnViewChange();
    // Has to follow the restacking, which has just moved the screens behind the touch layer in the
    // sibling order.
    RaiseTouchLayer();
    CoverBottomScreen();
    opened->OnShowEnd();
}

// Also accepts a screen that is hidden or was never loaded: hiding then does little or nothing,
// but the close is announced all the same.
void ViewManager::Close(std::string_view key, const ViewParams& vParams) {
    BaseViewConfig* const config = Find(key);
    if (!config) return;
    if (ViewList::IsSoundTipView(config->Key)) PlayEffect(kTipCloseSound);
    Hide(*config, vParams);
    API().NotifyMgr->Notify(NotifyKeys::OnViewClose, "View", config->Key);
    ViewList::CloseView(config->Key);
    OnViewChange();
    RaiseTouchLayer();
    CoverBottomScreen();
}

Ref<BaseView> ViewManager::GetOpenViewByKey(std::string_view key) const {
    const BaseViewConfig* config = Find(key);
    return config && config->View && config->View->IsShow ? config->View : nullptr;
}

std::vector<Ref<BaseView>> ViewManager::GetOpenViewList() const {
    Stack views;
    for (const BaseViewConfig& config : mCurViewDic) {
        if (config.IsActive()) views.push_back(config.View);
    }
    return views;
}

// Tells each active screen its place. The overlays are left out, so a screen can be at index 0
// with the guide or a message above it. The stack is a copy, so a screen may open or close others
// from its callback.
void ViewManager::OnViewChange() const {
    Stack stack = GetOpenViewList();
    std::erase_if(stack, [](const auto& view) { return Holds(kOverlays, view->ViewKey); });
    std::ranges::stable_sort(stack, SortViewByOrder);
    for (int index = 0; index < std::ssize(stack); ++index) stack[index]->OnViewListChange(index, stack);
}

const BaseViewConfig* ViewManager::Find(std::string_view key) const {
    const auto found =
        std::ranges::find_if(mCurViewDic, [key](const auto& config) { return EqualsIgnoreCase(config.Key, key); });
    return found == mCurViewDic.end() ? nullptr : &*found;
}

// The cast is allowed because this overload runs only on a manager that is not const.
BaseViewConfig* ViewManager::Find(std::string_view key) {
    return const_cast<BaseViewConfig*>(std::as_const(*this).Find(key));
}

// Gives the screens that were active, the closed ones too.
ViewManager::Stack ViewManager::CloseOthers(std::string_view key, const std::vector<std::string_view>& companions) {
    Stack stack;
    for (BaseViewConfig& config : mCurViewDic) {
        // The lock screen is neither closed nor put on the stack, so Open does not move it among
        // its siblings on this path.
        if (config.Key == ViewList::LockScreenView) continue;
        // Must come before Hide, after which the config no longer counts as active.
        if (config.IsActive()) stack.push_back(config.View);
        if (config.Key != key && !Holds(companions, config.Key) && config.AutoClose()) Hide(config, {});
    }
    return stack;
}

void ViewManager::Hide(BaseViewConfig& config, const ViewParams& vParams) {
    config.OnClose(vParams);
    // A screen may be hidden several times while it waits. A second pointer in the list would
    // count its delay down twice a frame.
    if (config.IsMarkAsDestroy && !Holds(mPrepareDestroyList, &config)) mPrepareDestroyList.push_back(&config);
}

// Its bundles are read and their pictures unpacked on a worker, so that the screen's first opening finds them ready.
Routine ViewManager::ReadAhead(std::string key) {
    co_await API().ResMgr->AsyncLoadAsset<Template>("prefibs", key + "_prefab", key, {this, &ViewManager::OnReadAhead});
}

// The finished read brings one bundle reference. The config keeps it for the first opening, but if
// the screen was opened meanwhile it has a reference of its own, and this one goes back at once.
void ViewManager::OnReadAhead(const std::shared_ptr<Template>& prefab) {
    BaseViewConfig* const config = Find(prefab->Name);
    if (config && !config->View) {
        config->HoldsReadAhead = true;
        API().StartRoutine(MakeSpritesAhead(prefab));
    } else {
        API().ResMgr->DecReferenced(fmt::format("prefibs_{}_prefab", prefab->Name));
    }
}

// Its kit is applied and its sprites are unpacked ahead of its opening, so that its first frame finds them.
Routine ViewManager::MakeSpritesAhead(std::shared_ptr<Template> prefab) {
    const SpritesAhead ahead(prefab->AssetAddresses());
    co_await ahead;
    BaseViewConfig* const config = Find(prefab->Name);
    // Checked after the wait, since the screen may have been opened during it. EnsureLoaded has
    // then cleared the flag and the sprites, and storing them now would keep them for nothing.
    if (config && config->HoldsReadAhead) config->SpritesAhead = ahead.Take();
}

// Loads before it gives back the reference from reading ahead, so that the bundle's count does not
// drop to zero in between. If loading fails, that reference stays with the config for the next
// try.
bool ViewManager::EnsureLoaded(BaseViewConfig& config) {
    if (!config.View) config.View = LoadViewObj(config.Key, config.PrefabPath);
    // The screen holds the bundle now.
    if (config.View && std::exchange(config.HoldsReadAhead, false)) {
        config.SpritesAhead.clear();
        API().ResMgr->DecReferenced(fmt::format("prefibs_{}_prefab", config.Key));
    }
    return bool(config.View);
}

// Gives an empty reference on failure. On success the screen owns the bundle reference that
// LoadAsset took.
Ref<BaseView> ViewManager::LoadViewObj(const std::string& key, const std::string& path) const {
    const std::string bundle = key + "_prefab";
    const auto prefab = API().ResMgr->LoadAsset<Template>("prefibs", bundle, key);
    if (!prefab) {
        GameLog("LoadView Obj : {}:{}:Resources.Load NULL->", key, path);
        return {};
    }
    const auto object = prefab->Instantiate(mTFUIRoot);
    object->SetName(key);
    const auto view = object->Get<BaseView>();
    if (!view) {
        object->DestroyNow();
        // No screen exists to record the reference, so it is given back here. The name is group
        // and file joined by "_", as AddAssetInfo builds it: "prefibs_MainView_prefab".
        API().ResMgr->DecReferenced("prefibs_" + bundle);
        return {};
    }
    view->ViewKey = key;
    view->AddAssetInfo("prefibs", bundle);
    // From order 500 up the screen's own canvas decides what it lies over, whatever its place
    // among the siblings.
    if (view->DrawOrder >= BaseView::kOwnCanvasOrder) {
        const auto canvas = object->GetOrAdd<Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(view->DrawOrder);
    }
    return view;
}

void ViewManager::RaiseTouchLayer() const {
    if (mMainPageBK) mMainPageBK->SetAsLastSibling();
}

// Worked out anew from all active screens, so closing one of two covering screens leaves the
// bottom covered.
void ViewManager::CoverBottomScreen() const {
    API().CoverBottomScreen(std::ranges::any_of(mCurViewDic, [](const BaseViewConfig& config) {
        return config.IsActive() && ViewList::CoversAll(config.Key);
    }));
}

}  // namespace QZ::Game
