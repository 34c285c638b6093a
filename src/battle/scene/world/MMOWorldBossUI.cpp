/*
 * Shows one randomly drawn boss, puts made-up attackers and real players around it and lets some
 * of them strike at intervals. TryInitWorldBossShow loads the boss, sets out the made-up ones and
 * hands the real ones to PlaceRealAttackers. Both take their places from TakePlace, which needs
 * the tables that OnWake fills. Both append to mAttackerUIList, from which OnUpdate picks the
 * strikers by index.
 */
#include "battle/scene/world/MMOWorldBossUI.h"

#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "battle/scene/world/WorldBossFigures.h"
#include "foundation/log/LogManager.h"
#include "platform/animation/SceneRandom.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"

namespace QZ::Game {

REGISTER_COMPONENT(MMOWorldBossUI);

namespace {

constexpr char kFigureFolder[] = "prefibs/sceneobj/";
constexpr float kFigureScale = 200;
constexpr int kLeastMadeUp = 2;
constexpr int kMostMadeUp = 4;
// The records are counted before the player's own is dropped, so two records may yield a single
// figure.
constexpr int kLeastRealOthers = 2;

constexpr std::array<Vec2, MMOWorldBossUI::randomIndexMaxCount> kPlaces = {{
    {-401, 280},  {-214, 394}, {369, -331}, {276, -161}, {266, 80},    {422, 13},    {154, 249},
    {394, 240},   {139, -367}, {-49, -263}, {-237, 252}, {-201, -358}, {-377, -338}, {-260, -141},
    {-422, -139}, {-440, 61},  {291, 408},  {-300, 91},  {111, 424},   {-47, 392},
}};

}  // namespace

void MMOWorldBossUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(PrefabAttacker, BossIcon, ModelRoot);
}

void MMOWorldBossUI::OnWake() {
    // Places are numbered from 1 and the array from 0: place 1 is kPlaces[0], place 20 is
    // kPlaces[19].
    for (int number = 1; number <= randomIndexMaxCount; ++number) {
        randomIndexDic[number] = kPlaces[number - 1];
        indexUseDic[number] = false;
    }
    if (mHasHidePrefabRoot) return;
    mHasHidePrefabRoot = true;
    const auto children = Object().Children();
    if (!children.empty() && platform::ToLower(children.front()->Name()) == "prefabs")
        children.front()->SetActive(false);
}

void MMOWorldBossUI::OnDestroy() {
    StopAllRoutines();
    mAttackerUIList.clear();
    for (auto& real : realAttackerUIList) {
        if (real) real->Object().DestroyNow();
        real = {};
    }
}

// Places are never given back during the widget's life, so a draw that finds all taken gives none at once.
std::optional<Vec2> MMOWorldBossUI::TakePlace() {
    // Drawing among the free numbers alone makes one draw enough: with only 4 and 9 left, index 1
    // gives place 9.
    std::vector<int> free;
    for (const auto& [number, used] : indexUseDic) {
        if (!used) free.push_back(number);
    }
    if (free.empty()) return std::nullopt;
    const int number = free[platform::SceneRandom(static_cast<int>(free.size()))];
    indexUseDic[number] = true;
    return randomIndexDic[number];
}

