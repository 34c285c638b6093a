// How a request tells the player that it failed.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "protocol/Declaration.h"

namespace QZ::Game {

class GNetMessage;

// The text listed for the error number, or else `prefix` with the number in place of its "{0}" or right behind it.
// An empty text or prefix gives nothing to show.
std::string RequestErrorText(int errNo, std::string_view prefix, std::span<const RequestError> errors = {});
// Shows that text in red.
void ShowRequestError(const GNetMessage& reply, std::string_view prefix, std::span<const RequestError> errors = {});

}  // namespace QZ::Game
