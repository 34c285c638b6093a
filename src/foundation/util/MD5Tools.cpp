/*
 * Digests a text, or a file's content read as a whole, with MD5. MD5Tools::FileMD5 takes its
 * digest from CalcFileMD5 and raises the case, so for one file the two differ in case alone.
 */
#include "foundation/util/MD5Tools.h"

#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"

namespace QZBase {

std::optional<std::string> MD5Tools::StrMD5(std::string_view dataStr, std::string_view codeType) {
    if (platform::EqualsIgnoreCase(codeType, "utf-8")) return platform::Md5Hex(platform::AsBytes(dataStr));
    if (!platform::EqualsIgnoreCase(codeType, "utf-16")) return std::nullopt;
    const std::u16string units = platform::ToUtf16(dataStr);
    // The units are digested as they lie in memory, so byte order counts: on a little-endian
    // device "A" goes in as the bytes 41 00.
    return platform::Md5Hex({reinterpret_cast<const std::uint8_t*>(units.data()), units.size() * sizeof(char16_t)});
}

std::optional<std::string> MD5Tools::FileMD5(const platform::Path& filePath) {
    const auto digest = QZBase::FileMD5::CalcFileMD5(filePath);
    return digest ? std::optional(platform::ToUpper(*digest)) : std::nullopt;
}

std::optional<std::string> FileMD5::CalcFileMD5(const platform::Path& path) {
    const auto content = platform::ReadFile(path);
    return content ? std::optional(platform::Md5Hex(*content)) : std::nullopt;
}

}  // namespace QZBase
