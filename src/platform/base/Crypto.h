// The cipher, the digest and the secure random source that the protocol and the updater use.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/base/Bytes.h"

namespace platform {

using AesKey = std::array<std::uint8_t, 32>;

// AES-256 in ECB mode with PKCS#7 padding, in place.
void AesEncrypt(const AesKey& key, Bytes& data);
// False when `data` was not encrypted with this key; its content is then meaningless.
[[nodiscard]] bool AesDecrypt(const AesKey& key, Bytes& data);

// Two lower-case digits per byte.
std::string ToHex(ByteView bytes);
// 32 lower-case digits.
std::string Md5Hex(ByteView data);

// Fit for keys and salts.
Bytes SecureRandomBytes(int count);

}  // namespace platform
