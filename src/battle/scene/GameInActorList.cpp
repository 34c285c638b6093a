/*
 * Keeps one figure in the battle scene for each fighter of the two sides and answers where figures
 * stand. BuildActors draws up a roster from FightHost, matches the figures already there against
 * it, then clones the template for entries still without one. Each side has three anchors, and a
 * figure's lane is worked out by comparing its position with them exactly. Builds do not overlap:
 * a request made during one is counted and leads to another build afterwards.
 */
#include "battle/scene/GameInActorList.h"

#include <algorithm>
#include <array>

#include "app/GlobalAPI.h"
#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/scene/FightHost.h"
#include "battle/scene/GameInActor.h"
#include "battle/scene/GameInCtrl.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(GameInActorList);

void GameInActorList::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    FIELDS(Pos11, Pos12, Pos13, Pos21, Pos22, Pos23);
    OPTIONAL_FIELDS(ActorTemplate);
}

// The code is 100 for side A or 200 for side B, plus the index in the side's list: 201 is the
// second fighter of side B. Any other code, such as 103, gives the zero vector.
Vec3 GameInActorList::GetPos(int code) const {
    switch (code) {
        case 100:
            return Pos11;
        case 101:
            return Pos12;
        case 102:
            return Pos13;
        case 200:
            return Pos21;
        case 201:
            return Pos22;
        case 202:
            return Pos23;
        default:
            return Vec3(0);
    }
}

// Both sides share the numbers 0 to 2: Pos22 is anchor 4, and 4 % 3 gives 1. The match is exact,
// and a place that is no anchor gives 0.
int GameInActorList::GetActorIndex(Vec3 position) const {
    const Vec3 anchors[] = {Pos11, Pos12, Pos13, Pos21, Pos22, Pos23};
    for (int i = 0; i < 6; ++i) {
        if (anchors[i] == position) return i % 3;
    }
    return 0;
}

// Empty when no dungeon source is set, when it yields no dungeon, or when the place has no effect.
std::string GameInActorList::GetPosEffIconByPos(char16_t camp, int pos) {
    if (!FightHost::Get().Dungeon) return {};
    const auto dun = FightHost::Get().Dungeon();
    if (!dun) return {};
    const DungeonPosEffect* eff = dun->GetPosEff(camp, pos);
    return eff ? eff->Icon : std::string();
}

// Searches the child objects and not the roster. The template is passed over because it may be a
// child too.
Ref<GameInActor> GameInActorList::GetActor(std::string_view key) const {
    for (const Ref<GameInActor>& actor : Object().GetAllInChildren<GameInActor>()) {
        if (actor.Get() != ActorTemplate.Get() && actor->ActorKey() == key) return actor;
    }
    return nullptr;
}

Ref<GameInActor> GameInActorList::GetActorByPos(int pos) const {
    Ref<GameInActor> found;
    bool matched = false;
    for (const DunActorinfCache& entry : mActorDic) {
        if (entry.ListPos != pos) continue;
        found = entry.Actor;
        matched = true;
    }
    return matched ? found : nullptr;
}

std::vector<Ref<GameInActor>> GameInActorList::GetOwnSideActor() const {
    std::vector<Ref<GameInActor>> own;
    for (int pos = 0; pos < 3; ++pos) {
        if (Ref<GameInActor> actor = GetActorByPos(pos)) own.push_back(std::move(actor));
    }
    return own;
}

// Looks only among the anchors of the figure's own side. From Pos12, step 1 leads to Pos13 and
// step -1 to Pos11; a step past either end gives none. So does a figure standing off its anchor,
// since positions are compared exactly.
Ref<GameInActor> GameInActorList::InLaneBeside(const GameInActor& actor, int step) const {
    const Vec3 at = actor.Object().LocalPosition();
    for (const std::array<Vec3, 3>& lanes : {std::array{Pos11, Pos12, Pos13}, std::array{Pos21, Pos22, Pos23}}) {
        const auto lane = std::ranges::find(lanes, at);
        if (lane == lanes.end()) continue;
        const auto index = lane - lanes.begin() + step;
        if (index < 0 || index >= std::ssize(lanes)) return nullptr;
        for (const Ref<GameInActor>& other : Object().GetAllInChildren<GameInActor>()) {
            if (other.Get() != ActorTemplate.Get() && !other->IsNull() &&
                other->Object().LocalPosition() == lanes[index])
                return other;
        }
        return nullptr;
    }
    return nullptr;
}

Routine GameInActorList::RefreshNPC() { co_await BuildActors(); }

