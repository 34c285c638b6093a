// A row of rules by which some attributes yield others, as strength yields attack.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "tables/values/ActorAttr.h"
#include "tables/values/AttrTransAttrVO.h"

namespace QZ::Game {

class AttrTransStaticInfo : public StaticInfo<AttrTransStaticInfo> {
public:
    static constexpr std::string_view kTable = TableDef::AttrTrans;
    explicit AttrTransStaticInfo(int id);

    void ForEach(const std::function<void(int from, int fromVal, int to, float toVal)>& action) const;
    // One rule after the other, so a later one reads what an earlier one added.
    void TransActorAttr(ActorAttr& attr) const;

    int IKey;
    std::string SKey;

private:
    std::vector<AttrTransAttrVO> mTrans;
};

}  // namespace QZ::Game
