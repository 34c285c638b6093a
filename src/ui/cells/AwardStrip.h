// A strip of award cells made from drop entries: items, equipment and pets, each cell filled from its table. The
// mail's attachments and the empire's award lists are such strips.
#pragma once

#include <string_view>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "player/records/EquipItem.h"
#include "player/records/PetItem.h"
#include "tables/codecs/DropCodecs.h"

namespace QZ::Game {

class QZAwardItem;

class AwardStripUI : public QZVelk {
public:
    void Declare(Fields& fields) override;

    // The entries of an award text ("kind:key:count" or "kind:key:chance:min:max", joined by "|") that this class may
    // have: equipment of another class is left out, and so is an entry of fewer than three parts.
    static std::vector<GSDBCommonDropList::DropVo> ForWork(std::string_view itemstr, int work);
    // Adds a cell for each of the first `ShowMax` entries; kinds other than items, equipment and pets count and
    // show nothing.
    void AddItems(const std::vector<GSDBCommonDropList::DropVo>& list);
    // One cell of an item, a piece of equipment or a pet; none for another kind.
    Ref<QZAwardItem> AddCell(DropKind kind, int id, int count);
    // True greys every picture of the cells; false changes nothing.
    void SetGrayUI(bool gray) const;
    void ClearItems() const;

    static void InitPetItemFromTable(PetItem& pet);
    static void InitEquipItemFromTable(EquipItem& piece);

    Ref<SceneObject> ConView;
    int ShowMax = 99;
    float ScaleItem = 1;
};

}  // namespace QZ::Game
