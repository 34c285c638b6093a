// The plain binary form of the packer's files: a tag, a checksum, then little-endian fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Bytes.h"

namespace platform {

class SealedWriter {
public:
    explicit SealedWriter(std::string_view tag);

    void WriteInt(int value);
    void WriteFloat(float value);
    void WriteBytes(ByteView bytes);
    void WriteText(std::string_view text) { WriteBytes(AsBytes(text)); }
    void WriteTexts(const std::vector<std::string>& texts);

    Bytes Seal() &&;

private:
    std::string mBytes;
    std::size_t mChecksumAt;
};

// After any fault (a wrong tag or checksum, a field past the end) it reads zeros, so check once, at the end.
class SealedReader {
public:
    SealedReader(ByteView bytes, std::string_view tag);

    int ReadInt();
    float ReadFloat();
    // The length of a list, which cannot be more than the bytes that are left.
    int ReadCount();
    Bytes ReadBytes();
    std::string ReadText();
    std::vector<std::string> ReadTexts();

    bool WasWhole() const { return !mFailed && mRest.empty(); }

private:
    ByteView Take(std::size_t count);

    ByteView mRest;
    bool mFailed = false;
};

}  // namespace platform
