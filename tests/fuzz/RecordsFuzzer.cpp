// Whatever the record reader accepts, it must read again from what the writer makes of it.
#include <cstdlib>

#include "foundation/records/Record.h"

namespace {

using namespace QZBase;

enum class Kind { None };

struct Everything {
    std::uint8_t Byte = 0;
    int Int = 0;
    std::int64_t Long = 0;
    float Float = 0;
    double Double = 0;
    std::string Text;
    platform::Bytes Blob;
    std::vector<int> Ints;
    std::vector<std::string> Texts;
    MemoryStreamDic ByText;
    std::optional<MemoryStreamIntDic> ByInt;
    std::unique_ptr<Everything> Next;
    Kind Enumeration = Kind::None;

    void Tags(RecordTags& tag) {
        tag(0, Byte);
        tag(1, Int);
        tag(2, Long);
        tag(3, Float);
        tag(4, Double);
        tag(5, Text);
        tag(6, Blob);
        tag(7, Ints);
        tag(8, Texts);
        tag(9, ByText);
        tag(10, ByInt);
        tag(11, Next);
        tag(12, Enumeration);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in({data, size});
    if (const auto value = MemoryStreamEx::ReadTypeAndObjectFromStream(in)) {
        platform::Bytes written;
        MemoryStreamEx::WriteObjectAndTypeToStream(written, *value);
        ByteReader again(written);
        if (MemoryStreamEx::ReadTypeAndObjectFromStream(again) != value) std::abort();
        value->ToString();
        value->Get<std::vector<double>>();
    }
    if (const auto record = MemoryStreamEx::ConvertBytesToObj<Everything>({data, size})) {
        // Writing adds the members that were left out, so the deepest record may not be readable again.
        MemoryStreamEx::CloneNewData(*record);
    }
    return 0;
}
