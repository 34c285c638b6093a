/*
 * Parses and writes the cells that list drops, trade runs, drop groups and affixes. Bars part the
 * entries and colons the fields of an entry, and a record's `Init` returns false for an entry it
 * refuses. `GSDBDropGroup` reads through one private method for both editing and audit, so its
 * count setting holds for both.
 */
#include "tables/codecs/DropCodecs.h"

#include "tables/values/GoodsVO.h"

namespace QZ::Game {

bool CommonDropVo::Init(const CellText& text) {
    const auto fields = text.Split(':');
    fields.Expect(2, 5);
    Kind = fields[0].Enum(DropKind::Item);
    SKey = GoodsKey(fields[1], Kind);
    Probability = fields[2].Int();
    Min = fields[3].Int(1);
    // Falls back to the minimum just read, so the order matters: a minimum of 3 without a maximum
    // gives 3 to 3.
    Max = fields[4].Int(Min);
    return !text.Empty();
}

bool CountryBusiVO::Init(const CellText& text) {
    // The drops are joined by bars too, so only the last bar parts off the time: `a|b|60` gives
    // the drops `a|b` and 60 seconds. Without a bar the whole text is the time.
    const std::size_t bar = text.Str().rfind('|');
    const bool hasDrops = bar != std::string::npos;
    GroupList = ReadList<CommonDropVo>(hasDrops ? text.Before(bar) : CellText(), KeepEntries::Usable);
    BusiTimeSec = text.From(hasDrops ? bar + 1 : 0).Int();
    return true;
}

bool GSDBDropGroup::DropGroupVo::Init(const CellText& text) {
    // Set before any return, because the form without counts never reads them.
    Min = Max = 1;
    const auto fields = text.Split(':');
    if (!fields.Has(2, NoCount ? 2 : 4)) return false;
    Group = fields[0].Str();
    Weight = fields[1].Int(1);
    if (!NoCount) {
        Min = fields[2].Int(1);
        Max = fields[3].Int(Min);
    }
    return true;
}

std::string GSDBDropGroup::DropGroupVo::MakeStr() const {
    // Writes the shortest form that `Init` reads back alike: 3 to 3 ends in `:3`, and 1 to 1 has
    // no count.
    if (Min != Max) return JoinFields(':', Group, Weight, Min, Max);
    return Min == 1 ? JoinFields(':', Group, Weight) : JoinFields(':', Group, Weight, Min);
}

GSDBDropGroup& GSDBDropGroup::SetNoCount() {
    mNoCount = true;
    return *this;
}

void GSDBDropGroup::BuildCatch() {
    List = Read(CatchValue);
    BuildListCatchString();
}

std::vector<GSDBDropGroup::DropGroupVo> GSDBDropGroup::Read(const CellText& text) const {
    DropGroupVo blank;
    // Each entry starts as a copy of this one, which is how the setting reaches `Init`.
    blank.NoCount = mNoCount;
    return ReadList(text, KeepEntries::Usable, '|', blank);
}

bool AffixExture::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(1)) return false;
    AffixSys = fields[0].Key("SqlTabEquipAffix");
    return true;
}

}  // namespace QZ::Game
