/*
 * Builds the two fighters of a staged duel, names them and lets one of them play a show skill
 * every second and a half or so. RefreshShow keeps the figures that still match the record and
 * makes the others through CreateComPlayer or CreateNPC, which end in SetAsActorA or SetAsActorB.
 * Both makers wait on the server or the loader, so each side holds a creation number that is
 * compared after the wait; a maker that finds another number there gives up. All groups share the
 * world controller's GettingMMOInfo, so they fetch players' looks one at a time.
 */
#include "battle/scene/world/MMOWorldFightGroup.h"

#include <algorithm>
#include <limits>

#include "app/resources/LoadManager.h"
#include "battle/scene/FightHost.h"
#include "battle/scene/world/MMOActor.h"
#include "battle/scene/world/MMOWorldCtrl.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "network/calls/GNetMessage.h"
#include "platform/animation/SceneRandom.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/render/Graphic.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "player/MyUserData.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "tables/store/TableEnum.h"
#include "ui/figures/SkeloManager.h"
#include "ui/figures/UISkeloChange.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

// For player figures only; monsters take their scale from the NPC table.
constexpr float kFigureScale = 0.6f;
// How far over the top of its figure a name's middle stands, in the duel's units.
constexpr float kNameOverFigure = 0.2f;
constexpr float kSkillPause = 1.5f;
constexpr int kFramesPerCheck = 10;
// Out of 100: a draw below 60 gives side A the turn, 60 or more gives it to side B.
constexpr int kSideAShare = 60;
constexpr char kNormalAttack[] = "通用_普通攻击";
constexpr char kDefaultMonsters[] = "默认场景随机怪组";
// Stands in when the parameter above is missing or its list is empty.
constexpr char kDefaultBoss[] = "BOSS_第01章_监察石巨人_神学院教堂远景";

// Shared between the fetch and the creation that waits for it. `Received` stays false when no
// reply came, which empty fields alone could not tell.
struct PlayerLooks {
    bool Received = false;
    std::string Nick;
    int Work = 0;
    std::vector<int> Skills;
    std::string EquipShow;
};

// Runs on the application, so that a creation stopped meanwhile never cuts a call short: the call's lock and the
// world's fetch gate are always given back.
Routine FetchLooks(int uid, std::shared_ptr<PlayerLooks> looks) {
    co_await FightHost::Get().FetchPlayerLooks(uid, [looks](const GNetMessage& reply) {
        looks->Nick = reply.Get<std::string>("Nick");
        looks->Work = reply.Get<int>("Work");
        looks->Skills = reply.Get<std::vector<int>>("Skills");
        looks->EquipShow = reply.Get<std::string>("EquipShow");
        looks->Received = true;
    });
    // Opens the gate whether or not a reply came; left closed, it would keep every later player
    // creation waiting. The controller is looked up again because it may have gone during the
    // call.
    if (API().MMOWorldCtrl()) API().MMOWorldCtrl()->GettingMMOInfo = false;
}

// A scale of nearly nothing keeps its sign, so a model never vanishes into a point.
float FightScale(int npcId) {
    const std::string cell = TableDef::GetTableString(TableDef::NPC, npcId, TABNPC::FightScale);
    // A cell that holds no number counts as 1. Below, 0.004 becomes 0.01 and -0.004 becomes -0.01;
    // 0 goes with the negatives and becomes -0.01.
    const float scale = ParseFloat(cell).value_or(1);
    if (scale > 0 && scale < 0.01f) return 0.01f;
    if (scale <= 0 && scale > -0.01f) return -0.01f;
    return scale;
}

void Dress(UISkeloChange& figure, int weapon, int body) {
    figure.CombineSkelo(SuitType::Weapon, weapon, SuitType::Body, body, false);
}

}  // namespace

REGISTER_COMPONENT(MMOWorldFightGroup);
REGISTER_COMPONENT(MMOWorldMyFightGroup);

void MMOWorldFightGroup::Declare(Fields& fields) {
    QZ3DVelk::Declare(fields);
    // A group may have no name texts, so the code tests both before writing to them.
    OPTIONAL_FIELDS(Nick1, Nick2);
}

void MMOWorldFightGroup::OnUpdate() {
    if (++mDTCount % kFramesPerCheck != 0) return;
    const DateTime now = DateTime::Now();
    // The clock is read on every tenth frame only. At 60 frames a second that is about every 167
    // ms, so turns start some 1.5 to 1.67 seconds apart.
    if (now - mDTUpdate <= std::chrono::milliseconds(static_cast<int>(kSkillPause * 1000))) return;
    // Set before the skill starts, so the pause runs from start to start and does not wait for the
    // skill to end.
    mDTUpdate = now;
    StartRoutine(PlayRandomSkill());
}

