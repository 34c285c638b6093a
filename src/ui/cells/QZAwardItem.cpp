/*
 * Draws one reward and opens its tip on a click. OnUpdateShow turns the bound data's look into a
 * call of Draw, while head frames and drops without data are drawn as a parcel. The tip needs both
 * pointer events in order: OnPointerDown stores the press, and OnPointerClick opens the tip from
 * it.
 */
#include "ui/cells/QZAwardItem.h"

#include "platform/scene/Fields.h"
#include "staticdata/constants/GameConstants.h"
#include "ui/text/Lan.h"

namespace QZ::Game {

REGISTER_COMPONENT(QZAwardItem);

void QZAwardItem::SetDataDropResult(const DropResult& dr) {
    OnInitItemData(dr.Kind == DropKind::Ride ? nullptr : QZItemData::FromDrop(dr));
    if (!ItemData) SetAsOtherKindData();
}

void QZAwardItem::OnSetQualityColor(int quality) const {
    Face.SetFrame(ItemFace::QualityFrame(quality));
    Face.SetBackGround();
}

void QZAwardItem::SetEquipNullQuality() const { OnSetQualityColor(DEFQuality::Violet); }

std::string QZAwardItem::GetShowNameAndCount() const {
    const auto data = GetData<QZItemData>();
    const auto look = data && !data->StarSoul ? data->GetLook() : std::nullopt;
    // Equipment and pets carry no Item and count as one, as in "Ruby*1".
    return look ? fmt::format("{}*{}", Lan::Translated(look->Name), data->Item ? data->Item->Count : 1) : "";
}

void QZAwardItem::OnUpdateShow() {
    const auto data = GetData<QZItemData>();
    if (!data) return;
    if (data->BagKind == TypeBagKind::HeadFrame) return SetAsOtherKindData();
    const auto look = data->GetLook();
    if (!look) return;
    Draw(look->Icon, look->Quality, data->Item ? std::to_string(data->Item->Count) : "");
    // Has to follow Draw, which has just set the frame for the low quality that this one replaces.
    if ((data->Equip || data->StarSoul) && look->Quality < DEFQuality::White) SetEquipNullQuality();
}

void QZAwardItem::OnPointerDown(const PointerEvent& event) {
    mPress.Forget();
    // With IsCanClick off the press stays forgotten, so a click still reaches the base class but
    // opens no tip.
    if (IsCanClick && ItemData) mPress.Accept(event, GetData<QZItemData>());
}

void QZAwardItem::OnPointerClick(const PointerEvent& event) {
    if (NoClick) return;
    QZGridItem::OnPointerClick(event);
    ClickShowInfoUI();
}

void QZAwardItem::Declare(Fields& fields) {
    QZGridItem::Declare(fields);
    Face.Declare(fields);
    FIELDS(ShowItemCount, NoClick, IsCanClick);
}

void QZAwardItem::Draw(std::string_view icon, int quality, std::string number) {
    // Taking the path empties it, so it serves one drawing. The parcel uses it up as well, whereas
    // an update that returns before Draw leaves it waiting.
    const std::string replacement = std::exchange(mDefautIconPath, "");
    OnSetQualityColor(quality);
    Face.SetIcon(replacement.empty() ? icon : replacement);
    Face.SetNumber(std::move(number), ShowItemCount);
}

}  // namespace QZ::Game
