// One piece of equipment as the server stores it, and what follows from that: attributes, buffs, score and price.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/records/AffixSet.h"
#include "player/records/AttrShow.h"
#include "tables/values/ActorAttr.h"

namespace QZ::Game {

// Re-rolled affixes that wait for the player to accept them.
using EquipAffixReplaceData = AffixSet;

struct EquipItem : AffixSet {
    using AttrShow = Game::AttrShow;

    int EquipID = 0;
    int Quality = 0;
    int AppendLv = 0;  // the refine level
    int Grade = 0;
    float AttrStreng = 0;  // only carried
    std::string Suit;      // empty for that of its table row
    int Level = 0;
    // The steps towards the next quality and grade.
    int SubQuality = 0;
    int SubGrade = 0;
    int AffixChgCount = 0;  // re-rolls so far
    std::optional<EquipAffixReplaceData> ReplaceData;
    int GetFlag = 0;   // 1: newly obtained
    int LockFlag = 0;  // 1: cannot be sold

    // A preview, as the table row describes it. It has no affixes.
    static EquipItem MakeClnEquip(int equipId);
    void MakeByClient(int equipId);
    // A copy without the affixes' locks.
    void CloneFrom(const EquipItem& other);

    bool IsValid() const { return EquipID != 0; }
    void DeleteCount(int) { EquipID = 0; }
    // An `EquipParts`; -1 for no piece.
    int GetPart() const;
    int GetCurMaxAffixCount() const { return PlacesAtQuality(Quality); }
    // Whether it has the formless affix.
    bool HasWuXing() const;

    // Adds to the sums. `isActive`: the slot that wears it meets the destiny condition.
    void CalcAttr(ActorAttr& attr, ActorAttrEx* attrEx = nullptr, bool isActive = false) const;
    void CalcAttrForPet(ActorAttr& attr) const { CalcAttr(attr); }
    int GetEquipScore() const;
    // `transKind` is the player's.
    int CalcSellPrice(int transKind) const;

    void AddBuffToList(std::vector<BuffAddDB>& list) const;
    void AddAffixBuffToList(std::vector<BuffAddDB>& list) const { AddAffixBuffs(list, 1); }

    std::vector<AttrShow> MakeAttrShow() const;
    // Also the extras, and the affixes that describe themselves.
    std::vector<AttrShow> MakeAffixAttrShow(bool isActive) const;

    bool operator==(const EquipItem&) const = default;

    void Tags(QZBase::RecordTags& tag);
};

}  // namespace QZ::Game