void MMOWorldFightGroup::OnDestroy() {
    StopCreation(1);
    StopCreation(2);
}

void MMOWorldFightGroup::StopCreation(int side) {
    // Stopping the handle ends a creation that RefreshShow started. Those that BuildMyTarget
    // awaits have no handle here and are reached only by the number: creations count from 1, so 0
    // matches none of them.
    mCreate[Slot(side)].Stop();
    mCreation[Slot(side)] = 0;
}

Routine MMOWorldFightGroup::PlayRandomSkill() {
    // A random wait keeps groups that were checked on the same frame from striking together.
    co_await Seconds{platform::SceneRandomThousandths(0.5f)};
    // Chosen after the wait, so it is the fighter who stands there now. If that side is empty, the
    // turn is lost.
    const Ref<MMOActor> actor = platform::SceneRandom(100) < kSideAShare ? ActorA : ActorB;
    if (actor) co_await actor->PlayShowSkill();
}

// Compares the objects themselves, not their numbers, since a monster and a player may share a
// number. An actor of neither side gets null.
Ref<MMOActor> MMOWorldFightGroup::GetTarget(const MMOActor& actor) const {
    if (ActorA.Get() == &actor) return ActorB;
    if (ActorB.Get() == &actor) return ActorA;
    return nullptr;
}

Vec3 MMOWorldFightGroup::GetTargetPos(const MMOActor& actor) const {
    const auto target = GetTarget(actor);
    // Zero also stands for "no target", so a caller that must tell the two apart should ask
    // GetTarget.
    return target ? target->Object().Position() : Vec3(0);
}

// `actor` must not be null. Returns without waiting for the skill's effects.
Routine MMOWorldFightGroup::ASyncPlayActorUseSkill(Ref<MMOActor> actor, int skill) {
    const auto action =
        GSDBSkillActionPlay::Analyze(CellText(TableDef::GetTableString(TableDef::SKILL, skill, TABSkill::Action)));
    const Ref<MMOActor> target = GetTarget(*actor);
    if (!action.ActionName.empty()) actor->PlayAnimation(action.ActionName);
    // Run on the world controller, so the effects play on even if this group is destroyed
    // meanwhile.
    if (GlobalAPI::Exists() && API().MMOWorldCtrl())
        API().MMOWorldCtrl()->StartRoutine(API().MMOWorldCtrl()->PlaySkillEffect(skill, action, actor, target));
    co_return;
}

Routine MMOWorldFightGroup::RefreshShow(MMOWorldFightGroupData data) {
    mData = data;
    // A later refresh of this group takes over from this one; and a group that the world hides or lets go meanwhile, as
    // it does when the player leaves it while a player's looks are on their way, makes no more figures, whose
    // creation would never run on it.
    const int refresh = ++mRefreshes;
    // Tested first in goesOn, so that after the waits no member is read from a group that has been
    // destroyed.
    const Ref<MMOWorldFightGroup> self = this;
    const auto goesOn = [&] { return self && refresh == mRefreshes && Object().IsActiveInTree(); };
    // Without a player on side A nothing changes on either side, though mData already holds the
    // new record.
    if (data.UID < 1 || !goesOn()) co_return;
    // A figure with the same number stays, so refreshing with an unchanged record builds nothing
    // anew.
    if (ActorA && ActorA->UID != data.UID) {
        ActorA->Object().Destroy();
        ActorA = nullptr;
    }
    if (!ActorA) {
        // An earlier creation for this side may still be waiting its turn at the gate; without
        // this, both would deliver a figure.
        StopCreation(1);
        mCreate[0] = StartRoutine(CreateComPlayer(data.UID, 1));
        // Side B is not begun until side A is done.
        co_await mCreate[0];
        if (!goesOn()) co_return;
    }
    // A monster and a player of the same number look alike here; the records cannot tell them apart.
    if (ActorB && ActorB->UID != data.TargetUID && ActorB->UID != data.TargetNPCID) {
        ActorB->Object().Destroy();
        ActorB = nullptr;
    }
    if (!ActorB) {
        StopCreation(2);
        // With TargetUID 0 and TargetNPCID 12 this makes monster 12; with TargetUID 35 it makes
        // player 35 and ignores TargetNPCID.
        mCreate[1] =
            StartRoutine(data.TargetUID < 1 ? CreateNPC(data.TargetNPCID, 2) : CreateComPlayer(data.TargetUID, 2));
        co_await mCreate[1];
    }
}

