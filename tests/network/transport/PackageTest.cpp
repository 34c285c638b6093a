/*
 * Takes messages through their whole way over the wire: key rules and byte form, encoding into
 * encrypted packages, extraction from buffered bytes, joining and decoding. Outgoing bytes come
 * from Encode and ToWire. Incoming ones go into a KQTCPAsyncUserToken or a StreamCollector, and a
 * KQTCPPackageStream gathers the packages until Decode can turn them back into a message. The AES
 * key is static state of KQTCPPackageStream, so it must be set before anything is encoded and
 * stays in force from one test to the next.
 */
#include <gmock/gmock.h>

#include "network/transport/KQHttpTools.h"
#include "network/transport/StreamCollector.h"
#include "platform/base/Crypto.h"
#include "tests/support/CapturedNetLog.h"
#include "tests/support/Hex.h"

namespace KQNetwork {
namespace {

using platform::Bytes;
using Code = KQTCPAsyncUserToken::Code;

constexpr std::string_view kKey = "0123456789abcdefghijklmnopqrstuv";

// The constructor sets the key anew for every test, since the key outlives the fixture and one of
// the tests leaves a different one behind.
class Packages : public testing::Test {
protected:
    Packages() { EXPECT_TRUE(KQTCPPackageStream::SetAESKey(kKey)); }

