/*
 * Writes endpoints as text and finds numeric addresses, reading the text as a literal first so
 * that only names reach the resolver.
 */
#include "network/transport/KQHttpTools.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <fmt/format.h>

#include "platform/base/Strings.h"

namespace KQNetwork {

std::string EndPoint::ToString() const {
    // The brackets set an IPv6 address's own colons apart from the port's: ::1 and 80 give
    // [::1]:80.
    return platform::Contains(Address, ":") ? fmt::format("[{}]:{}", Address, Port)
                                            : fmt::format("{}:{}", Address, Port);
}

std::optional<std::string> KQHttpTools::TryGetIPAddress(const std::string& ipstr) {
    if (ipstr.empty()) return std::nullopt;
    std::error_code error;
    const asio::ip::address literal = asio::ip::make_address(ipstr, error);
    if (!error) return literal.to_string();

    asio::io_context context;
    const auto answers = asio::ip::tcp::resolver(context).resolve(ipstr, "", error);
    if (error || answers.empty()) return std::nullopt;
    // The first answer is taken, whether IPv4 or IPv6.
    return answers.begin()->endpoint().address().to_string();
}

}  // namespace KQNetwork
