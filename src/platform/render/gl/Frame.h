// All that GL must do for one picture, as plain data: a frame that equals the one before need not be drawn.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/gl/Surface.h"

namespace platform {

enum class Shader { Plain, Flat, Gray, Silhouette, Hole, Scroll, Blur };

struct Frame {
    struct Vertex {
        // x, y and w in clip space.
        Vec3 Position;
        Vec2 Uv;
        // Premultiplied; an alpha of 0 adds.
        std::array<std::uint8_t, 4> Tint;
    };

    struct State {
        Shader Program = Shader::Plain;
        unsigned TextureId = 0;
        // In whole pixels.
        Rect Scissor;
        // What they mean is the shader's affair.
        Vec4 Values{0};
        Vec4 Place{0};

        bool operator==(const State&) const = default;
    };

    // One draw call.
    struct Batch {
        State Setting;
        int FirstQuad = 0;
        int QuadCount = 0;

        bool operator==(const Batch&) const = default;
    };

    struct Pass {
        unsigned FramebufferId = 0;
        PixelSize Size{0};
        Color Background = kClear;
        int FirstBatch = 0;
        int BatchCount = 0;

        bool operator==(const Pass&) const = default;
    };

    bool operator==(const Frame& other) const;

    std::vector<Pass> Passes;
    std::vector<Batch> Batches;
    // Four for each quad.
    std::vector<Vertex> Vertices;
};

// Owns the programs and buffers with which frames are drawn.
class FramePlayer {
public:
    FramePlayer();
    FramePlayer(const FramePlayer&) = delete;
    FramePlayer& operator=(const FramePlayer&) = delete;
    ~FramePlayer();

    void Play(const Frame& frame);

private:
    struct Program {
        unsigned Id = 0;
        int Values = -1;
        int Place = -1;
    };

    void Upload(const Frame& frame);
    void Apply(const Frame::State& state);

    std::array<Program, static_cast<int>(Shader::Blur) + 1> mPrograms;
    unsigned mVertexBuffer = 0;
    unsigned mIndexBuffer = 0;
    std::size_t mIndexedQuads = 0;
};

}  // namespace platform
