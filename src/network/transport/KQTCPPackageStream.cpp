/*
 * Turns a message into numbered packages and back. Going out, the body is written, encrypted as a
 * whole if a key is set, and sliced; the inner keys join the first package only when the wire
 * bytes are made, so they can still change until then. Coming in, packages are gathered until
 * their number matches the announced count, then the inner keys are read, and decoding joins,
 * decrypts and parses the body. The key is shared by the whole process, and both ends need the
 * same one.
 */
#include "network/transport/KQTCPPackageStream.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "network/transport/KQNetDebug.h"
#include "network/transport/KQTCPRandom.h"
#include "platform/base/Crypto.h"

namespace KQNetwork {
namespace {

std::mutex gKeyLock;
// Until one is set, bodies travel in the clear.
std::optional<platform::AesKey> gAESKey;

// Hands out a copy, so the lock is not held while a body is encrypted or decrypted.
std::optional<platform::AesKey> BodyKey() {
    const std::scoped_lock lock(gKeyLock);
    return gAESKey;
}

std::optional<platform::Bytes> JoinBodies(const std::vector<KQTCPPackage>& packages) {
    std::vector<const KQTCPPackage*> sorted;
    std::size_t size = 0;
    for (const KQTCPPackage& package : packages) {
        sorted.push_back(&package);
        size += package.Data.size();
    }
    // Packages may have been added in any order. Sorting pointers leaves the stream's own list
    // alone, whose front holds the inner keys.
    std::ranges::sort(sorted, {}, [](const KQTCPPackage* package) { return package->Head.PackageIndex; });

    platform::Bytes body;
    body.reserve(size);
    for (const KQTCPPackage* package : sorted) {
        if (!package->WriteToStream(body)) return std::nullopt;
    }
    return body;
}

}  // namespace

bool KQTCPPackageStream::SetAESKey(std::string_view key) {
    platform::AesKey bytes{};
    if (key.size() != bytes.size()) {
        KQNetDebug::Error(fmt::format("The body key must be {} bytes, not {}", bytes.size(), key.size()), "error");
        return false;
    }
    std::ranges::copy(key, bytes.begin());
    const std::scoped_lock lock(gKeyLock);
    gAESKey = bytes;
    return true;
}

bool KQTCPPackageStream::SetAESKeyFromSetting() {
    const char* key = std::getenv(kKeySetting);
    // A missing variable is refused like any key of the wrong length, as one of 0 bytes.
    return SetAESKey(key ? key : "");
}

KQTCPPackageStream KQTCPPackageStream::Encode(const KQTCPMessage& msg) {
    platform::Bytes body;
    msg.ToStream(body);
    if (const auto key = BodyKey()) platform::AesEncrypt(*key, body);

    KQTCPPackageStream stream;
    stream.InnerKV = msg.InnerKV;
    // A body of 20000 bytes becomes slices of 8192, 8192 and 3616. The head's length is set first
    // because `ReadFromStream` takes that many bytes. A message without values still gives a
    // package, as its body holds the end key.
    for (QZBase::ByteReader rest(body); !rest.AtEnd();) {
        KQTCPPackage& package = stream.mList.emplace_back();
        package.Head.PackageLength = std::min<std::size_t>(rest.Rest().size(), KQTCPPackageHead::MAX_DATA_SIZE);
        package.ReadFromStream(rest);
    }
    // Only now is the count known that every head carries.
    stream.ReCalcPackageHead();
    return stream;
}

KQTCPMessage KQTCPPackageStream::Decode(const KQTCPPackageStream& ps) {
    KQTCPMessage msg;
    msg.InnerKV = ps.InnerKV;
    auto body = JoinBodies(ps.mList);
    // Without packages, or with one shorter than its head says, the result has inner keys but no
    // values, and nothing is thrown.
    if (ps.mList.empty() || !body) return msg;

    // Measured before decryption, so it counts the bytes as they travelled.
    const int receivedLength = static_cast<int>(body->size());
    if (const auto key = BodyKey(); key && !platform::AesDecrypt(*key, *body))
        throw std::runtime_error("The body does not decrypt with the current key");
    // The body's end key is what tells a whole body from a damaged one. Each block decrypts on its own, so a body
    // changed on the way still decrypts, and what it read up to the change would pass for the whole message: a reply
    // of no keys at all reads as a refusal without a number.
    QZBase::ByteReader in(*body);
    if (!msg.FromStream(in)) throw std::runtime_error("The body does not read to its end key");
    // Must follow `FromStream`, which empties the values first.
    msg.SysSet("__PLen", receivedLength);
    return msg;
}

KQTCPPackageStream KQTCPPackageStream::HeartPackage() {
    // Drawn once, so all heartbeats of this process share a package key. `Encode` has already
    // written another into the heads, hence the recalculation below.
    static const int packageKey = MakePackageKey();
    KQTCPMessage heartbeat;
    heartbeat.InnerKV.SetCtrlKey(KQMsgInnerInfo::kHeartbeat);
    heartbeat.Set("K", "1");
    KQTCPPackageStream stream = Encode(heartbeat);
    stream.PackageKey = packageKey;
    stream.ReCalcPackageHead();
    return stream;
}

int KQTCPPackageStream::MakePackageKey() { return KQTCPRandom::GetRandom().NextInt(); }

std::vector<platform::Bytes> KQTCPPackageStream::ToWire() {
    // The attach block has to be in place before the heads are recalculated, or its length would
    // be missing from the first.
    EncodeAttach();
    ReCalcPackageHead();
    std::vector<platform::Bytes> wire;
    for (const KQTCPPackage& package : mList) wire.push_back(package.ToWire());
    return wire;
}

void KQTCPPackageStream::AddPkg(KQTCPPackage pkg) {
    // The sender's key replaces the one drawn when the stream was made.
    if (mList.empty()) PackageKey = pkg.Head.PackageKey;
    mList.push_back(std::move(pkg));
}

bool KQTCPPackageStream::IsPackageOver() const {
    return !mList.empty() && mList.front().Head.PackageCount == PackageCount();
}

void KQTCPPackageStream::DecodeAttach() {
    if (!mList.empty()) InnerKV.Dic.FromBytes(mList.front().AttachData);
}

void KQTCPPackageStream::EncodeAttach() {
    if (!mList.empty()) mList.front().AttachData = InnerKV.Dic.ToBytes();
}

void KQTCPPackageStream::ReCalcPackageHead() {
    for (int index = 0; KQTCPPackage & package : mList) {
        package.Head = {.PackageCount = PackageCount(), .PackageIndex = index++, .PackageKey = PackageKey};
        package.CalcPackageHead();
    }
}

}  // namespace KQNetwork
