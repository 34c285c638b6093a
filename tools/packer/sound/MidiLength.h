// How long the music of a MIDI file lasts.
#pragma once

#include "platform/base/Bytes.h"

namespace packer {

// In seconds, to the nearest sixteenth note: a track ends a few ticks after its last note or rest.
// Throws std::out_of_range for a file that is cut short.
double MidiLength(platform::ByteView midi);

}  // namespace packer
