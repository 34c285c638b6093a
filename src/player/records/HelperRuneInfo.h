// The rune that a companion carries.
#pragma once

#include <string>
#include <vector>

#include "foundation/records/Record.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

struct BuffAddDB;
struct RuneStaticInfo;

struct HelperRuneInfo {
    int RuneID = 0;
    // One for each of the rune's attributes: 0 gives its minimum, 1 its maximum.
    std::vector<float> AttrRateList;

    const RuneStaticInfo& SInfo() const;
    void CalcAttr(ActorAttr& attr, ActorAttrEx* attrEx) const;
    void AddBuffToList(std::vector<BuffAddDB>& list, int level) const;

    // A line for each attribute, with its rolled value or its range, then one for each buff.
    std::string MakeRuneAttrShow() const;
    std::string MakeRuneAttrRangeShow() const;

    bool operator==(const HelperRuneInfo&) const = default;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, RuneID);
        tag(2, AttrRateList);
    }
};

}  // namespace QZ::Game
