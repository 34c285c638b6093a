/*
 * Shows the world boss with a ring of attackers around it, from what the empire manager holds. The
 * host fetches the boss, loads the spot's template if it has none yet, and then has the spot fill
 * in the boss's name and figure, its HP and last the attackers, a step that also makes the spot
 * visible. From then on the spot runs itself, polling the HP at an interval and playing attack
 * rounds from a frame timer. The rounds pick from the list that building the ring leaves, so a
 * rebuild changes who can strike.
 */
#include "features/empires/WorldBossSpot.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "battle/scene/world/WorldBossFigures.h"
#include "features/empires/CountryManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/animation/Tween.h"
#include "platform/base/Strings.h"
#include "platform/render/Graphic.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(CountryWorldBossHPUI);
REGISTER_COMPONENT(CountryWorldBossAttackerUI);
REGISTER_COMPONENT(CountryWorldBossMapUI);
REGISTER_COMPONENT(WorldBossSpotHost);

namespace {

constexpr char kSpotTemplate[] = "prefibs/WorldBossIcon";
constexpr char kFigureFolder[] = "prefibs/sceneobj/";
constexpr float kFigureScale = 120;
constexpr auto kHPPoll = std::chrono::seconds(10);

// The ring goes round the origin of `root`, and the figure stands on its own: it is moved down until the middle of
// what it draws lies level with the ring's centre, so that the attackers stand around its body and clear of its head,
// which they would otherwise crowd as they crowd its feet. Across, it stays where the shake moves it.
void StandInTheRing(SceneObject& figure, const SceneObject& root) {
    Rect drawn = Rect::Nothing();
    for (const Ref<platform::Graphic>& graphic : figure.GetAllInChildren<platform::Graphic>()) {
        const Rect bounds = graphic->WorldBounds();
        drawn.Include(bounds.Min);
        drawn.Include(bounds.Max);
    }
    // Bounds are in world units but the figure is moved in local ones, so the offset is divided by
    // the root's scale. This holds for a figure directly under `root`. With the root at y 100 and
    // scale 2, a drawn centre at 400 gives 150, and the figure goes down by 150. A figure that
    // draws nothing, or a flat root, leaves it where it is.
    const Vec3 scale = root.WorldScale();
    if (drawn.IsEmpty() || scale.y == 0) return;
    const float middle = (drawn.Center().y - root.Position().y) / scale.y;
    const Vec3 at = figure.LocalPosition();
    figure.SetLocalPosition({at.x, at.y - middle, at.z});
}

}  // namespace

// ---- The bar

void CountryWorldBossHPUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgHP, TextNick, TextHP);
}

void CountryWorldBossHPUI::SetNick(const std::string& text) { TextNick->SetText(text); }

void CountryWorldBossHPUI::SetHP(std::int64_t cur, std::int64_t max) {
    // A maximum below 1 counts as 1, which keeps the division valid: 0 of 0 shows an empty bar and
    // "0/1". HP outside the range is clamped, so -5 of 100 reads "0/100".
    const std::int64_t most = max < 1 ? 1 : max;
    const std::int64_t now = std::clamp<std::int64_t>(cur, 0, most);
    ImgHP->SetFillAmount(static_cast<float>(static_cast<double>(now) / static_cast<double>(most)));
    TextHP->SetText(std::to_string(now) + "/" + std::to_string(most));
}

// ---- The spot

std::vector<WorldBossAttacker> CountryWorldBossMapUI::RingOf(std::vector<WorldBossAttacker> ranking, int ownUID,
                                                             const std::vector<std::string>& heads) {
    const int count = static_cast<int>(ranking.size());
    // An empty ranking stays empty; made-up attackers only join real ones. `low` stays below
    // `room`, so the range is valid: 16 free places give 12 as the lower bound, 5 give 0. Filling
    // the whole room just reaches kMostAttackers.
    if (count >= 1 && count <= kMostAttackers - 1) {
        const int room = kMostAttackers - count;
        const int low = room >= 16 ? 12 : room >= 11 ? 7 : room >= 6 ? 2 : 0;
        const int madeUp = platform::SceneRandom(low, room);
        for (int i = 0; i < madeUp; ++i) {
            WorldBossAttacker other;
            if (!heads.empty()) other.Head = heads[platform::SceneRandom(static_cast<int>(heads.size()))];
            ranking.push_back(std::move(other));
        }
    }
    // Drops random entries until the ring fits, keeping the order of the rest. Drawing the
    // player's own entry removes nothing and the loop draws again; an `ownUID` of 0 protects
    // nobody.
    while (std::ssize(ranking) > kMostAttackers) {
        const int at = platform::SceneRandom(static_cast<int>(ranking.size()));
        if (ranking[at].UID != ownUID || ownUID == 0) ranking.erase(ranking.begin() + at);
    }
    return ranking;
}

