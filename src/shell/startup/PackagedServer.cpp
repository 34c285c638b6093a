/*
 * Supplies the address and client version with which start-up reaches the center server. Load
 * reads the built-in text, has Parse turn it into a record, and then lays the address kept by
 * UseCenter over it. UseCenter must therefore run before the Load it is meant to affect.
 */
#include "shell/startup/PackagedServer.h"

#include <charconv>

#include <fmt/format.h>

#include "network/transport/KQHttpTools.h"
#include "platform/assets/Resources.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/device/Storage.h"
#include "platform/packing/Addresses.h"

namespace QZ::Game::PackagedServer {
namespace {

using namespace platform;

// Empty until UseCenter succeeds; a later call replaces it.
std::optional<KQNetwork::EndPoint> gCenter;

// Six digits.
int VersionOfContent() {
    // Seven hexadecimal digits reach at most 268,435,455, which fits an int.
    const std::string stamp = ReadTextFile(PackagedContentFolder() / kBundleArchiveStamp).value_or("").substr(0, 7);
    int number = 0;
    std::from_chars(stamp.data(), stamp.data() + stamp.size(), number, 16);
    // The result lies between 100,000 and 999,999: a stamp beginning "00000ff" gives 255 and so
    // 100,255. A missing stamp gives 100,000.
    return 100'000 + number % 900'000;
}

}  // namespace

std::optional<ServerLinkData> Load() {
    const auto text = Resources::BuiltInText(ServerLinkData::ResourcesPath);
    if (!text) return std::nullopt;
    ServerLinkData record = Parse(*text);
    if (gCenter) {
        // Both address fields are replaced, so neither still names the packaged host.
        record.IP = record.IPv4 = gCenter->Address;
        record.Port = gCenter->Port;
    }
    return record;
}

// Unknown names are skipped, the last of repeated names wins, and a number that cannot be read
// becomes 0.
ServerLinkData Parse(std::string_view text) {
    ServerLinkData record;
    for (const std::string& line : Split(text, "\n")) {
        const auto sides = Split(line, "=");
        const std::string name = Trim(sides.front());
        const std::string value = Trim(sides.back());
        if (name == "IP") record.IP = value;
        if (name == "IPv4") record.IPv4 = value;
        if (name == "Port") record.Port = ParseInt(value).value_or(0);
        if (name == "ClientVersion")
            record.ClientVersion = value == "content" ? VersionOfContent() : ParseInt(value).value_or(0);
    }
    return record;
}

void UseCenter(std::string_view address) {
    // The last colon separates the port, so "[::1]:7000" gives host ::1 and port 7000. Text
    // without a colon gets port 0 and is refused with the other bad ports.
    const std::size_t colon = address.rfind(':');
    const int port = colon == address.npos ? 0 : ParseInt(address.substr(colon + 1)).value_or(0);
    if (colon == 0 || port < 1 || port > 65535)
        throw std::runtime_error(fmt::format("--center: {} is not HOST:PORT", address));
    std::string_view host = address.substr(0, colon);
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    gCenter = {std::string(host), port};
}

}  // namespace QZ::Game::PackagedServer
