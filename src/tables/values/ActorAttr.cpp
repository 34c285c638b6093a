/*
 * Converts attribute vectors to and from bytes, renders them as text and sums loose bonuses. The
 * slots are written and read in order from 0, so the position in the stream is the kind.
 * ActorAttrEx instead keeps lists of kind and sum, handled by the helpers at the top, and so has
 * room for kinds beyond the slots.
 */
#include "tables/values/ActorAttr.h"

#include <algorithm>
#include <ranges>

#include <fmt/ranges.h>

#include "foundation/records/MemoryStreamEx.h"

namespace QZ::Game {

namespace {

namespace Stream = QZBase::MemoryStreamEx;

template <class Number>
using Sums = std::vector<std::pair<int, Number>>;

// The first bonus of a kind appends a pair and later ones add to it: 5 and then 3 for kind 101
// leave the single pair (101, 8).
template <class Number>
void AddTo(Sums<Number>& sums, int kind, Number value) {
    if (kind <= 0) return;
    const auto sum = std::ranges::find(sums, kind, &std::pair<int, Number>::first);
    if (sum == sums.end()) {
        sums.emplace_back(kind, value);
    } else {
        sum->second += value;
    }
}

template <class Number>
Number SumOf(const Sums<Number>& sums, int kind) {
    const auto sum = std::ranges::find(sums, kind, &std::pair<int, Number>::first);
    return sum == sums.end() ? 0 : sum->second;
}

// Takes a copy, because the action may add to the sums.
template <class Number>
void Visit(Sums<Number> sums, const std::function<void(int, Number)>& action) {
    // Calling an empty std::function would throw.
    if (!action) return;
    for (const auto& [kind, value] : sums) action(kind, value);
}

}  // namespace

void ActorAttr::WriteToStream(platform::Bytes& out) const {
    for (const int value : mAttrs) Stream::WriteToInt(out, value);
}

void ActorAttr::ReadFromStream(QZBase::ByteReader& in) {
    for (int kind = 0; kind < Length; ++kind) {
        const auto value = Stream::ReadInt(in);
        if (!value) return;
        // Set ignores the value on a read-only vector, but the stream still moves on.
        Set(kind, *value);
    }
}

platform::Bytes ActorAttr::ToBytesArr() const {
    platform::Bytes bytes;
    WriteToStream(bytes);
    return bytes;
}

bool ActorAttr::FromBytesArr(platform::ByteView bytes) {
    if (bytes.empty()) return false;
    // Comes before the read, because ReadFromStream leaves the slots that the bytes lack as they
    // are.
    Clear();
    QZBase::ByteReader in(bytes);
    ReadFromStream(in);
    return true;
}

std::string ActorAttr::DataToString() const {
    std::string text;
    for (int kind = 1; kind < Length; ++kind) {
        // Skips slots that have no kind, such as 16 and 17.
        if (!ALLAttrDef::HasName(kind)) continue;
        text += fmt::format("<color=blue>{}</color>：<color=green>{}</color> ", ALLAttrDef::String(kind), mAttrs[kind]);
    }
    return text;
}

std::string ActorAttr::GetCheckDataString() const {
    const auto values = kCheckedKinds | std::views::transform([this](int kind) { return mAttrs[kind]; });
    // The values stand without their kinds, so the order of kCheckedKinds is the format: life
    // first, then physical attack, as in 900_120 and so on.
    return fmt::to_string(fmt::join(values, "_"));
}

void ActorAttrEx::AddFixed(int kind, int value) { AddTo(mAAttrFixed, kind, value); }

void ActorAttrEx::AddPercent(int kind, float value) { AddTo(mAAttrPercent, kind, value); }

int ActorAttrEx::Fixed(int kind) const { return SumOf(mAAttrFixed, kind); }

float ActorAttrEx::Percent(int kind) const { return SumOf(mAAttrPercent, kind); }

void ActorAttrEx::ForAllFixed(const std::function<void(int, int)>& action) const { Visit(mAAttrFixed, action); }

void ActorAttrEx::ForAllPercent(const std::function<void(int, float)>& action) const { Visit(mAAttrPercent, action); }

}  // namespace QZ::Game
