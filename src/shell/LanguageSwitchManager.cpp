/*
 * Carries out a language switch as one routine that holds a chain of smaller ones. It puts the
 * packaged language pack into storage, asks the center server for a download server, updates the
 * pack over that link, and then reruns the text loaders before telling listeners. The steps return
 * no result, so they report through the link's state or through callbacks that set a local of the
 * waiting routine. A failure on the way closes the waiting screen and leaves the loaded texts
 * alone. The last download address stays in the object between switches.
 */
#include "shell/LanguageSwitchManager.h"

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "features/broadcasts/BroadcastManager.h"
#include "features/tasks/GameTaskManager.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "login/NameManager.h"
#include "shell/startup/GameInitDownLoad.h"
#include "shell/startup/LanguagePack.h"
#include "shell/startup/PackagedServer.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {
namespace {

Routine ReloadTableTexts() { return API().TranslateMgr->CopyAndLoadTableTranslateText(); }

Routine ReloadNames() {
    co_await API().NameMgr->CopyAndLoadLName();
    co_await API().NameMgr->CopyAndLoadFName();
}

Routine ReloadStory() { return API().TaskMgr->CopyAndLoadStroy(); }

Routine ReloadBroadcasts() { return API().BroadcastMgr->CopyAndLoadBroadText(); }

// Run in this order, and the place in the array gives the number in the log: ReloadNames is stage
// 3.
constexpr std::array kReloadStages{Lan::InitLanguage, ReloadTableTexts, ReloadNames, ReloadStory, ReloadBroadcasts};

}  // namespace

LanguageSwitchManager& LanguageSwitchManager::Ins() {
    static LanguageSwitchManager instance;
    return instance;
}

// The handle of the previous switch is passed in before the new one replaces it, so quick calls
// form a queue: a third waits for the second, which waits for the first.
void LanguageSwitchManager::SwitchLanguage() { mSwitch = API().StartRoutine(Switch(mSwitch)); }

Routine LanguageSwitchManager::Switch(RoutineHandle before) {
    const Stopwatch switching;
    // A slow switch outlasts its waiting screen, and two must not write the same files.
    if (!before.IsDone()) co_await before;

    co_await CheckCopyLanguageZip();
    // Has to be owned by a shared_ptr, because Connect calls shared_from_this.
    const auto download = std::make_shared<GameInitDownLoad>();
    co_await CheckConnectServer(download);
    bool isReady = false;
    // The callback may hold a reference to isReady because this routine stays suspended, with its
    // locals alive, until the download step ends.
    if (download->IsConnected()) co_await CheckDownLoadLanguageFile(download, [&isReady] { isReady = true; });
    // Still false after a failed connection, a missing offer or an outcome other than Ready, so
    // this one test covers them all.
    if (!isReady) co_return CloseConnectNetView();

    co_await ReloadTexts();
    // Listeners are told only after the reload, so that they read the new texts.
    API().NotifyMgr->Notify(NotifyKeys::OnSwitchLanguage);
    CloseConnectNetView();
    API().SysMessage_Green("语言切换成功");
    GameLog("<color=yellow>######  切换多语言成功   总耗时：{}  秒。</color>", switching.Elapsed());
}

Routine LanguageSwitchManager::CheckCopyLanguageZip() {
    Lan::CheckLanDir();
    const LanguagePack pack(Lan::GetCurUseLanguage());
    // A stored pack is never overwritten here, even by a newer packaged one; bringing it up to
    // date is left to the download step.
    if (std::filesystem::exists(pack.Stored)) co_return;

    const Stopwatch copying;
    GameLog("<color=yellow>######  开始 复制语言包： {}</color>", pack.Packaged.string());
    co_await CopyFile(pack.Packaged, pack.Stored);
    GameLog("<color=yellow>######  复制语言包： {}  完成， 共耗时：{} 秒 </color>", pack.Packaged.string(),
            copying.Elapsed());
}

Routine LanguageSwitchManager::CheckConnectServer(Link download) {
    // Without a packaged record the defaults of an empty one are used, and the connection attempt
    // decides whether they lead anywhere.
    const ServerLinkData record = PackagedServer::Load().value_or(ServerLinkData{});
    const std::string address = record.LinkAddress(true);
    GameLog("### 获取服务器配置  ： ip:{}  ipv4: {}  port:{}   ClientVersion: {}", record.IP, record.IPv4, record.Port,
            record.ClientVersion);
    GameLog("使用中心服务器连接：语言地区={} Host={} IP={}", LanguageName(Lan::GetCurUseLanguage()), record.IPv4,
            address);

    // The center gets a link of its own, which leaves the caller's link for the download server.
    const auto center = std::make_shared<GameInitDownLoad>();
    co_await center->Connect(address, record.LinkPort());
    if (!center->IsConnected()) co_return GameLog("中心服断开连接！！！");

    std::optional<GameSvrInfo> choice;
    const auto onGroup = [&choice](const GameSvrGroupInfo& group, int, int) {
        choice = GameInitDownLoad::ChooseFrom(group, "选择下载门：");
    };
    // Asks again after a call with no reply or with an empty group, since both leave choice unset,
    // and stops at the first server chosen.
    for (int call = 0; call < GameInitDownLoad::kAddressCalls && !choice; ++call) {
        co_await center->GetDownIP(record.ClientVersion, onGroup);
    }
    // A failed round must not wipe the address kept from an earlier switch, hence the test.
    if (choice) mDownInfo = choice;
    if (!mDownInfo) co_return GameLog("未获得下载服务地址");

    GameLog("获取了下载服务：{}:{}", mDownInfo->IP, mDownInfo->Port);
    co_await download->Connect(mDownInfo->IP, mDownInfo->Port);
}

Routine LanguageSwitchManager::CheckDownLoadLanguageFile(Link download, std::function<void()> onReady) {
    const LanguagePack pack(Lan::GetCurUseLanguage());
    std::optional<LanguagePack::Offer> offer;
    co_await pack.AskServer(download, [&offer](const LanguagePack::Offer& offered) { offer = offered; });
    // No offer ends the step without calling onReady, which the caller takes as failure.
    if (!offer) co_return;
    co_await pack.Update(*offer, {}, [&onReady](LanguagePack::Outcome outcome) {
        if (outcome == LanguagePack::Outcome::Ready) onReady();
    });
}

Routine LanguageSwitchManager::ReloadTexts() {
    GameLog("<color=yellow>######  开始重置多语言数据 ");
    const Stopwatch reloading;
    int number = 0;
    for (const auto stage : kReloadStages) {
        const Stopwatch running;
        co_await stage();
        // Gives up a frame after each stage, so the game does not stand still for the whole
        // reload. The logged time includes this frame.
        co_await NextFrame{};
        GameLog("<color=yellow>######  重置多语言数据阶段{}   共耗时：{}  秒。</color>", ++number, running.Elapsed());
    }
    GameLog("<color=yellow>######  重置多语言数据完毕！！！   共耗时：{}  秒。</color>", reloading.Elapsed());
}

void LanguageSwitchManager::CloseConnectNetView() { API().ViewMgr->Close(ViewList::ConnectNetView); }

}  // namespace QZ::Game
