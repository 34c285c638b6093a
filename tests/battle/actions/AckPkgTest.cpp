/*
 * Pins the byte form of a package of records and its bounds: what is written, what reads back, and
 * which bytes are refused. A package holds a list of records, each a kind with optional values,
 * and a value is written behind a tag byte that names its type. The last test covers the shared
 * pool that packages are returned to and taken from.
 */
#include "battle/actions/AckPkg.h"

#include <gtest/gtest.h>

#include "tests/support/Hex.h"

namespace QZ::Game {
namespace {

using Kind = AckPkg::Kind;
using Values = std::vector<AckPkg::Value>;

// Writes the package and reads it into a fresh one; a refused read fails the calling test.
AckPkg RoundTrip(const AckPkg& package) {
    AckPkg read;
    EXPECT_TRUE(read.FromBytesArr(package.ToBytesArr()));
    return read;
}

TEST(AckPkg, WritesEachValueBehindItsTag) {
    AckPkg package;
    package.Add(Kind::Damage, {5, std::int64_t{7}, std::monostate(), std::string("abc")});
    // Big-endian throughout: one record, kind 1, four values. Then tag 03 with the int 5, tag 04
    // with the 64-bit 7, tag 00 alone for the empty value, and tag FF with length 3 and the
    // letters.
    EXPECT_EQ(Hex(package.ToBytesArr()),
              "00 00 00 01 00 00 00 01 00 00 00 04 03 00 00 00 05 04 00 00 00 00 00 00 00 07 00 "
              "FF 00 00 00 03 61 62 63");
    EXPECT_EQ(RoundTrip(package).List, package.List);

    AckPkg longs;
    longs.Add(Kind::Buff, {std::vector<std::int64_t>{1, -2}});
    // Tag CC is an array of 64-bit numbers: a count of 2, then 1 and -2 in eight bytes each.
    EXPECT_EQ(Hex(longs.ToBytesArr()),
              "00 00 00 01 00 00 03 EA 00 00 00 01 CC 00 00 00 02 00 00 00 00 00 00 00 01 FF FF FF FF FF FF FF FE");

    AckPkg arrays;
    arrays.Add(Kind::Buff, {std::vector<std::int64_t>{1, -2}, platform::Bytes{9}, std::u16string(u"\u0141b"),
                            std::vector<int>{3}, std::uint8_t{200}, char16_t{'x'}});
    const AckPkg read = RoundTrip(arrays);
    EXPECT_EQ(read.List[0].Val<std::vector<std::int64_t>>(0), (std::vector<std::int64_t>{1, -2}));
    // A character keeps only its low 8 bits.
    EXPECT_EQ(read.List[0].Val<std::u16string>(2), u"\u0041b");
    // 200 survives only as an unsigned byte; read as a signed one it would be -56.
    EXPECT_EQ(read.List[0].Val<std::uint8_t>(4), 200);
    EXPECT_EQ(read.List[0].Val<char16_t>(5), u'x');
}

TEST(AckPkg, ValuesOfAnotherTypeOrPlaceReadAsTheDefault) {
    AckPkg package;
    package.Add(Kind::HP, {5});
    package.Add(Kind::HP, {});
    package.Add(Kind::MP, {1});
    const AckPkg read = RoundTrip(package);
    ASSERT_EQ(read.FindAll(Kind::HP).size(), 2U);
    // A record added with {} comes back with its values unset, not as an empty list.
    EXPECT_FALSE(read.List[1].Values.has_value());
    const AckPkg::VO& vo = read.List[0];
    // The record holds one int. Places 1 and -1 are outside it, and asking for a 64-bit number or
    // a string does not convert the 5, so all of these give the default of their type.
    EXPECT_EQ(
        std::tuple(vo.Val<int>(0), vo.Val<int>(1), vo.Val<int>(-1), vo.Val<std::int64_t>(0), vo.Val<std::string>(0)),
        std::tuple(5, 0, 0, 0, ""));
}

TEST(AckPkg, RefusesWhatTheBytesCannotHold) {
    // Gives the bytes of a package with that many records, none of them with values.
    const auto header = [](int records) {
        AckPkg package;
        for (int i = 0; i < records; ++i) package.Add(Kind::Skill, {});
        return package.ToBytesArr();
    };
    AckPkg package;
    EXPECT_TRUE(package.FromBytesArr(header(1000)));
    EXPECT_EQ(package.List.size(), 1000U);
    // 1000 records is the most a package may announce.
    EXPECT_FALSE(package.FromBytesArr(header(1001)));
    EXPECT_FALSE(package.FromBytesArr({}));
    EXPECT_EQ(package.List.size(), 1000U) << "an empty form leaves the package alone";

    // One record of kind 1: its value count, then an integer array whose count outruns the bytes.
    for (const char* body :
         {"00 00 00 01 00 00 00 01 7F FF FF FF 03", "00 00 00 01 00 00 00 01 00 00 00 01 CB 00 00 01 00 00 00 00 01",
          "00 00 00 01 00 00 00 01 00 00 00 01 CC 00 00 00 02 00 00 00 00 00 00 00 01"}) {
        // The counts promise more than follows: 2147483647 values with one tag byte left, 256 ints
        // with one given, and two 64-bit numbers with one given.
        SCOPED_TRACE(body);
        EXPECT_FALSE(package.FromBytesArr(FromHex(body)));
    }
    // A negative array count is an empty array.
    EXPECT_TRUE(package.FromBytesArr(FromHex("00 00 00 01 00 00 00 01 00 00 00 01 CB FF FF FF FF")));
    EXPECT_EQ(package.List[0].Val<std::vector<int>>(0), std::vector<int>());
}

TEST(AckPkg, ThePoolGivesBackEmptiedPackagesAndHoldsFifty) {
    // The pool is static and outlives a test, so it is drained first; otherwise the package taken
    // below could be an older one.
    while (AckPkg::Get()) {
    }
    auto package = std::make_shared<AckPkg>();
    package->Add(Kind::Damage, {1});
    AckPkg::Set(package);
    // A null is not pooled: the next Get still hands out the package.
    AckPkg::Set(nullptr);
    const auto taken = AckPkg::Get();
    EXPECT_EQ(taken, package);
    EXPECT_TRUE(taken->List.empty());
    EXPECT_EQ(AckPkg::Get(), nullptr);

    std::vector<std::shared_ptr<AckPkg>> kept;
    // 51 packages are offered and the last is dropped, as the pool is full at 50.
    for (int i = 0; i < AckPkg::kPoolSize + 1; ++i) AckPkg::Set(std::make_shared<AckPkg>());
    while (auto next = AckPkg::Get()) kept.push_back(next);
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(AckPkg::kPoolSize));
}

}  // namespace
}  // namespace QZ::Game
