// One slot of the worn equipment: a piece for each of the two sets, and the gems, which serve both.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "player/records/EquipItem.h"

namespace QZ::Game {

struct EquipEquipPart {
    static constexpr int kGemSlots = 6;

    int Part = 0;                         // an `EquipParts`
    std::shared_ptr<EquipItem> ItemData;  // only carried
    std::shared_ptr<EquipItem> ItemData1;
    std::shared_ptr<EquipItem> ItemData2;
    std::array<int, kGemSlots> Baoshi{};  // the gems' item keys; 0 for none
    std::uint8_t IsLock = 0;              // 1: not open yet

    // `equipIndex` is the set: 1, or anything else for the second.
    std::shared_ptr<EquipItem>& GetCurEquipItemData(int equipIndex) { return equipIndex == 1 ? ItemData1 : ItemData2; }
    std::shared_ptr<EquipItem> GetCurEquipItemData(int equipIndex) const {
        return equipIndex == 1 ? ItemData1 : ItemData2;
    }
    bool HasData(int equipIndex) const;

    // The destiny condition: enough of the gems are destiny glyphs.
    bool JudgeIsCanActiveMingWen() const;
    // Adds the piece and the gems.
    void CalcAttr(int equipIndex, ActorAttr& attr, ActorAttrFloat& percent, ActorAttrEx* attrEx) const;
    void AddBuffToList(int equipIndex, std::vector<BuffAddDB>& list) const;

    void Tags(QZBase::RecordTags& tag);
};

}  // namespace QZ::Game