    static KQTCPMessage Blob(std::size_t size, std::string_view name) {
        Bytes blob(size);
        // i * 7 alone repeats every 256 bytes, and a slice of 8,192 bytes is a multiple of that,
        // so swapped slices would look alike. Adding i / 251 shifts the pattern: byte 0 is 0,
        // while byte 8,192 is 32.
        for (std::size_t i = 0; i < size; ++i) blob[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        KQTCPMessage message({{"B", blob}, {"Name", name}});
        message.InnerKV.SetServerCall(name);
        return message;
    }

    static Bytes HeadBytes(KQTCPPackageHead head) {
        Bytes bytes;
        head.Write(bytes);
        return bytes;
    }

    CapturedNetLog mLog;
};

TEST(Messages, EnforceTheKeyRules) {
    KQTCPMessage message;
    // Set refuses the prefix "__" and SysSet demands it; "@" is refused by both.
    EXPECT_THROW(message.Set("__CellFunc", 1), KQTCPMessageException);
    EXPECT_THROW(message.SysSet("Func", 1), KQTCPMessageException);
    EXPECT_THROW(message.Set("a@b", 1), KQTCPMessageException);
    EXPECT_THROW(message.SysSet("__a@b", 1), KQTCPMessageException);
    // An empty name, a bare "__" and a null value are passed over without an exception. The null
    // for K does not take away the "1" set just before it, as the bytes below show.
    message.SetAll({{"", 1}, {"__", 1}, {"K", "1"}, {"K", std::nullopt}});
    message.Set("__", std::nullopt);

    Bytes form;
    message.ToStream(form);
    // Each length takes four bytes, highest first: 1 and the key, one byte between, 1 and the
    // value, then 9 and the end key. That makes 24 bytes with no trace of the skipped entries.
    EXPECT_EQ(Hex(form), "00 00 00 01 4B 05 00 00 00 01 31 00 00 00 09 40 23 4D 53 47 45 4E 44 23");

    // One byte short, the form breaks off inside its end key. FromStream reports that by returning
    // false, and K can still be read afterwards.
    QZBase::ByteReader cut(platform::ByteView(form).first(form.size() - 1));
    EXPECT_FALSE(message.FromStream(cut));
    EXPECT_EQ(message.Get<std::string>("K"), "1");
}

// The body is what `openssl enc -aes-256-ecb` makes of the byte form above.
TEST_F(Packages, TheHeartbeatHasExactBytes) {
    KQTCPPackageStream heartbeat = KQTCPPackageStream::HeartPackage();
    EXPECT_EQ(heartbeat.PackageKey, KQTCPPackageStream::HeartPackage().PackageKey);
    // The key is part of the head, so it is pinned to a known value before the bytes are compared.
    heartbeat.PackageKey = 0x01020304;
    // The head takes 32 bytes and announces 0x20 bytes of body and 0x15 of attachment, so the wire
    // has 32 + 21 + 32 = 85 bytes. Padding to whole blocks of 16 turns the 24 bytes of the form
    // into 32.
    EXPECT_EQ(Hex(heartbeat.ToWire().at(0)),
              "EE 22 33 EE 00 00 00 20 00 00 00 15 00 00 00 01 00 00 00 00 01 02 03 04 00 00 00 00 00 00 00 00 "
              "00 00 03 EE 05 00 00 00 08 48 65 61 72 74 50 4B 47 3B 99 3F 6D "
              "F3 9E 48 58 C4 CC 8B 08 45 16 C0 8E 56 15 82 F0 08 1D 04 4E AC B6 E1 30 1F 79 3E F4 89 2A 11 9B");
}

TEST_F(Packages, ALongBodyIsSlicedAndJoinedInIndexOrder) {
    KQTCPMessage message;
    // Key, lengths and end key add 23 bytes, so the form has exactly 20,000. That is a whole
    // number of blocks, so the padding adds a full block more: 20,016 = 8,192 + 8,192 + 3,632,
    // hence three packages.
    message.Set("B", Bytes(20'000 - 23, 9));
    std::vector<KQTCPPackage> packages;
    KQTCPAsyncUserToken token;
    for (const Bytes& wire : KQTCPPackageStream::Encode(message).ToWire()) {
        token.Append(wire);
        ASSERT_EQ(token.TryGetPackage(packages.emplace_back()), Code::Success);
    }
    ASSERT_EQ(packages.size(), 3u);

    KQTCPPackageStream shuffled;
    // The last slice comes first, so joining by arrival would give a wrong body. The stream must
    // not count as over before the third package is in.
    for (const int index : {2, 0, 1}) {
        const KQTCPPackageHead& head = packages[index].Head;
        EXPECT_EQ(head.PackageLength, index < 2 ? 8192 : 3632);
        // The attachment travels with the first package alone.
        EXPECT_EQ(head.AttachLength, index == 0 ? 4 : 0);
        EXPECT_EQ(head.PackageIndex, index);
        EXPECT_FALSE(shuffled.IsPackageOver());
        shuffled.AddPkg(packages[index]);
    }
    const KQTCPMessage joined = KQTCPPackageStream::Decode(shuffled);
    EXPECT_TRUE(joined.At("B") == message.At("B"));
    // The length noted in the message is that of the padded body, not of the 20,000 bytes of its
    // form.
    EXPECT_EQ(joined.Get<int>("__PLen"), 20'016);
}

TEST_F(Packages, InterleavedStreamsSurviveAnySplit) {
    const std::array messages = {Blob(20'000, "long"), Blob(9'000, "short"), Blob(1, "single")};
    const auto wire = [&](int index) { return KQTCPPackageStream::Encode(messages[index]).ToWire(); };
    const auto a = wire(0), b = wire(1), c = wire(2);
    Bytes link;
    // Stray bytes that end like the start of a head, and a head with default fields, lie between
    // the packages. The streams finish in the order c, b, a, which is why next counts down from 2.
    for (const Bytes& piece : {a[0], b[0], FromHex("01 EE 22"), c[0], HeadBytes({}), a[1], b[1], a[2]})
        link.insert(link.end(), piece.begin(), piece.end());

    // The steps fall on both sides of the 32-byte head, one byte past a head with a full slice (32
    // + 8,192 + 1), and on everything at once.
    for (const std::size_t step : {1ul, 31ul, 33ul, 8'225ul, link.size()}) {
        StreamCollector collector;
        int next = 2;
        for (std::size_t at = 0; at < link.size(); at += step) {
            collector.Receive(std::span(link).subspan(at, std::min(step, link.size() - at)), [&](auto stream) {
                // A stream too many would ask for index -1, which at() answers with an exception.
                const KQTCPMessage& expected = messages.at(next--);
                EXPECT_EQ(stream.InnerKV.ServerCall(), expected.InnerKV.ServerCall());
                EXPECT_TRUE(KQTCPPackageStream::Decode(stream).At("B") == expected.At("B"));
            });
        }
        EXPECT_EQ(next, -1) << "in steps of " << step;
    }
}

TEST_F(Packages, ExtractionReportsWhatIsMissingOrDamaged) {
    // 38 bytes of rubbish, then the first half of the four-byte flag that opens a head. Those two
    // bytes must stay buffered, because the rest of the flag may still arrive.
    Bytes cutFlag(38, 1);
    cutFlag.insert(cutFlag.end(), {0xEE, 0x22});
    const struct {
        Bytes Buffered;
        Code Expected;
        std::size_t Left;
    } cases[] = {
        {Bytes(31, 1), Code::NoHead, 31},
        {Bytes(32, 1), Code::DamagedHead, 0},
        {cutFlag, Code::DamagedHead, 2},
        {HeadBytes({.PackageLength = 10'208}), Code::Incomplete, 32},
        {HeadBytes({.PackageLength = 10'208, .AttachLength = 1}), Code::DamagedHead, 0},
        {HeadBytes({.PackageLength = -1, .AttachLength = 1}), Code::DamagedHead, 0},
        {HeadBytes({.PackageLength = INT_MAX, .AttachLength = INT_MAX}), Code::DamagedHead, 0},
    };
    // A length of 10,208 is waited for, and one attachment byte more is refused. Lengths of -1 and
    // 1 add up to a harmless 0, and twice INT_MAX overflows an int, so checking the plain sum
    // would not do.
    for (const auto& [buffered, expected, left] : cases) {
        KQTCPAsyncUserToken token;
        KQTCPPackage package;
        token.Append(buffered);
        EXPECT_EQ(token.TryGetPackage(package), expected) << Hex(buffered);
        EXPECT_EQ(token.Buffer().size(), left) << Hex(buffered);
    }
    EXPECT_TRUE(mLog.Has("消息包出错，重新定位消息包"));
}

TEST_F(Packages, ABadKeyIsRefusedAndTheCurrentOneStays) {
    const KQTCPPackageStream stream = KQTCPPackageStream::Encode(Blob(1, "x"));
    // The last key has 32 characters but 33 bytes in UTF-8: the length counts in bytes.
    for (const std::string& key : {std::string(), std::string(31, 's'), std::string(31, 's') + "é"})
        EXPECT_FALSE(KQTCPPackageStream::SetAESKey(key));
    EXPECT_EQ(KQTCPPackageStream::Decode(stream).Get<std::string>("Name"), "x");
    // The log gives the length that is needed but must not repeat the key.
    EXPECT_TRUE(mLog.Has("32 bytes") && !mLog.Has("sss"));

    ASSERT_TRUE(KQTCPPackageStream::SetAESKey(std::string(32, 's')));
    EXPECT_THROW(KQTCPPackageStream::Decode(stream), std::runtime_error);
}

// Each block of a body decrypts on its own, and the padding is in the last one: a body whose first byte was changed on
// the way still decrypts. What it read up to the change would be a message without keys, a refusal without a number
// for a reply, so only a body that reads to its end key is taken.
TEST_F(Packages, ABodyChangedOnTheWayDecryptsButIsNoMessage) {
    KQTCPMessage reply({{"Result", 1}, {"EData", Bytes(40, 3)}});
    reply.InnerKV.SetBindCallBackKey("KQCBK_abcd_1");
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "as sent");
        Bytes wire = KQTCPPackageStream::Encode(reply).ToWire().at(0);
        // The body starts behind the head and the attachment, whose length the head gives.
        const std::size_t body = KQTCPPackageHead::HEAD_SIZE + KQTCPPackageHead::Read(wire)->AttachLength;
        if (changed) wire.at(body) ^= 0x5A;

        KQTCPAsyncUserToken token;
        token.Append(wire);
        KQTCPPackage package;
        ASSERT_EQ(token.TryGetPackage(package), Code::Success);
        platform::AesKey key{};
        std::ranges::copy(kKey, key.begin());
        // A copy is decrypted by hand, since the package is still needed below in its encrypted
        // form.
        Bytes decrypted = package.Data;
        EXPECT_TRUE(platform::AesDecrypt(key, decrypted));

        KQTCPPackageStream received;
        received.AddPkg(package);
        // The attachment is read apart from the body, so the caller waiting for this reply can be
        // found even when the body is refused.
        received.DecodeAttach();
        EXPECT_EQ(received.InnerKV.BindCallBackKey(), "KQCBK_abcd_1");
        if (changed) {
            EXPECT_THROW(KQTCPPackageStream::Decode(received), std::runtime_error);
        } else {
            EXPECT_EQ(KQTCPPackageStream::Decode(received).Get<int>("Result"), 1);
        }
    }
}

TEST(Addresses, LiteralsNeedNoLookUp) {
    EXPECT_EQ(KQHttpTools::TryGetIPAddress("192.0.2.10"), "192.0.2.10");
    EXPECT_EQ(KQHttpTools::TryGetIPAddress("2001:db8::1"), "2001:db8::1");
    // The machine's own set-up decides which of the two loopback addresses comes back.
    EXPECT_THAT(KQHttpTools::TryGetIPAddress("localhost").value(), testing::AnyOf("127.0.0.1", "::1"));
    EXPECT_FALSE(KQHttpTools::TryGetIPAddress(""));
}

}  // namespace
}  // namespace KQNetwork
