// A reading position in bytes that someone else owns.
#pragma once

#include <optional>

#include "platform/base/Bytes.h"

namespace QZBase {

class ByteReader {
public:
    // How deep bags and records may nest; it keeps a peer from exhausting the stack.
    static constexpr int kMaxDepth = 64;

    explicit ByteReader(platform::ByteView bytes, int depth = 0) : mRest(bytes), mDepth(depth) {}

    platform::ByteView Rest() const { return mRest; }
    bool AtEnd() const { return mRest.empty(); }
    int Depth() const { return mDepth; }

    std::optional<platform::ByteView> Take(std::size_t count) {
        if (count > mRest.size()) return std::nullopt;
        const platform::ByteView taken = mRest.first(count);
        mRest = mRest.subspan(count);
        return taken;
    }

    // Other damage inside a bag only cuts that bag short; too deep a nesting fails every enclosing read too.
    bool IsTooDeep() const { return mTooDeep || mDepth > kMaxDepth; }
    void MarkTooDeep() { mTooDeep = true; }

private:
    platform::ByteView mRest;
    int mDepth;
    bool mTooDeep = false;
};

}  // namespace QZBase
