/*
 * Converts the blob records between their bytes and their text form. The bytes carry no field
 * names, so each ReadFromStream must take the fields in the order and width in which WriteToStream
 * puts them; change the two together. Reads are chained with && and stop at the first failure,
 * leaving later fields untouched. The records derived from GSDBFieldBytesVO let that base read and
 * write its part first.
 */
#include "tables/codecs/BlobRecords.h"

#include <fmt/format.h>

#include "tables/values/GoodsVO.h"

namespace QZ::Game {

namespace {

using namespace QZBase::MemoryStreamEx;

// A trigger's source and event are stored as their sum.
constexpr int kTriggerWhoStep = 10000;

// Assigns only when the read succeeded, so a stream that ends early leaves the field's value
// alone, and the false result ends the caller's chain.
template <class Field, class Stored>
bool Take(Field& field, std::optional<Stored> stored) {
    if (stored) field = static_cast<Field>(std::move(*stored));
    return stored.has_value();
}

}  // namespace

bool AttrGrowthVO::ReadFromStream(QZBase::ByteReader& in) {
    return GSDBFieldBytesVO::ReadFromStream(in) && Take(StartLevel, ReadInt(in)) && Take(EachLevel, ReadInt(in)) &&
           Take(AttrType, ReadInt(in)) && Take(AttrValue, ReadInt(in));
}

void AttrGrowthVO::WriteToStream(platform::Bytes& out) const {
    GSDBFieldBytesVO::WriteToStream(out);
    // The order of this list is the stored order, and ReadFromStream depends on it.
    for (const int field : {StartLevel, EachLevel, AttrType, AttrValue}) WriteToInt(out, field);
}

std::string AttrGrowthVO::ShowLabel() const {
    return fmt::format("{} 从Lv{}起每 {} 级  增长 {}", AttrType, StartLevel, EachLevel, AttrValue);
}

bool AttrGrowthVO::Init(const CellText& text) {
    const auto fields = text.Split(',');
    // A text without the four fields is refused before anything is assigned.
    if (!fields.Has(4)) return false;
    StartLevel = fields[0].Int(1);
    EachLevel = fields[1].Int(1);
    AttrType = fields[2].Int();
    AttrValue = fields[3].Int();
    return true;
}

bool BuffDHOTEffect::ReadFromStream(QZBase::ByteReader& in) {
    return GSDBFieldBytesVO::ReadFromStream(in) && Take(EffSys, ReadString(in));
}

void BuffDHOTEffect::WriteToStream(platform::Bytes& out) const {
    GSDBFieldBytesVO::WriteToStream(out);
    WriteToString(out, EffSys);
}

bool BuffDHOTEffect::Init(const CellText& text) {
    EffSys = text.Key("SqlTabSkillEff");
    return true;
}

bool BuffTakeSkillEffect::ReadFromStream(QZBase::ByteReader& in) {
    int sum = 0;
    if (!GSDBFieldBytesVO::ReadFromStream(in) || !Take(sum, ReadInt(in))) return false;
    // Integer division drops the event and leaves the source as a multiple of 10000: 30007 gives
    // source 30000 and, by the remainder below, event 7. This holds only while sources are such
    // multiples and events stay within 0 to 9999.
    TriggerWho = static_cast<AtkTriggerWho>(sum / kTriggerWhoStep * kTriggerWhoStep);
    Trigger = static_cast<AtkTrigger>(sum % kTriggerWhoStep);
    return Take(Target, ReadInt(in)) && Take(RandomVal, ReadInt(in)) && Take(EffSys, ReadString(in));
}

void BuffTakeSkillEffect::WriteToStream(platform::Bytes& out) const {
    GSDBFieldBytesVO::WriteToStream(out);
    // The reader takes this sum apart again, so the two enums share one stored integer.
    WriteToInt(out, static_cast<int>(TriggerWho) + static_cast<int>(Trigger));
    WriteToInt(out, static_cast<int>(Target));
    WriteToInt(out, RandomVal);
    WriteToString(out, EffSys);
}

bool BuffTakeSkillEffect::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(5)) return false;
    TriggerWho = fields[0].Member<AtkTriggerWho>();
    Trigger = fields[1].Member<AtkTrigger>();
    Target = fields[2].Member<AtkTriggerTarget>();
    RandomVal = fields[3].Int();
    EffSys = fields[4].Key("SqlTabSkillEff");
    return true;
}

bool DropTabDataVO::ReadFromStream(QZBase::ByteReader& in) {
    return Take(Kind, ReadByte(in)) && Take(ItemSys, ReadString(in)) && Take(MinCount, ReadInt(in)) &&
           Take(MaxCount, ReadInt(in)) && Take(Probability, ReadInt(in));
}

void DropTabDataVO::WriteToStream(platform::Bytes& out) const {
    // The kind is stored in a single byte, so only values from 0 to 255 come back unchanged.
    WriteToByte(out, static_cast<std::uint8_t>(Kind));
    WriteToString(out, ItemSys);
    // The probability comes last in the bytes, but before the counts in the text.
    for (const int field : {MinCount, MaxCount, Probability}) WriteToInt(out, field);
}

bool DropTabDataVO::Init(const CellText& text) {
    const auto fields = text.Split(':');
    if (!fields.Has(3, 5)) return false;
    Kind = fields[0].Member<DropKind>();
    // Needs Kind to be set already, since the kind decides how the key is read.
    ItemSys = GoodsKey(fields[1], Kind);
    Probability = fields[2].Int();
    MinCount = fields[3].Int(1);
    // MinCount must be read first because it is the default here: a minimum of 3 with no maximum
    // gives 3 to 3, and with neither given the range is 1 to 1.
    MaxCount = fields[4].Int(MinCount);
    return true;
}

}  // namespace QZ::Game
