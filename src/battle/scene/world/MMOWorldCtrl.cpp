/*
 * Runs the world scene in its two kinds, the open world and the country war. OnWake loads the
 * templates, fits the camera and starts OnInit; OnUpdate then renews the duels, checks the idle
 * pile and sorts out the names. Open-world records fill otherFightGroupList by position, while
 * country-war fights live in mFightGroupDic under their fight key. The pile's look follows the
 * minutes since mOnHookSt, and coins drop for as long as the pile is active.
 */
#include "battle/scene/world/MMOWorldCtrl.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "battle/scene/FightHost.h"
#include "battle/scene/GameInDropItem.h"
#include "battle/scene/GameInEffects.h"
#include "battle/scene/GameInSceneBackGround.h"
#include "battle/scene/world/MMOActor.h"
#include "battle/scene/world/MMOWorldFightGroup.h"
#include "foundation/behaviours/ScenePools.h"
#include "foundation/events/NotifyKeys.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/SceneRandom.h"
#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphic.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "ui/figures/RandomWeatherCtrl.h"

namespace QZ::Game {
namespace {

constexpr float kWidestFieldOfView = 58.6f;
// Width over height, 9 to 16.
constexpr float kDesignAspect = 0.5625f;
// OnInitOfMMOWorld tests the same bound as > 2, so the two have to change together.
constexpr int kFirstIdleChapterGroup = 3;
constexpr float kCoinPause = 6;
constexpr float kCoinDelay = 0.6f;
constexpr float kCoinStep = 0.2f;
constexpr char kGold[] = "特殊物品_金币";
constexpr char kTemplateFolder[] = "prefibs/sceneobj/world/";

// The idle minutes that each look of the pile needs, from the second look on.
constexpr double kLevelMinutes[] = {10, 120, 480, 720};

// The story's chapter group decides whether idling pays yet.
int TaskChapterGroup() { return FightHost::Get().TaskChapterGroup(); }

// The 10-minute entry is not tested here, as the caller turns away anything shorter. 500 minutes
// are past 480 but short of 720 and give look 3.
int LevelOf(double minutes) {
    if (minutes < kLevelMinutes[1]) return 1;
    if (minutes < kLevelMinutes[2]) return 2;
    if (minutes < kLevelMinutes[3]) return 3;
    return 4;
}

// Measured against the server's time and kept as a fraction: 90 seconds are 1.5. A start that is
// still ahead gives a negative number.
double MinutesSince(DateTime start) {
    return std::chrono::duration<double, std::ratio<60>>(API().GetSvrTime() - start).count();
}

}  // namespace

REGISTER_COMPONENT(MMOWorldCtrl);

void MMOWorldCtrl::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(mainCamera, TFModelRoot, EffectRoot, EfectPool, ComShadowYPos, WorldKind);
    OPTIONAL_FIELDS(BackGround, FightGroupTemplate, ShadowTemplate, MyAward, MyGroup, CoinTemplate, DropRoot,
                    DropMoveEndPos);
}

void MMOWorldCtrl::LoadTemplates() {
    // The scene is built in, and what it shows lives in bundles: so the templates come in when it wakes.
    const auto hidden = SceneObject::Create("Templates", &Object());
    // The parent is inactive before anything is loaded under it, so the templates themselves do
    // not show in the scene.
    hidden->SetActive(false);
    const auto load = [&](Ref<SceneObject>& slot, std::string_view name) {
        // A template already set in the scene is kept; only an empty slot is loaded.
        if (!slot) slot = LoadManager::LoadSceneobj(std::string(kTemplateFolder) + std::string(name), hidden);
    };
    load(FightGroupTemplate, "FightGroup");
    load(ShadowTemplate, "Shadow");
    if (WorldKind == MMOWorldKind::MMOWorld) load(CoinTemplate, "Coin");
}

void MMOWorldCtrl::OnWake() {
    LoadTemplates();
    FitCamera();
    if (!GlobalAPI::Exists()) return;
    API().SetMMOWorldCtrl(this);
    StartRoutine(OnInit());
    API().NotifyMgr->Reg(NotifyKeys::OnMMOWorldViewAwardState, {this, &MMOWorldCtrl::OnMMOWorldViewAwardState});
    CheckRefreshAward(true);
}