Routine MMOWorldFightGroup::CreateComPlayer(int uid, int side) {
    if (uid < 1) co_return;
    // The number is taken before the first wait, so a later creation for the same side outdates
    // this one even while it queues.
    const int creation = mCreation[Slot(side)] = ++mCreations;
    while (API().MMOWorldCtrl() && API().MMOWorldCtrl()->GettingMMOInfo) co_await EndOfFrame{};
    // There is no wait between the loop's last test and this line, so no other routine gets a turn
    // to pass the gate as well.
    if (API().MMOWorldCtrl()) API().MMOWorldCtrl()->GettingMMOInfo = true;
    const auto looks = std::make_shared<PlayerLooks>();
    co_await API().StartRoutine(FetchLooks(uid, looks));
    // Nothing has been built yet, so leaving here needs no tidying, unlike in CreateNPC.
    if (!looks->Received || !IsCurrent(side, creation)) co_return;

    const auto holder = SceneObject::Create("OPlayer", &Object());
    const auto actor = holder->Add<MMOActor>();
    actor->SetUID(uid);
    const std::string path = TableDef::GetSkeloRenderPlayerPath(looks->Work);
    // If the model is missing, the fighter still joins with name and skills; only the figure is
    // absent.
    if (const auto figure = LoadManager::LoadSceneobj(path, holder)) {
        figure->SetName("player");
        figure->SetLocalPosition(Vec3(0));
        figure->SetLocalScale(kFigureScale);
        figure->SetActive(true);
        // The last two entries count, weapon last and body before it: "a|b|501|702" dresses weapon
        // 702 and body 501. With fewer than two the figure keeps its default look.
        const auto parts = Split(looks->EquipShow, "|");
        if (const auto skelo = figure->Get<UISkeloChange>(); skelo && parts.size() >= 2) {
            Dress(*skelo, SkeloManager::GetWeaponIdByEquipId(parts[parts.size() - 1]),
                  SkeloManager::GetWeaponIdByEquipId(parts[parts.size() - 2]));
        }
        actor->SetModelObject(figure);
    } else {
        GameLogError("未获得职业模型：{}:{}", EnumName(static_cast<UserWork>(looks->Work)), path);
    }
    if (side == 1) {
        SetAsActorA(actor, looks->Nick);
    } else {
        SetAsActorB(actor, looks->Nick);
    }
    std::vector<int> skills = looks->Skills;
    // Added to whatever list came, so even a player without skills has something to play.
    skills.push_back(StringEx::ToInt(kNormalAttack));
    actor->InitSkillList(&skills);
}

Routine MMOWorldFightGroup::CreateNPC(int npcId, int side) {
    const std::string model = "prefibs/sceneobj/" + TableDef::GetTableString(TableDef::NPC, npcId, TABNPC::Model);
    const float scale = FightScale(npcId);
    const int creation = mCreation[Slot(side)] = ++mCreations;
    const auto holder = SceneObject::Create("Monster", &Object());
    const auto actor = holder->Add<MMOActor>();
    actor->SetUID(npcId);
    co_await LoadManager::AsyncLoadSceneobj(model, holder, [&](const Ref<SceneObject>& figure) {
        figure->SetLocalScale(scale);
        actor->SetModelObject(figure);
    });
    // The holder was made before the load, so an outdated creation must remove it or a nameless
    // monster would stay in the group.
    if (!IsCurrent(side, creation)) co_return holder->Destroy();
    const std::string name = Lan::Translated(TableDef::GetTableString(TableDef::NPC, npcId, TABNPC::ShowName));
    if (side == 1) {
        SetAsActorA(actor, name);
    } else {
        SetAsActorB(actor, name);
    }
    if (!actor) co_return;
    std::vector<int> skills;
    for (const auto& part : Split(TableDef::GetTableString(TableDef::NPC, npcId, TABNPC::Skills), "|")) {
        // An empty cell adds nothing here and leaves the monster with the normal attack alone.
        if (!part.empty()) skills.push_back(StringEx::ToInt(part));
    }
    skills.push_back(StringEx::ToInt(kNormalAttack));
    actor->InitSkillList(&skills);
}

void MMOWorldFightGroup::SetAsActorA(const Ref<MMOActor>& actor, const std::string& name) {
    ActorA = actor;
    if (actor) {
        SceneObject& object = actor->Object();
        // Side A keeps a positive x scale and side B a negative one, which mirrors them against
        // each other. Only a wrong sign is flipped, so a repeated call, as from LoadPlayerModel,
        // does not turn the fighter round.
        if (const Vec3 scale = object.LocalScale(); scale.x < 0) object.SetLocalScale({-scale.x, scale.y, scale.z});
        actor->InitDefaultPos(LeftPos);
        if (Nick1) Nick1->SetColor(actor->UID == API().MyUser->UID ? Color_MyPlayer : Color_OtherPlayer);
    }
    if (Nick1) Nick1->SetText(name);
}

void MMOWorldFightGroup::SetAsActorB(const Ref<MMOActor>& actor, const std::string& name) {
    ActorB = actor;
    if (actor) {
        SceneObject& object = actor->Object();
        if (const Vec3 scale = object.LocalScale(); scale.x > 0) object.SetLocalScale({-scale.x, scale.y, scale.z});
        actor->InitDefaultPos(RightPos);
    }
    if (Nick2) {
        Nick2->SetColor(Color_Enemy);
        Nick2->SetText(name);
    }
}

