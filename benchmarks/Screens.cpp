// Every registered screen opened for the first time over the game without a server, at 1080 x 1920, once the start-up's
// loading bar has run, with the player's record come as at a login: the screen's loading, its start and the frame that
// shows it, apart from the drawing of that frame, which is the renderer's. A screen that needs a server's data still
// builds and shows itself. Goal: the slowest at most 16 ms, and of the later screens (those of the companions and pets,
// the equipment, the growth, the activities and shops, the tasks, guide and mail, the empires, the ladder, team fights
// and bosses, and the puzzle: `later_slowest_ms` and `later_slowest_cpu_ms`) 8 ms. The label names the five slowest,
// each with its real time and, in brackets, the main thread's processor time, its wait for a processor and its
// processor time for the drawing of the frame, then the slowest later screen and the slowest with its drawing.
//
// The argument dresses the role: 0 in no look, as every player of the local server, 1 and 2 in her class's first or
// second costume and costume weapon, owned and in use as a bag push names them, which the character screen's figure
// wears. Run each in a process of its own: a later one finds what those before it left.
//
// On a shared machine the real time also holds the waits for a processor, so `slowest_cpu_ms` gives the main thread's
// own processor time for the opening that took it longest. The real time of the slowest opening is split, from the
// kernel's account of the main thread, into its running, its waiting for a processor while it was ready
// (`slowest_ready_ms`), and the rest, in which it waited for something else (`slowest_blocked_ms`).
//
// `slowest_cpu_with_drawing_ms` (and `later_...`) adds to each opening the main thread's processor time for drawing its
// frame, in which the pictures that the frame is the first to draw are unpacked.
//
// EMBERROAD_SCREENS names more screens, apart by commas, for the label to give too, slow or not.
//
// To profile one screen's opening, name it in EMBERROAD_PROFILE_SCREEN (or "*" for each) and run under
// `perf record --control fd:CTL,ACK`, with the two descriptors in EMBERROAD_PROFILE_CONTROL as "CTL,ACK", or under
// `valgrind --tool=callgrind --collect-atstart=no`, which counts instructions and so gives the same under any load:
// recording is on for that opening alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include "app/GlobalAPI.h"
#include "benchmarks/Memory.h"
#include "benchmarks/Timing.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Strings.h"
#include "platform/device/Engine.h"
#include "platform/device/Screen.h"
#include "platform/scene/Stage.h"
#include "tests/support/OfflineGame.h"
#include "tests/support/TempFolder.h"
#include "ui/views/ViewManager.h"

using namespace QZ::Game;

