// One package as it travels: a 32-byte head, an attach block and a slice of a message's body.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "foundation/records/ByteReader.h"
#include "platform/base/Bytes.h"

namespace KQNetwork {

struct KQTCPPackageHead {
    static constexpr int HEAD_SIZE = 32;
    static constexpr int MAX_DATA_SIZE = 8192;
    static constexpr int kMaxPackageSize = 10240;
    static constexpr std::array<std::uint8_t, 4> ConstHeadFlag = {0xEE, 0x22, 0x33, 0xEE};

    // In wire order: after the flag, big-endian, and followed by eight zero bytes.
    int PackageLength = 0;
    int AttachLength = 0;
    int PackageCount = 0;
    int PackageIndex = 0;
    int PackageKey = 0;

    // None for a damaged head: too short, a wrong flag, or lengths that no sender produces.
    static std::optional<KQTCPPackageHead> Read(platform::ByteView bytes);
    void Write(platform::Bytes& out) const;

    // Of the whole package on the wire.
    std::int64_t Size() const { return std::int64_t{HEAD_SIZE} + AttachLength + PackageLength; }
};

struct KQTCPPackage {
    KQTCPPackageHead Head;
    platform::Bytes AttachData;
    platform::Bytes Data;

    void CalcPackageHead();
    // Takes a body of the head's length.
    bool ReadFromStream(QZBase::ByteReader& ms);
    // Appends the body; false if it is shorter than the head says.
    bool WriteToStream(platform::Bytes& ms) const;
    // Throws std::length_error for a package that a peer would take for damage.
    platform::Bytes ToWire() const;
};

}  // namespace KQNetwork
