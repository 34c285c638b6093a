/*
 * Reads what opens a potency and where a chart lies, each from a cell of three fields.
 */
#include "tables/codecs/PotencyCodecs.h"

#include "platform/base/Strings.h"

namespace QZ::Game {

bool ActiveConditionVO::Init(const CellText& text) {
    *this = {};
    // Separator is ':' again after the reset above. For "a|2|5" it becomes '|', which the split
    // below and later MakeStr both use.
    if (!text.Expect(!platform::Contains(text.Str(), "|"), "must have ':' between its fields")) Separator = '|';
    const auto fields = text.Split(Separator);
    if (!fields.Has(3)) return false;
    LastSys = fields[0].OptionalKey("SqlTabPotency");
    NeedCount = fields[1].Int();
    NeedLevel = fields[2].Int();
    return true;
}

bool TabSysPosVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(3)) return false;
    *this = {fields[0].Key("SqlTabPotencyChart"), fields[1].Float(), fields[2].Float()};
    return true;
}

}  // namespace QZ::Game
