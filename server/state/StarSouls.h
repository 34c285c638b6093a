// The constellation's and the star souls' share of a role: the attribute sets that its worn star souls make active
// and what they add to its attributes.
#pragma once

#include "tables/values/ActorAttr.h"

namespace QZ::Server {

struct PlayerRecord;

// The keys of the worn list: the constellation's base set, the star fortunes that the worn souls complete (each at the
// colour of its poorest soul) and the universe, whose level is the lowest of the four worn souls, once all four are
// worn. Cleared without a constellation.
void SetConstellationKeys(PlayerRecord& record);

// The worn souls' sets at their levels and the sets of the worn list's keys.
void AddStarSoulAttributes(const PlayerRecord& record, Game::ActorAttr& fixed, Game::ActorAttrFloat& percent);

}  // namespace QZ::Server