std::vector<Vec2> CountryWorldBossMapUI::RingPlaces(int count) {
    std::vector<Vec2> places;
    int degrees = platform::SceneRandom(0, 30);
    for (int j = 0; j < count; ++j) {
        const int turn = platform::SceneRandom(0, 10);
        const int reach = platform::SceneRandom(0, 200);
        // The step grows with the count and is not an even share of the circle: 20 attackers
        // advance by 200 degrees or a little more each time, so neighbours in the list land on
        // nearly opposite sides.
        degrees += 10 * count + turn;
        const float radius = 300.0f + static_cast<float>(reach);
        const float angle = static_cast<float>(degrees) * std::numbers::pi_v<float> / 180.0f;
        Vec2 place(radius * std::sin(angle), radius * std::cos(angle));
        // Angles run clockwise from the top, so 180 degrees at radius 300 is about (0, -300),
        // right under the centre. Places in this box are pushed down to -400 or lower, with x
        // kept, which leaves the area below the centre free.
        if (place.y > -400 && place.y < 0 && place.x > -265 && place.x < 265)
            place.y = -400.0f - static_cast<float>(platform::SceneRandom(0, 50));
        places.push_back(place);
    }
    return places;
}

void CountryWorldBossMapUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabAttacker, BossIcon, BossHP, ModelRoot);
    HANDLERS(Uix_OpenWorldBossInfo, Uix_OpenWorldBossRank);
}

void CountryWorldBossMapUI::OnWake() {
    if (mHasHidePrefabRoot) return;
    mHasHidePrefabRoot = true;
    const auto children = Object().Children();
    if (!children.empty() && platform::ToLower(children.front()->Name()) == "prefabs")
        children.front()->SetActive(false);
}

void CountryWorldBossMapUI::OnDestroy() {
    StopAllRoutines();
    mAttackerUIList.clear();
}

Routine CountryWorldBossMapUI::TryInitWorldBossShow(std::optional<WorldBossData> boss) {
    if (!boss) co_return;
    mTimer = WorldBossFigures::kFirstAttackTimer;
    const std::string figure = TableDef::GetTableString(TableDef::NPC, boss->NPCID, TABNPC::Model);
    // The table's name, in the player's language as every name of the tables is shown.
    BossHP->SetNick(Lan::Translated(TableDef::GetTableString(TableDef::NPC, boss->NPCID, TABNPC::ShowName)));
    if (mWorldBossObject) {
        // The name set after a load is what marks which model is standing here, so the same boss
        // shown again reuses its figure without loading.
        if (mWorldBossObject->Name() == figure) {
            mWorldBossObject->SetActive(true);
            co_return;
        }
        mWorldBossObject->Destroy();
        mWorldBossObject = {};
    }
    Ref<SceneObject> loaded;
    co_await LoadManager::AsyncLoadSceneobj(kFigureFolder + figure, ModelRoot,
                                            {this, [&loaded](Ref<SceneObject> object) { loaded = object; }});
    // After a failed load no figure is held, so the next call tries again; the name on the bar is
    // already set.
    if (!loaded) co_return;
    mWorldBossObject = loaded;
    mWorldBossObject->SetName(figure);
    mWorldBossObject->SetLocalPosition({0, 0, 0});
    mWorldBossObject->SetLocalScale(kFigureScale);
    // Must follow the placing and scaling, because it measures the figure as drawn in the world.
    StandInTheRing(*mWorldBossObject, *ModelRoot);
}

void CountryWorldBossMapUI::RefreshHP(std::int64_t cur, std::int64_t max) { BossHP->SetHP(cur, max); }

Routine CountryWorldBossMapUI::TryReBuildAttackerShow() {
    const CountryManager& empires = *API().CountryMgr;
    std::vector<WorldBossAttacker> ring =
        empires.HasWorldBoss() ? empires.WBossRankList() : std::vector<WorldBossAttacker>{};
    ring = RingOf(std::move(ring), API().MyUser->UID, WorldBossFigures::MadeUpHeads());
    std::vector<Ref<CountryWorldBossAttackerUI>> figures;
    // Attackers from earlier builds are reused. With 23 standing and a ring of 20, the first 20
    // are set up again and the last 3 hidden; the boss's figure, also under this root, is passed
    // over as it is no attacker.
    for (const Ref<SceneObject>& child : ModelRoot->Children()) {
        if (const auto attacker = child->Get<CountryWorldBossAttackerUI>()) figures.push_back(attacker);
    }
    mAttackerUIList.clear();
    const std::vector<Vec2> places = RingPlaces(static_cast<int>(ring.size()));
    for (std::size_t j = 0; j < ring.size(); ++j) {
        if (j == figures.size()) {
            const auto made = API().LoadMgr->Instantiate<CountryWorldBossAttackerUI>(ModelRoot, PrefabAttacker);
            if (!made) break;
            figures.push_back(made);
        }
        figures[j]->Init(ring[j], places[j]);
        mAttackerUIList.push_back(figures[j]);
    }
    for (std::size_t j = ring.size(); j < figures.size(); ++j) figures[j]->Object().SetActive(false);
    Object().SetActive(true);
    co_return;
}

