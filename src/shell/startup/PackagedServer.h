// The packaged record of the center server, "serverdb".
#pragma once

#include <optional>
#include <string_view>

#include "network/calls/ServerLinkData.h"

namespace QZ::Game::PackagedServer {

// None when the record is missing.
std::optional<ServerLinkData> Load();
// Lines of "name = value". The version "content" stands for a number that changes with the packaged bundles.
ServerLinkData Parse(std::string_view text);

// Puts HOST:PORT in place of the record's address, as the option --center asks. Throws for any other text.
void UseCenter(std::string_view address);

}  // namespace QZ::Game::PackagedServer
