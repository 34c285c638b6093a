// The package reader must find the same streams however the bytes are split. No key is set, so that the fuzzer's
// bytes reach the message reader too.
#include <cstdlib>
#include <stdexcept>

#include "network/transport/StreamCollector.h"
#include "platform/base/Crypto.h"

namespace {

using namespace KQNetwork;

std::vector<platform::Bytes> Collect(platform::ByteView link, std::size_t step) {
    std::vector<platform::Bytes> messages;
    StreamCollector collector;
    for (std::size_t at = 0; at < link.size(); at += step) {
        collector.Receive(link.subspan(at, std::min(step, link.size() - at)), [&](const KQTCPPackageStream& stream) {
            platform::Bytes& message = messages.emplace_back(stream.InnerKV.Dic.ToBytes());
            // Most of the fuzzer's bodies do not read to their end key: their streams then hold the inner keys alone.
            try {
                KQTCPPackageStream::Decode(stream).ToStream(message);
            } catch (const std::runtime_error&) {
            }
            platform::Bytes body = stream.Packages().front().Data;
            std::ignore = platform::AesDecrypt({}, body);
        });
    }
    return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const platform::ByteView link(data + 1, size - 1);
    if (Collect(link, data[0] + 1) != Collect(link, link.size())) std::abort();
    return 0;
}
