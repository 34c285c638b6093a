// A row of the drop table, its roll, and how the player's treasure-finding value raises the chances.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "staticdata/cache/StaticInfo.h"
#include "tables/values/DropResult.h"

namespace QZ::Game {

// The roller's treasure-finding values, in percent.
struct DropMFValue {
    int ComMFValue = 0;
    // By the affix's system name.
    std::map<std::string, int> MFDic;
};

struct DropVO {
    // It succeeds when the draw is at most the chance. `prorate` raises only the chance of a group.
    std::optional<DropResult> Drop(float prorate) const;

    DropKind Kind;
    // A row of that kind's table, or a drop group.
    std::string ItemSys;
    int ItemID;
    int MinCount;
    // Never drawn itself.
    int MaxCount;
    int Probability;
};

// All the arithmetic is in single precision, in an order that the servers check.
struct DropStaticInfo : StaticInfo<DropStaticInfo> {
    static constexpr std::string_view kTable = TableDef::DROP;
    explicit DropStaticInfo(int id);

    std::vector<DropResult> GetDrop(const DropMFValue& dmf = {}) const;
    float CalcExtureProbability(const DropMFValue& dmf) const;
    static float CalcAffixExtureProbability(const DropMFValue& dmf, const std::vector<std::string>& list);

    static int CalcRealProrate(int probability, float mfrate);
    static float GetMFValueRate(float mfrate);
    // The efficiency of an offline treasure hunt, in percent.
    static int GetRealOfflineProrate(float mfValue, int maxpower);
    // The rate of the highest threshold that the chance reaches, or 1.
    static float GetProratePartVal(int probability);

    // For previews: all that can drop, with its largest count; the items, equipment and pets, with their least.
    void ExportAllToDropList(std::vector<DropResult>& drlist) const;
    void ExportShowDropList(std::vector<DropResult>& drlist) const;

    int ID;
    // Empty when any of its bytes are damaged.
    std::vector<DropVO> List;
    // The most results of one roll; below 1 it counts as 1.
    int MaxCount;
    int Grade;
    // `DropTableFlag` flags.
    int Flag;
    std::vector<std::string> AffixList;
};

namespace DropComStringDrop {
// Rolls kind:name:chance[:least[:most]]|..., where an entry drops when the draw is below its chance.
void ConvertStrToDropList(std::string_view dropstr, std::vector<DropResult>& list);
}  // namespace DropComStringDrop

}  // namespace QZ::Game
