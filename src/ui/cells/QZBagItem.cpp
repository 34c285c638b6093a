/*
 * Shows a bag entry and lets the press on an item lead to its tip. OnUpdateShow draws either a
 * head frame or the look of the data, and for an item it also stores mInnerKind, which the pointer
 * handlers test later. ClearShow drops that kind together with the press and undoes the resizing
 * done for a head frame.
 */
#include "ui/cells/QZBagItem.h"

#include "foundation/log/LogManager.h"
#include "platform/scene/Fields.h"
#include "staticdata/items/ItemStaticInfo.h"

namespace QZ::Game {
namespace {

constexpr float kHeadFrameScale = 0.6f;

}  // namespace

REGISTER_COMPONENT(QZBagItem);
REGISTER_COMPONENT(QZRoleBagItem);

void QZBagItem::SetDataDropResult(const DropResult& dr) {
    if (dr.Kind == DropKind::Item || dr.Kind == DropKind::Equip) OnInitItemData(QZItemData::FromDrop(dr));
}

void QZBagItem::OnUpdateShow() {
    // Done before the data is checked, so an empty cell obeys IsRaycastable too.
    for (const auto& image : {Face.BackGround, Face.ImgQuality, Face.Icon}) image->SetHitTarget(IsRaycastable);
    const auto data = GetData<QZItemData>();
    if (!data) return;
    // A background that is already there is kept.
    if (!Face.BackGround->GetSprite()) Face.SetBackGround();
    if (data->BagKind == TypeBagKind::HeadFrame) return SetAsHeadFrameData(data->headFrameIcon);

    const auto look = data->GetLook();
    if (!look) return;
    if (data->Item) mInnerKind = ItemStaticInfo::Get(data->Item->ItemID).InnerKind;
    OnSetQualityColor(look->Quality);
    SetIconOrComplain(look->Icon);
    Face.SetNumber(data->Item ? std::to_string(data->Item->Count) : "", ShowItemCount);
    // A star soul's owner shows the cell itself.
    if (!data->StarSoul) SetShow(true);
}

void QZBagItem::ClearShow() {
    mInnerKind.reset();
    mPress.Forget();
    Face.Blank();
    // A head frame leaves the icon scaled to 0.6 and sized to its sprite; without this reset the
    // next item's icon would inherit both.
    Face.Icon->Object().SetLocalScale(1);
    Face.Icon->Object().SetSizeDelta(Vec2(0));
}

void QZBagItem::OnPointerDown(const PointerEvent& event) {
    mPress.Forget();
    const auto data = GetData<QZItemData>();
    if (!IsCanClick || IsToken() || IsLuckyBag() || !data || data->BagKind != TypeBagKind::Item) return;
    // An entry of the item kind that holds no Item goes on as null, which makes ItemPress log an
    // error and accept nothing.
    mPress.Accept(event, data->Item ? data : nullptr);
}

void QZBagItem::OnPointerClick(const PointerEvent& event) {
    if (NoClick) return;
    QZGridItem::OnPointerClick(event);
    // An unset mInnerKind also differs from the excluded kind and passes, but without an accepted
    // press still no tip opens.
    if (mInnerKind != ItemInnerKind::动态套装宝石) mPress.OpenBagItemTipView(GetData<QZItemData>());
}

void QZBagItem::Declare(Fields& fields) {
    QZGridItem::Declare(fields);
    Face.Declare(fields);
    FIELDS(ShowItemCount, NoClick, IsCanClick, IsRaycastable, IsBanLongPress);
}

void QZBagItem::OnSetQualityColor(int quality) {
    // The data is used unchecked, so this may run only while some is bound; OnUpdateShow makes
    // sure of that before it calls.
    Face.SetFrame(ItemFace::EquipFrame(GetData<QZItemData>()->Equip.get(), quality));
}

void QZBagItem::SetAsHeadFrameData(const std::string& frame) {
    SetIconOrComplain("headframeicon:" + frame);
    // The size comes from the sprite and the scale is applied on top: a picture of 100 by 100
    // appears as 60 by 60.
    if (const auto& sprite = Face.Icon->GetSprite()) Face.Icon->Object().SetSize(sprite->Size());
    Face.Icon->Object().SetLocalScale(kHeadFrameScale);
    SetShow(true);
}

void QZBagItem::SetIconOrComplain(const std::string& icon) const {
    if (!Face.SetIcon(icon)) GameLog("<color=red>设置背包道具 {} 图标为空！！！</color>", icon);
}

void QZRoleBagItem::OnSetQualityColor(int quality) {
    QZBagItem::OnSetQualityColor(quality);
    Face.SetBackGround();
    // Native sizes come from the sprites, so both must be set by now.
    Face.ImgQuality->SetNativeSize();
    Face.BackGround->SetNativeSize();
}

}  // namespace QZ::Game
