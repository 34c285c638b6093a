/*
 * Turns the battle key and user id, joined as "key#7", into one number.
 */
#include "battle/records/FightCheck.h"

#include <fmt/format.h>

#include "foundation/util/StringEx.h"

namespace QZ::Game::FightCheck {

int FightDataCK(std::string_view dunKey, int uid) { return QZBase::StringEx::ToInt(fmt::format("{}#{}", dunKey, uid)); }

}  // namespace QZ::Game::FightCheck
