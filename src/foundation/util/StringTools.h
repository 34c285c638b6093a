// Random texts, display widths and range texts.
#pragma once

#include <string>
#include <string_view>

namespace QZBase {
namespace StringTools {

enum class CharPool { Normal = 0, Simple = 1, BigChar = 2, SmallChar = 3, AllChar = 4 };

// Not for secrets: it draws from QZRandom.
std::string GetRandomString(int len, CharPool pool);

}  // namespace StringTools

// A UTF-16 unit below 256 is one wide, any other two.
namespace StringUtil {

int Tools_String_GetLength(std::string_view text);
// The longest beginning of the text that is at most `maxLenth` wide.
std::string Tools_String_SubLength(std::string_view text, int maxLenth);

}  // namespace StringUtil

// "min|max", or a lone number.
namespace IntRangeString {

struct Range {
    int Min = 0;
    int Max = 0;
};

int RandomInt(std::string_view text);
Range GetMinMax(std::string_view text);

}  // namespace IntRangeString
}  // namespace QZBase
