/*
 * Converts the text of single-feature parameters into records and back. The `Init` methods split
 * on their own separator and mostly check the field count before they assign, so a refused text
 * leaves the record as it was. `STabParamDunPosEff` differs: its list has a fixed length and its
 * entries are partly filled before their text is read.
 */
#include "tables/parameters/FeatureParameters.h"

namespace QZ::Game {

bool EntranceBtnVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(8, 9)) return false;
    EntranceType = fields[0].Enum<MainViewEntranceType>();
    ShowNameID = fields[1].Str();
    PosX = fields[2].Int();
    PosY = fields[3].Int();
    SysName = fields[4].Str();
    StartChapter = fields[5].Int();
    EndChapter = fields[6].Int();
    // 0 is caught first and becomes the empty kind, without being looked up as an enum member.
    GEKind = fields[7].Int() == 0 ? GameEventKind{} : fields[7].Enum<GameEventKind>();
    Effect = fields[8].Str();
    return true;
}

std::string EntranceBtnVO::MakeStr() const {
    return JoinFields(':', EntranceType, ShowNameID, PosX, PosY, SysName, StartChapter, EndChapter, GEKind, Effect);
}

bool TreasureTabVO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    if (!fields.Has(3)) return false;
    *this = {fields[0].Enum<TreasureKindFlag>(), fields[1].Str(), fields[2].Str()};
    return true;
}

bool ShoppingTabVO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    if (!fields.Has(3)) return false;
    *this = {fields[0].Enum<ShoppingKind>(), fields[1].Str(), fields[2].Str()};
    return true;
}

bool STabParamShopPrizeDraw::DataVO::Init(const CellText& text) {
    const auto fields = text.Split('|');
    // Six fields are enough; the two big-image fields are read below even when the text leaves
    // them off.
    if (!fields.Has(6, 8)) return false;
    *this = {fields[0].Str(), fields[1].Str(), fields[2].Str(), fields[3].Str(),
             fields[4].Str(), fields[5].Str(), fields[6].Str(), fields[7].Str()};
    return true;
}

std::string STabParamShopPrizeDraw::DataVO::MakeStr() const {
    return JoinFields('|', ImgBK, Des, DTStart, DTEnd, DropOne, DropTen, BigImgBK, BigDes);
}

bool RechargeConfigVO::Init(const CellText& text) {
    const auto fields = text.Split(';');
    // The text puts the page before the icon, the struct the icon before the page, so the members
    // are assigned by name.
    if (!fields.Has(3)) return false;
    *this = {.RecSysName = fields[0].Str(), .Icon = fields[2].Str(), .JumpPage = fields[1].Str()};
    return true;
}

STPItemToTime::Exchange STPItemToTime::AnalyzeData(const CellText& text) {
    const auto fields = text.Split(':');
    // A wrong field count gives the default `Exchange`, whose `TimeSec` is 0; check that before
    // dividing by it.
    if (!fields.Has(4)) return {};
    const int kind = fields[0].Int(1);
    // Only kind 1 names a row of the item table; for other kinds the second field is kept as plain
    // text.
    return {kind, kind == 1 ? fields[1].Key("SqlTabItem") : fields[1].Str(), fields[2].Int(), fields[3].Int()};
}

std::any STPItemToTime::ConvertValue(const CellText& data) const {
    AnalyzeData(data);  // for an audit's sake
    return data.Str();
}

bool STabParamDunPosEff::VO::Init(const CellText& text) {
    constexpr int kDefaultCooldown = 1000;
    // An empty part leaves `CD` at 0, not at the default cooldown. Members are set one by one
    // because `AnalyzeData` has already filled `IntPos` and `Pos`, which assigning a whole new
    // `VO` would wipe.
    if (text.Empty()) return false;
    const auto fields = text.Split(',');
    CD = fields[0].Int(kDefaultCooldown);
    EffSys = fields[1].OptionalKey("SqlTabSkillEff");
    Icon = fields[2].Str();
    return fields.Has(1, 3);
}

STabParamDunPosEff::Value STabParamDunPosEff::AnalyzeData(const CellText& text) {
    constexpr std::pair<int, const char*> kPositions[] = {{100, "左侧上路"}, {101, "左侧中路"}, {102, "左侧下路"},
                                                          {200, "右侧上路"}, {201, "右侧中路"}, {202, "右侧下路"}};
    const auto parts = text.Split('|');
    parts.Expect(0, std::size(kPositions));

    Value effects;
    for (const auto& [number, name] : kPositions) {
        VO effect;
        effect.IntPos = number;
        effect.Pos = name;
        // The number of effects built so far is the index of the next part. The result of `Init`
        // is ignored, so an empty part still takes its place: "500||300" gives cooldowns 500, 0
        // and 300 to positions 100, 101 and 102.
        effect.Init(parts[effects.size()]);
        effects.push_back(std::move(effect));
    }
    return effects;
}

bool StrengthAdderSlice::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(3)) return false;
    *this = {fields[0].Member<MonthCardKind>(), fields[1].Int(), fields[2].Int()};
    return true;
}

std::string StrengthAdderSlice::MakeStr() const {
    // Writes the card by its name, even if the text gave its number.
    return JoinFields(':', EnumName(RequiredMonthCardKind), LimitAdder, RecoverLimitAdder);
}

}  // namespace QZ::Game
