/*
 * Finds the text for a failed request's error number and shows it as a red tip.
 */
#include "ui/messages/RequestErrors.h"

#include "app/GlobalAPI.h"
#include "network/calls/GNetMessage.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

std::string RequestErrorText(int errNo, std::string_view prefix, std::span<const RequestError> errors) {
    // If a number is listed twice, the first entry wins.
    const auto listed = std::ranges::find(errors, errNo, &RequestError::ErrNo);
    if (listed != errors.end()) return Lan::Str(listed->Text);
    if (prefix.empty()) return "";
    // For error 7, "Failed {0}!" becomes "Failed 7!" and "Failed: " becomes "Failed: 7", each
    // after translation.
    return Contains(prefix, "{0}") ? Lan::Format(prefix, errNo) : Lan::Translated(prefix) + std::to_string(errNo);
}

void ShowRequestError(const GNetMessage& reply, std::string_view prefix, std::span<const RequestError> errors) {
    if (const auto text = RequestErrorText(reply.ErrNo(), prefix, errors); !text.empty()) API().SysMessage_Red(text);
}

}  // namespace QZ::Game
