/*
 * Wraps OpenSSL for encryption, digests, random bytes and the comparison of secrets. A failing
 * library call throws through Require, whereas data that does not decrypt properly is an ordinary
 * false from AesDecrypt. Encryption pads and then transforms; decryption transforms and then
 * checks the padding.
 */
#include "platform/base/Crypto.h"

#include <memory>
#include <stdexcept>

#include <fmt/ranges.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace platform {
namespace {

constexpr std::size_t kBlockSize = 16;

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("The cryptography library failed");
}

// The padding is ours, so that whole blocks are transformed where they lie.
void TransformBlocks(const AesKey& key, Bytes& blocks, bool encrypt) {
    // Fetched once and kept for the process, as looking an algorithm up costs far more than using
    // it.
    static const EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-256-ECB", nullptr);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    int written = 0;
    // With OpenSSL's padding off and only whole blocks given, the update writes everything and no
    // final call is needed.
    Require(context && EVP_CipherInit_ex2(context.get(), cipher, key.data(), nullptr, encrypt, nullptr) &&
            EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
            EVP_CipherUpdate(context.get(), blocks.data(), &written, blocks.data(), static_cast<int>(blocks.size())));
}

}  // namespace

void AesEncrypt(const AesKey& key, Bytes& data) {
    // There is always padding: 20 bytes get 12 bytes of value 12, and 32 bytes get a whole block
    // of 16.
    const std::size_t padding = kBlockSize - data.size() % kBlockSize;
    data.insert(data.end(), padding, static_cast<std::uint8_t>(padding));
    TransformBlocks(key, data, true);
}

bool AesDecrypt(const AesKey& key, Bytes& data) {
    // Also guards the call of back() below, which needs at least one byte.
    if (data.empty() || data.size() % kBlockSize != 0) return false;
    TransformBlocks(key, data, false);
    const std::uint8_t padding = data.back();
    // The range must be checked before counting, or the count could start ahead of the data.
    if (padding == 0 || padding > kBlockSize) return false;
    if (std::count(data.end() - padding, data.end(), padding) != padding) return false;
    data.resize(data.size() - padding);
    return true;
}

std::string ToHex(ByteView bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string Md5Hex(ByteView data) {
    std::array<std::uint8_t, 16> digest{};
    Require(EVP_Digest(data.data(), data.size(), digest.data(), nullptr, EVP_md5(), nullptr));
    return ToHex(digest);
}

Bytes SecureRandomBytes(int count) {
    Bytes bytes(count);
    Require(RAND_bytes(bytes.data(), count) == 1);
    return bytes;
}

Bytes PasswordDigest(std::string_view secret, ByteView salt, int rounds) {
    // 32 bytes are one SHA-256 output, so PBKDF2 runs its rounds for a single block.
    Bytes digest(32);
    Require(PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt.data(),
                              static_cast<int>(salt.size()), rounds, EVP_sha256(), static_cast<int>(digest.size()),
                              digest.data()) == 1);
    return digest;
}

bool SameSecret(ByteView left, ByteView right) {
    // The sizes come first because CRYPTO_memcmp reads the same number of bytes from both.
    return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

}  // namespace platform