void MMOWorldCtrl::FitCamera() {
    if (!mainCamera || Screen::Width() <= 0) return;
    const int width = Screen::Width();
    const int height = Screen::Height();
    // The division is between whole numbers, so only screens at least twice as high as wide go on:
    // 1080 by 1920 gives 1 and returns, 1080 by 2340 gives 2.
    if (height / width < 2) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // A narrower screen gets a wider view: 1080 by 2400 has an aspect of 0.45, so 40 degrees grow
    // by 1.25 to 50. The result builds on the camera's current value, so a second call would widen
    // it again.
    mainCamera->SetFieldOfView(std::min(kWidestFieldOfView, kDesignAspect / aspect * mainCamera->FieldOfView()));
}

void MMOWorldCtrl::OnDestroy() {
    // Started on the API, because this object is going away. The routine reads no member, so it
    // can finish without it.
    if (WorldKind == MMOWorldKind::CountryWar && GlobalAPI::Exists()) API().StartRoutine(OnQuitCountryWarWorld());
    if (WorldKind == MMOWorldKind::MMOWorld) {
        otherFightGroupList.clear();
        mDropAnim.Stop();
        mDropAnim = {};
        StopAllRoutines();
    }
    if (!GlobalAPI::Exists()) return;
    // Another controller may have registered itself by now, and its entry has to stay.
    if (API().MMOWorldCtrl().Get() == this) API().SetMMOWorldCtrl(nullptr);
    if (API().NotifyMgr)
        API().NotifyMgr->UnReg(NotifyKeys::OnMMOWorldViewAwardState, {this, &MMOWorldCtrl::OnMMOWorldViewAwardState});
}

Routine MMOWorldCtrl::OnQuitCountryWarWorld() {
    if (const auto& quit = FightHost::Get().QuitCountryWarWorld) co_await quit();
}

Routine MMOWorldCtrl::OnInit() {
    if (WorldKind == MMOWorldKind::CountryWar) co_await OnInitOfCountryWar();
    if (WorldKind == MMOWorldKind::MMOWorld) co_await OnInitOfMMOWorld();
}

void MMOWorldCtrl::OnSetCtrlShow(bool show) { Object().SetActive(show); }

Routine MMOWorldCtrl::OnInitOfMMOWorld() {
    if (BackGround) co_await BackGround->CheckSetMMOBackGround(static_cast<int>(WorldKind));
    MyUserData& user = *API().MyUser;
    mOnHookSt = user.OnHookStartTime;
    if (MyAward) MyAward->Object().SetActive(false);
    if (TaskChapterGroup() > 2) {
        if (mOnHookSt.empty()) {
            // Runs on the API and may outlive this object, which is why the routine tests IsAlive
            // after its wait.
            API().StartRoutine(TryGetOnHookST());
        } else {
            // Minus one has the minutes worked out from mOnHookSt.
            SetOnHookAwardShow(-1);
        }
    }
    co_await user.LoadMMOBaseInfo(
        {this, [this](const std::optional<MMOUserBaseInfo>& info) { mMyBaseInfo = info.value_or(MMOUserBaseInfo{}); }});
    if (MyGroup) {
        MyGroup->Object().SetLocalPosition({0, 0, -5});
        MyGroup->LoadPlayerModel();
        MyGroup->StartRoutine(MyGroup->BuildMyTarget(mMyBaseInfo));
    }
    // The plain has the weather of the stages too.
    if (const auto weather = SearchInChild<RandomWeatherCtrl>()) weather->RandomWeather({}, "");
    co_await RefreshOtherListOfMMOWorld();
    // A coin routine that is still running is left alone, so two never drop coins side by side.
    if (mDropAnim.IsDone()) StartCoins();
}

Routine MMOWorldCtrl::OnInitOfCountryWar() {
    GameLog("#####OnInitOfCountryWar>>>>>>");
    if (BackGround) co_await BackGround->CheckSetMMOBackGround(static_cast<int>(WorldKind));
    if (MyGroup) MyGroup->Object().SetActive(false);
    co_await RefreshOtherListOfCountryWar();
}

void MMOWorldCtrl::OnUpdate() {
    CheckRefreshOtherFightGroup();
    CheckRefreshAward(false);
    KeepNamesApart();
}

// Pixels kept clear around a name, and around a figure, whose drawn outline can reach a little past the bounds of its
// pose.
constexpr float kNameMargin = 4;
constexpr float kFigureMargin = 12;
// Seconds between two looks at what the names cover.
constexpr float kNamesPeriod = 0.25f;

