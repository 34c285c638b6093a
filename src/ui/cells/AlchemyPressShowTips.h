// The base of the cells that open the item tip when held: the alchemy box's formulas, inputs and candidates, and the
// treasures of the offline hunt. Held longer than 0.3 s, a cell opens the tip of its entry once per press.
#pragma once

#include <optional>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/PointerEvents.h"
#include "player/records/EquipItem.h"
#include "player/records/PetItem.h"

namespace QZ::Game {

class AlchemyPressShowTips : public QZVelk, public PressListener {
public:
    static constexpr float kDurationTime = 0.3f;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    // The `TypeBagKind` of the entry, 0 for none, and its row key.
    virtual int MakeTypeBagKind() const { return 0; }
    virtual int MakeShowID() const { return 0; }
    virtual void OpenBagItemTipView(const PointerEvent* event) const;
    virtual bool IsNeedDelay() const { return true; }

    // A piece or a pet as its table row gives it, for a tip of something the player does not own.
    EquipItem MakeShowTipsEquip() const;
    PetItem MakeShowTipsPet() const;

    // Whether the press that ends now opened the tip, so that its release is no tap.
    bool TakeLongPress() { return std::exchange(mIsLongPress, false); }

protected:
    void OnUpdate() override;

    float mDurationTime = kDurationTime;

private:
    std::optional<PointerEvent> mPointerEventData;
    bool mIsPointerDown = false;
    bool mIsLongPress = false;
    float mStartTime = 0;
};

}  // namespace QZ::Game
