// A font file as FreeType reads it, piece by piece as a face asks for its parts. Mapped whole instead, every page that
// a face touched would stay resident, with the pages around it, for the life of the process: a few MiB of each file,
// several times what the face keeps of the tables that it reads through here. A face asks for many small pieces near
// one another, so they come from blocks of the file, of which the last few read are kept.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <freetype/freetype.h>

namespace platform {

class FontFile {
public:
    static constexpr unsigned long kBlock = 16 << 10;

    explicit FontFile(const std::string& path);
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    ~FontFile();

    bool IsOpen() const { return mStream.read != nullptr; }
    // For FT_Open_Face, while this lives.
    FT_Stream Stream() { return &mStream; }

private:
    struct Block {
        unsigned long Start = 0;
        std::vector<unsigned char> Bytes;
        unsigned long LastUse = 0;
    };

    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count);
    const Block& BlockAt(unsigned long offset);

    int mDescriptor;
    FT_StreamRec mStream{};
    std::array<Block, 4> mBlocks;
    unsigned long mUses = 0;
};

}  // namespace platform
