/*
 * Carries out a frame's plain data as GL calls. Play uploads the vertices once, then clears each
 * pass's target and draws its batches in order, with Apply setting program, uniforms, texture and
 * scissor before the draw call. Colours stay premultiplied from vertex to blending. Creating,
 * using and destroying the player all need a current GL context.
 */
#include "platform/render/gl/Frame.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace platform {
namespace {

// position.z becomes w, so GL's divide gives the perspective, while depth is a constant 0: (1, 1,
// 2) lands at (0.5, 0.5).
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 vertexUv;
layout(location = 2) in vec4 vertexTint;
out vec2 uv;
out vec4 tint;
void main() {
    gl_Position = vec4(position.xy, 0.0, position.z);
    uv = vertexUv;
    tint = vertexTint;
})";

// A format string: doubled braces come out single, and the empty pair takes the body from BodyOf.
constexpr std::string_view kFragmentShader = R"(#version 300 es
precision highp float;
uniform highp sampler2D picture;
uniform vec4 values;
uniform vec4 place;
in vec2 uv;
in vec4 tint;
out vec4 result;
void main() {{ {} }})";

std::string_view BodyOf(Shader shader) {
    switch (shader) {
        case Shader::Plain:
            return "result = texture(picture, uv) * tint;";
        case Shader::Flat:
            return "result = tint;";
        case Shader::Gray:
            return R"(vec4 color = texture(picture, uv) * tint;
                      result = vec4(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.a);)";
        case Shader::Silhouette:  // values: the colour, premultiplied
            return "result = values * (texture(picture, uv).a * tint.a);";
        case Shader::Hole:  // values: its centre and half its size, in pixels; its shorter sides are half circles
            // A signed distance to the rounded edge, negative within, so the picture fades over
            // one pixel there. With half sizes 100 and 40 the radius is 40; the centre gives
            // beyond = (-60, 0) and outside = -40, which clamps to 0 and hides the picture.
            return R"(float radius = min(values.z, values.w);
                      vec2 beyond = abs(gl_FragCoord.xy - values.xy) - values.zw + radius;
                      float outside = length(max(beyond, 0.0)) + min(max(beyond.x, beyond.y), 0.0) - radius;
                      result = texture(picture, uv) * tint * clamp(outside + 0.5, 0.0, 1.0);)";
        case Shader::Scroll:  // values: repeats and offset; place: the picture's origin and span
            // Wrapping happens within the picture's own span, so neighbours in the texture are not
            // sampled. With origin 0.25, span 0.5, 3 repeats and offset 0.25, a uv.x of 0.5 gives
            // 1.75, wraps to 0.75 and samples at 0.625.
            return R"(float u = fract((uv.x - place.x) / place.z * values.x + values.y);
                      result = texture(picture, vec2(place.x + u * place.z, uv.y)) * tint;)";
        case Shader::Blur:  // values: the offsets of two taps, whose opposites are the other two
            return R"(result = (texture(picture, uv + values.xy) + texture(picture, uv - values.xy) +
                                texture(picture, uv + values.zw) + texture(picture, uv - values.zw)) * 0.25;)";
    }
    return {};
}

void Attach(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    // The outcome is not asked for here: a shader that does not compile makes the link fail, which
    // Link checks.
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

GLuint Link(Shader shader) {
    const GLuint program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, kVertexShader);
    Attach(program, GL_FRAGMENT_SHADER, fmt::format(kFragmentShader, BodyOf(shader)).c_str());
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    char reason[1024] = {};
    glGetProgramInfoLog(program, sizeof reason, nullptr, reason);
    throw std::runtime_error(fmt::format("shader {} is refused: {}", static_cast<int>(shader), reason));
}

// GL takes an offset into a buffer as a pointer.
const void* AtOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void DescribeAttribute(GLuint location, int count, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // Bytes are normalized, so 255 reads as 1.0. The pointer refers to the buffer bound to
    // GL_ARRAY_BUFFER at this moment, so that must be bound first.
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, sizeof(Frame::Vertex), AtOffset(offset));
}

}  // namespace

bool Frame::operator==(const Frame& other) const {
    // The sizes must match before memcmp, which reads this frame's length from both; empty vectors
    // skip it, as their data may be null.
    return Passes == other.Passes && Batches == other.Batches && Vertices.size() == other.Vertices.size() &&
           (Vertices.empty() ||
            std::memcmp(Vertices.data(), other.Vertices.data(), std::span(Vertices).size_bytes()) == 0);
}

FramePlayer::FramePlayer() {
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
}

FramePlayer::~FramePlayer() {
    for (const Program& program : mPrograms) glDeleteProgram(program.Id);
    glDeleteBuffers(1, &mVertexBuffer);
    glDeleteBuffers(1, &mIndexBuffer);
}

void FramePlayer::Play(const Frame& frame) {
    Upload(frame);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    // For premultiplied colours; a source alpha of 0 leaves what is beneath whole and adds to it.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Frame::Pass& pass : frame.Passes) {
        glBindFramebuffer(GL_FRAMEBUFFER, pass.FramebufferId);
        glViewport(0, 0, pass.Size.x, pass.Size.y);
        // glClear keeps to the scissor, which may still be that of an earlier batch.
        glDisable(GL_SCISSOR_TEST);
        const Color& color = pass.Background;
        glClearColor(color.R * color.A, color.G * color.A, color.B * color.A, color.A);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        for (const Frame::Batch& batch : std::span(frame.Batches).subspan(pass.FirstBatch, pass.BatchCount)) {
            Apply(batch.Setting);
            glDrawElements(GL_TRIANGLES, batch.QuadCount * 6, GL_UNSIGNED_INT,
                           AtOffset(batch.FirstQuad * 6 * sizeof(GLuint)));
        }
    }
}

void FramePlayer::Upload(const Frame& frame) {
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, std::span(frame.Vertices).size_bytes(), frame.Vertices.data(), GL_STREAM_DRAW);
    DescribeAttribute(0, 3, GL_FLOAT, offsetof(Frame::Vertex, Position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(Frame::Vertex, Uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Frame::Vertex, Tint));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    const std::size_t quadCount = frame.Vertices.size() / 4;
    // Indices do not depend on the frame's content, so they are remade only when too few, and then
    // for twice the need: 100 quads make 200, and a later 150 return here. The buffer is bound
    // before that, as glDrawElements reads from it.
    if (quadCount <= mIndexedQuads) return;
    mIndexedQuads = quadCount * 2;
    std::vector<GLuint> indices;
    for (GLuint first = 0; first < mIndexedQuads * 4; first += 4) {
        // Two triangles sharing a diagonal, so a quad's vertices must run around it: the second
        // quad gives 4, 5, 6, 4, 6, 7.
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_STATIC_DRAW);
}

void FramePlayer::Apply(const Frame::State& state) {
    Program& program = mPrograms[static_cast<int>(state.Program)];
    if (!program.Id) {
        const GLuint id = Link(state.Program);
        program = {id, glGetUniformLocation(id, "values"), glGetUniformLocation(id, "place")};
    }
    glUseProgram(program.Id);
    // Uniforms go to the program in use, hence glUseProgram first. A shader without this uniform
    // has location -1, which GL ignores.
    glUniform4fv(program.Values, 1, &state.Values.x);
    glUniform4fv(program.Place, 1, &state.Place.x);
    glBindTexture(GL_TEXTURE_2D, state.TextureId);
    const PixelSize corner = state.Scissor.Min;
    const PixelSize size = state.Scissor.Size();
    glScissor(corner.x, corner.y, size.x, size.y);
}

}  // namespace platform
