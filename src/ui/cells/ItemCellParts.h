// What the bag, award and cost cells share: their face, and the press that leads to the item tip.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/cells/QZItemData.h"

namespace QZ::Game {

struct ItemFace {
    // Empty for the qualities below green, which have no frame.
    static std::string QualityFrame(int quality);
    // A piece with much extra attack or defence has a frame of its own; otherwise its quality's.
    static std::string EquipFrame(const EquipItem* equip, int quality);

    void SetBackGround() const;
    // Hidden for an empty name.
    void SetFrame(std::string_view frame) const;
    // False if there is no such icon.
    bool SetIcon(std::string_view icon) const;
    void SetNumber(std::string text, bool shown = true) const;
    void SetAsGray(bool gray) const;
    // No frame, icon or number.
    void Blank() const;
    void Declare(Fields& fields);

    Ref<Image> BackGround;
    Ref<Image> ImgQuality;
    Ref<Image> Icon;
    Ref<Text> TextNumber;
};

// The last press that a cell accepted. Without one, no tip opens.
class ItemPress {
public:
    // With no data it complains, and accepts nothing.
    void Accept(const PointerEvent& event, const std::shared_ptr<QZItemData>& data);
    void Forget() { mPosition.reset(); }
    std::optional<BagItemTipViewParams> TipParams(const std::shared_ptr<QZItemData>& data) const;
    void OpenBagItemTipView(const std::shared_ptr<QZItemData>& data) const;

private:
    std::optional<Vec2> mPosition;
};

}  // namespace QZ::Game
