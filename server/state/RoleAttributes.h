// What a role fights with: its attribute vector and power, and those of its two fighting pets. The server works these
// out; the client only shows them, and a battle takes them from here.
#pragma once

#include <optional>
#include <string>

#include "battle/dungeon/UserMyData.h"
#include "player/records/UserHelperPetEquipList.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Server {

struct PlayerRecord;

struct RoleAttributes {
    using ActorAttr = Game::ActorAttr;

    ActorAttr Role;
    int Power = 0;
    // None for a position without a pet.
    std::optional<ActorAttr> Pet1;
    std::optional<ActorAttr> Pet2;

    bool operator==(const RoleAttributes&) const = default;
};

// The rows of the growth and transformation tables of a class: "角色_战士" and the like.
std::string ClassRowName(int work);

// What the companions who support the fighting pets bring them, as the pushes send it.
Game::UserHelperPetEquipList PetSupporters(const PlayerRecord& record);

// Growth by level, the talent points, then the worn set, the battle team, the suits, the static buffs that these
// grant, the potency pages, the looks and the constellation with its worn star souls: the primary attributes first,
// which the class's transformation then turns into the others. `record` keeps the sums of its worn set and team as they
// were worked out.
RoleAttributes CalcRoleAttributes(PlayerRecord& record, int work);

// What a battle takes of the role: its record and the attributes worked out from it, with its two fighting pets when
// the battle takes pets. The caller adds whose it is and the battle's check key.
Game::UserMyData FightingRecord(PlayerRecord& record, int work, bool pets);

}  // namespace QZ::Server
