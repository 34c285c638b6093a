// What a battle asks of whoever shows it, and of the application around it.
//
// The simulation never reads anything back: the battle scene and the headless host both implement `IBattleScene`,
// and answer only through the event bus ("OnCreateActorOK"). The application fills `BattleServices`.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/BattleTypes.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/records/Value.h"
#include "foundation/util/QZRandom.h"
#include "platform/routines/Routine.h"
#include "staticdata/drops/DropStaticInfo.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

class ActorBuffBase;
struct UserMyData;
struct UserGameEventData;
struct DungeonRoleData;
struct ActorSkillShowData;
struct ActorSkillEffShowData;

class IBattleScene {
public:
    virtual ~IBattleScene() = default;

    // Runs a delayed effect routine; it ends with the scene.
    virtual void GameInAsync(platform::Routine routine) = 0;

    virtual void PlayActorUseSkill(const ActorSkillShowData& data) = 0;
    virtual void PlayActorEffDamage(const ActorSkillEffShowData& data) = 0;
    virtual void PlayActorBeAttackDamage(DamageKind dk, const std::string& userKey, const std::string& targetKey,
                                         int effectId, const std::string& action, const std::string& effect) = 0;
    virtual void HandleBuffAdd(DungeonActor& actor, const ActorBuffBase& buff) = 0;
    virtual void HandleBuffDelete(DungeonActor& actor, const ActorBuffBase& buff) = 0;
    // The drops that a fighter's death will let fall.
    virtual void OnDropItems(const std::string& actorKey, const std::vector<DropResult>& drops) = 0;
    // Drops that fall from the fighter at once, such as the world boss's awards for damage.
    virtual void OnDropItemsNow(const std::string& actorKey, const std::vector<DropResult>& drops) = 0;
    virtual void ShowPosCD(const std::string& actorKey, int cd, int maxCd) = 0;
    // The death routine of a fighter that buffs killed.
    virtual void PlayerActorDie(const std::string& actorKey, int hp) = 0;
};

// The application's side. Every member may be left empty: a headless battle then does without it.
struct BattleServices {
    NotifyManager* Bus = nullptr;
    // The current battle scene, or none.
    IBattleScene* Scene = nullptr;
    // The application's generator, for the draws that do not come from the shared source.
    QZBase::RandomStream* AppRandom = nullptr;

    std::function<std::string(std::string_view)> Str;  // the language layer
    std::function<void(std::string)> SysMessageRed;
    std::function<void(const std::string& func, const QZBase::KeyValues& args)> ToStat;
    std::function<void(std::string_view sound)> PlayEffect;
    std::function<void(GameDungeon& dungeon)> CloseDungeon;
    // The full-screen picture of a companion skill.
    std::function<void(const std::string& actorKey, int skillId)> ShowUseSkillView;
    std::function<int()> LocalPlayerUID;
    std::function<bool()> IsAutoReleaseSkill;
    std::function<DropMFValue()> MakeDropMFValue;
    // The player's fighting record of the battle, fetched as the battle manager does; left empty when it fails.
    std::function<platform::Routine(std::shared_ptr<std::optional<UserMyData>> out, bool pets, int retries)>
        GetMyFightData;
    // What the player's fighter takes of the player record.
    std::function<DungeonRoleData()> RoleData;
    // The record of a world-boss event, with the monsters and power windows of its makers.
    std::function<UserGameEventData(int eventId)> MakeWorldBossEvent;

    // Helpers that apply the defaults.
    std::string Text(std::string_view text) const { return Str ? Str(text) : std::string(text); }
    void MessageRed(std::string_view text) const {
        if (SysMessageRed) SysMessageRed(Text(text));
    }
    template <class... Arguments>
    void Notify(std::string_view key, Arguments... arguments) const {
        if (Bus) Bus->Notify(key, std::move(arguments)...);
    }
    int NextRandomInt(int max) const;
    // A draw in whole thousandths.
    float NextRandomFloat3(float max) const;
};

// The one set of services of the running program.
BattleServices& Battle();

}  // namespace QZ::Game
