// One message in package form: its body encrypted as a whole and cut into slices, its inner keys on the first.
#pragma once

#include <string_view>
#include <vector>

#include "network/transport/KQTCPMessage.h"
#include "network/transport/KQTCPPackage.h"

namespace KQNetwork {

class KQTCPPackageStream {
public:
    // The environment variable that holds the body key, for client and server alike.
    static constexpr const char* kKeySetting = "EMBERROAD_BODY_KEY";

    // Refuses, logs and keeps the current key unless `key` is exactly 32 bytes; start-up must then stop.
    [[nodiscard]] static bool SetAESKey(std::string_view key);
    [[nodiscard]] static bool SetAESKeyFromSetting();

    static KQTCPPackageStream Encode(const KQTCPMessage& msg);
    // Throws std::runtime_error for a body that the current key does not decrypt, or that does not read to its end
    // key: either way it cannot be trusted, and a reply that cannot be read counts as none.
    static KQTCPMessage Decode(const KQTCPPackageStream& ps);
    static KQTCPPackageStream HeartPackage();
    // How often a client sends it, in unscaled time; a server may take a link that stays silent for several as gone.
    static constexpr float kHeartbeatSeconds = 5;
    static int MakePackageKey();

    // Each package's bytes, with the inner keys as they are now. Throws std::length_error if those do not fit.
    std::vector<platform::Bytes> ToWire();

    // The receiving side: add packages until the stream is over, then read its inner keys.
    void AddPkg(KQTCPPackage pkg);
    bool IsPackageOver() const;
    void DecodeAttach();

    const std::vector<KQTCPPackage>& Packages() const { return mList; }
    int PackageCount() const { return static_cast<int>(mList.size()); }

    KQMsgInnerInfo InnerKV;
    int PackageKey = MakePackageKey();

private:
    void EncodeAttach();
    void ReCalcPackageHead();

    std::vector<KQTCPPackage> mList;
};

}  // namespace KQNetwork
