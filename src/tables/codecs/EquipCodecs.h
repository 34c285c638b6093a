// The cells that give a piece of equipment its look, and an affix its range.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "tables/codecs/CellCodec.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// [role type,]part,picture
struct EquipModelVO {
    RoleSkeloType roleType = RoleSkeloType::正面身体;
    std::string Part;  // the slot of the figure
    std::string ImgName;

    // With another number of fields the entry is kept, but empty. One whose role type is no number is logged.
    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(',', roleType, Part, ImgName); }
};

class SqlTabEquipModel : public ListCodec<EquipModelVO> {
public:
    using PartAction = std::function<void(const std::string& part, const std::string& picture)>;
    using ListCodec::ListCodec;

    // For each entry of that equip row that has both a part and a picture.
    static void GetPart(int equipId, const PartAction& action);
    // Stores the same pictures under their parts, replacing what is there.
    static void AddEquipPart(int equipId, std::map<std::string, std::string>& pictures);
};

// min:max, in any order
struct ValueRangeVO {
    float Min = 1;
    float Max = 1;

    bool Init(const CellText& text);
    std::string MakeStr() const { return JoinFields(':', Min, Max); }
};

using GSDBValueRange = RecordCodec<ValueRangeVO, Normalise::Never>;

}  // namespace QZ::Game