// The duels recede into the depth, where their names come to lie over one another and over the figures of the duels
// in front. A name shows only where it covers no nearer duel's names or figures, nor the other name of its own duel:
// the crowd further back stays, and those who can be read are named.
void MMOWorldCtrl::KeepNamesApart() {
    // The duels hardly move; a look a few times a second spares building every figure's outline at every frame.
    if (!mainCamera || (mNamesKeptAt >= 0 && Time::Now() - mNamesKeptAt < kNamesPeriod)) return;
    // A negative stamp means that no look has been taken yet, so the first call goes through at
    // once.
    mNamesKeptAt = Time::Now();
    std::vector<MMOWorldFightGroup*> groups;
    if (MyGroup && MyGroup->Object().IsActive()) groups.push_back(MyGroup.Get());
    const auto add = [&groups](const Ref<MMOWorldFightGroup>& group) {
        if (group && group->Object().IsActive()) groups.push_back(group.Get());
    };
    for (const auto& group : otherFightGroupList) add(group);
    for (const auto& [key, group] : mFightGroupDic) add(group);
    // The player's own stands in front of all the others.
    std::ranges::stable_sort(groups, {}, [](const MMOWorldFightGroup* group) { return group->Object().Position().z; });
    // Projects two opposite corners at the given depth and sorts them by minimum and maximum, so
    // the rectangle is valid whichever way the projection turns the axes. The margin is in pixels.
    const auto onScreen = [this](const Rect& world, float z, float margin) {
        const Vec3 corner = mainCamera->WorldToScreen({world.Min.x, world.Min.y, z});
        const Vec3 other = mainCamera->WorldToScreen({world.Max.x, world.Max.y, z});
        return Rect{glm::min(Vec2(corner), Vec2(other)) - margin, glm::max(Vec2(corner), Vec2(other)) + margin};
    };
    // Every duel's figures, for the names of the others to step aside from.
    std::vector<std::pair<const MMOWorldFightGroup*, Rect>> figures;
    // Gathered for all the duels before any name moves, since a name steps aside from figures
    // behind it as well as in front.
    for (const MMOWorldFightGroup* group : groups) {
        for (const Ref<MMOActor>& actor : {group->ActorA, group->ActorB}) {
            if (!actor || !actor->ObjModel || !actor->ObjModel->IsActive()) continue;
            for (const Ref<Graphic>& graphic : actor->ObjModel->GetAllInChildren<Graphic>(Hidden::Skip))
                figures.emplace_back(group, onScreen(graphic->WorldBounds(), graphic->Object().Position().z, 0));
        }
    }
    // What the names of the duel at hand must leave in sight.
    std::vector<Rect> kept;
    // Goes from the nearest duel to the furthest, so kept holds what lies in front. A duel's own
    // figures join it only after its names are judged, or a name over its own fighter would hide
    // itself.
    for (MMOWorldFightGroup* group : groups) {
        group->PlaceNames();
        for (const Ref<Text>& nick : {group->Nick1, group->Nick2}) {
            if (!nick || nick->GetText().empty()) continue;
            StepAside(*nick, *group, figures, onScreen(nick->WorldBounds(), nick->Object().Position().z, kNameMargin));
            // StepAside may have moved the name, so its rectangle is measured again.
            const Rect screen = onScreen(nick->WorldBounds(), nick->Object().Position().z, kNameMargin);
            const bool covers = std::ranges::any_of(
                kept, [&screen](const Rect& other) { return !screen.Intersection(other).IsEmpty(); });
            nick->Object().SetActive(!covers);
            // A hidden name claims no room, so it cannot hide one further back.
            if (!covers) kept.push_back(screen);
        }
        for (const Ref<MMOActor>& actor : {group->ActorA, group->ActorB}) {
            if (!actor || !actor->ObjModel || !actor->ObjModel->IsActive()) continue;
            for (const Ref<Graphic>& graphic : actor->ObjModel->GetAllInChildren<Graphic>(Hidden::Skip))
                kept.push_back(onScreen(graphic->WorldBounds(), graphic->Object().Position().z, kFigureMargin));
        }
    }
}

