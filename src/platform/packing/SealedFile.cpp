/*
 * Writes and reads tagged, checksummed bytes. The writer reserves the checksum's place right after
 * the tag, appends fields, and fills the place in Seal. The reader checks both in its constructor,
 * then hands out fields through Take, which stops for good at the first fault. Fields carry no
 * names or types, so reads must match the writes in kind and order.
 */
#include "platform/packing/SealedFile.h"

#include <bit>
#include <cstring>

#include <libdeflate.h>

namespace platform {
namespace {

// Ints are copied as they lie in memory, which is the format's byte order only on such a machine.
static_assert(std::endian::native == std::endian::little);

// The CRC-32 of zlib, from libdeflate, which computes it about twice as fast: every bundle is checked as it is read.
int Checksum(ByteView bytes) { return static_cast<int>(libdeflate_crc32(0, bytes.data(), bytes.size())); }

}  // namespace

SealedWriter::SealedWriter(std::string_view tag) : mBytes(tag), mChecksumAt(tag.size()) { WriteInt(0); }

void SealedWriter::WriteInt(int value) { mBytes.append(reinterpret_cast<const char*>(&value), sizeof value); }

void SealedWriter::WriteFloat(float value) { WriteInt(std::bit_cast<int>(value)); }

void SealedWriter::WriteBytes(ByteView bytes) {
    WriteInt(static_cast<int>(bytes.size()));
    mBytes += AsText(bytes);
}

void SealedWriter::WriteTexts(const std::vector<std::string>& texts) {
    WriteInt(static_cast<int>(texts.size()));
    for (const std::string& text : texts) WriteText(text);
}

Bytes SealedWriter::Seal() && {
    // Covers only what follows the checksum, as in the reader; the tag is compared by itself.
    const int checksum = Checksum(AsBytes(mBytes).subspan(mChecksumAt + sizeof checksum));
    std::memcpy(mBytes.data() + mChecksumAt, &checksum, sizeof checksum);
    return ToBytes(mBytes);
}

SealedReader::SealedReader(ByteView bytes, std::string_view tag) : mRest(bytes) {
    if (AsText(Take(tag.size())) != tag) mFailed = true;
    const int checksum = ReadInt();
    if (checksum != Checksum(mRest)) mFailed = true;
}

ByteView SealedReader::Take(std::size_t count) {
    if (count > mRest.size()) mFailed = true;
    if (mFailed) return {};
    const ByteView taken = mRest.first(count);
    mRest = mRest.subspan(count);
    return taken;
}

int SealedReader::ReadInt() {
    int value = 0;
    const ByteView bytes = Take(sizeof value);
    if (!bytes.empty()) std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

float SealedReader::ReadFloat() { return std::bit_cast<float>(ReadInt()); }

int SealedReader::ReadCount() {
    const int count = ReadInt();
    // A negative count becomes a huge unsigned one and fails here as well, so -1 cannot ask for a
    // giant allocation.
    if (static_cast<std::size_t>(count) > mRest.size()) mFailed = true;
    return mFailed ? 0 : count;
}

Bytes SealedReader::ReadBytes() {
    const ByteView bytes = Take(ReadCount());
    return {bytes.data(), bytes.data() + bytes.size()};
}

std::string SealedReader::ReadText() { return std::string(AsText(Take(ReadCount()))); }

std::vector<std::string> SealedReader::ReadTexts() {
    std::vector<std::string> texts(ReadCount());
    for (std::string& text : texts) text = ReadText();
    return texts;
}

}  // namespace platform
