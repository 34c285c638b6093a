/*
 * Shows the text of the first listed error whose number matches the reply's, or else the
 * translated prefix and the number: "升级失败:" with an unlisted 7 ends in 7.
 */
#include "player/requests/RequestErrors.h"

#include "app/GlobalAPI.h"
#include "network/calls/GNetMessage.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

void ShowRequestError(const GNetMessage& reply, std::string_view prefix, std::span<const RequestError> errors) {
    const int errNo = reply.ErrNo();
    const auto listed = std::ranges::find(errors, errNo, &RequestError::ErrNo);
    API().SysMessage_Red(listed != errors.end() ? Lan::Str(listed->Text)
                                                : Lan::Translated(prefix) + std::to_string(errNo));
}

}  // namespace QZ::Game