// A name over its own figure may still lie over the edge of another duel's, beside it on the screen: it moves along
// its line, no further than half its own width, to the nearest place clear of the others' figures, or stays.
void MMOWorldCtrl::StepAside(Text& nick, const MMOWorldFightGroup& group,
                             const std::vector<std::pair<const MMOWorldFightGroup*, Rect>>& figures, Rect screen) {
    // NamePlace gives the world x where the name belongs; without one the name is left where it
    // is.
    const std::optional<float> place = group.NamePlace(nick);
    if (!place) return;
    const float placed = *place;
    // World units for each pixel, to turn screen shifts back into positions: a name 2 units wide
    // whose rectangle spans 100 pixels gives 0.02. A rectangle or name without width ends the
    // search.
    const float perPixel = screen.Width() > 0 ? nick.WorldBounds().Width() / screen.Width() : 0;
    if (perPixel <= 0) return;
    // The rectangle is first taken back to the name's own place, so shifts count from there and do
    // not add up from look to look. A name 0.4 units to the right at 0.02 units a pixel goes back
    // 20 pixels.
    const float at = (nick.Object().Position().x - placed) / perPixel;
    screen = {screen.Min - Vec2(at, 0), screen.Max - Vec2(at, 0)};
    const auto clear = [&](float shift) {
        const Rect moved{screen.Min + Vec2(shift, 0), screen.Max + Vec2(shift, 0)};
        return std::ranges::none_of(figures, [&](const auto& figure) {
            return figure.first != &group && !moved.Intersection(figure.second).IsEmpty();
        });
    };
    // Zero comes first, so a name that is already clear stays. Each figure in the way adds the
    // shifts that put the name just past its right or left edge: a name from 100 to 200 and a
    // figure from 180 to 260 give 160 and -20.
    std::vector<float> shifts{0};
    for (const auto& [owner, rect] : figures) {
        if (owner == &group || screen.Intersection(rect).IsEmpty()) continue;
        shifts.push_back(rect.Max.x - screen.Min.x);
        shifts.push_back(rect.Min.x - screen.Max.x);
    }
    std::ranges::sort(shifts, {}, [](float shift) { return std::abs(shift); });
    const float most = screen.Width() / 2;
    float chosen = 0;
    for (const float shift : shifts) {
        // The shifts are sorted by size, so all the later ones are too far as well. In the example
        // the limit is 50, and -20 is tried before 160.
        if (std::abs(shift) > most) break;
        // Each shift is tested against all the other duels' figures, as a step away from one can
        // land on another.
        if (clear(shift)) {
            chosen = shift;
            break;
        }
    }
    // With no clear shift, chosen is still 0 and the name returns to its own place.
    Vec3 position = nick.Object().Position();
    position.x = placed + chosen * perPixel;
    nick.Object().SetPosition(position);
}

void MMOWorldCtrl::CheckRefreshOtherFightGroup() {
    const DateTime now = DateTime::Now();
    // The stamp is set as a refresh starts, not as it ends, or a slow request would be started
    // again at every frame. The interval is cut to whole seconds: 9.8 counts as 9.
    const auto due = [&](DateTime& stamp) {
        if (now - stamp <= std::chrono::seconds(static_cast<int>(fightGroupIntervalTime))) return false;
        stamp = now;
        return true;
    };
    if (WorldKind == MMOWorldKind::CountryWar && due(mCountryWarLastRFDT)) StartRoutine(RefreshOtherListOfCountryWar());
    if (WorldKind == MMOWorldKind::MMOWorld && due(mWorldLastRFDT)) StartRoutine(RefreshOtherListOfMMOWorld());
}

void MMOWorldCtrl::CheckRefreshAward(bool immediately) {
    if (WorldKind != MMOWorldKind::MMOWorld) return;
    // An immediate check leaves the stamp alone and so does not put off the next timed one.
    if (!immediately) {
        const DateTime now = DateTime::Now();
        if (now - mAwardLastRFDT <= std::chrono::seconds(static_cast<int>(awardIntervalTime))) return;
        mAwardLastRFDT = now;
    }
    RefrashAwardShow();
}

