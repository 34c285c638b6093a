/*
 * Scales or resizes elements from a design size and the current screen size. OnScreenSizeChange
 * passes over the AutoSizeRoot components under the stage root, and OnRefreshSize then applies the
 * rule chosen by AutoType. QZUITopMask shares the same fitting scale for its content area. Both
 * put the default design size in place of a missing one.
 */
#include "ui/widgets/AutoSizeRoot.h"

#include "platform/device/Screen.h"
#include "platform/render/Camera.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Stage.h"

namespace QZ::Game {
namespace {

// The usable part of the screen is at least half again as long as it is broad, the way the design lies.
float FittingScale(Vec2 design) {
    constexpr float kLeastAspect = 1.5f;
    Vec2 usable = Screen::Size();
    const int across = design.x < design.y ? 0 : 1;
    // Caps the short side at the long side over 1.5. A 1536x2048 screen counts as 1365x2048, so a
    // 1080x1200 design scales by 1365/1080, about 1.26, and not by 1.42.
    usable[across] = std::min(usable[across], std::trunc(usable[1 - across] / kLeastAspect));
    return std::min(usable.x / design.x, usable.y / design.y);
}

float ParentScale(const SceneObject& object) { return object.Parent() ? object.Parent()->WorldScale().x : 1; }

// Divides by the parent's world scale, so that the two multiply back to the wanted one: 1 under a
// parent of scale 2 gives a local 0.5.
void SetPixelScale(SceneObject& object, float scale) { object.SetLocalScale({Vec2(scale / ParentScale(object)), 0}); }

}  // namespace

REGISTER_COMPONENT(AutoSizeRoot);
REGISTER_COMPONENT(QZUITopMask);

float AutoSizeRoot::CalcAutoScale() { return FittingScale({DefaultWidth, DefaultHeight}); }

void AutoSizeRoot::OnScreenSizeChange() {
    for (const auto& root : Stage::Root().GetAllInChildren<AutoSizeRoot>()) root->OnRefreshSize();
}

void AutoSizeRoot::OnRefreshSize() {
    if (!IsInScene()) return;
    // The defaults are written back into the fields, and keep the divisions by the design size
    // below away from zero.
    if (DefWidth <= 0) DefWidth = DefaultWidth;
    if (DefHeight <= 0) DefHeight = DefaultHeight;
    SceneObject& element = Object();
    const Vec2 design(DefWidth, DefHeight);
    const Vec2 screen = Screen::Size();
    const Vec2 full = screen / ParentScale(element);

    switch (AutoType) {
        case AutoSizeType::ChgSize:
            element.SetLocalPosition(Vec3(0));
            element.SetAnchoredPosition(Vec2(0));
            return element.SetSizeDelta(full);
        case AutoSizeType::Scale:
            return SetPixelScale(element, FittingScale(design));
        case AutoSizeType::ScaleByW:
            return SetPixelScale(element, screen.x / design.x);
        case AutoSizeType::ScaleByH:
            return SetPixelScale(element, screen.y / design.y);
        // The smaller product becomes the side of a square: 50 and 20 on a full size of 1080x1920
        // give min(540, 384) = 384.
        case AutoSizeType::ChgToScale:
            // Here the design size is a percentage of the screen.
            return element.SetSizeDelta(Vec2(std::min(design.x * full.x, design.y * full.y) / 100));
        case AutoSizeType::UICamera:
            element.SetPosition({screen * 0.5f, 0});
            return element.Get<Camera>()->SetOrthographicSize(screen.y * 0.5f);
        case AutoSizeType::ChgSizeW:
            return element.SetSizeDelta({full.x, element.SizeDelta().y});
        case AutoSizeType::ChgSizeH:
            return element.SetSizeDelta({element.SizeDelta().x, full.y});
        case AutoSizeType::ScaleAndSize:
            SetPixelScale(element, FittingScale(design));
            // Size times scale covers the whole screen: 720x1600 with the default design has a
            // scale of 2/3 and a size of 1080x2400.
            return element.SetSizeDelta(screen / FittingScale(design));
        case AutoSizeType::BackGroundImage:
            return;
    }
}

void AutoSizeRoot::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(AutoType, DefWidth, DefHeight);
}

void QZUITopMask::ReCalcMask() {
    constexpr float kBar = 500;
    if (DefaultSize.x <= 0) DefaultSize.x = AutoSizeRoot::DefaultWidth;
    if (DefaultSize.y <= 0) DefaultSize.y = AutoSizeRoot::DefaultHeight;
    RTFContent->SetSizeDelta(DefaultSize);
    for (const auto& bar : {RTFTop, RTFBottom}) bar->SetSizeDelta({DefaultSize.x, kBar});
    for (const auto& bar : {RTFLeft, RTFRight}) bar->SetSizeDelta({kBar, DefaultSize.y});
    SetPixelScale(*RTFContent, FittingScale(DefaultSize));
}

void QZUITopMask::Declare(Fields& fields) {
    Component::Declare(fields);
    FIELDS(DefaultSize, RTFContent, RTFTop, RTFBottom, RTFLeft, RTFRight);
}

}  // namespace QZ::Game
