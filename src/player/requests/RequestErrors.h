// How a request tells the player that it failed.
#pragma once

#include <span>
#include <string_view>

namespace QZ::Game {

class GNetMessage;

struct RequestError {
    int ErrNo;
    std::string_view Text;
};

// Shows in red the text listed for the reply's error number, or else `prefix` with the number right behind it.
void ShowRequestError(const GNetMessage& reply, std::string_view prefix, std::span<const RequestError> errors = {});

}  // namespace QZ::Game