namespace {

constexpr float kFrame = 1.0f / 60;
// The start-up loading bar's shortest time.
constexpr std::chrono::seconds kLoadingBar{3};
// The screens whose goal is 8 ms (see the top of this file).
constexpr std::string_view kLaterScreens[] = {"SysMessageTips",
                                              "SysMessageBigBox",
                                              "HelperResetTipView",
                                              "MainChapterSelectView",
                                              "UpgradeRoleTipsView",
                                              "MainUIBarView",
                                              "TaskDialogView",
                                              "HelperBagView",
                                              "HelperItemTipsView",
                                              "RoleInfoView",
                                              "BagView",
                                              "PushBoxView",
                                              "OfflinePVPView",
                                              "EquipTipsView",
                                              "EquipEnhanceView",
                                              "RoleTalentView",
                                              "PetItemTipsView",
                                              "HelperAppreciateView",
                                              "HelperMapView",
                                              "HelperRuneView",
                                              "LadderView",
                                              "LadderTipsView",
                                              "LadderChallengeResultView",
                                              "ShopView",
                                              "ShopTipView",
                                              "MoreShopView",
                                              "RechargeGiftView",
                                              "SrcInfoView",
                                              "RideEnhanceView",
                                              "WindEnhanceView",
                                              "GetHelperCardView",
                                              "DrawCardOverView",
                                              "PVP3V3View",
                                              "PVP3V3ResultView",
                                              "BagItemTipView",
                                              "NoviceGuideView",
                                              "ComSetView",
                                              "SwitchWorkView",
                                              "HeadSetTipView",
                                              "NoticeView",
                                              "EmailView",
                                              "TaskView",
                                              "FirstRechargeView",
                                              "GetHelperTipView",
                                              "HelperTokenTipView",
                                              "CountryView",
                                              "CountryMainPanelView",
                                              "CountryJoinView",
                                              "CountrySelfView",
                                              "CountryBusiView",
                                              "CountryDefGroupView",
                                              "CountryAtkGroupView",
                                              "CountryWeekAwardView",
                                              "CountryBusiResultView",
                                              "CountryWarView",
                                              "CountryWarSignUpView",
                                              "CountryWarResultView",
                                              "CountryWarDefHistoryView",
                                              "CountryWarTipsView",
                                              "CountryWarRankView",
                                              "WorldBossInfoView",
                                              "WorldBossRankView",
                                              "WorldBossResultView",
                                              "BlackShopView",
                                              "SevenDaysView",
                                              "CountryWarGetAwardView",
                                              "AlchemyBoxView",
                                              "TreasureMapView",
                                              "FunctionBtnsView",
                                              "RuleTipsView",
                                              "ActivityTipsView",
                                              "CommonGetAwardView",
                                              "ConstellationView",
                                              "StarSoulTipView",
                                              "StarFortuneTipView",
                                              "CountryTripsView",
                                              "CountryTripsTipView",
                                              "EquipSellTipView",
                                              "PotencyView",
                                              "DynSuitForgeView",
                                              "DynSuitEffectItemTipView",
                                              "OpenAITipView",
                                              "EventGroupBossView",
                                              "HireRankView",
                                              "HireGetAwardView",
                                              "ActivityNoticeView",
                                              "ActivityWealView",
                                              "ActivityGrowthRoadView",
                                              "ActivityLevelView",
                                              "ActivityPowerView",
                                              "ActivityPowerUnlockView",
                                              "GetHelperCardRecordView"};

// The calling thread's time spent ready to run but waiting for a processor, in milliseconds.
double ThreadReadyMilliseconds() {
    std::ifstream schedstat("/proc/thread-self/schedstat");
    double running = 0;
    double waiting = 0;
    schedstat >> running >> waiting;
    return waiting / 1e6;
}

// Switches a profiler's recording on and off around one screen's opening (see the top of this file).
class ProfiledScreen {
public:
    ProfiledScreen() {
        const char* screen = std::getenv("EMBERROAD_PROFILE_SCREEN");
        const char* control = std::getenv("EMBERROAD_PROFILE_CONTROL");
        if (!screen) return;
        mScreen = screen;
        mUnderCallgrind = RUNNING_ON_VALGRIND;
        if (control && std::sscanf(control, "%d,%d", &mControl, &mAcknowledge) != 2) mControl = -1;
    }

