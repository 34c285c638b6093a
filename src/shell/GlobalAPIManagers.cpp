// The creation of the managers, in their one order, and what the lower layers are given of the application.
#include "app/GlobalAPI.h"
#include "app/device/DeviceManager.h"
#include "app/language/LanguageHost.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/settings/SettingManager.h"
#include "app/sound/AudioManager.h"
#include "features/battle/DungeonManager.h"
#include "features/broadcasts/BroadcastManager.h"
#include "features/empires/CountryManager.h"
#include "features/events/GameEventManager.h"
#include "features/guide/NoviceGuideManager.h"
#include "features/ladder/LadderManager.h"
#include "features/mail/EmailManager.h"
#include "features/puzzle/PushBoxManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/threads/AsyncCall.h"
#include "foundation/threads/ThreadManager.h"
#include "login/AntiAddictionManager.h"
#include "login/AreaManager.h"
#include "login/LoginManager.h"
#include "login/NameManager.h"
#include "network/calls/NetManager.h"
#include "platform/assets/Resources.h"
#include "platform/device/Preferences.h"
#include "player/ActivityManager.h"
#include "player/MyUserData.h"
#include "shell/AppNetHost.h"
#include "shell/GameStart.h"
#include "shell/Hosts.h"
#include "shell/LanguageSwitchManager.h"
#include "shell/device/DeviceInteract.h"
#include "staticdata/drops/DropCenter.h"
#include "staticdata/shop/ShopItemStaticInfo.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/SqlDBManager.h"
#include "tables/store/TabLan.h"
#include "tables/store/TableDef.h"
#include "tables/store/TableHost.h"
#include "ui/effects/QZFullScreenClickRoot.h"
#include "ui/effects/UIEffectManager.h"
#include "ui/figures/SkeloManager.h"
#include "ui/scenes/GameSceneManager.h"
#include "ui/text/GameStringManager.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/AutoSizeRoot.h"

namespace QZ::Game {
namespace {

constexpr int kIdleWorkers = 2;

// Fills the function slots through which the table and language code reaches storage, preferences
// and translation. CreateManagers runs it before the table manager is created, so that the manager
// finds them set.
void HostTables() {
    TableHost::Get() = {
        .StorageFolder = DeviceManager::Ins().GetInternalStoragePath(),
        .GetPreference = [](const std::string& key) { return Preferences::GetInt(key); },
        .SetPreference = Preferences::SetInt,
        .LoadPackagedText = Resources::BuiltInText,
    };
    TabLan::Translate = Lan::Translated;
    LanguageHost::Get().SwitchLanguage = [] { LanguageSwitchManager::Ins().SwitchLanguage(); };
    LanguageHost::Get().Translated = Lan::Translated;
    LanguageHost::Get().PackFolder = Lan::GetCurLanUnPackPath;
}

// Needs the net, table and skeleton managers, since the hooks reach them through API() and
// Tables(). The registration hook refers to the local applyPush, so it has to be run before this
// function returns.
void LoadTables() {
    const auto applyPush = [](const GNetMessage& push) { Tables().OnNetTableChgNotify(&push); };
    TableDef::LoadAllTable({
        .CreateShopItemCache = ShopItemCacheCenter::Ins,
        .RegisterRowChangePush =
            [&] { API().NetMgr->RegNetMsg(std::string(OnTableChgNotify::kPushName), &Tables(), applyPush); },
        .InitHelperSkillList = [] { API().SkeloMgr->InitHelperSkillList(); },
    });
}

}  // namespace

// mManagers shares ownership of each manager, while the slot is the way to reach it. Both are
// filled before OnInit runs, so a manager can already be found through its slot during its own
// set-up, and one whose OnInit throws is already in the list. A type without OnInit is simply
// created.
template <class T, class... Args>
void GlobalAPI::Create(ManagerSlot<T>& slot, Args&&... args) {
    const auto manager = std::make_shared<T>(std::forward<Args>(args)...);
    mManagers.push_back(manager);
    slot.mManager = manager;
    if constexpr (requires { manager->OnInit(); }) manager->OnInit();
}

// The order carries dependencies. The net manager needs its host, the table manager needs
// HostTables, and LoadTables needs the net, table and skeleton managers. Move a line only after
// checking what its constructor and OnInit use.
void GlobalAPI::CreateManagers() {
    PlugHosts();
    Create(NotifyMgr);
    Create(LoadMgr);
    // Started but not awaited, so the common prefabs may still be loading while the next managers
    // are created.
    mComPrefabLoading = StartRoutine(LoadMgr->OnInitComPrefab());
    Create(ResMgr);
    // Passed as a function so that the thread manager can ask for the current value rather than
    // keep the one from start-up.
    Create(ThreadMgr, [] { return IsGameRunning.load(); });
    Create(GSMgr);
    Create(SqliteMgr);
    Create(SetMgr);
    // A host that is already set is used again, for instance when creation is repeated after a
    // failure. It is handed on by reference, and mNetHost is what keeps it alive.
    if (!mNetHost) mNetHost = std::make_shared<AppNetHost>();
    Create(NetMgr, *mNetHost);
    HostTables();
    Create(TabMgr);
    Create(SkeloMgr);
    Create(ActivityMgr);
    Create(AreaMgr);
    Create(NameMgr);
    LoadTables();
    Create(DropCenter);
    Create(IconMgr);
    Create(UIEffMgr);
    Create(ViewMgr);
    Create(AudioMgr);
    Create(SceneMgr);
    Create(MyUser);
    // A second slot for the same object, not a second user: whatever changes through MyUser is
    // seen through Account.
    Account.mManager = MyUser.mManager.lock();
    Create(LoginMgr);
    Create(GameEventMgr);
    Create(DungeonMgr);
    Create(TaskMgr);
    Create(PushBoxMgr);
    Create(LadderMgr);
    Create(GuideMgr);
    Create(BroadcastMgr);
    Create(EmailMgr);
    Create(CountryMgr);
    Create(TranslateMgr);
    Create(AntiAddicationMgr);
    Create(BDAutoTrackMgr);
}

// Can be called again: after a success it returns true at once, and after a failure it starts
// anew, which is what the retry of the start screen relies on. Success is recorded only after the
// managers, the click effect and the debug view have all gone through.
bool GlobalAPI::OnInitAll() {
    if (mAllInitOver) return true;
    AsyncCall::Ins().SetMaxPoolCount(kIdleWorkers);
    // The views are registered before the view manager is asked to open one.
    ViewList::InitViews();
    try {
        CreateManagers();
        LoadFullScreenClickEffect();
        ViewMgr->Open(ViewList::DebugView);
        mAllInitOver = true;
        GameLog("OnInitOver");
    } catch (const std::exception& error) {
        GameLog("Error  {}", error.what());
        // Managers created before the exception are taken down, so that a retry does not build on
        // half a set.
        DestroyManagers();
    }
    // Done after a failure as well, since the mask belongs to the main object and not to a
    // manager.
    if (const auto mask = MainObj->Object().GetInChildren<QZUITopMask>()) {
        GameLog("GlobalAPI ReCalcMask");
        mask->ReCalcMask();
    }
    return mAllInitOver;
}

// The effect is optional: without its prefab the start goes on and FSCRoot is left as it was.
void GlobalAPI::LoadFullScreenClickEffect() {
    const auto root = LoadManager::LoadSceneobj("prefibs/QZFullScreenClickRoot", MainPage);
    if (!root) return;
    mFullScreenClickRoot = root;
    FSCRoot = root->Get<QZFullScreenClickRoot>();
    FSCRoot->IsInUse = true;
}

}  // namespace QZ::Game
