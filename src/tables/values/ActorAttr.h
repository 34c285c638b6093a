// Vectors of attribute values, indexed by the kinds of `ALLAttrDef`.
// A kind outside a vector reads as 0, and writing it does nothing. Sums wrap around; nothing is clamped.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Bytes.h"
#include "tables/values/ALLAttrDef.h"

namespace QZBase {
class ByteReader;
}

namespace QZ::Game {

class ActorAttr {
public:
    static constexpr int Length = ALLAttrDef::属性总数;

    int operator[](int kind) const { return IsSlot(kind) ? mAttrs[kind] : 0; }
    void Set(int kind, int value) {
        if (IsSlot(kind) && !ReadOnly) mAttrs[kind] = value;
    }
    void Add(int kind, int value) { Set(kind, (*this)[kind] + value); }
    void Clear() { CloneFrom({}); }
    // Takes the values alone, where a plain copy would also take `ReadOnly`.
    void CloneFrom(const ActorAttr& other) {
        if (!ReadOnly) mAttrs = other.mAttrs;
    }

    // 50 big-endian integers. A slot that the stream lacks keeps its value.
    void WriteToStream(platform::Bytes& out) const;
    void ReadFromStream(QZBase::ByteReader& in);
    platform::Bytes ToBytesArr() const;
    // False, with nothing changed, for no bytes. A slot that they lack becomes 0.
    bool FromBytesArr(platform::ByteView bytes);

    // For the log.
    std::string DataToString() const;
    // What a battle report tells the server about a fighter.
    std::string GetCheckDataString() const;
    static constexpr std::array<int, 9> kCheckedKinds = {
        ALLAttrDef::生命, ALLAttrDef::物攻, ALLAttrDef::物防,         ALLAttrDef::命中,        ALLAttrDef::闪避,
        ALLAttrDef::魔攻, ALLAttrDef::魔防, ALLAttrDef::物理受伤加成, ALLAttrDef::魔法受伤加成};

    bool operator==(const ActorAttr& other) const { return mAttrs == other.mAttrs; }

    bool ReadOnly = false;  // every write is ignored

private:
    static constexpr bool IsSlot(int kind) { return kind >= 0 && kind < Length; }

    std::array<int, Length> mAttrs{};
};

// Percentages by kind. It has no slot 0.
class ActorAttrFloat {
public:
    float operator[](int kind) const { return IsSlot(kind) ? mAttrs[kind] : 0; }
    void Set(int kind, float value) {
        if (IsSlot(kind) && !ReadOnly) mAttrs[kind] = value;
    }
    void Add(int kind, float value) { Set(kind, (*this)[kind] + value); }
    // These two also change a vector that is read-only.
    void Clear() { mAttrs = {}; }
    void CloneFrom(const ActorAttrFloat& other) { mAttrs = other.mAttrs; }

    bool ReadOnly = false;

private:
    static constexpr bool IsSlot(int kind) { return kind >= 1 && kind < ActorAttr::Length; }

    std::array<float, ActorAttr::Length> mAttrs{};
};

// Fixed and percentage bonuses, summed by kind. Takes any kind above 0, also those without a slot.
class ActorAttrEx {
public:
    void AddFixed(int kind, int value);
    void AddPercent(int kind, float value);
    int Fixed(int kind) const;
    float Percent(int kind) const;
    // In the order in which the kinds were first added.
    void ForAllFixed(const std::function<void(int kind, int value)>& action) const;
    void ForAllPercent(const std::function<void(int kind, float value)>& action) const;
    void Clear() { *this = {}; }

private:
    std::vector<std::pair<int, int>> mAAttrFixed;
    std::vector<std::pair<int, float>> mAAttrPercent;
};

}  // namespace QZ::Game