    void Switch(std::string_view key, bool on) const {
        if (key != mScreen && mScreen != "*") return;
        if (mUnderCallgrind) CALLGRIND_TOGGLE_COLLECT;
        if (mControl < 0) return;
        const std::string_view command = on ? "enable\n" : "disable\n";
        if (write(mControl, command.data(), command.size()) < 0) return;
        char acknowledged[5];
        if (read(mAcknowledge, acknowledged, sizeof acknowledged) < 0) return;
    }

private:
    std::string mScreen;
    int mControl = -1;
    int mAcknowledge = -1;
    bool mUnderCallgrind = false;
};

void ScreenFirstOpening(benchmark::State& state) {
    const TempFolder storage;
    platform::Screen::SetSize(1080, 1920);
    if (!StartOfflineGame(storage.Path(), Language::Chinese)) return state.SkipWithError("the game did not start");
    LogManager::Ins().SetLogOpen(false);
    // The player's role and record come, as they do at a login before the main screen opens.
    LogInOfflineRole(1, "灯守", UserWork::战士);
    if (const auto look = state.range(0); look > 0) {
        WearOfflineLook(fmt::format("时装_战士_0{}阶", look), fmt::format("武器_战士_0{}阶", look));
    }
    // The start-up's loading bar runs for its shortest time before the login screen opens, as in the game, so that what
    // is read ahead meanwhile is ready.
    for (const auto until = std::chrono::steady_clock::now() + kLoadingBar; std::chrono::steady_clock::now() < until;) {
        platform::Stage::Step(kFrame);
        std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
    }
    std::vector<std::string> keys;
    ViewList::ForAllView([&](std::string_view key, std::string_view) { keys.emplace_back(key); });

    struct Opening {
        double Milliseconds;
        double ProcessorMilliseconds;
        double ReadyMilliseconds;
        std::string Key;
        // The main thread's processor time for the drawing of its frame.
        double DrawingProcessorMilliseconds = 0;

        auto operator<=>(const Opening&) const = default;
    };
    // Each screen's opening: the call and its frame, and then the drawing of that frame.
    std::vector<Opening> openings;
    double slowestDrawing = 0;
    double slowestProcessorTime = 0;
    const ProfiledScreen profiled;
    for (auto _ : state) {
        for (const std::string& key : keys) {
            profiled.Switch(key, true);
            const auto start = std::chrono::steady_clock::now();
            const double startOnThread = ThreadMilliseconds();
            const double startReady = ThreadReadyMilliseconds();
            API().ViewMgr->Open(key, ViewParams::NotCloseOher());
            platform::Stage::Step(kFrame);
            const auto opened = std::chrono::steady_clock::now();
            const double processorTime = ThreadMilliseconds() - startOnThread;
            const double readyTime = ThreadReadyMilliseconds() - startReady;
            profiled.Switch(key, false);
            slowestProcessorTime = std::max(slowestProcessorTime, processorTime);
            const double drawingOnThread = ThreadMilliseconds();
            platform::Engine::Draw();
            const auto drawn = std::chrono::steady_clock::now();
            openings.push_back({std::chrono::duration<double, std::milli>(opened - start).count(), processorTime,
                                readyTime, key, ThreadMilliseconds() - drawingOnThread});
            slowestDrawing =
                std::max(slowestDrawing, std::chrono::duration<double, std::milli>(drawn - opened).count());
            API().ViewMgr->Close(key);
            platform::Stage::Step(kFrame);
        }
    }
    std::ranges::sort(openings, std::greater());
    double total = 0;
    for (const Opening& opening : openings) total += opening.Milliseconds;
    state.counters["slowest_ms"] = openings.front().Milliseconds;
    state.counters["slowest_cpu_ms"] = slowestProcessorTime;
    state.counters["slowest_ready_ms"] = openings.front().ReadyMilliseconds;
    state.counters["slowest_blocked_ms"] =
        std::max(0.0, openings.front().Milliseconds - openings.front().ProcessorMilliseconds -
                          openings.front().ReadyMilliseconds);
    state.counters["mean_ms"] = total / static_cast<double>(openings.size());
    state.counters["slowest_drawing_ms"] = slowestDrawing;
    state.counters["screens"] = static_cast<double>(openings.size());
    const auto later = std::ranges::find_if(openings, [](const Opening& opening) {
        return std::ranges::find(kLaterScreens, opening.Key) != std::end(kLaterScreens);
    });
    if (later != openings.end()) state.counters["later_slowest_ms"] = later->Milliseconds;
    // By the main thread's processor time, alone and with its frame's drawing, in which the pictures that the frame is
    // the first to draw are unpacked.
    const auto withDrawing = [](const Opening& opening) {
        return opening.ProcessorMilliseconds + opening.DrawingProcessorMilliseconds;
    };
    double laterSlowestProcessorTime = 0;
    double slowestWithDrawing = 0;
    double laterSlowestWithDrawing = 0;
    std::string_view slowestWithDrawingKey;
    for (const Opening& opening : openings) {
        if (withDrawing(opening) > slowestWithDrawing) slowestWithDrawingKey = opening.Key;
        slowestWithDrawing = std::max(slowestWithDrawing, withDrawing(opening));
        if (std::ranges::find(kLaterScreens, opening.Key) == std::end(kLaterScreens)) continue;
        laterSlowestProcessorTime = std::max(laterSlowestProcessorTime, opening.ProcessorMilliseconds);
        laterSlowestWithDrawing = std::max(laterSlowestWithDrawing, withDrawing(opening));
    }
    state.counters["later_slowest_cpu_ms"] = laterSlowestProcessorTime;
    state.counters["slowest_cpu_with_drawing_ms"] = slowestWithDrawing;
    state.counters["later_slowest_cpu_with_drawing_ms"] = laterSlowestWithDrawing;
    // The five slowest, and those named.
    const char* named = std::getenv("EMBERROAD_SCREENS");
    const std::vector<std::string> wanted = platform::Split(named ? named : "", ",");
    std::string label;
    for (std::size_t i = 0; i < openings.size(); ++i) {
        const Opening& opening = openings[i];
        if (i >= 5 && std::ranges::find(wanted, opening.Key) == wanted.end()) continue;
        label +=
            fmt::format("{} {:.1f} ({:.1f}, ready {:.1f}, drawing {:.1f}) ", opening.Key, opening.Milliseconds,
                        opening.ProcessorMilliseconds, opening.ReadyMilliseconds, opening.DrawingProcessorMilliseconds);
    }
    if (later != openings.end())
        label +=
            fmt::format("| later: {} {:.1f} ({:.1f})", later->Key, later->Milliseconds, later->ProcessorMilliseconds);
    label += fmt::format(" | with drawing: {} {:.1f}", slowestWithDrawingKey, slowestWithDrawing);
    state.SetLabel(label);
    GlobalAPI::Shutdown();
    platform::Stage::Reset();
}

BENCHMARK(ScreenFirstOpening)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Every registered screen opened, drawn and closed 50 times over the game without a server, at 540 x 960, after two
// rounds over which what the screens keep for their next opening settles: the resident memory before and after, as
// for the battles (see BattleScene.cpp), with `anonymous_growth_MiB` what no file backs of it and `object_growth_MiB`
// what live objects of C++ hold.
// Goal: no growth from the second round to the last.
void MemoryAfterScreenOpenings(benchmark::State& state) {
    constexpr int kWarmRounds = 2;
    constexpr int kRounds = 50;
    const TempFolder storage;
    platform::Screen::SetSize(540, 960);
    if (!StartOfflineGame(storage.Path(), Language::Chinese)) return state.SkipWithError("the game did not start");
    LogManager::Ins().SetLogOpen(false);
    LogInOfflineRole(1, "灯守", UserWork::战士);
    for (const auto until = std::chrono::steady_clock::now() + kLoadingBar; std::chrono::steady_clock::now() < until;) {
        platform::Stage::Step(kFrame);
        std::this_thread::sleep_for(std::chrono::duration<float>(kFrame));
    }
    std::vector<std::string> keys;
    ViewList::ForAllView([&](std::string_view key, std::string_view) { keys.emplace_back(key); });
    const auto round = [&] {
        for (const std::string& key : keys) {
            API().ViewMgr->Open(key, ViewParams::NotCloseOher());
            platform::Stage::Step(kFrame);
            platform::Engine::Draw();
            API().ViewMgr->Close(key);
            platform::Stage::Step(kFrame);
        }
        // The released screens are destroyed one a frame.
        for (int i = 0; i < 60; ++i) platform::Stage::Step(kFrame);
        platform::Engine::Draw();
    };
    for (int i = 0; i < kWarmRounds; ++i) round();
    const double before = ResidentMebibytes();
    const double anonymousBefore = AnonymousMebibytes();
    const double objectsBefore = LiveObjectMebibytes();
    double halfway = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            if (i == kRounds / 2) halfway = ResidentMebibytes();
            round();
        }
    }
    state.counters["resident_before_MiB"] = before;
    state.counters["growth_first_half_MiB"] = halfway - before;
    state.counters["growth_MiB"] = ResidentMebibytes() - before;
    state.counters["anonymous_growth_MiB"] = AnonymousMebibytes() - anonymousBefore;
    state.counters["object_growth_MiB"] = LiveObjectMebibytes() - objectsBefore;
    state.counters["screens"] = static_cast<double>(keys.size());
    GlobalAPI::Shutdown();
    platform::Stage::Reset();
}

BENCHMARK(MemoryAfterScreenOpenings)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