// The names stood at one height for all, a slime's far over it among the figures of the duels behind, where it read
// as theirs, and a tall one's in its hat. Each now stands over its own figure as it first stands at rest.
void MMOWorldFightGroup::PlaceNames() {
    const std::pair<Text*, MMOActor*> sides[] = {{Nick1.Get(), ActorA.Get()}, {Nick2.Get(), ActorB.Get()}};
    for (int side = 0; side < 2; ++side) {
        auto [nick, actor] = sides[side];
        // Each figure is named once. One whose model has not come yet is passed over and gets its
        // turn on a later call.
        if (!nick || !actor || !actor->ObjModel || mNamed[side] == actor) continue;
        float top = std::numeric_limits<float>::lowest();
        for (const Ref<Graphic>& graphic : actor->ObjModel->GetAllInChildren<Graphic>(Hidden::Skip)) {
            if (const Rect drawn = graphic->WorldBounds(); !drawn.IsEmpty()) top = std::max(top, drawn.Max.y);
        }
        // Still at the starting value: nothing is drawn yet. The figure is not marked as named, so
        // the next call tries again.
        if (top == std::numeric_limits<float>::lowest()) continue;
        Vec3 at = nick->Object().Position();
        at.x = actor->Object().Position().x;
        // The gap is in the duel's units and must be scaled to world units: a group at scale 0.5
        // gets 0.1.
        at.y = top + kNameOverFigure * Object().WorldScale().y;
        nick->Object().SetPosition(at);
        mNameX[side] = at.x;
        mNamed[side] = actor;
    }
}

Routine MMOWorldFightGroup::OnPlayDie(bool sideALoses, float seconds) {
    if (const Ref<MMOActor> loser = sideALoses ? ActorA : ActorB) loser->PlayAnimation("Die");
    // With zero or less the loser falls but the group stays.
    if (seconds <= 0) co_return;
    co_await Seconds{seconds};
    DestroyThis();
}

void MMOWorldFightGroup::DestroyThis() { Object().Destroy(); }

void MMOWorldMyFightGroup::LoadPlayerModel() {
    MyUserData& user = *API().MyUser;
    // The figure is built and dressed on the first call only; later calls renew just the name and
    // the skills.
    if (!ObjMyModel) {
        ObjMyModel = SceneObject::Create("Player", &Object());
        mmoActor = ObjMyModel->Add<MMOActor>();
        mmoActor->SetUID(user.UID);
        const int work = static_cast<int>(user.Work);
        const std::string path = TableDef::GetSkeloRenderPlayerPath(work);
        if (const auto figure = LoadManager::LoadSceneobj(path, ObjMyModel)) {
            figure->SetLocalPosition(Vec3(0));
            figure->SetLocalScale(kFigureScale);
            figure->SetActive(true);
            if (const auto skelo = figure->Get<UISkeloChange>())
                Dress(*skelo, user.ModelWeaponBag.CurUse, user.ModelClothBag.CurUse);
            mmoActor->SetModelObject(figure);
        } else {
            GameLogError("未获得职业模型：{}:{}", EnumName(user.Work), path);
        }
    }
    SetAsActorA(mmoActor, user.Nick);
    std::vector<int> skills = user.UseSkillList();
    skills.push_back(StringEx::ToInt(kNormalAttack));
    mmoActor->InitSkillList(&skills);
}

Routine MMOWorldMyFightGroup::BuildMyTarget(std::optional<MMOUserBaseInfo> baseInfo) {
    // No record, or one that names neither kind of target, brings a random monster. If both are
    // named, the player goes first.
    if (!baseInfo || (baseInfo->TargetNPCID == 0 && baseInfo->TargetUID == 0)) co_return co_await TestLoadMonster();
    if (baseInfo->TargetUID != 0) {
        if (ActorB) ActorB->Object().Destroy();
        co_await CreateComPlayer(baseInfo->TargetUID, 2);
    } else {
        co_await CreateNPC(baseInfo->TargetNPCID, 2);
    }
}

Routine MMOWorldMyFightGroup::TestLoadMonster() {
    const auto monsters =
        Tables().GetParameter<std::vector<std::string>>(kDefaultMonsters).value_or(std::vector<std::string>());
    const int count = static_cast<int>(monsters.size());
    const int i = platform::SceneRandom(count);
    // The range test also covers an empty list, where no draw can be a valid index.
    const std::string key = i >= 0 && i < count ? monsters[i] : kDefaultBoss;
    co_await CreateNPC(StringEx::ToInt(key), 2);
}

}  // namespace QZ::Game
