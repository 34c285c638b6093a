// The application without its start-up or a server, for tests and the gallery.
#pragma once

#include "platform/base/Files.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

// Adds to `storage` what start-up would leave there, and creates every manager. `GlobalAPI::Shutdown` ends it.
bool StartOfflineGame(const Path& storage, Language language);

}  // namespace QZ::Game
