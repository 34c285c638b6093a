/*
 * Parse backs the text readers, and FormatGeneral both writers. The conversions to integers end in
 * Truncate, the rounding ones after rounding as a double, so they share its handling of range and
 * not-a-number.
 */
#include "platform/base/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

namespace platform {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
    // from_chars takes no leading plus, so it is dropped here. "+-5" keeps its plus and so fails;
    // without the second test it would read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);

    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early is a failure, so "12x" gives none, as does "1.5" for an integer. from_chars
    // also accepts "inf" and "nan", which isfinite turns away.
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class Integer>
Integer Truncate(double value) {
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    // Casting a double that is out of range is undefined, so the limits are handled first. The
    // largest 64-bit integer becomes 2^63 as a double, one too many, hence >= and not >.
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Integer>(value);
}

// Zero is written apart because negative zero would come out as "-0".
std::string FormatGeneral(double value, int digits) { return value == 0 ? "0" : fmt::format("{:.{}G}", value, digits); }

}  // namespace

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<std::int64_t> ParseLong(std::string_view text) { return Parse<std::int64_t>(text); }
std::optional<float> ParseFloat(std::string_view text) { return Parse<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return Parse<double>(text); }

std::string FormatFloat(float value) { return FormatGeneral(value, 7); }
std::string FormatDouble(double value) { return FormatGeneral(value, 15); }

int ToInt(double value) { return Truncate<int>(value); }
std::int64_t ToLong(double value) { return Truncate<std::int64_t>(value); }
// With the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(double value) { return ToInt(std::nearbyint(value)); }
int FloorToInt(double value) { return ToInt(std::floor(value)); }
int CeilToInt(double value) { return ToInt(std::ceil(value)); }

}  // namespace platform
