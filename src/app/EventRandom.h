// The adventure's deal draws from a stream of its own: what its events are and what they hold. A battle draws from
// the shared source and the application's generator as often as its fighters' skills ask, so that one seed deals one
// adventure whichever class fights it and however well.
#pragma once

#include "foundation/util/QZRandom.h"

namespace QZ::Game {

// Seeded anew with each application object, from its generator's seed.
QZBase::RandomStream& EventRandom();

}  // namespace QZ::Game
