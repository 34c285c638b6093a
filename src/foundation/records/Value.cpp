#include "foundation/records/Value.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "foundation/records/ValueBag.h"
#include "platform/base/Numbers.h"

namespace QZBase {
namespace {

std::string BagText(const auto& bag) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : bag.Entries()) entries.push_back(fmt::format("{}: {}", key, value.ToString()));
    return fmt::format("{{{}}}", fmt::join(entries, ", "));
}

template <class... Elements>
std::string ListText(const Value& list) {
    std::string text = "[...]";
    const auto describe = [&](const auto* elements) {
        if (elements) text = fmt::format("[{}]", fmt::join(*elements, ", "));
    };
    (describe(list.Peek<std::vector<Elements>>()), ...);
    return text;
}

platform::Bytes Written(const Value& value) {
    platform::Bytes bytes;
    MemoryStreamEx::WriteObjectAndTypeToStream(bytes, value);
    return bytes;
}

}  // namespace

Value Value::HollowList(MSDBKind elementKind, int count) {
    if (IsPlain(elementKind)) throw std::invalid_argument("A list of plain values carries its elements");
    Value list;
    list.mKind = MSDBKind::List;
    list.mElementKind = elementKind;
    list.mContent = Box(count);
    return list;
}

std::string Value::ToString() const {
    switch (mKind) {
        case MSDBKind::Byte:
            return std::to_string(Content<std::uint8_t>());
        case MSDBKind::Int:
            return std::to_string(Content<int>());
        case MSDBKind::Long:
            return std::to_string(Content<std::int64_t>());
        case MSDBKind::Float:
            return platform::FormatFloat(Content<float>());
        case MSDBKind::Double:
            return platform::FormatDouble(Content<double>());
        case MSDBKind::String:
            return Content<std::string>();
        case MSDBKind::Bytes:
        case MSDBKind::IMemoryStreamObject:
            return fmt::format("({} bytes)", Content<platform::Bytes>().size());
        case MSDBKind::MemoryStreamDic:
            return BagText(Content<MemoryStreamDic>());
        case MSDBKind::MemoryStreamIntDic:
            return BagText(Content<MemoryStreamIntDic>());
        case MSDBKind::List:
            return ListText<int, std::int64_t, float, double, std::string>(*this);
        default:
            return "";
    }
}

bool Value::operator==(const Value& other) const { return Written(*this) == Written(other); }

const platform::Bytes* Value::RecordBody() const {
    const bool encoded = mKind == MSDBKind::Bytes || mKind == MSDBKind::IMemoryStreamObject;
    return encoded ? &Content<platform::Bytes>() : nullptr;
}

Value Value::AsList() const {
    if (mKind != MSDBKind::Bytes) return mKind == MSDBKind::List ? *this : Value();
    ByteReader in(Content<platform::Bytes>());
    return MemoryStreamEx::ReadList(in).value_or(Value());
}

}  // namespace QZBase
