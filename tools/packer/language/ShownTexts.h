// Finds the Chinese texts that templates and tables show to the player.
#pragma once

#include <string>
#include <vector>

#include "tools/packer/Plan.h"

namespace packer {

struct ShownText {
    std::string Text;
    Place Where;
};

bool HasChinese(std::string_view text);

// Passes over a source that cannot be parsed, which the step that packs it reports.
std::vector<ShownText> FindShownTexts(Plan& plan);

}  // namespace packer