void CountryWorldBossMapUI::OnUpdate() {
    const QZBase::DateTime now = QZBase::DateTime::Now();
    if (now - mDateGetHP > kHPPoll) {
        // Stamped before the request starts, so a slow answer does not set off another poll on
        // each following frame.
        mDateGetHP = now;
        StartRoutine(PollHP());
    }
    mTimer += platform::Time::Delta();
    if (mTimer > WorldBossFigures::kAttackPause) {
        mTimer = 0;
        PlayAttackRound();
    }
}

Routine CountryWorldBossMapUI::PollHP() {
    co_await API().CountryMgr->OnGetBossHP();
    if (const auto& boss = API().CountryMgr->WBoss()) RefreshHP(boss->CurHP, boss->TolHP);
}

void CountryWorldBossMapUI::PlayAttackRound() {
    std::vector<int> chosen = WorldBossFigures::AttackersOfARound(static_cast<int>(mAttackerUIList.size()));
    if (chosen.empty()) return;
    const int last = chosen.back();
    // The last one chosen strikes at once, together with the boss's shake; taking it out keeps it
    // from striking again among the delayed ones.
    chosen.pop_back();
    if (const auto& striker = mAttackerUIList[last]) striker->StartRoutine(striker->PlayAttackAnim());
    if (mWorldBossObject) StartRoutine(WorldBossFigures::ShakeBoss(mWorldBossObject));
    for (const int at : chosen) StartRoutine(DelayedJolt(mAttackerUIList[at], 0.1f + 0.5f * platform::SceneRandom()));
}

Routine CountryWorldBossMapUI::DelayedJolt(Ref<CountryWorldBossAttackerUI> attacker, float delay) {
    co_await platform::Seconds{delay};
    // A rebuild may have hidden this attacker during the wait, so it is checked again before it
    // plays.
    if (attacker && attacker->Object().IsActiveInTree()) attacker->StartRoutine(attacker->PlayAttackAnim());
}

void CountryWorldBossMapUI::Uix_OpenWorldBossInfo() {
    API().ViewMgr->Open(ViewList::WorldBossInfoView, ViewParams::NotCloseOher());
}

void CountryWorldBossMapUI::Uix_OpenWorldBossRank() {
    API().ViewMgr->Open(ViewList::WorldBossRankView, ViewParams::NotCloseOher());
}

// ---- A place for the spot

void WorldBossSpotHost::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(SpotRoot, AtMapPlace);
}

void WorldBossSpotHost::OnEnable() {
    // A host at a map place does not start by itself: its owner calls the routine below and can
    // pass a handler for the position.
    if (!AtMapPlace) StartRoutine(InitWorldBossMapShow());
}

Routine WorldBossSpotHost::InitWorldBossMapShow(Handler<Vec2> placed) {
    if (API().CountryMgr->GetSelfCountry() == 0) co_return;
    co_await API().CountryMgr->OnGetBossInfo();
    const std::optional<WorldBossData>& boss = API().CountryMgr->WBoss();
    if (!boss) co_return;
    // A dead boss takes its spot away. Like the other early exits, this one never calls `placed`,
    // so a caller must not count on it.
    if (boss->CurHP <= 0) {
        if (mSpot) mSpot->Object().Destroy();
        mSpot = {};
        co_return;
    }
    if (!mSpot) {
        Ref<SceneObject> loaded;
        co_await LoadManager::AsyncLoadSceneobj(kSpotTemplate, SpotRoot,
                                                {this, [&loaded](Ref<SceneObject> object) { loaded = object; }});
        if (!loaded || !(mSpot = loaded->Get<CountryWorldBossMapUI>())) co_return;
        // Hidden until the attackers are built, so that a half-filled spot is not seen.
        loaded->SetActive(false);
    }
    // Copied after the load, so the later steps share one set of values even if the manager's boss
    // changes while they wait.
    const WorldBossData shown = *API().CountryMgr->WBoss();
    co_await mSpot->TryInitWorldBossShow(shown);
    if (!mSpot) co_return;
    mSpot->RefreshHP(shown.CurHP, shown.TolHP);
    const Vec2 place(static_cast<float>(shown.MapX), static_cast<float>(shown.MapY));
    if (AtMapPlace) mSpot->Object().SetAnchoredPosition(place);
    co_await mSpot->TryReBuildAttackerShow();
    if (AtMapPlace) placed(place);
}

}  // namespace QZ::Game
