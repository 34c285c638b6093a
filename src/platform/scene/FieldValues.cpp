#include "platform/scene/FieldValues.h"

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

std::vector<float> ReadNumbers(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string& word : Split(text, " ", EmptyPieces::Drop)) ReadValue(word, numbers.emplace_back());
    return numbers;
}

template <class Vector>
void ReadVector(std::string_view text, Vector& value) {
    const auto numbers = ReadNumbers(text);
    if (numbers.empty() || std::ssize(numbers) > Vector::length()) ThrowBadValue(text, "a vector");
    if (numbers.size() == 1) value = Vector(numbers[0]);
    for (int axis = 0; axis < std::ssize(numbers); ++axis) value[axis] = numbers[axis];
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
    const auto at = [&](std::size_t index) { return numbers[index % numbers.size()]; };
    value = {.Left = at(3), .Top = at(0), .Right = at(1), .Bottom = at(2)};
}

void ReadValue(std::string_view text, Color& value) {
    const auto words = Split(text, " ");
    if (words.size() > 2) ThrowBadValue(text, "a colour");
    const auto named = Kit::Shared().FindColor(words[0]);
    value = Require(named ? named : ParseColor(words[0]), text, "a colour");
    if (words.size() == 2) value.A *= ReadValueAs<float>(words[1]);
}

}  // namespace platform
