/*
 * Turns text from templates into typed values, with one `ReadValue` for each type. The number
 * parsers return an optional, and `Require` turns an empty one into an exception that quotes the
 * text and names what was expected. Vectors and edges go through `ReadNumbers`, which reads each
 * piece with the `float` overload, so a bad piece is reported alone: "1 x" complains of "x".
 */
#include "platform/scene/FieldValues.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/base/Numbers.h"
#include "platform/scene/Kit.h"

namespace platform {
namespace {

template <class T>
T Require(std::optional<T> value, std::string_view text, std::string_view expected) {
    if (!value) ThrowBadValue(text, expected);
    return *value;
}

// Up to four numbers apart by spaces, read where they lie: templates give thousands of sizes and places.
struct Numbers {
    std::array<float, 4> Values{};
    // More than four when there are more.
    std::size_t Count = 0;

    std::size_t size() const { return Count; }
    float operator[](std::size_t index) const { return Values[index]; }
};

Numbers ReadNumbers(std::string_view text) {
    Numbers numbers;
    for (std::size_t start = text.find_first_not_of(' '); start != std::string_view::npos;) {
        // The last number has no space after it: `find` gives `npos`, and the minimum makes that
        // the end of the text.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        float number = 0;
        ReadValue(text.substr(start, end - start), number);
        if (numbers.Count < numbers.Values.size()) numbers.Values[numbers.Count] = number;
        // Counts on past the four that are kept, so that five numbers fail the callers' checks
        // instead of passing as four.
        ++numbers.Count;
        start = text.find_first_not_of(' ', end);
    }
    return numbers;
}

template <class Vector>
void ReadVector(std::string_view text, Vector& value) {
    const auto numbers = ReadNumbers(text);
    if (numbers.size() == 0 || numbers.size() > static_cast<std::size_t>(Vector::length()))
        ThrowBadValue(text, "a vector");
    // A single number fills every axis: "2" gives (2, 2, 2). Otherwise axes without a number keep
    // what `value` held: "1 2" leaves the third axis of a `Vec3` alone.
    if (numbers.size() == 1) value = Vector(numbers[0]);
    for (std::size_t axis = 0; axis < numbers.size(); ++axis) value[static_cast<int>(axis)] = numbers[axis];
}

}  // namespace

void ThrowBadValue(std::string_view text, std::string_view expected) {
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

void ReadValue(std::string_view text, bool& value) {
    if (text != "true" && text != "false") ThrowBadValue(text, "true or false");
    value = text == "true";
}

void ReadValue(std::string_view text, int& value) { value = Require(ParseInt(text), text, "a whole number"); }
void ReadValue(std::string_view text, float& value) { value = Require(ParseFloat(text), text, "a number"); }
void ReadValue(std::string_view text, double& value) { value = Require(ParseDouble(text), text, "a number"); }
void ReadValue(std::string_view text, std::string& value) { value = ReplaceAll(text, "\\n", "\n"); }
void ReadValue(std::string_view text, Vec2& value) { ReadVector(text, value); }
void ReadValue(std::string_view text, Vec3& value) { ReadVector(text, value); }
void ReadValue(std::string_view text, Vec4& value) { ReadVector(text, value); }

void ReadValue(std::string_view text, Edges& value) {
    const auto numbers = ReadNumbers(text);
    if (numbers.size() != 1 && numbers.size() != 2 && numbers.size() != 4)
        ThrowBadValue(text, "one, two or four numbers");
    // The order is top, right, bottom, left, and wraps round when fewer are given. For "10 20",
    // index 2 wraps to 0 and 3 to 1, so top and bottom are 10, right and left 20.
    const auto at = [&](std::size_t index) { return numbers[index % numbers.size()]; };
    value = {.Left = at(3), .Top = at(0), .Right = at(1), .Bottom = at(2)};
}

// "gold", "#FFD700" or either with an opacity: "gold 0.5".
void ReadValue(std::string_view text, Color& value) {
    const std::size_t space = text.find(' ');
    const std::string_view colour = text.substr(0, space);
    const std::string_view opacity = space == std::string_view::npos ? "" : text.substr(space + 1);
    // Only one space may stand in the text: a second one, even right after the first, is refused.
    if (opacity.find(' ') != std::string_view::npos) ThrowBadValue(text, "a colour");
    const auto named = Kit::Shared().FindColor(colour);
    value = Require(named ? named : ParseColor(colour), text, "a colour");
    // Scales the opacity the colour already has: 0.5 on a colour of opacity 0.5 gives 0.25.
    if (space != std::string_view::npos) value.A *= ReadValueAs<float>(opacity);
}

}  // namespace platform
