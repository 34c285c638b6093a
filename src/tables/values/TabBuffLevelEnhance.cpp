/*
 * Reads and writes a buff's growth rule; the maximum may be absent when read but is always
 * written, as 0 if unset.
 */
#include "tables/values/TabBuffLevelEnhance.h"

namespace QZ::Game {

bool TabBuffLevelEnhance::Init(const CellText& text) {
    *this = {};
    // The record is already reset here, so a failure leaves defaults.
    const auto fields = text.Split(':');
    if (!fields.Has(4, 5)) return false;
    *this = {fields[0].Enum<BUFFLevelEnhance>(), fields[1].Int(1), fields[2].Int(1), fields[3].Float()};
    if (fields.size() == 5) MaxLevel = fields[4].Int();
    return true;
}

std::string TabBuffLevelEnhance::MakeStr() const {
    return JoinFields(':', EnhanceType, StartLevel, EachLevel, EnhancePercent, MaxLevel);
}

}  // namespace QZ::Game
