/*
 * Pins down the byte form of values, records and keyed bags, and what reading does with damaged or
 * mismatched bytes. A record names its members by number in its Tags method, which serves both
 * writing and reading. Most checks compare hex text or send a value through bytes and back. Lists
 * of records need a bag to carry their contents, because a plain list value carries just their
 * count.
 */
#include <gmock/gmock.h>

#include "foundation/records/Record.h"
#include "tests/support/Hex.h"

namespace QZBase {
namespace {

using platform::Bytes;
using testing::ElementsAre;
using namespace MemoryStreamEx;

struct FightUser {
    int UID = 0;
    std::string HeadStr;
    std::string Nick;
    int Work = 0;
    int Power = 0;
    std::optional<std::string> HeadFrameStr;

    // The calls are out of numerical order on purpose: the bytes come out sorted by tag, whatever
    // the order here. Renumbering a tag changes the byte form.
    void Tags(RecordTags& tag) {
        tag(6, HeadFrameStr);
        tag(1, UID);
        tag(2, HeadStr);
        tag(3, Nick);
        tag(5, Power);
        tag(4, Work);
    }
    bool operator==(const FightUser&) const = default;
};

enum class Mood { Calm, Angry };

// Extends the base record with its own tags, which must differ from the base's 1 to 6 because a
// tag used twice is refused.
struct Party : FightUser {
    std::array<std::optional<FightUser>, 2> Guests;
    // Records may nest through this pointer, and a null ends the chain.
    std::shared_ptr<Party> Rival;
    std::vector<int> Skills;
    std::optional<MemoryStreamIntDic> Bag;
    std::int64_t Exp = 0;
    float Rate = 0;
    Mood Temper = Mood::Calm;
    bool IsAuto = false;

    int SkillType() const { return IsAuto ? 1 : 0; }
    // Looks at the last decimal digit alone, so 1 and 11 switch the flag on while 0 and 10 switch
    // it off.
    void SetSkillType(int type) { IsAuto = type % 10 == 1; }

