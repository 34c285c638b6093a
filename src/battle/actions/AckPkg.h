// The battle's vocabulary of actions: a package is a list of records, each an action kind with typed values, and has a
// compact tagged byte form. The result kinds label every hit that the scene shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "foundation/records/ByteReader.h"
#include "foundation/util/ObjectPool.h"
#include "platform/base/Bytes.h"

namespace QZ::Game {

class AckPkg {
public:
    enum class Kind : int {
        Damage = 1,
        Skill = 1001,
        Buff = 1002,
        ATKTrigger = 1010,
        DHOT = 1011,
        Stiffness = 1020,
        PosEff = 1030,
        HP = 2001,
        MP = 2002,
        SkillEffect = 10001,
        SkillResult = 10002,
    };

    enum class SkillResultKind : int { normal = 0, immune = 1, miss = 2, defense = 3, crit = 4 };

    static constexpr std::uint8_t VDNULL = 0;
    static constexpr std::uint8_t VDBYTE = 1;
    static constexpr std::uint8_t VDCHAR = 2;
    static constexpr std::uint8_t VDINT = 3;
    static constexpr std::uint8_t VDLONG = 4;
    static constexpr std::uint8_t VDBYTEARR = 201;
    static constexpr std::uint8_t VDCHARARR = 202;
    static constexpr std::uint8_t VDINTARR = 203;
    static constexpr std::uint8_t VDLONGARR = 204;
    static constexpr std::uint8_t VDSTRING = 255;

    static constexpr int kMaxRecords = 1000;
    static constexpr int kPoolSize = 50;

    // A character is 16-bit, but only its low 8 bits survive the byte form.
    using Value = std::variant<std::monostate, std::uint8_t, char16_t, int, std::int64_t, platform::Bytes,
                               std::u16string, std::vector<int>, std::vector<std::int64_t>, std::string>;

    struct VO {
        AckPkg::Kind Kind = AckPkg::Kind::Damage;
        // None and empty are written alike, and read back as none.
        std::optional<std::vector<Value>> Values;

        // The value at `index` when it is a T; otherwise T's default.
        template <class T>
        T Val(int index) const {
            if (!Values || index < 0 || index >= static_cast<int>(Values->size())) return T();
            const T* value = std::get_if<T>(&(*Values)[index]);
            return value ? *value : T();
        }

        void WriteToStream(platform::Bytes& ms) const;
        bool ReadFromStream(QZBase::ByteReader& ms);

        bool operator==(const VO&) const = default;
    };

    // Null when the pool is empty: it never makes packages.
    static std::shared_ptr<AckPkg> Get();
    // Empties `sap` and keeps it for reuse, unless the pool is full.
    static void Set(std::shared_ptr<AckPkg> sap);

    void Add(Kind kind, std::vector<Value> vals);
    void Clear() { List.clear(); }
    std::vector<VO> FindAll(Kind kind) const;

    platform::Bytes ToBytesArr() const;
    // On failure the records read before it stay in the list.
    bool FromBytesArr(platform::ByteView arr);

    std::vector<VO> List;

private:
    static QZBase::ObjectPool<AckPkg>& Pool();
};

}  // namespace QZ::Game
