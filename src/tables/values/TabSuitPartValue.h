// The bonus of a suit or a constellation: attributes, buffs and a description.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tables/values/CellEnums.h"
#include "tables/values/CellText.h"

namespace QZ::Game {

// percent:kind:value,percent:kind:value,...
class DBStringAttrList {
public:
    struct VO {
        DefPercent Percent = DefPercent::固定值;
        int AKind = 0;
        int AValue = 0;

        bool Init(const CellText& text);
        std::string MakeStr() const { return JoinFields(':', Percent, AKind, AValue); }
    };

    void Init(const CellText& text) { VOList = ReadList<VO>(text, KeepEntries::Usable, ','); }
    std::string MakeStr() const { return JoinList(VOList, ','); }
    // The totals stay until the next `BuildCache`.
    void Clear() { VOList.clear(); }

    // Sums the entries by kind. A kind that is itself a percentage always counts as fixed.
    void BuildCache();
    float FixedValue(int kind) const;
    // As a fraction.
    float Percent(int kind) const;

    std::vector<VO> VOList;

private:
    std::map<int, float> mFixedValue;
    std::map<int, float> mPercentageValue;
};

// attributes|buff,buff,...|description
struct TabSuitPartValue {
    DBStringAttrList AttrData;
    std::vector<std::string> BuffSysList;  // a cell without buffs gives one empty name
    std::string ShowDes;

    bool Init(const CellText& text);
    std::string MakeStr() const;
};

}  // namespace QZ::Game
