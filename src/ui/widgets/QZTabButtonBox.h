// A group of tabs, addressed by key, of which at most one is selected.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PointerEvents.h"

namespace platform {
class Text;
}

namespace QZ::Game {

class QZTabButtonBox;

// Receives the key of the tab that is now selected.
using TabBtnChange = Handler<const std::string&>;

class QZTabButton : public QZVelk, public ClickListener {
public:
    void SetTabParent(const Ref<QZTabButtonBox>& parent) { mParent = parent; }
    void SetAsSelect(bool sel) const;

    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    std::string BtnKey;
    std::shared_ptr<Sprite> SpriteNormal;
    std::shared_ptr<Sprite> SpriteActive;
    // A label that changes colour with the picture.
    Ref<Text> TabLabel;
    Color LabelNormal;
    Color LabelActive;

private:
    Ref<QZTabButtonBox> mParent;
};

class QZTabButtonBox : public QZVelk {
public:
    // For tabs that were added after the first use.
    void ReBuildChildTabButton();
    // The player's choice, which sounds.
    void OnSelectCell(const Ref<QZTabButton>& btn);
    void OnSelectByKey(std::string_view key, bool force = false);

    const Ref<QZTabButton>& CurSelectCell() const { return mCurSelectCell; }
    // Empty when none is selected.
    std::string CurSelKey() const { return mCurSelectCell ? mCurSelectCell->BtnKey : ""; }

    TabBtnChange OnTabChg;

protected:
    void OnStart() override { ReBuildChildTabButton(); }

private:
    // Screens select a tab before the box has started.
    const std::vector<Ref<QZTabButton>>& Buttons();

    std::vector<Ref<QZTabButton>> mAllButton;
    Ref<QZTabButton> mCurSelectCell;
};

}  // namespace QZ::Game
