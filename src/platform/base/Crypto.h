// The cipher, the digest and the secure random source that the protocol and the updater use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// A slow, salted digest of a secret, for storing passwords: PBKDF2 with HMAC-SHA-256, 32 bytes.
Bytes PasswordDigest(std::string_view secret, ByteView salt, int rounds);
// Takes as long whatever the bytes are, so that a comparison of secrets gives nothing away.
bool SameSecret(ByteView left, ByteView right);

}  // namespace platform
