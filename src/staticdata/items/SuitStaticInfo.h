// Suits: sets of equipment or companions that grant bonuses by the number of their parts that are worn.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "staticdata/attributes/AttrBonus.h"
#include "staticdata/cache/StaticInfo.h"

namespace QZ::Game {

// What a suit needs to know of the player. `MyUserData` answers it.
class SuitWearer {
public:
    struct WornEquip {
        int EquipID = 0;
        std::string Suit;  // the piece's own; empty for that of its table row
    };

    // Of the equipment set in use.
    virtual std::vector<WornEquip> WornEquips() const = 0;
    virtual std::vector<int> WornHelperIDs() const = 0;
    virtual bool IsHasEquip(int equipId) const = 0;
    virtual bool IsHelperInBag(int helperId) const = 0;

protected:
    ~SuitWearer() = default;
};

struct SuitPartAttrDataStaticInfo : AttrBonus {
    SuitPartAttrDataStaticInfo(int partCount, std::string_view text, bool isDynSuitEffect, int sourceEffectItemId)
        : AttrBonus(text),
          PartCount(partCount),
          IsDynSuitEffect(isDynSuitEffect),
          DynSuitSourceEffectItemID(sourceEffectItemId) {}

    // The first slot of a dynamic suit holds its legend bonus.
    bool IsLegend() const { return IsDynSuitEffect && PartCount == 1; }
    // "2件：物攻+10 生命+5%"
    std::string GetAttrShow() const;

    int PartCount;  // worn parts; for a dynamic suit, the effect slot
    bool IsDynSuitEffect;
    int DynSuitSourceEffectItemID;
};

// A row of the suit table, or a dynamic suit: pieces that share a name, with effects that the player has put in.
class SuitStaticInfo : public StaticInfo<SuitStaticInfo, Refresh::Never> {
public:
    // By effect slot: the effect item, and the text of its bonus.
    using SuitEffectDic = std::map<int, std::pair<int, std::string>>;

    static constexpr std::string_view kTable = TableDef::SUIT;
    static constexpr int DynMaxSuitRequiredAmount = 6;
    static constexpr int kMostParts = 10;

    explicit SuitStaticInfo(int id);
    SuitStaticInfo(std::string_view dynSuitName, const SuitEffectDic& effects);

    using StaticInfo::Get;
    // Made anew, since the effects change.
    static SuitStaticInfo Get(std::string_view dynSuitName, const SuitEffectDic& effects) {
        return {dynSuitName, effects};
    }

    // Null when that count or slot has no bonus.
    const SuitPartAttrDataStaticInfo* GetPartAttr(int count) const;
    int GetMaxSuitCount() const;
    bool HasData() const;

    int GetActiveSuitCount(const SuitWearer& wearer) const;
    // The names of the companions, or of the equipment, coloured by whether each is worn, owned or neither.
    std::vector<std::string> GetPartNameList(const SuitWearer& wearer) const;
    std::vector<std::string> GetEquipPartNameList(const SuitWearer& wearer) const;
    // The coloured lines of either the legend bonus or all others. An extra count adds one part, to two or more.
    std::vector<std::string> GetAllPartAttrList(const SuitWearer& wearer, int extraActiveCount,
                                                bool isLegendAttrRequired) const;

    bool IsDynSuit = false;
    int IKey = 0;
    std::string SKey;
    std::string ShowName;  // not translated
    std::string DynSuitName;
    int TolCount = 0;  // parts; for a dynamic suit, filled slots
    std::vector<std::string> SuitPartList;
    std::vector<int> SuitPartIDList;
    // By count or slot. Only bonuses that have data are present.
    std::array<std::optional<SuitPartAttrDataStaticInfo>, kMostParts + 1> SuitPartAttrs;

private:
    bool Keep(SuitPartAttrDataStaticInfo bonus);
    int GetActiveSuitCountDyn(const SuitWearer& wearer) const;
    int GetActiveSuitCountNonDyn(const SuitWearer& wearer) const;
};

}  // namespace QZ::Game
