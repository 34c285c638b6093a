/*
 * Draws one card in two ways: a companion's portrait with its quality, level and place, or a
 * material with its count. SetData takes the companion's record and fills the card through
 * SetQualityImg, SetIconImg and GetPartShow, while the two SetConvertMaterialData overloads draw
 * the material without touching the record. Both ways write to the same images and texts, so each
 * has to undo what the other left behind, above all the icon's scale and size.
 */
#include "ui/cells/QZHelperBagItem.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "player/records/HelperItem.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

using TableDef::GetTableString;

void ShowSprite(const Ref<Image>& image, std::string_view icon) {
    image->SetSprite(API().IconMgr->GetComAtlasImg(icon));
    // A lookup that yields no sprite hides the image, and a later one that succeeds shows it
    // again.
    QZVelk::SetShow(image, image->GetSprite() != nullptr);
}

std::string IconOf(DropKind kind, int id) {
    switch (kind) {
        case DropKind::Item:
            return GetTableString(TableDef::ITEM, id, TABItem::Icon);
        case DropKind::Equip:
            return GetTableString(TableDef::EQUIP, id, TABEquip::Icon);
        case DropKind::Helper:
            return GetTableString(TableDef::HELPER, id, TABHelper::Icon);
        case DropKind::Pet:
            return GetTableString(TableDef::FIGHTPET, id, TABFightPet::Icon);
        default:
            return "";
    }
}

}  // namespace

REGISTER_COMPONENT(QZHelperBagItem);

void QZHelperBagItem::SetData(std::shared_ptr<HelperItem> hitem) {
    mItemData = std::move(hitem);
    // Without a record the texts are emptied and the images stay as they were.
    if (!mItemData) return Clear();
    SetQualityImg(mItemData->Quality);
    SetIconImg();
    TextLevel->SetText(std::to_string(mItemData->Level));
    TextName->SetText(GetPartShow());
}

void QZHelperBagItem::Clear() const {
    TextLevel->SetText("");
    TextName->SetText("");
}

void QZHelperBagItem::SetQualityImg(int quality) const {
    // A quality out of range on either side becomes White, not the nearest bound, so the atlas
    // names below are built from a known number.
    if (quality < DEFQuality::White || quality > DEFQuality::Violet) quality = DEFQuality::White;
    ShowSprite(ImgBK, fmt::format("helpericon:quality_{}", quality));
    ShowSprite(ImgQuality, fmt::format("helpericon:q_f_{}", quality));
}

void QZHelperBagItem::SetIconImg() const {
    if (mItemData) ShowPortrait(mItemData->HelperID);
}

std::string QZHelperBagItem::GetPartShow() const {
    const int part = mItemData ? TableDef::GetTableInt(TableDef::HELPER, mItemData->HelperID, TABHelper::Parts) : 0;
    // Parts below 1, which includes the 0 used when there is no record, give an empty text.
    return part < 1 ? "" : DEFHelperParts::GetPartName(part);
}

// Leaves the record and both texts alone, so ItemData() still returns whatever SetData stored
// last.
void QZHelperBagItem::SetPurpleCard(int helperID) const {
    SetQualityImg(DEFQuality::Violet);
    ShowPortrait(helperID);
}

void QZHelperBagItem::SetConvertMaterialData(int itemikey, int convertCount, DropKind kind, int quality) const {
    SetConvertMaterialData(IconOf(kind, itemikey), convertCount, quality);
}

void QZHelperBagItem::SetConvertMaterialData(std::string_view iconpath, int convertCount, int quality) const {
    // The material keeps its size on an enlarged card.
    if (const float scale = Object().LocalScale().y; scale > 1) ImgIcon->Object().SetLocalScale({Vec2(1 / scale), 0});
    SetConvertBg(quality);
    // ShowSprite in SetQualityImg brings this frame back when the card next shows a companion.
    SetShow(ImgQuality, false);
    TextLevel->SetText("");
    TextName->SetText(std::to_string(convertCount));
    // A path without a colon ends here: background and count are already set, and the icon keeps
    // its former picture.
    if (!Contains(iconpath, ":")) return;
    ShowSprite(ImgIcon, iconpath);
    if (const auto& sprite = ImgIcon->GetSprite()) ImgIcon->Object().SetSize(sprite->Size());
}

void QZHelperBagItem::SetConvertBg(int quality) const {
    static constexpr std::string_view kCards[] = {"cardGreen1", "cardBlue2", "cardGold3", "cardOrange4", "cardPurple5"};
    const bool known = quality >= DEFQuality::Green && quality <= DEFQuality::Violet;
    // Green maps to index 0, and so does a quality out of range. The names must cover Green to
    // Violet without a gap, as the difference is used directly as the index.
    ShowSprite(ImgBK, fmt::format("getHelperCardView:{}", kCards[known ? quality - DEFQuality::Green : 0]));
}

void QZHelperBagItem::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ImgBK, ImgQuality, ImgIcon, TextLevel, TextName);
}

void QZHelperBagItem::ShowPortrait(int helperID) const {
    // Back to its anchors, in case the card last showed a material.
    ImgIcon->Object().SetLocalScale(1);
    // Undoes the sprite's own size that SetConvertMaterialData gave the icon.
    ImgIcon->Object().SetSizeDelta(Vec2(0));
    const std::string icon = IconOf(DropKind::Helper, helperID);
    ShowSprite(ImgIcon, icon);
    if (ImgIcon->GetSprite()) return;
    GameLogError("援助图标错误：{}:{}:{}", helperID, GetTableString(TableDef::HELPER, helperID, TABHelper::SKey), icon);
}

}  // namespace QZ::Game
