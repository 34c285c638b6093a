/*
 * Adds to the common bag what is particular to equipment: the room that a month card brings, and
 * searches by equipment ID and lock.
 */
#include "player/records/UserEquipBag.h"

#include "foundation/log/LogManager.h"

namespace QZ::Game {

int UserEquipBag::MonthCardAddCount() const {
    // The second card adds no room.
    if (MaxMonthCard == static_cast<int>(MonthCardKind::Card1)) return MonthCardAddCount1;
    return MaxMonthCard >= static_cast<int>(MonthCardKind::Card3) ? MonthCardAddCount3 : 0;
}

bool UserEquipBag::IsBagFull() const {
    const int count = ValidCount();
    GameLog("当前拥有的装备数量:{}", count);
    return count >= MaxCapacity();
}

UserEquipBag::Found UserEquipBag::GetItemAndPosByEquipID(int id, bool requiredNoLockFlag) const {
    // Locked pieces are passed over only on request; otherwise a locked one can be the one found.
    return FindValid(
        [&](const EquipItem& piece) { return piece.EquipID == id && !(requiredNoLockFlag && piece.LockFlag == 1); });
}

void UserEquipBag::GetEquipItemByCondition(const Action& action) const {
    ForAll([&](int pos, const ItemPtr& piece) {
        // Positions without a piece are skipped, so `action` need not test for null.
        if (piece) action(pos, piece);
    });
}

void UserEquipBag::Clear() {
    MaxMonthCard = 0;
    ComUserBag::Clear();
}

void UserEquipBag::CloneFrom(const ComUserBag& bag) {
    // The card is not taken over from `bag`; `MaxMonthCard` must be set again after cloning.
    MaxMonthCard = 0;
    ComUserBag::CloneFrom(bag);
}

}  // namespace QZ::Game