Routine MMOWorldCtrl::RefreshOtherListOfMMOWorld() {
    MyUserData& user = *API().MyUser;
    if (user.NeedRequestMmoData()) {
        GameLog("### 请求 MMO 玩家数据");
        // The answer also goes into the user data with its time, where the other branch finds it
        // while no new request is due. If the handler is not called, the groups are refreshed from
        // the former mOtherList.
        co_await user.OnGetMMOList({this, [this](const std::vector<MMOUserFightLog>& list) {
                                        mOtherList = list;
                                        API().MyUser->SetLastRequestMmoDataTime(Time::Real());
                                        API().MyUser->SetMmoData(list);
                                    }});
    } else {
        mOtherList = user.GetMmoData();
        GameLog("###  使用缓存的MMO 玩家数据");
    }
    co_await TryRefreshOtherGroup();
}

Routine MMOWorldCtrl::TryRefreshOtherGroup() {
    std::vector<MMOWorldFightGroupData> records;
    const int me = API().MyUser->UID;
    for (const MMOUserFightLog& entry : mOtherList) {
        // The player's own duel is MyGroup, so a record of it here would show the player twice.
        if (entry.UID != me)
            records.push_back({.UID = entry.UID, .TargetNPCID = entry.TargetNPCID, .TargetUID = entry.TargetUID});
    }
    co_await RefreshOtherGroupByDataList(std::move(records));
}

Ref<MMOWorldFightGroup> MMOWorldCtrl::NewGroup() {
    // Null without a template, and also if the clone lacks the component; callers have to check.
    if (!FightGroupTemplate) return nullptr;
    const auto group = FightGroupTemplate->Clone(TFModelRoot);
    group->SetActive(true);
    return group->Get<MMOWorldFightGroup>();
}

// The records are taken by value, because the routine waits between groups and the caller's list
// may be gone by then.
Routine MMOWorldCtrl::RefreshOtherGroupByDataList(std::vector<MMOWorldFightGroupData> records) {
    GameLog("###### 主城对战组刷新！！！");
    const int count = std::min(static_cast<int>(records.size()), kMostOtherGroups);
    float z = platform::SceneRandomThousandths(3) + 3;
    for (int i = 0; i < count; ++i) {
        Ref<MMOWorldFightGroup> group;
        // A slot whose group is gone counts as new and is filled again in place, so position i
        // keeps matching record i.
        const bool isNew = i >= std::ssize(otherFightGroupList) || !otherFightGroupList[i];
        if (!isNew) {
            group = otherFightGroupList[i];
            group->Object().SetActive(true);
        } else {
            // One wait for each new group spreads the cloning over several frames.
            co_await EndOfFrame{};
            group = NewGroup();
            if (!group) co_return;
            if (i < std::ssize(otherFightGroupList)) {
                otherFightGroupList[i] = group;
            } else {
                otherFightGroupList.push_back(group);
            }
        }
        const float rx = platform::SceneRandomThousandths(2);
        // Only a new group is placed; the others stay where they stand. The sideways reach grows
        // with the depth: z of 8 and rx of 0.5 give an x of 1.
        if (isNew) group->Object().SetLocalPosition({(1 - rx) * z * 0.25f, 0, z});
        // The step shrinks with depth, its fixed part being 5 at z of 0 and 3 at z of 30. It is
        // taken for reused groups too, so a new one further down the list starts deeper.
        z += platform::SceneRandomThousandths(5) + 5 - z / 15;
        co_await group->RefreshShow(records[i]);
    }
    // Groups beyond the records are hidden, not destroyed, and a later, longer list shows them
    // again.
    for (int i = count; i < std::ssize(otherFightGroupList); ++i) {
        if (otherFightGroupList[i]) otherFightGroupList[i]->Object().SetActive(false);
    }
}

Routine MMOWorldCtrl::RefreshOtherListOfCountryWar() {
    if (const auto& enter = FightHost::Get().EnterCountryWarWorld) {
        // Without an enter handler the wait is skipped and the former list is shown again.
        co_await enter({this, [this](const std::vector<CountryWarFightGroup>& list) { mFightGroupList = list; }});
    }
    GameLog("TryRefreshCountryWarGroup>> {}", mFightGroupList.size());
    // The loop runs over a copy, so mFightGroupList may change while the fights are taken in.
    for (const CountryWarFightGroup& fight : std::vector(mFightGroupList)) OnCountryWarFight(fight);
}

