/*
 * Turns the text of enumeration, flag, vector and row name columns into stored values, and finds
 * the rows that such names link to. Enumerations and flags are stored as integers; vectors are
 * parsed only to check them and are stored as their text. The key list uses the shared audit of
 * `CellCodec`, while the single key makes its link itself.
 */
#include "tables/codecs/GenericCodecs.h"

#include "platform/base/Strings.h"

namespace QZ::Game {

int PackMember(std::span<const EnumMember> members, std::string_view text) {
    return ReadStrictly(text, [&](const CellText& member) { return member.Member(members); });
}

int PackFlags(std::span<const EnumMember> members, std::string_view text) {
    int known = 0;
    // Collects each bit that a member uses: members 1, 2 and 4 give 7. A value of 3 then passes,
    // but 8 is refused because it has a bit outside 7.
    for (const EnumMember& member : members) known |= member.Val;

    return ReadStrictly(text, [&](const CellText& names) {
        int flags = 0;
        for (const CellText& name : names.Split('|')) {
            const auto value = ParseMember(members, name.Str());
            // Joined by OR, so a flag named twice counts once.
            if (name.Expect(value && (*value & ~known) == 0, "is not a flag of this column")) flags |= *value;
        }
        return flags;
    });
}

TabCell GSDBFieldStringVector2::Pack(std::string_view text, const TabCell&) const {
    // The vector is dropped; parsing it here serves to check the text.
    ReadStrictly(text, BuildCatchInfo);
    return std::string(text);
}

platform::Vec2 GSDBFieldStringVector2::BuildCatchInfo(const CellText& text) {
    const auto fields = text.Split('|');
    // Without both parts the result is the zero vector, not a half-read one.
    if (!fields.Has(2)) return {0, 0};
    return {fields[0].Float(), fields[1].Float()};
}

TabCell GSDBFieldStringVector3::Pack(std::string_view text, const TabCell&) const {
    ReadStrictly(text, BuildCatchInfo);
    return std::string(text);
}

platform::Vec3 GSDBFieldStringVector3::BuildCatchInfo(const CellText& text) {
    const auto fields = text.Split('|');
    if (!fields.Has(3)) return {0, 0, 0};
    return {fields[0].Float(), fields[1].Float(), fields[2].Float()};
}

GSDBFieldTabSysTab::GSDBFieldTabSysTab(std::string name, std::string show, std::string tabName)
    : GSDBFieldString(std::move(name), std::move(show)), TabName(std::move(tabName)) {}

std::vector<RowLink> GSDBFieldTabSysTab::Links(const TabCell& cell, const TabCell&) const {
    const std::string key = CellToString(cell);
    // An empty cell names no row, so it must not give a link with an empty key.
    if (key.empty()) return {};
    return {{TabName, key}};
}

GSDBFieldTabSysList::GSDBFieldTabSysList(std::string name, std::string show, std::string tabName)
    : CellCodec(std::move(name), std::move(show)), TabName(std::move(tabName)) {}

void GSDBFieldTabSysList::BuildCatch() {
    // Empty pieces vanish, and the text is rewritten to match: `a||b` becomes `a|b`.
    List = platform::Split(CatchValue, "|", platform::EmptyPieces::Drop);
    BuildListCatchString();
}

void GSDBFieldTabSysList::Audit(const CellText& text, const TabCell&) const {
    // Called for the link and faults that it records under `TabName`; the key itself is not
    // needed.
    for (const CellText& key : text.Split('|')) key.Key(TabName);
}

}  // namespace QZ::Game
