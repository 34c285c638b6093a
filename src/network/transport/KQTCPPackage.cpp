/*
 * Reads and writes a package's fixed head and joins head, attach block and body into one run of
 * bytes. The lengths in the head are not tied to the blocks: they must be recalculated after a
 * block changes and before the package is written, since the size check goes by the head while the
 * copy takes the blocks whole.
 */
#include "network/transport/KQTCPPackage.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/records/MemoryStreamEx.h"
#include "network/transport/KQNetDebug.h"

namespace KQNetwork {
namespace {

using Head = KQTCPPackageHead;

// One table for reading and writing, so the two cannot differ in order. Flag and fields take 4 + 5
// * 4 = 24 of the 32 bytes.
constexpr std::array kFields = {&Head::PackageLength, &Head::AttachLength, &Head::PackageCount, &Head::PackageIndex,
                                &Head::PackageKey};

}  // namespace

std::optional<KQTCPPackageHead> KQTCPPackageHead::Read(platform::ByteView bytes) {
    // The reads below are dereferenced unchecked because this has made sure of their bytes.
    if (bytes.size() < HEAD_SIZE) return std::nullopt;
    QZBase::ByteReader in(bytes);
    if (!std::ranges::equal(*in.Take(ConstHeadFlag.size()), ConstHeadFlag)) return std::nullopt;
    KQTCPPackageHead head;
    for (const auto field : kFields) head.*field = *QZBase::MemoryStreamEx::ReadInt(in);
    // `Size` adds in 64 bits, so two huge lengths cannot wrap round to a small sum.
    if (head.PackageLength < 0 || head.AttachLength < 0 || head.Size() > kMaxPackageSize) return std::nullopt;
    return head;
}

void KQTCPPackageHead::Write(platform::Bytes& out) const {
    const std::size_t end = out.size() + HEAD_SIZE;
    out.insert(out.end(), ConstHeadFlag.begin(), ConstHeadFlag.end());
    for (const auto field : kFields) QZBase::MemoryStreamEx::WriteToInt(out, this->*field);
    // Fills the rest of the head with zeros. The end is counted from what `out` already held, so a
    // head can be appended.
    out.resize(end);
}

void KQTCPPackage::CalcPackageHead() {
    Head.AttachLength = static_cast<int>(AttachData.size());
    Head.PackageLength = static_cast<int>(Data.size());
}

bool KQTCPPackage::ReadFromStream(QZBase::ByteReader& ms) {
    if (Head.PackageLength > KQTCPPackageHead::kMaxPackageSize) {
        KQNetDebug::Error(fmt::format("Error PackageStream Length:{}", Head.PackageLength), "KQTCPPackage");
        return false;
    }
    const auto body = Head.PackageLength >= 0 ? ms.Take(Head.PackageLength) : std::nullopt;
    if (body) Data.assign(body->data(), body->data() + body->size());
    return body.has_value();
}

bool KQTCPPackage::WriteToStream(platform::Bytes& ms) const {
    if (Head.PackageLength < 0 || Head.PackageLength > std::ssize(Data)) return false;
    ms.insert(ms.end(), Data.begin(), Data.begin() + Head.PackageLength);
    return true;
}

platform::Bytes KQTCPPackage::ToWire() const {
    // A full slice of 8192 bytes leaves 10240 - 32 - 8192 = 2016 for the attach block.
    if (Head.Size() > KQTCPPackageHead::kMaxPackageSize)
        throw std::length_error(fmt::format("A package of {} bytes is too large", Head.Size()));
    platform::Bytes wire;
    wire.reserve(Head.Size());
    Head.Write(wire);
    wire.insert(wire.end(), AttachData.begin(), AttachData.end());
    wire.insert(wire.end(), Data.begin(), Data.end());
    return wire;
}

}  // namespace KQNetwork
