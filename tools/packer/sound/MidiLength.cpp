/*
 * Computes the playing time by reading each track for its last tick and its tempo changes, then
 * adding up the time under each tempo. The tempos of all tracks share one map, so the sum has to
 * wait until the last track is read.
 */
#include "tools/packer/sound/MidiLength.h"

#include <algorithm>
#include <map>

namespace packer {
namespace {

constexpr int kMetaEvent = 0xFF;
constexpr int kSetTempo = 0x51;
constexpr int kDefaultTempo = 500'000;

// From a tick on, the microseconds that a quarter note takes.
using Tempos = std::map<long, long>;

struct Cursor {
    std::string_view Rest;

    int Peek() const { return static_cast<std::uint8_t>(Rest.at(0)); }
    std::string_view Take(std::size_t count) {
        const std::string_view taken = Rest.substr(0, count);
        // This substr throws when fewer than `count` bytes are left; the one above would just give
        // a shorter view.
        Rest = Rest.substr(count);
        return taken;
    }
    long Number(std::size_t size) {
        long value = 0;
        for (const std::uint8_t byte : Take(size)) value = value << 8 | byte;
        return value;
    }
    long VariableNumber() {
        long value = 0;
        // Seven bits a byte, highest first, and a set top bit means that more follow: 0x81 0x48 is
        // 1 * 128 + 72 = 200.
        for (long byte = 0x80; byte & 0x80; value = value << 7 | (byte & 0x7F)) byte = Number(1);
        return value;
    }
};

// Gives the tick that the track ends at.
long ReadTrack(Cursor track, Tempos& tempos) {
    long tick = 0;
    long status = 0;
    while (!track.Rest.empty()) {
        tick += track.VariableNumber();
        // A byte without the top bit is already data, and the event repeats the previous status.
        if (track.Peek() & 0x80) status = track.Number(1);
        if (status < 0xF0) {
            const bool hasOneValue = status >= 0xC0 && status < 0xE0;
            track.Take(hasOneValue ? 1 : 2);
            continue;
        }
        // Number(1) also takes the type byte of other meta events; the remaining events here have
        // none before their length.
        const bool isTempo = status == kMetaEvent && track.Number(1) == kSetTempo;
        Cursor data{track.Take(track.VariableNumber())};
        if (isTempo) tempos[tick] = data.Number(3);
    }
    return tick;
}

}  // namespace

double MidiLength(platform::ByteView midi) {
    Cursor file{platform::AsText(midi)};
    file.Take(12);
    const long quarter = file.Number(2);
    // At least 1, as it is a divisor below.
    const long sixteenth = std::max(quarter / 4, 1L);

    Tempos tempos{{0, kDefaultTempo}};
    long end = 0;
    while (!file.Rest.empty()) {
        file.Take(4);
        end = std::max(end, ReadTrack({file.Take(file.Number(4))}, tempos));
    }
    // With 480 ticks a quarter, 1925 becomes (1925 + 60) / 120 * 120 = 1920.
    end = (end + sixteenth / 2) / sixteenth * sixteenth;

    double microseconds = 0;
    for (auto tempo = tempos.rbegin(); tempo != tempos.rend(); ++tempo) {
        // Walks from the last tempo to the first. A tempo that starts after the end covers no
        // ticks and adds nothing.
        const long start = std::min(tempo->first, end);
        microseconds += static_cast<double>(end - start) * tempo->second / quarter;
        end = start;
    }
    return microseconds / 1e6;
}

}  // namespace packer