void MMOWorldCtrl::OnCountryWarFight(const std::optional<CountryWarFightGroup>& fight) {
    if (!fight) return;
    const int key = fight->FightKey;
    GameLog("战斗开始 >> {} {} {}", key, fight->Attacker.UID, fight->Defender.UID);
    const MMOWorldFightGroupData record{.UID = fight->Attacker.UID, .TargetUID = fight->Defender.UID};
    const float x = platform::SceneRandomThousandths(5);
    const float zr = platform::SceneRandomThousandths(35);
    const int n = platform::SceneRandom(100);

    // A group is sought in order: the one under this key, then one whose attacker is the same
    // player, then possibly a random one taken over, and last a new one. oldKey is set only when
    // the group came from another entry.
    Ref<MMOWorldFightGroup> group;
    if (const auto found = mFightGroupDic.find(key); found != mFightGroupDic.end()) group = found->second;
    std::optional<int> oldKey;
    if (!group) {
        for (const auto& [otherKey, other] : mFightGroupDic) {
            if (other && other->Data().UID == record.UID) {
                group = other;
                oldKey = otherKey;
                break;
            }
        }
    }
    if (!group && std::ssize(mOtherList) >= maxGroupCountOnScreen) {
        const int k = platform::SceneRandom(0, maxGroupCountOnScreen + 1);
        // A draw past the end of the dictionary takes over no group, and a new one is made below.
        if (k < std::ssize(mFightGroupDic)) {
            const auto taken = std::next(mFightGroupDic.begin(), k);
            group = taken->second;
            oldKey = taken->first;
        }
    }
    if (!group) {
        group = NewGroup();
        if (!group) return;
        // An odd n puts the group on the positive side, an even one on the negative: n of 7, x of
        // 3 and zr of 20 give (3, 0, 30).
        group->Object().SetLocalPosition({n % 2 == 1 ? x : -x, 0, zr + 10});
    }
    // A group taken over from another fight moves to this fight's key, or this fight's end would never find it.
    if (oldKey && *oldKey != key) mFightGroupDic.erase(*oldKey);
    mFightGroupDic[key] = group;
    API().StartRoutine(group->RefreshShow(record));
}

void MMOWorldCtrl::OnCountryWarFightOver(int fightKey, int winUid) {
    GameLog("战斗结束 >> {} {}", fightKey, winUid);
    const auto found = mFightGroupDic.find(fightKey);
    if (found == mFightGroupDic.end()) return;
    GameLog("找到了对战组：{}", fightKey);
    // The group is copied out first, as the erase makes found invalid.
    const Ref<MMOWorldFightGroup> group = found->second;
    mFightGroupDic.erase(found);
    // The group's UID is the attacker's, so the first argument is true when the attacker lost:
    // attacker 7 and winner 9 give true.
    if (group) API().StartRoutine(group->OnPlayDie(winUid != group->Data().UID, 2));
}

Ref<MMOActorShadow> MMOWorldCtrl::CreateNewShadow(SceneObject& parent) {
    if (!ShadowTemplate) return nullptr;
    const auto object = ShadowTemplate->Clone(&parent);
    object->SetActive(true);
    // The template may come without the component; it is added then. All shadows made here get the
    // same height, ComShadowYPos.
    const auto shadow = object->GetOrAdd<MMOActorShadow>();
    shadow->YPos = ComShadowYPos;
    return shadow;
}

int MMOWorldCtrl::CountFightGroup() const {
    if (!TFModelRoot) return 0;
    int count = 0;
    for (const auto& group : TFModelRoot->GetAllInChildren<MMOWorldFightGroup>(Hidden::Skip)) count += group ? 1 : 0;
    return count;
}

void MMOWorldCtrl::ClearAllFightGroup() {
    if (!TFModelRoot) return;
    for (const auto& group : TFModelRoot->GetAllInChildren<MMOWorldFightGroup>()) {
        // The player's own duel can hang under the same root and is spared.
        if (group && group.Get() != MyGroup.Get()) group->DestroyThis();
    }
}

void MMOWorldCtrl::RefrashAwardShow() {
    GameLog("###### 检测刷新一次挂机奖励");
    // Look 4 is the last, so from there on nothing is left to check until a claim sets the level
    // back to 0.
    if (TaskChapterGroup() < kFirstIdleChapterGroup || mOnHookSt.empty() || mCurAwardLv == 4) return;
    // Without a start that parses there are no minutes to judge by.
    if (!mDtStime && !ParseOnHookStart()) return;
    const double m = MinutesSince(*mDtStime);
    // From 0 the pile goes straight to the look its minutes call for: 500 minutes give 3, not 1.
    // Only this first showing is announced.
    if (m > kLevelMinutes[0] && mCurAwardLv == 0) {
        SetOnHookAwardShow(m);
        API().NotifyMgr->Notify(NotifyKeys::OnMMOWorldViewGetTime);
    } else if ((m > kLevelMinutes[1] && mCurAwardLv == 1) || (m > kLevelMinutes[2] && mCurAwardLv == 2) ||
               (m > kLevelMinutes[3] && mCurAwardLv == 3)) {
        // A shown pile is loaded again only when the bound after its present look is passed, not
        // at every check.
        SetOnHookAwardShow(m);
    }
}

