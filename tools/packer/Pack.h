// One run of the packer.
#pragma once

#include <string>
#include <vector>

#include "tools/packer/Plan.h"

namespace packer {

struct PackResult {
    int FilesMade = 0;
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
};

PackResult Pack(const Settings& settings);

}  // namespace packer
