/*
 * Two small controls for the automatic fight: one doubles a multiple on each click, stores it in
 * the settings and redraws itself, and the other turns a drag into a vector stretched by its
 * quickness.
 */
#include "features/settings/AutoFightControls.h"

#include "app/GlobalAPI.h"
#include "app/settings/SettingManager.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

constexpr int kMaxMultiple = 8;
constexpr double kSwipeSeconds = 0.5;

}  // namespace

REGISTER_COMPONENT(AutoFightSetEventMultiple);
REGISTER_COMPONENT(AutoFightDragImage);

void AutoFightSetEventMultiple::SetDefalutShow() {
    // The exchange sets the flag and returns its old value, so a later call leaves the player's
    // multiple alone.
    if (!std::exchange(mIsAutoFightSetEventMultipleInitOver, true)) Apply(1);
}

void AutoFightSetEventMultiple::OnClickEventMultiple() {
    // Tests the doubled value: 4 gives 8, but 8 would give 16, so it wraps to 1.
    Apply(EventMultiple * 2 > kMaxMultiple ? 1 : EventMultiple * 2);
}

void AutoFightSetEventMultiple::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(ObjGrayImg, ObjGreenImg, TextEventMultiple);
    HANDLERS(OnClickEventMultiple);
}

void AutoFightSetEventMultiple::Apply(int multiple) {
    EventMultiple = multiple;
    API().SetMgr->SetEShowMultiple(multiple);
    TextEventMultiple->SetText(Lan::Marked("%p%倍概率", "%p%", multiple));
    ObjGrayImg->SetActive(multiple == 1);
    ObjGreenImg->SetActive(multiple != 1);
}

void AutoFightDragImage::OnBeginDrag(const PointerEvent& event) {
    mBeginDragPos = event.Position;
    mBeginDragTime = DateTime::Now();
}

void AutoFightDragImage::OnEndDrag(const PointerEvent& event) {
    // The floor keeps the division from meeting zero, and the cap gives slow drags a factor of 1.
    // A drag of 100 in 0.25 s yields 200; in 2 s it stays 100.
    const double seconds = std::clamp(TotalSeconds(DateTime::Now() - mBeginDragTime), 0.001, kSwipeSeconds);
    LastSwipe = (event.Position - mBeginDragPos) * static_cast<float>(kSwipeSeconds / seconds);
}

}  // namespace QZ::Game
