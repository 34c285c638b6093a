// MD5 digests as hexadecimal text. The servers compare them as text, so the case of each form matters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Files.h"

namespace QZBase {
namespace MD5Tools {

// Lower case. `codeType` is "utf-8" or "utf-16"; any other encoding gives none.
std::optional<std::string> StrMD5(std::string_view dataStr, std::string_view codeType = "utf-8");
// Upper case; none for a file that cannot be read.
std::optional<std::string> FileMD5(const platform::Path& filePath);

}  // namespace MD5Tools

namespace FileMD5 {

// Lower case.
std::optional<std::string> CalcFileMD5(const platform::Path& path);

}  // namespace FileMD5

namespace StringTools {

using MD5Tools::StrMD5;

}  // namespace StringTools
}  // namespace QZBase
