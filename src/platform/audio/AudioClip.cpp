#include "platform/audio/AudioClip.h"

#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::string_view kPageStart{"OggS\0", 5};
constexpr std::string_view kHeaderStart = "\1vorbis";
constexpr std::size_t kSampleCountInPage = 6;
constexpr std::size_t kRateInHeader = 12;

template <class T>
T ReadField(std::string_view ogg, std::size_t start, std::size_t offset) {
    T value = 0;
    if (start < ogg.size() && ogg.size() - start >= offset + sizeof value) {
        std::memcpy(&value, &ogg[start + offset], sizeof value);
    }
    if (value <= 0) throw std::runtime_error("it is not Ogg Vorbis");
    return value;
}

// The last page tells how many samples there are, so the length is known without a decoder or a sound device.
float LengthOf(std::string_view ogg) {
    const auto rate = ReadField<std::int32_t>(ogg, ogg.find(kHeaderStart), kRateInHeader);
    const auto samples = ReadField<std::int64_t>(ogg, ogg.rfind(kPageStart), kSampleCountInPage);
    return static_cast<float>(samples) / rate;
}

}  // namespace

AudioClip::AudioClip(Bytes ogg) : mOgg(std::move(ogg)), mLength(LengthOf(AsText(mOgg))) {}

}  // namespace platform
