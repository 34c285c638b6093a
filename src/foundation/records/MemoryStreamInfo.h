// The field list of one record type, which writes and reads that type's bodies.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundation/records/ByteReader.h"
#include "foundation/records/MSDBKind.h"

namespace QZBase {

enum class MSFieldKind { FieldInfo = 1, PropertyInfo = 2 };

class MemoryStreamInfo {
public:
    // One tagged member. Its tag is both its key on the wire and its place in the written order.
    struct FieldVo {
        int ExtureKey = 0;
        MSFieldKind FKind = MSFieldKind::FieldInfo;
        // From the start of the record to what `Write` and `Read` are given.
        std::ptrdiff_t Offset = 0;
        // Key and value, or nothing for an absent member.
        std::function<void(platform::Bytes& out, int key, const void* member)> Write;
        std::function<bool(ByteReader& in, void* member)> Read;
    };

    // Throws std::logic_error for a tag that is used twice or names something outside the record.
    template <IMemoryStreamObject T>
    static MemoryStreamInfo Of() {
        T prototype{};
        const auto declare = [](void* record, RecordTags& tag) { static_cast<T*>(record)->Tags(tag); };
        return MemoryStreamInfo(typeid(T).name(), &prototype, sizeof(T), declare);
    }

    void WriteToStream(platform::Bytes& out, const void* record) const;
    bool ReadFromStream(ByteReader& in, void* record) const;

    std::string FullClassName;
    std::vector<FieldVo> FieldList;

private:
    MemoryStreamInfo(std::string name, void* prototype, std::size_t size, void (*declare)(void*, RecordTags&));

    bool ReadMembers(ByteReader& in, void* record) const;
};

}  // namespace QZBase
