// The base of the records inside a blob cell. Each begins with a check byte.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/records/MemoryStreamEx.h"

namespace QZ::Game {

// A derived record calls the base first, then reads or writes its own fields.
class GSDBFieldBytesVO {
public:
    static constexpr std::uint8_t CC = 254;

    virtual ~GSDBFieldBytesVO() = default;

    // What stands in a list for a record that is absent.
    static GSDBFieldBytesVO Null() { return {}; }

    virtual std::string ShowLabel() const { return "null"; }
    // Draws the record in an editing view, and answers whether it is to be deleted.
    virtual bool OnDrawGUI() { return false; }
    virtual bool ReadFromStream(QZBase::ByteReader& in) { return QZBase::MemoryStreamEx::ReadByte(in) == CC; }
    virtual void WriteToStream(platform::Bytes& out) const { QZBase::MemoryStreamEx::WriteToByte(out, CC); }
};

}  // namespace QZ::Game
