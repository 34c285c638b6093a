/*
 * Checks nicknames against fixed limits and a list of forbidden words, which is read once when the
 * rules are made. Allows settles the encoding first, so the later steps work on valid text.
 */
#include "server/state/NickRules.h"

#include "foundation/util/CheckWords.h"
#include "foundation/util/StringTools.h"
#include "platform/base/Log.h"
#include "platform/base/Strings.h"
#include "platform/packing/PackedAsset.h"
#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"

namespace QZ::Server {
namespace {

// Where the packer puts the built-in resource "checkWord/CheckWord".
constexpr const char* kWordsFile = "builtin/checkword/checkword.asset";

// Without a readable file the list is empty, and the other rules still apply.
std::vector<std::string> PublishedWords(LocalServer& server) {
    const auto file = PublishedFiles(server.DataFolder()).Read(kWordsFile);
    const auto asset = file ? platform::PackedAsset::Decode(*file) : std::nullopt;
    if (!asset) {
        platform::LogWarning("No forbidden words in {}", kWordsFile);
        return {};
    }
    return Game::CheckWords::Read(platform::AsText(asset->Content));
}

}  // namespace

NickRules::NickRules(LocalServer& server) : NickRules(PublishedWords(server)) {}

bool NickRules::Allows(std::string_view nick) const {
    if (nick.empty() || nick != platform::ValidUtf8(nick)) return false;
    // Seven wide characters fill the limit of 14; an eighth is refused.
    if (QZBase::StringUtil::Tools_String_GetLength(nick) > kLongest) return false;
    for (const char32_t c : platform::ToUtf32(nick)) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    // Refuses outer spaces instead of cutting them: "a b" passes, " ab" does not.
    if (platform::Trim(nick) != nick) return false;
    return Game::CheckWords::Find(mWords, nick) == nullptr;
}

}  // namespace QZ::Server