Routine GameInActorList::BuildActors() {
    // The flag is 1 while a build runs, and each request made meanwhile adds 1 and returns at
    // once.
    if (mBuildActorFlag > 0) {
        ++mBuildActorFlag;
        co_return;
    }
    mBuildActorFlag = 1;
    // Gathered before any cloning, so the matching below sees only figures from earlier builds.
    std::vector<Ref<GameInActor>> existing;
    for (const Ref<GameInActor>& actor : Object().GetAllInChildren<GameInActor>()) {
        if (actor.Get() != ActorTemplate.Get()) existing.push_back(actor);
    }

    std::vector<DunActorinfCache> roster;
    // The place follows the index in the side's list even when entries are skipped: with a null at
    // 0, the next fighter still gets code 101. For a repeated key the first entry stays, and side
    // A is added first.
    const auto add = [&roster, this](const ActorList& list, bool campA) {
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const ActorPtr& data = list[i];
            if (!data || data->DunActorKey().empty()) continue;
            const auto same = [&](const DunActorinfCache& e) { return e.DunKey == data->DunActorKey(); };
            if (std::ranges::any_of(roster, same)) continue;
            roster.push_back({.DunKey = data->DunActorKey(),
                              .Data = data,
                              .IsInAList = campA,
                              .Pos = GetPos((campA ? 100 : 200) + i)});
        }
    };
    if (const auto& side = FightHost::Get().Side) {
        if (const ActorList* a = side(true)) add(*a, true);
        if (const ActorList* b = side(false)) add(*b, false);
    }
    mActorDic = std::move(roster);

    for (const Ref<GameInActor>& actor : existing) {
        if (!actor) continue;
        if (actor->IsNull()) {
            actor->DestroyGameInActor();
            continue;
        }
        const auto entry = std::ranges::find(mActorDic, actor->ActorKey(), &DunActorinfCache::DunKey);
        if (entry == mActorDic.end()) {
            // A known key with different data counts as another fighter. Its entry keeps no
            // figure, so the loop below makes a new one.
            actor->DestroyGameInActor();
        } else if (entry->Data != actor->GetData()) {
            GameLog("数据不匹配 删除重新创建");
            actor->DestroyGameInActor();
        } else {
            actor->TryRePos(entry->Pos);
            entry->Actor = actor;
            entry->ListPos = GetActorIndex(entry->Pos);
            actor->SetCDIcon(GetPosEffIconByPos(entry->IsInAList ? CampA : CampB, entry->ListPos));
        }
    }

    // Figures are made one after another, each waiting for the Init before it. Without a template
    // none are made, though the matching above has still been done.
    for (std::size_t i = 0; i < mActorDic.size() && ActorTemplate; ++i) {
        if (mActorDic[i].Actor) continue;
        // A copy, because the entry is read again after the wait below, when a reference into
        // mActorDic might no longer hold.
        const DunActorinfCache entry = mActorDic[i];
        const Ref<GameInActor> actor = Clone(*ActorTemplate, Object());
        actor->Object().SetName(entry.DunKey);
        // Side B is mirrored. FrontReach reads the sign of the world scale to tell which way a
        // figure faces.
        if (!entry.IsInAList) actor->Object().SetLocalScale({-1, 1, 1});
        actor->Object().SetActive(true);
        actor->TryRePos(entry.Pos);
        const int listPos = GetActorIndex(entry.Pos);
        // New figures are entered at once, so that lookups by slot see them before the next rebuild.
        if (i < mActorDic.size() && mActorDic[i].DunKey == entry.DunKey) {
            mActorDic[i].ListPos = listPos;
            mActorDic[i].Actor = actor;
        }
        co_await actor->Init(entry.Data);
        // Both the list and the new figure may be gone after the wait, so each is checked before
        // use.
        if (!IsAlive()) co_return;
        if (!actor) continue;
        actor->SetCDIcon(GetPosEffIconByPos(entry.IsInAList ? CampA : CampB, listPos));
        actor->RefreshActorBuffShow();
    }

    // However many requests came in, one further build answers them: three during a build raise
    // the flag to 4, this leaves 3, and the reset to 0 lets the next build start. It runs on the
    // battle controller, so whoever awaits this routine does not wait for it.
    --mBuildActorFlag;
    if (mBuildActorFlag > 0) {
        mBuildActorFlag = 0;
        if (GlobalAPI::Exists() && API().GameInCtrl()) API().GameInCtrl()->Async(BuildActors());
    }
}

}  // namespace QZ::Game
