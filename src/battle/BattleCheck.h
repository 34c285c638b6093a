// The check values that client and server compute alike from a battle: the digests of kills and drops, the key that
// binds a fighting record to its battle, and which attributes a fighter's check text names. The server links this.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tables/values/ActorAttr.h"
#include "tables/values/DropResult.h"

namespace QZ::Game::BattleCheck {

// Of one killed monster.
int KillDigest(int npcId, int level);
// Of one drop entry: equal entries have equal digests.
int DropDigest(const DropResult& drop);

// Sums of digests, as the report writes them. A kill list of odd length ignores its last entry.
std::int64_t KillTotal(std::span<const int> killList);
std::int64_t DropTotal(std::span<const DropResult> drops);

// `CK` of the player's fighting record for one battle.
int MakeCK(std::string_view dunKey, int uid);

// Of one monster entry of an event: which, at what level and how many.
int MonsterDigest(int npcId, int level, int count);

// The attributes that `ActorAttr::GetCheckDataString` names, in its order.
inline constexpr auto& CheckedAttrKinds = ActorAttr::kCheckedKinds;

}  // namespace QZ::Game::BattleCheck

#include <string>
#include <utility>
#include <vector>

#include "foundation/records/ValueBag.h"
#include "player/records/UserGameEventData.h"

namespace QZ::Game::BattleCheck {

// The report's check record: its pairs as key=value|..., and a digest of that text and the battle's key.
UserGameEventCheckData Seal(const std::vector<std::pair<std::string, std::string>>& pairs,
                            const QZBase::MemoryStreamDic& skillChecks, std::string_view dunKey);

// What the check data of an event names: the event, and the sums of its award and monster digests.
int EventIdentity(int chapterId, int eventId);
std::int64_t AwardTotal(const UserGameEventData& event);
std::int64_t MonsterTotal(const UserGameEventData& event);

// The keys of an event's check pairs.
inline constexpr char kEventKey[] = "EV";
inline constexpr char kEventBonusKey[] = "MF";
inline constexpr char kEventAwardKey[] = "AW";
inline constexpr char kEventMonsterKey[] = "MN";

}  // namespace QZ::Game::BattleCheck
