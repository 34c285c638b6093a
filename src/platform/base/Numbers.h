// The one way to read a number from text, to write a float, and to turn a float into an integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The whole text must be a decimal number in range. Surrounding white space and a leading sign are accepted.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The general form, with at most 7 (float) or 15 (double) significant digits: "1", "0.5", "1.234568E+07".
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// Toward zero. Like the phones' processors, they saturate out of range and give 0 for not-a-number.
int ToInt(double value);
std::int64_t ToLong(double value);
// To the nearest; a half goes to the even neighbour.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

}  // namespace platform
