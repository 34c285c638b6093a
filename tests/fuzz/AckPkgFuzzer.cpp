// Whatever the reader of action packages accepts, it must read again, unchanged, from what the writer makes of it.
#include <cstdlib>

#include "battle/actions/AckPkg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QZ::Game::AckPkg package;
    if (!package.FromBytesArr({data, size})) return 0;
    QZ::Game::AckPkg again;
    if (!again.FromBytesArr(package.ToBytesArr()) || again.List != package.List) std::abort();
    return 0;
}
