/*
 * Parses equipment looks and value ranges, and hands the pictures of an equip row to callers.
 * `AddEquipPart` goes through `GetPart`, which reads the row's model cell from the table and
 * parses it on each call.
 */
#include "tables/codecs/EquipCodecs.h"

#include "foundation/log/LogManager.h"
#include "platform/base/Numbers.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {

bool EquipModelVO::Init(const CellText& text) {
    *this = {};
    const auto fields = text.Split(',');
    fields.Expect(2, 3);
    // Two fields mean that the role type was left out, so it keeps its default.
    if (fields.size() == 2) {
        Part = fields[0].Str();
        ImgName = fields[1].Str();
    } else if (fields.size() == 3) {
        // Tested on the raw text before the enumeration is read, because a bad role type drops the
        // whole entry.
        if (!fields[0].Expect(platform::ParseInt(fields[0].Str()).has_value(), "is not a whole number")) {
            GameLogWarning("Skipped the model part \"{}\": its role type is not a number", text.Str());
            return false;
        }
        *this = {fields[0].Enum<RoleSkeloType>(), fields[1].Str(), fields[2].Str()};
    }
    return !text.Empty();
}

void SqlTabEquipModel::GetPart(int equipId, const PartAction& action) {
    if (equipId == 0 || !action) return;
    for (const EquipModelVO& entry : AnalyzeStr(TableDef::GetTableString(TableDef::EQUIP, equipId, TABEquip::Model))) {
        if (!entry.Part.empty() && !entry.ImgName.empty()) action(entry.Part, entry.ImgName);
    }
}

void SqlTabEquipModel::AddEquipPart(int equipId, std::map<std::string, std::string>& pictures) {
    // When two entries name the same part, the later picture wins.
    GetPart(equipId, [&](const std::string& part, const std::string& picture) { pictures[part] = picture; });
}

bool ValueRangeVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    // The two numbers are not sorted: `5:2` gives a `Min` of 5 and a `Max` of 2, so readers must
    // not rely on their order.
    if (!fields.Has(2)) return false;
    *this = {fields[0].Float(), fields[1].Float()};
    return true;
}

}  // namespace QZ::Game
