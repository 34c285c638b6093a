// What a nickname must be: not empty, at most 14 wide (a wide character counts 2), free of control characters and
// of the forbidden words that the client also checks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QZ::Server {

class LocalServer;

class NickRules {
public:
    static constexpr int kLongest = 14;

    // Reads the forbidden words of the published content.
    explicit NickRules(LocalServer& server);
    explicit NickRules(std::vector<std::string> words) : mWords(std::move(words)) {}

    bool Allows(std::string_view nick) const;

private:
    std::vector<std::string> mWords;
};

}  // namespace QZ::Server
