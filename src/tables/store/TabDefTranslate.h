// Which columns hold text for the player, which the translation layer replaces.
#pragma once

#include <string_view>

#include "tables/store/TabCell.h"

namespace QZ::Game::TabDefTranslate {

bool IsStrNeedTranslate(std::string_view tabName, TabColumn field);

}  // namespace QZ::Game::TabDefTranslate
