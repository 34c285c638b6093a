/*
 * Parses and writes the cells of adventure events and guide steps. Most records here check the
 * number of fields first and leave themselves unchanged when it is wrong, but the model and button
 * records fill themselves first and return the check as their result. Kinds are read before their
 * data where the kind decides how the data is read.
 */
#include "tables/codecs/EventCodecs.h"

#include "foundation/util/ColorEx.h"

namespace QZ::Game {

namespace {

bool IsColorText(std::string_view text) {
    // Eight characters are `0x` with six digits, ten are `0x` with eight. The search for other
    // characters starts at 2 to pass over the prefix, whose `x` must be lower case.
    return (text.size() == 8 || text.size() == 10) && text.starts_with("0x") &&
           text.find_first_not_of("0123456789ABCDEFabcdef", 2) == std::string_view::npos;
}

}  // namespace

bool EventModelVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    *this = {fields[0].Str(), fields[1].Float(1)};
    // Checked last, so the record holds what could be read even when this returns false.
    return fields.Has(1, 2);
}

bool EventBtnVO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    BtnShow = fields[0].Str();
    // A label alone keeps the default colour and is not reported for lacking one.
    if (fields.size() >= 2) {
        fields[1].Expect(IsColorText(fields[1].Str()), "is not a colour such as 0xF3F1D7");
        BtnColor = ColorEx::StrToColor(fields[1].Str());
    }
    BtnStyle = fields[2].Enum<GameEventBtnStyle>();
    return fields.Has(1, 3);
}

std::string EventBtnVO::MakeStr() const { return JoinFields(',', BtnShow, ColorEx::ColorToStr(BtnColor), BtnStyle); }

void GSDBGameEventBtnShow::BuildCatch() {
    RecordCodec::BuildCatch();
    // Must follow the base call, which replaces `CurData`. That call does not rewrite an empty
    // cell, so this test still recognises one.
    if (CatchValue.empty()) CurData.BtnColor = platform::kBlack;
}

bool EventMakerVO::Init(const CellText& text) {
    MakerSys = text.Key("SqlTabNPCMaker");
    // Accepts even an empty entry, so the list keeps its place.
    return true;
}

bool EventShowConditionVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Enum<GameEventShowCondition>(), fields[1].Str()};
    return true;
}

bool EventResetCostVO::Init(const CellText& text) {
    const auto fields = text.Split('|');
    if (!fields.Has(4)) return false;
    MaxResetTime = fields[0].Int();
    CostKind = fields[1].Enum(GameEventResetCostKind::Item);
    // Only an item cost is looked up as a row name, and that name may be absent; other kinds keep
    // the field as text.
    SysName = CostKind == GameEventResetCostKind::Item ? fields[2].OptionalKey("SqlTabItem") : fields[2].Str();
    Count = fields[3].Int();
    return true;
}

std::string EventResetCostVO::MakeStr() const {
    // With a limit below 1 the kind, item and count are not written either, so they do not survive
    // a round trip.
    return MaxResetTime < 1 ? std::string() : JoinFields('|', MaxResetTime, CostKind, SysName, Count);
}

GSDBGameEventResetCost::GSDBGameEventResetCost(std::string name, std::string show)
    : RecordCodec(std::move(name), std::move(show)) {
    // What an editor proposes before it has parsed a cell.
    CurData.MaxResetTime = 5;
    CurData.Count = 1;
}

bool GuideTriggerVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Enum(NoviceGuideTrigger::完成引导), fields[1].Str()};
    return true;
}

bool GuideConditionVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Enum<NoviceGuideCondition>(), fields[1].Str()};
    return true;
}

bool GuideOverVO::Init(const CellText& text) {
    // Parted by a bar, unlike the trigger and condition cells, so the datum may contain colons.
    const auto fields = text.Split('|');
    if (!fields.Has(2)) return false;
    *this = {fields[0].Enum(NoviceGuideOverKind::点击屏幕任意位置), fields[1].Str()};
    return true;
}

}  // namespace QZ::Game
