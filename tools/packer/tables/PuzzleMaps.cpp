/*
 * Checks the puzzle maps against the solutions kept in the parameter table. The solutions are
 * first gathered by row key, then each map is rebuilt from its row and proved with its step limit
 * and its solution. Both tables must already hold all their rows.
 */
#include "tools/packer/tables/PuzzleMaps.h"

#include <map>

#include "foundation/util/StringEx.h"
#include "puzzle/TableMaps.h"
#include "tables/store/TableDef.h"

namespace packer {

using namespace QZ::Game;

void CheckPuzzleMaps(const TableBuilder& maps, const TableBuilder& parameters, Plan& plan) {
    std::map<int, std::string> solutions;
    for (const TabRow& row : parameters.Rows()) {
        solutions[CellToInt(CellAt(row, TABParameter::IKey))] = CellToString(CellAt(row, TABParameter::Data));
    }
    for (std::size_t index = 0; index < maps.Rows().size(); ++index) {
        // Each map is tried by itself, so one failure does not stop the rest.
        plan.Try([&] {
            const TabRow& row = maps.Rows()[index];
            const std::string skey = CellToString(CellAt(row, TABPushBoxMap::SKey));
            const std::shared_ptr<GameMap> map = MakeRowMap(row);
            if (!map) throw SourceError(maps.RowPlaces()[index], "the map's row is not whole");
            const std::string parameter = SolutionParameter(skey);
            // The parameter's name is hashed as TableBuilder hashes system names, which gives its
            // row key. A missing solution goes to the proof as empty text.
            const auto solution = solutions.find(QZBase::StringEx::ToInt(parameter));
            const std::string reason =
                ProveMap(*map, RowStepLimit(row), solution == solutions.end() ? std::string{} : solution->second);
            if (!reason.empty())
                throw SourceError(maps.RowPlaces()[index], skey + ": " + reason + " (" + parameter + ")");
        });
    }
}

}  // namespace packer
