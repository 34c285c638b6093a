// Each puzzle map must be solvable within its step limit by a bounded search over its moves, and its solution log,
// which the server gives as the tip, must solve it.
#pragma once

#include "tools/packer/Plan.h"
#include "tools/packer/tables/TableBuilder.h"

namespace packer {

// Notes a refusal in the plan for each map that fails its proof, at the map's row.
void CheckPuzzleMaps(const TableBuilder& maps, const TableBuilder& parameters, Plan& plan);

}  // namespace packer