    void Tags(RecordTags& tag) {
        tag(0, this, &Party::SkillType, &Party::SetSkillType);
        FightUser::Tags(tag);
        // The two guests take tags 10 and 11; an empty one is not written.
        for (int i = 0; i < 2; ++i) tag(10 + i, Guests[i]);
        tag(12, Rival);
        tag(13, Skills);
        tag(14, Bag);
        tag(15, Exp);
        tag(16, Rate);
        tag(17, Temper);
    }
};

std::string Written(const Value& value) {
    Bytes bytes;
    WriteObjectAndTypeToStream(bytes, value);
    return Hex(bytes);
}

// An empty result means that the bytes could not be read. That differs from a Value that is none,
// which is a successful read.
std::optional<Value> ReadValue(const Bytes& bytes) {
    ByteReader in(bytes);
    return ReadTypeAndObjectFromStream(in);
}

// Puts the members between the same opening and closing bytes that a written record has, so a test
// spells out only the tag, type and value of a member.
std::optional<Party> ReadParty(std::string_view members) {
    return ConvertBytesToObj<Party>(FromHex(fmt::format("FA {} 00 98 96 80", members)));
}

TEST(Values, HaveExactBytesAndReadBack) {
    // A float is stored with the eight bytes of a double but still reads back as a float. A bool
    // or an enumeration is written as none, and a list of bools as an empty list. The hex is read
    // and written again as well, so both directions must agree.
    const std::pair<Value, std::string> cases[] = {
        {std::uint8_t{200}, "00 C8"},
        {7, "01 00 00 00 07"},
        {std::int64_t{-2}, "02 FF FF FF FF FF FF FF FE"},
        {1.5f, "03 00 00 00 08 00 00 00 00 00 00 F8 3F"},
        {0.1, "04 00 00 00 08 9A 99 99 99 99 99 B9 3F"},
        {"ab", "05 00 00 00 02 61 62"},
        {"", "05 00 00 00 00"},
        {Bytes{1, 2}, "06 00 00 00 02 01 02"},
        {std::vector{1, 2}, "67 01 00 00 00 02 00 00 00 01 00 00 00 02"},
        {std::vector{std::byte{9}}, "67 00 00 00 00 01 09"},
        {std::vector<std::string>{}, "67 05 00 00 00 00"},
        {std::vector{true}, "67 00 00 00 00 00"},
        {MemoryStreamIntDic{{1, 7}}, "66 00 00 00 0D 00 00 00 01 01 00 00 00 07 3B 99 3F 6D"},
        {MemoryStreamDic{{"UID", 7}},
         "65 00 00 00 16 00 00 00 03 55 49 44 01 00 00 00 07 00 00 00 06 40 23 45 4E 44 23"},
        {Value(), "FF"},
        {Value(true), "FF"},
        {Value(Mood::Angry), "FF"},
    };
    for (const auto& [value, hex] : cases) {
        EXPECT_EQ(Written(value), hex);
        EXPECT_EQ(Written(ReadValue(FromHex(hex)).value()), hex);
    }
}

TEST(Values, ListsOfRecordsCarryOnlyTheirCount) {
    // Three records leave no trace but the number 3, and reading that back gives none. To keep the
    // records themselves, put them into a bag with FromIMSList.
    EXPECT_EQ(Written(std::vector<FightUser>(3)), "67 68 00 00 00 03");
    EXPECT_TRUE(ReadValue(FromHex("67 68 00 00 00 03"))->IsNone());
    EXPECT_TRUE(ReadValue(FromHex("67 65 00 00 00 00"))->Find<std::vector<MemoryStreamDic>>());
}

TEST(Values, DamagedBytesFailWithoutAllocating) {
    // Several of these promise far more than they bring: the third announces 2147483647 bytes and
    // holds one. The length has to be checked against the input before it is used.
    for (const char* hex : {"", "01 00 00", "06 7F FF FF FF 01", "04 00 00 00 04 00 00 00 00", "68 FF FF FF FF",
                            "67 01 FF FF FF FF", "67 02 7F FF FF FF 00"})
        EXPECT_FALSE(ReadValue(FromHex(hex))) << hex;
    EXPECT_TRUE(ReadValue(FromHex("07"))->IsNone());
    // A text length with all bits set reads as empty text, not as damage, and a byte that is not
    // valid UTF-8 becomes the replacement character.
    EXPECT_EQ(ReadValue(FromHex("05 FF FF FF FF"))->Find<std::string>(), "");
    EXPECT_EQ(ReadValue(FromHex("05 00 00 00 01 FF"))->Get<std::string>(), "\uFFFD");
}

// A record counts as one level by itself but the number 1 does not, so after the loop the records
// are at the limit and the bags one short of it. The extra wrap brings the bags level. One more
// layer on either must then fail, even if the outer bag is of the other kind.
TEST(Values, NestingStopsAtTheLimit) {
    Value bags = 1;
    Party records;
    for (int depth = 1; depth < ByteReader::kMaxDepth; ++depth) {
        bags = MemoryStreamIntDic{{1, bags}};
        // The copy made here holds the chain so far, so each turn adds exactly one record to it.
        records.Rival = std::make_shared<Party>(records);
    }
    bags = MemoryStreamIntDic{{1, bags}};
    EXPECT_TRUE(ReadValue(FromHex(Written(bags))));
    EXPECT_TRUE(CloneNewData(records));

    records.Rival = std::make_shared<Party>(records);
    EXPECT_FALSE(ReadValue(FromHex(Written(MemoryStreamDic{{"a", bags}}))));
    EXPECT_FALSE(CloneNewData(records));
}

TEST(Records, HaveExactBytes) {
    const FightUser user{.UID = 7, .Nick = "ab", .Work = 2, .Power = 100};
    // The length 34 in hex is 52 and counts from the opening FA to the end: 1 + 9 + 9 + 11 + 9 + 9
    // + 4. The empty HeadStr is written with length 0, while the unset HeadFrameStr at tag 6 is
    // left out.
    const std::string hex =
        "68 00 00 00 34 FA 00 00 00 01 01 00 00 00 07 00 00 00 02 05 00 00 00 00 00 00 00 03 05 00 00 00 02 61 62 "
        "00 00 00 04 01 00 00 00 02 00 00 00 05 01 00 00 00 64 00 98 96 80";
    EXPECT_EQ(Written(user), hex);
    EXPECT_EQ(ReadValue(FromHex(hex))->Get<FightUser>(), user);
    EXPECT_EQ(*ReadValue(FromHex(hex))->Get<std::shared_ptr<FightUser>>(), user);
}

TEST(Records, CarryEveryKindOfMember) {
    Party party;
    party.Nick = "余烬";
    party.Guests[1] = FightUser{.UID = 9};
    party.Rival = std::make_shared<Party>();
    party.Skills = {3, 4};
    party.Bag = MemoryStreamIntDic{{5, "five"}};
    party.Temper = Mood::Angry;
    party.IsAuto = true;

    // The copy goes through the byte form. So Rival becomes a new object, and what the form cannot
    // hold falls back to its default.
    const Party copy = CloneNewData(party).value();
    EXPECT_EQ(copy.Nick, "余烬");
    EXPECT_EQ(copy.Guests, party.Guests);
    EXPECT_TRUE(copy.Rival && copy.Rival != party.Rival);
    EXPECT_EQ(copy.Skills, party.Skills);
    EXPECT_EQ(copy.Bag, party.Bag);
    EXPECT_TRUE(copy.IsAuto);
    // An enumeration is written as none, and accessor pairs come last.
    EXPECT_EQ(copy.Temper, Mood::Calm);
    EXPECT_THAT(Hex(ConvertObjToBytes(party)), testing::EndsWith("11 FF 00 00 00 00 01 00 00 00 01 00 98 96 80"));
    // A reader steps over the tags that it does not know.
    EXPECT_EQ(Value(party).Get<FightUser>()->Nick, "余烬");
}

TEST(Records, WidenNumbersAndRefuseOtherMismatches) {
    // Tag 0F is 15, Exp: an int of -2 widens to a long with its sign kept. Likewise a byte fits a
    // float, and an int fits an enumeration, although enumerations are not written as ints.
    EXPECT_EQ(ReadParty("00 00 00 0F 01 FF FF FF FE")->Exp, -2);
    EXPECT_EQ(ReadParty("00 00 00 10 00 05")->Rate, 5.0f);
    EXPECT_EQ(ReadParty("00 00 00 11 01 00 00 00 01")->Temper, Mood::Angry);
    // Narrowing is refused even when the number would fit, as 1 does here, and one mismatched
    // member fails the whole record.
    EXPECT_FALSE(ReadParty("00 00 00 01 02 00 00 00 00 00 00 00 01")) << "a long into an int";
    EXPECT_FALSE(ReadParty("00 00 00 03 01 00 00 00 01")) << "an int into a text";
    EXPECT_FALSE(ReadParty("00 00 00 0D 67 05 00 00 00 00")) << "texts into a list of ints";

    EXPECT_TRUE(ConvertBytesToObj<Party>(FromHex("0A")));
    EXPECT_FALSE(ConvertBytesToObj<Party>(FromHex("0B")));
    // The input breaks off right after a tag, so there is no record to return.
    EXPECT_FALSE(ConvertBytesToObj<Party>(FromHex("FA 00 00 00 01")));
}

TEST(Records, ATagUsedTwiceIsRefused) {
    struct Careless {
        int A = 0;
        int B = 0;
        void Tags(RecordTags& tag) {
            tag(1, A);
            tag(1, B);
        }
    };
    // The clash is found while writing, even with default values, so writing a record once is
    // enough to reveal it.
    EXPECT_THROW(ConvertObjToBytes(Careless()), std::logic_error);
}

TEST(Bags, RefuseMarkerKeysAndRemoveOnNone) {
    // An empty key and a key containing the end marker are refused, since a reader could not tell
    // the latter from the end of the bag. Setting none removes the key.
    MemoryStreamDic texts{{"", 1}, {"a@#END#b", 1}, {"kept", 1}, {"gone", 1}};
    texts.Set("gone", std::nullopt);
    EXPECT_THAT(texts.GetAllKey(), ElementsAre("kept"));

    MemoryStreamIntDic ints{{MemoryStreamIntDic::EndKeyFlag, 1}, {0, 5}, {1, 1}};
    // Cloning merges: key 1 is overwritten, key 3 is added and key 0 stays.
    ints.CloneFrom({{1, 2}, {3, 3}});
    EXPECT_THAT(ints.GetAllKey(), ElementsAre(0, 1, 3));
    EXPECT_EQ(ints.Get<int>(1), 2);
    // HasKey answers false for key 0 although the entry is listed and can be read.
    EXPECT_FALSE(ints.HasKey(0));
    EXPECT_EQ(ints.Get<int>(0), 5);
}

TEST(Bags, KeepWhatCameBeforeDamage) {
    MemoryStreamIntDic bag{{9, 9}};
    int reads = 0;
    bag.mOnAfterFromBytes = [&] { ++reads; };
    // Reading replaces the old content, so key 9 goes. Key 5 gets none, key 1 comes twice and
    // keeps the later 7, and key 2 breaks off and is dropped. Key 5 is still listed but is not
    // written out again, and the callback runs once despite the damage.
    bag.FromBytes(FromHex("00 00 00 05 FF  00 00 00 01 00 06  00 00 00 01 01 00 00 00 07  00 00 00 02 01 00"));
    EXPECT_THAT(bag.GetAllKey(), ElementsAre(1, 5));
    EXPECT_EQ(Hex(bag.ToBytes()), "00 00 00 01 01 00 00 00 07 3B 99 3F 6D");
    EXPECT_EQ(reads, 1);
}

TEST(Bags, GettersNeverConvertButDecodeByteArrays) {
    const MemoryStreamDic bag{{"long", std::int64_t{5}}, {"list", FromHex("01 00 00 00 01 00 00 00 08")}};
    // The stored value is a long, so asking for an int gives the default 0 and not 5.
    EXPECT_EQ(bag.Get<int>("long"), 0);
    EXPECT_FALSE(bag.Find<std::string>("long"));
    // These bytes are a list in its written form without the leading type byte: ints, one of them,
    // with the value 8. They decode only when the requested element type matches.
    EXPECT_THAT(bag.Get<std::vector<int>>("list"), ElementsAre(8));
    EXPECT_FALSE(bag.Find<std::vector<std::string>>("list"));
    EXPECT_FALSE(bag.Get<FightUser>("list"));
}

TEST(Bags, HoldListsOfRecords) {
    const std::vector<std::optional<FightUser>> users = {FightUser{.UID = 1}, std::nullopt, FightUser{.UID = 3}};
    MemoryStreamIntDic bag;
    // The gap in the middle survives the trip, so positions in the list stay the same.
    bag.FromBytes(MemoryStreamIntDic::FromIMSList(users).ToBytes());
    EXPECT_EQ(bag.ToIMSList<FightUser>(), users);

    // The stored count decides how many places are built. One above a million is refused as a
    // whole, although the bag still holds its records.
    bag.Set(MemoryStreamIntDic::kCountKey, 1'000'001);
    EXPECT_TRUE(bag.ToIMSList<FightUser>().empty());
}

}  // namespace
}  // namespace QZBase