Routine MMOWorldBossUI::TryInitWorldBossShow(std::vector<MMOUserFightLog> mOtherList) {
    // The first round comes when the timer has run from this value past kAttackPause; later rounds
    // start from 0.
    mTimer = WorldBossFigures::kFirstAttackTimer;
    const int index = platform::SceneRandom(static_cast<int>(bossNameArray.size()));
    LogManager::Ins().Log("随机Boss:   index: " + std::to_string(index));
    const std::string figure = bossNameArray[index];
    if (mWorldBossObject) {
        // The same figure drawn again is only shown again; the routine ends here and leaves the
        // attackers as they are.
        if (mWorldBossObject->Name() == figure) {
            mWorldBossObject->SetActive(true);
            co_return;
        }
        mWorldBossObject->Destroy();
        mWorldBossObject = {};
    }
    Ref<SceneObject> loaded;
    // The handler writes to a local of this routine, which lives on in its frame during the wait.
    // If nothing is loaded, the attackers are still set out, without a boss.
    co_await LoadManager::AsyncLoadSceneobj(kFigureFolder + figure, ModelRoot,
                                            {this, [&loaded](Ref<SceneObject> object) { loaded = object; }});
    if (loaded) {
        mWorldBossObject = loaded;
        mWorldBossObject->SetName(figure);
        mWorldBossObject->SetLocalPosition({0, 0, 0});
        mWorldBossObject->SetLocalScale(kFigureScale);
    }

    // The + 1 lets kMostMadeUp itself be drawn.
    const int madeUp = platform::SceneRandom(kLeastMadeUp, kMostMadeUp + 1);
    const std::vector<std::string> heads = WorldBossFigures::MadeUpHeads();
    std::vector<Ref<MMOWorldBossAttacker>> figures;
    for (const Ref<SceneObject>& child : ModelRoot->Children()) {
        // Figures for real players hang under the same root but belong to realAttackerUIList, so
        // they must not be reused as made-up ones.
        if (child->Name() == "Attacker_Real") continue;
        if (const auto attacker = child->Get<MMOWorldBossAttacker>()) figures.push_back(attacker);
    }
    for (int i = 0; i < madeUp; ++i) {
        // Each new figure is appended, so the list grows in step with i once the old figures are
        // used up.
        if (i == std::ssize(figures)) {
            const auto made = API().LoadMgr->Instantiate<MMOWorldBossAttacker>(ModelRoot, PrefabAttacker);
            if (!made) break;
            figures.push_back(made);
        }
        const std::optional<Vec2> place = TakePlace();
        if (!place) break;
        WorldBossAttacker other;
        if (!heads.empty()) other.Head = heads[platform::SceneRandom(static_cast<int>(heads.size()))];
        figures[i]->Init(other, *place);
        mAttackerUIList.push_back(figures[i]);
    }
    // Figures beyond the drawn number are hidden: with four found and two drawn, the third and
    // fourth go.
    for (std::size_t i = madeUp; i < figures.size(); ++i) figures[i]->Object().SetActive(false);
    Object().SetActive(true);
    if (std::ssize(mOtherList) >= kLeastRealOthers) PlaceRealAttackers(mOtherList);
}

void MMOWorldBossUI::PlaceRealAttackers(const std::vector<MMOUserFightLog>& others) {
    for (const auto& real : realAttackerUIList) {
        if (real) real->Object().SetActive(false);
    }
    int number = 0;
    for (const MMOUserFightLog& other : others) {
        // The own record is skipped before the number rises, so it uses up none of the eight
        // slots.
        if (other.nick == API().MyUser->Nick) continue;
        const int at = number++;
        if (at >= kRealAttackers) continue;
        std::string head = other.head;
        if (head.empty()) {
            const std::string fallback = DEFUserWork::GetDefWorkHead(other.work);
            // Only what follows the first colon is the head: "a:b" gives "b", and a text without a
            // colon gives an empty head.
            const auto colon = fallback.find(':');
            head = colon == std::string::npos ? "" : fallback.substr(colon + 1);
        }
        // A reference into the array, so a newly made figure is stored in its slot and reused by
        // the next call.
        Ref<MMOWorldBossAttacker>& figure = realAttackerUIList[at];
        if (figure) {
            figure->Object().SetActive(true);
        } else if ((figure = API().LoadMgr->Instantiate<MMOWorldBossAttacker>(ModelRoot, PrefabAttacker))) {
            figure->Object().SetName("Attacker_Real");
        }
        const std::optional<Vec2> place = TakePlace();
        if (!figure || !place) continue;
        figure->Init(WorldBossAttacker{.Work = other.work, .Head = head, .Nick = other.nick}, *place);
        mAttackerUIList.push_back(figure);
    }
}

void MMOWorldBossUI::OnUpdate() {
    mTimer += platform::Time::Delta();
    if (mTimer <= WorldBossFigures::kAttackPause) return;
    mTimer = 0;
    // The round is a list of indices into mAttackerUIList. Its last one starts first, together
    // with the boss's shake, and the others follow in the same frame.
    std::vector<int> chosen = WorldBossFigures::AttackersOfARound(static_cast<int>(mAttackerUIList.size()));
    if (chosen.empty()) return;
    const int last = chosen.back();
    chosen.pop_back();
    if (const auto& striker = mAttackerUIList[last]) striker->StartRoutine(striker->PlayAttackAnim());
    if (mWorldBossObject) StartRoutine(WorldBossFigures::ShakeBoss(mWorldBossObject));
    for (const int at : chosen) {
        if (const auto& attacker = mAttackerUIList[at]) attacker->StartRoutine(attacker->PlayAttackAnim());
    }
}

}  // namespace QZ::Game
