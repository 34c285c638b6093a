// The callback of a request that delivers records. Each is none when the reply lacks it.
#pragma once

#include <optional>

#include "platform/base/Signal.h"

namespace QZ::Game {

template <class... Records>
using RecordHandler = platform::Handler<const std::optional<Records>&...>;

}  // namespace QZ::Game
