/*
 * Draws the face that several cells share and remembers the press from which an item tip opens.
 * ItemPress works in two steps: Accept stores the position on pointer down, and OpenBagItemTipView
 * later builds the tip's parameters from it. Opening does not use the position up, so a cell has
 * to call Forget when an earlier press must no longer count.
 */
#include "ui/cells/ItemCellParts.h"

#include <algorithm>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "staticdata/constants/GameConstants.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/QZButton.h"

namespace QZ::Game {

// Both ends of the range belong to it; a quality above violet gives no frame either.
std::string ItemFace::QualityFrame(int quality) {
    return quality >= DEFQuality::Green && quality <= DEFQuality::Violet ? fmt::format("bagitemui:q_{}", quality) : "";
}

std::string ItemFace::EquipFrame(const EquipItem* equip, int quality) {
    // Equipment with this much extra attack or defence, in percent, stands out.
    constexpr int kExceptionalPercent = 180;
    // The larger of the two decides: 30 and 180 qualify, 179 and 179 do not. Quality then plays no
    // part, and HasWuXing picks between the two frames.
    if (equip && std::max(equip->GetExtureAttackPercent(), equip->GetExtureDefencePercent()) >= kExceptionalPercent)
        return equip->HasWuXing() ? "bagitemui:anjin" : "bagitemui:yanghong";
    return QualityFrame(quality);
}

void ItemFace::SetBackGround() const {
    BackGround->SetSprite(API().IconMgr->GetAtlasImg("bagitemui", "background"));
    QZVelk::SetShow(BackGround, true);
}

void ItemFace::SetFrame(std::string_view frame) const {
    ImgQuality->SetSprite(API().IconMgr->GetComAtlasImg(frame));
    // Judged by the sprite and not by the name, so a name that finds no picture hides the frame
    // too.
    QZVelk::SetShow(ImgQuality, ImgQuality->GetSprite() != nullptr);
}

bool ItemFace::SetIcon(std::string_view icon) const {
    Icon->SetSprite(API().IconMgr->GetComAtlasImg(icon));
    // An image without a sprite would be a white square.
    Icon->SetColor(Icon->GetSprite() ? kWhite : kClear);
    return Icon->GetSprite() != nullptr;
}

void ItemFace::SetNumber(std::string text, bool shown) const {
    TextNumber->SetText(std::move(text));
    QZVelk::SetShow(TextNumber, shown);
}

void ItemFace::SetAsGray(bool gray) const {
    for (const auto& image : {BackGround, ImgQuality, Icon})
        image->SetMaterial(gray ? QZButton::GrayMaterial() : nullptr);
}

// The background stays as it is, so a blanked cell still shows its empty square if it had one.
void ItemFace::Blank() const {
    SetFrame("");
    SetIcon("");
    TextNumber->SetText("");
}

void ItemFace::Declare(Fields& fields) { FIELDS(BackGround, ImgQuality, Icon, TextNumber); }

void ItemPress::Accept(const PointerEvent& event, const std::shared_ptr<QZItemData>& data) {
    // Comes first, so that a refused press cannot open a tip at the position of the one before.
    Forget();
    if (!data) return GameLogError("数据有误，请检查");
    mPosition = event.Position;
}

std::optional<BagItemTipViewParams> ItemPress::TipParams(const std::shared_ptr<QZItemData>& data) const {
    if (!mPosition || !data) return std::nullopt;
    // Only the height of the press is passed on; x is 0 wherever the cell was pressed.
    return BagItemTipViewParams{{0, mPosition->y, 0}, data, data->BagKind};
}

void ItemPress::OpenBagItemTipView(const std::shared_ptr<QZItemData>& data) const {
    if (auto params = TipParams(data)) API().ViewMgr->Open(ViewList::BagItemTipView, ViewParams::NotCloseOher(*params));
}

}  // namespace QZ::Game
