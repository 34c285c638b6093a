// Fitting an element to the screen. The main page scales the design by itself, so most screens need only anchors.
// The sizes and scales here count pixels, whatever scale the element's parent has.
#pragma once

#include <string_view>

#include "app/Game.h"
#include "foundation/behaviours/QZVelk.h"

namespace QZ::Game {

enum class AutoSizeType {
    ChgSize,
    Scale,
    ScaleByW,
    ScaleByH,
    ChgToScale,
    UICamera,
    ChgSizeW,
    ChgSizeH,
    ScaleAndSize,
    BackGroundImage
};
constexpr std::string_view EnumNames(AutoSizeType) {
    return "ChgSize Scale ScaleByW ScaleByH ChgToScale UICamera ChgSizeW ChgSizeH ScaleAndSize BackGroundImage";
}

// Fits its element when it starts and when asked, provided that the element is under the main page.
class AutoSizeRoot : public QZVelk {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static float CalcAutoScale();
    static void OnScreenSizeChange();
    void OnRefreshSize();

    void Declare(Fields& fields) override;

    AutoSizeType AutoType = AutoSizeType::ChgSize;
    // The element's own design size.
    int DefWidth = 0;
    int DefHeight = 0;

private:
    void OnStart() override { OnRefreshSize(); }
};

// A letterbox: scales a design area into the screen, with a bar on each side of it.
class QZUITopMask : public Component {
public:
    void ReCalcMask();
    void Declare(Fields& fields) override;

private:
    void OnEnable() override { ReCalcMask(); }

    Vec2 DefaultSize{0};
    Ref<SceneObject> RTFContent;
    Ref<SceneObject> RTFTop;
    Ref<SceneObject> RTFBottom;
    Ref<SceneObject> RTFLeft;
    Ref<SceneObject> RTFRight;
};

}  // namespace QZ::Game
