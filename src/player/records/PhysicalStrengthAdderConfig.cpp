/*
 * Turns one text cell of the parameter table into a list of month card bonuses. `Load` fetches the
 * cell, `ParseList` cuts it at the bars, and `ParseEntry` makes each piece into a record or into
 * nothing. The result is not kept here, so each `Load` reads and parses again.
 */
#include "player/records/PhysicalStrengthAdderConfig.h"

#include <algorithm>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

std::optional<PhysicalStrengthAdderConfig> ParseEntry(std::string_view entry) {
    const auto fields = platform::Split(entry, ":");
    // An entry counts whole or not at all: "2:40" has two fields and is dropped, rather than read
    // with a zero limit.
    if (fields.size() != 3) return std::nullopt;
    const auto card = ParseMember(EnumMembers<MonthCardKind>(), fields[0]);
    const auto limit = platform::ParseInt(fields[1]);
    const auto recoverLimit = platform::ParseInt(fields[2]);
    if (!card || !limit || !recoverLimit) return std::nullopt;
    return PhysicalStrengthAdderConfig{static_cast<MonthCardKind>(*card), *limit, *recoverLimit};
}

}  // namespace

std::vector<PhysicalStrengthAdderConfig> PhysicalStrengthAdderConfig::ParseList(std::string_view text) {
    std::vector<PhysicalStrengthAdderConfig> adders;
    for (const std::string& entry : platform::Split(text, "|")) {
        const auto adder = ParseEntry(entry);
        if (!adder) continue;
        // The search is by card alone, so in "2:40:10|2:50:9" the second entry meets the first and
        // the limits stay 40 and 10.
        const auto earlier = std::ranges::find(adders, adder->RequiredMonthCardKind,
                                               &PhysicalStrengthAdderConfig::RequiredMonthCardKind);
        if (earlier == adders.end()) adders.push_back(*adder);
    }
    return adders;
}

std::vector<PhysicalStrengthAdderConfig> PhysicalStrengthAdderConfig::Load() {
    const int row = QZBase::StringEx::ToInt("魔能_众筹回馈提升上限");
    return ParseList(Tables().GetTableString(TableDef::PARAMETER, row, TABParameter::Data));
}

}  // namespace QZ::Game
