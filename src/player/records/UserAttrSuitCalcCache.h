// How many members of each suit the player wears or has in the battle team.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "tables/declarations/Enums.h"

namespace QZ::Game {

struct EquipItem;
struct HelperItem;
struct UserEquipEquipList;
struct UserHelperEquipList;

struct CurActiveSuitCacheData {
    std::string SuitSysStringOrName;
    int ActiveCount = 0;
    SuitShowKind SuitKind{};
    bool IsDynSuit = false;
};

class UserAttrSuitCalcCache {
public:
    static constexpr int MAX_SUITSUBCOUNT = 1;

    // The member that certain equipment lends to each suit of that kind.
    int EquipSuitSubCount() const { return mEquipSuitSubCount; }
    int HelperSuitSubCount() const { return mHelperSuitSubCount; }
    void SetEquipSuitSubCount(int count) { mEquipSuitSubCount = std::clamp(count, 0, MAX_SUITSUBCOUNT); }
    void SetHelperSuitSubCount(int count) { mHelperSuitSubCount = std::clamp(count, 0, MAX_SUITSUBCOUNT); }

    // One entry for each name, of the kind of its first member.
    const std::vector<CurActiveSuitCacheData>& SuitList() const { return mSuitList; }
    void Clear() { *this = {}; }

    // The team, then the set in use. Either may be null.
    void InitCount(const UserHelperEquipList* team, const UserEquipEquipList* worn);
    void AddHelper(const HelperItem& helper);
    void AddEquip(const EquipItem& piece);
    void AddOrUpdateEquipSuitDataToSuitCache(bool dynSuit, std::string_view suitName);

    int GetSuitActiveCount(int suitId) const;
    // For the team screen: the companions' lent member counts, whatever the suit's kind.
    bool IsSuitFull(int suitId) const;

private:
    void AddMember(std::string_view suitName, SuitShowKind kind, bool dynSuit);

    int mEquipSuitSubCount = 0;
    int mHelperSuitSubCount = 0;
    std::vector<CurActiveSuitCacheData> mSuitList;
};

}  // namespace QZ::Game
