// A companion's card. On draw results it also shows the material that a companion was turned into.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "tables/values/CellEnums.h"

namespace QZ::Game {

struct HelperItem;

class QZHelperBagItem : public QZVelk, public ClickListener {
public:
    void SetData(std::shared_ptr<HelperItem> hitem);
    const std::shared_ptr<HelperItem>& ItemData() const { return mItemData; }
    // Empties the texts, and leaves the pictures.
    void Clear() const;
    void SetQualityImg(int quality) const;
    void SetIconImg() const;
    // The name of the place that the companion takes in the team.
    std::string GetPartShow() const;
    void SetPurpleCard(int helperID) const;

    void SetConvertMaterialData(int itemikey, int convertCount, DropKind kind, int quality) const;
    void SetConvertMaterialData(std::string_view iconpath, int convertCount, int quality) const;
    void SetConvertBg(int quality) const;

    void OnPointerClick(const PointerEvent&) override { BindClick(); }
    void Declare(Fields& fields) override;

    Ref<Image> ImgBK;
    Ref<Image> ImgQuality;
    Ref<Image> ImgIcon;
    Ref<Text> TextLevel;
    Ref<Text> TextName;
    Handler<> BindClick;

private:
    void ShowPortrait(int helperID) const;

    std::shared_ptr<HelperItem> mItemData;
};

}  // namespace QZ::Game
