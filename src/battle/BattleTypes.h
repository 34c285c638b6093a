// The words that every part of a battle shares: camps, slots, end kinds, hit sources and fighter lists.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace QZ::Game {

class DungeonActor;
class GameDungeon;
class ActorSkillInfo;

using ActorPtr = std::shared_ptr<DungeonActor>;
// A camp's slots or a skill's targets. A camp list may hold empty slots; every walk skips them.
using ActorList = std::vector<ActorPtr>;
// Takes one fighter and answers whether the walk goes on.
using ActionForAllActor = std::function<bool(DungeonActor&)>;

inline constexpr char16_t CampA = u'A';  // the player's side
inline constexpr char16_t CampB = u'B';  // the opponents
inline constexpr int CampSlotCount = 3;

// The kind letters of fighter keys.
inline constexpr char KindPlayer = 'U';
inline constexpr char KindPet = 'P';
inline constexpr char KindMonster = 'M';

enum class DungeonOverKind { NotOver = 0, TimeOver = 1, AllPlayerDie = 2, AllMonsterDie = 3, PlayerQuit = 4 };

enum class AttackSource { NULL_ = 0, Skill = 1, DHOT = 2, FightTrigger = 3, PositionEffect = 4 };

enum class ActorSkillState { None = 0, Prepare = 1, Active = 2, Doing = 3, Over = 4 };

// How the scene shows one hit.
enum class SkillResultKind { normal = 0, immune = 1, miss = 2, defense = 3, crit = 4 };

enum class BuffDelType { Normal = 0, Force = 1, Dispel = 2 };

}  // namespace QZ::Game
