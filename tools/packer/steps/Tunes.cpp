// Tunes in ABC notation, one to a file, played by a synthesizer into Ogg Vorbis.
#include <cstdio>
#include <cstring>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tools/packer/Plan.h"
#include "tools/packer/sound/MidiLength.h"
#include "tools/packer/sound/Workbench.h"

namespace packer {
namespace {

using namespace platform;

// Part of every tune's key, so a new value remakes all the tunes.
constexpr std::string_view kVersion = "1";
// Looked for anywhere in the tune's text; a tune that holds it is not made into a loop.
constexpr std::string_view kPlayedOnce = "%%once";
// One sample for each of the two channels, 8 bytes with the usual 4-byte float.
constexpr std::size_t kFrameSize = 2 * sizeof(float);

// The converter reports a fault and carries on. Its warnings count too: a short bar puts the voices out of step.
void ThrowFirstComplaint(const Source& source, const std::string& printed) {
    for (const std::string& message : Split(printed, "\n")) {
        if (!message.starts_with("Error") && !message.starts_with("Warning")) continue;
        int line = 1;
        // Reads 12 from "Error in line-char 12-3 : text". When the message has another form the
        // line stays 1.
        std::sscanf(message.c_str(), "%*s in line-char %d", &line);
        // Keeps what follows the first colon. Without a colon, find gives npos, adding 1 wraps it
        // to 0, and the whole message is kept.
        throw SourceError(source.AtLine(std::max(line, 1)), Trim(message.substr(message.find(':') + 1)));
    }
}

Bytes ToMidi(const Workbench& bench, const Source& source) {
    bench.Write("tune.abc", AsBytes(source.Text));
    const std::string midi = bench.File("tune.mid");
    ThrowFirstComplaint(source, bench.Run({"abc2midi", bench.File("tune.abc"), "-o", midi}, source.AtLine(1)));
    // Checked apart from the complaints, since the converter can end without a file and without a
    // message that starts like one.
    if (!std::filesystem::exists(midi)) throw SourceError(source.AtLine(1), "a tune needs an X: line and a K: line");
    return bench.Read("tune.mid");
}

// Cuts the sound where the music ends and lets what still rings sound over its start, so that it loops seamlessly.
void FoldIntoLoop(Bytes& samples, double seconds) {
    // Rounds to whole frames before turning them into bytes, so the cut never falls between the
    // two channels.
    const std::size_t size = RoundToInt(seconds * kSampleRate) * kFrameSize;
    // With a size of 16 bytes, the sample at 20 is added to the one at 4, and the one at 40 to the
    // one at 8. The size is a multiple of a frame, so left stays on left, and a tail longer than
    // the tune wraps round more than once.
    for (std::size_t at = size; at + sizeof(float) <= samples.size(); at += sizeof(float)) {
        float ringing = 0;
        float sum = 0;
        // Copied out and back because the buffer holds plain bytes, not floats.
        std::memcpy(&ringing, &samples[at], sizeof ringing);
        std::memcpy(&sum, &samples[at % size], sizeof sum);
        sum += ringing;
        std::memcpy(&samples[at % size], &sum, sizeof sum);
    }
    samples.resize(size);
}

Bytes Render(const Source& source, const Path& soundFont) {
    const Workbench bench;
    const Place where = source.AtLine(1);
    // ToMidi also leaves tune.mid on the bench, where the synthesizer reads it below.
    const double seconds = MidiLength(ToMidi(bench, source));
    if (seconds <= 0) throw SourceError(where, "the tune has no notes");
    // The synthesizer would quietly take another.
    if (!std::filesystem::exists(soundFont)) throw SourceError(where, soundFont.string() + " is missing");

    const std::string rate = std::to_string(kSampleRate);
    const std::string raw = bench.File("tune.raw");
    // Writes samples without a header, so the format and rate asked for here must agree with what
    // SoX is told below: 32-bit floats, the same rate, two channels.
    bench.Run(
        {"fluidsynth", "-niq", "-r", rate, "-T", "raw", "-O", "float", "-F", raw, soundFont, bench.File("tune.mid")},
        where);

    std::vector<std::string> encode{"sox",  "-R", "-t", "f32", "-r", rate, "-c", "2", raw, bench.File("tune.ogg"),
                                    "norm", "-4"};
    if (Contains(source.Text, kPlayedOnce)) {
        // "silence" trims from the start, so the sound is turned round, trimmed of what is quieter
        // than 0.1%, and turned back. That takes the quiet end off a tune played once.
        encode.insert(encode.end(), {"reverse", "silence", "1", "0.01", "0.1%", "reverse"});
    } else {
        Bytes samples = bench.Read("tune.raw");
        FoldIntoLoop(samples, seconds);
        // Replaces the raw file before the encoder, run below for both cases, reads it.
        bench.Write("tune.raw", samples);
    }
    bench.Run(encode, where);
    return bench.Read("tune.ogg");
}

void PlanTunes(Plan& plan) {
    const Path soundFont = plan.Options().SoundFont;
    for (const SourcePtr& source : plan.Sources("sound", ".abc")) {
        // Planning converts nothing, so a fault in the notes shows only when the job is made.
        plan.Assets.push_back({
            .Kind = PackedKind::Sound,
            .Address = SoundAddress(source->Relative.stem()),
            .Where = source->AtLine(1),
            .MarkedBuiltIn = source->IsMarkedBuiltIn(),
            .Key = HashOf({kVersion, soundFont.native(), source->Hash}),
            .Make = [=] { return Render(*source, soundFont); },
        });
    }
}

const Step kStep("tunes", PlanTunes);

}  // namespace
}  // namespace packer
