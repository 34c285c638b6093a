#include "platform/text/FontFile.h"

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FontFile::FontFile(const std::string& path) : mDescriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat status{};
    if (mDescriptor < 0 || fstat(mDescriptor, &status) != 0) return;
    mStream.size = static_cast<unsigned long>(status.st_size);
    mStream.descriptor.pointer = this;
    mStream.read = &FontFile::Read;
}

FontFile::~FontFile() {
    if (mDescriptor >= 0) close(mDescriptor);
}

// A read of no bytes is a move, which fails past the end. A read that would take a block or more is read whole, apart.
unsigned long FontFile::Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto& file = *static_cast<FontFile*>(stream->descriptor.pointer);
    if (count == 0) return offset > stream->size ? 1 : 0;
    if (count >= kBlock) {
        const ssize_t read = pread(file.mDescriptor, buffer, count, static_cast<off_t>(offset));
        return read < 0 ? 0 : static_cast<unsigned long>(read);
    }
    unsigned long done = 0;
    while (done < count) {
        const Block& block = file.BlockAt(offset + done);
        const unsigned long inside = offset + done - block.Start;
        if (inside >= block.Bytes.size()) break;
        const unsigned long piece = std::min(count - done, static_cast<unsigned long>(block.Bytes.size() - inside));
        std::memcpy(buffer + done, block.Bytes.data() + inside, piece);
        done += piece;
    }
    return done;
}

// The block kept that holds the offset, or else the one used longest ago, read anew.
const FontFile::Block& FontFile::BlockAt(unsigned long offset) {
    const unsigned long start = offset / kBlock * kBlock;
    Block* chosen = &mBlocks[0];
    for (Block& block : mBlocks) {
        if (!block.Bytes.empty() && block.Start == start) {
            chosen = &block;
            break;
        }
        if (block.LastUse < chosen->LastUse) chosen = &block;
    }
    if (chosen->Bytes.empty() || chosen->Start != start) {
        chosen->Bytes.resize(kBlock);
        const ssize_t read = pread(mDescriptor, chosen->Bytes.data(), kBlock, static_cast<off_t>(start));
        chosen->Bytes.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
        chosen->Start = start;
    }
    chosen->LastUse = ++mUses;
    return *chosen;
}

}  // namespace platform
