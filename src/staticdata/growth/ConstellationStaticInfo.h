// The constellations into which star souls are set, and the bonuses that they grant.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "staticdata/attributes/AttrBonus.h"
#include "staticdata/cache/StaticInfo.h"
#include "tables/declarations/Enums.h"

namespace QZ::Game {

// stem:type:type:type: the star souls that together grant the bonus whose key starts with the stem
struct StarFortuneVO {
    explicit StarFortuneVO(std::string_view text = {});

    std::string SkeyPart;
    StarSoulType Type1;
    StarSoulType Type2;
    StarSoulType Type3;
};

class ConstellationStaticInfo : public StaticInfo<ConstellationStaticInfo> {
public:
    static constexpr std::string_view kTable = TableDef::Constellation;
    explicit ConstellationStaticInfo(int id);

    // In the player's language.
    std::string ShowName() const;

    int IKey;
    std::string SKey;
    std::string Des;  // not translated
    std::string Icon;
    int Weight;
    std::string ConAttrSys;                      // names its own bonus
    std::string UniAttrSys;                      // names that of its universe
    std::vector<StarFortuneVO> StarFortuneList;  // an empty cell gives one empty entry

private:
    std::string mShowName;
};

// type:type:type
struct ActiveCondition {
    explicit ActiveCondition(std::string_view text);

    StarSoulType Type1;
    StarSoulType Type2;
    StarSoulType Type3;
};

struct ConstelltionAttrDB : AttrBonus {
    using AttrBonus::AttrBonus;

    // The attributes, then the descriptions of the buffs. `onAttrCount` learns how many of them are attributes.
    std::string GetAttrShow(std::string_view separator, const std::function<void(int)>& onAttrCount = {}) const;
    // Two columns, with a line for each attribute.
    std::string GetAttrKindShow() const;
    std::string GetAttrValueShow() const;
};

class ConstellationAttrStaticInfo : public StaticInfo<ConstellationAttrStaticInfo> {
public:
    static constexpr std::string_view kTable = TableDef::ConstellationAttr;
    explicit ConstellationAttrStaticInfo(int id);

    // In the player's language.
    std::string ShowName() const;
    std::string Des() const;

    int IKey;
    std::string SKey;
    std::string Icon;
    std::vector<ActiveCondition> ActiveConList;
    std::optional<ConstelltionAttrDB> ConstelltionAttrs;  // none unless it has data

private:
    std::string mShowName;
    std::string mDes;
};

}  // namespace QZ::Game