bool MMOWorldCtrl::ParseOnHookStart() {
    // A text that does not parse empties mDtStime, and RefrashAwardShow then tries again at its
    // next check.
    mDtStime = DateTime::Parse(mOnHookSt);
    return mDtStime.has_value();
}

void MMOWorldCtrl::SetOnHookAwardShow(double minutes) {
    // Zero or less asks for the minutes to be worked out from mOnHookSt. If they come out below
    // 10, or negative for a start still ahead, the pile stays as it is.
    if (minutes <= 0) {
        if (mOnHookSt.empty() || !ParseOnHookStart()) return;
        minutes = MinutesSince(*mDtStime);
    }
    if (minutes < kLevelMinutes[0]) return;
    if (mDropAnim.IsDone()) StartCoins();
    const int level = LevelOf(minutes);
    // Without a pile no level is recorded, so mCurAwardLv tells only of a look that was asked for.
    if (!MyAward) return;
    MyAward->LoadPlayerModel(level);
    mCurAwardLv = level;
    MyAward->Object().SetActive(true);
}

Routine MMOWorldCtrl::TryGetOnHookST() {
    co_await API().MyUser->OnGetOnHookStartTime();
    // The scene may have been left during the wait, and the lines below touch members.
    if (!IsAlive()) co_return;
    mOnHookSt = API().MyUser->OnHookStartTime;
    SetOnHookAwardShow(-1);
    API().NotifyMgr->Notify(NotifyKeys::OnMMOWorldViewGetTime);
}

void MMOWorldCtrl::OnMMOWorldViewAwardState(const NotifyParams&) {
    // Hiding the pile also ends PlayDropAnim at its next test.
    if (MyAward) MyAward->Object().SetActive(false);
    mOnHookSt = API().MyUser->OnHookStartTime;
    // The claim starts a new period: the pile grows again from nothing, measured from the new start.
    mCurAwardLv = 0;
    // Parsed again at once, because RefrashAwardShow parses only when mDtStime is empty and would
    // go on counting from the old start.
    ParseOnHookStart();
}

// The routine runs on the API, not on this object; the handle lets OnDestroy stop it and others
// see whether it is done.
void MMOWorldCtrl::StartCoins() { mDropAnim = API().StartRoutine(PlayDropAnim()); }

Routine MMOWorldCtrl::PlayDropAnim() {
    if (!DropRoot) co_return;
    const Vec3 from = DropRoot->Position();
    // IsAlive is tested first, since the rest reads members and the object may have gone during
    // the pause.
    while (IsAlive() && MyAward && MyAward->Object().IsActive()) {
        // The start point goes by value, so each batch begins at the same height however far the
        // last one lowered its own.
        co_await SetCoinAnim(from);
        co_await Seconds{kCoinPause};
    }
}

Routine MMOWorldCtrl::SetCoinAnim(Vec3 from) {
    co_await Seconds{kCoinDelay};
    // Tested after the wait, because any of these may have gone in the meantime.
    if (!IsAlive() || !CoinTemplate || !DropRoot || !DropMoveEndPos) co_return;
    // The draw is from 0 to 4, so a batch may have no coins at all.
    const int count = platform::SceneRandom(5);
    const DropResult gold{.Kind = DropKind::Item, .ID = StringEx::ToInt(kGold), .Count = 1};
    for (int coin = 0; coin < count; ++coin) {
        const auto object = CoinTemplate->Clone(DropRoot);
        // Lowered before each coin so that they do not start on one spot: from a y of 3 they start
        // at 2.8, 2.6 and 2.4.
        from.y -= kCoinStep;
        object->GetOrAdd<GameInDropItem>()->Make(gold, from, DropMoveEndPos->Position(), false);
    }
}

}  // namespace QZ::Game
