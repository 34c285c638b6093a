#include "tools/packer/language/LanguagePack.h"

#include <string_view>
#include <utility>

#include <SimpleConverter.hpp>
#include <fmt/format.h>

#include "platform/base/Strings.h"
#include "platform/packing/Zip.h"

namespace packer {
namespace {

using namespace platform;

// The story's fields cannot be quoted. A speaker's commas become the low quotation mark, which looks the same; a
// line's become "$%", which the dialog shows as a comma again.
std::string WithoutCommas(std::string_view text) { return ReplaceAll(text, ",", "\u201A"); }
std::string WithCommaMarks(std::string_view text) { return ReplaceAll(text, ",", "$%"); }

// The converter takes the longest word that it knows, which can run across the end of a word: "每日历练" is
// "每日" and "历练", yet it reads "日历", the calendar, and in "3天后过期" it reads "天后", the goddess. Where it
// knows no word, it gives a character its commonest meaning, which is not always the game's: the sunken city's
// bell, the sea of sand, a cloud of spores, a week's pack, the measure for a beast, a swipe, swimming.
constexpr std::pair<std::string_view, std::string_view> kTraditionalMends[] = {
    {"日曆練", "日歷練"}, {"天后過期", "天後過期"}, {"沉鍾", "沉鐘"},        {"鍾殼蟹", "鐘殼蟹"},
    {"沙海里", "沙海裡"}, {"孢子云", "孢子雲"},     {"周禮包", "週禮包"},    {"只怪物", "隻怪物"},
    {"受理併", "受理並"}, {"划動", "劃動"},         {"緩緩遊動", "緩緩游動"}};

class PackWriter {
public:
    explicit PackWriter(Wording wording) : mWording(wording) {}

    Bytes Interface(const std::map<std::string, Phrase>& phrases) const {
        std::string file = "Key,Translate,Source,Remark,End\n";
        for (const auto& [key, phrase] : phrases) {
            if (FitsInterfaceFile(phrase.Chinese)) file += fmt::format("\"{}\",\"{}\",,,:E\n", key, Say(phrase));
        }
        return ToBytes(file);
    }

    Bytes Keyed(const std::vector<KeyedPhrase>& lines) const {
        std::string file;
        for (const KeyedPhrase& line : lines) {
            file += fmt::format("{}|{}\n", line.Key, ReplaceAll(Say(line.Text), "\n", "$rn$"));
        }
        return ToBytes(file);
    }

    Bytes Story(const std::vector<KeyedPhrase>& lines) const {
        std::string file;
        for (const auto& [key, speaker, text] : lines) {
            file += fmt::format("{},{},{}\n", key, WithoutCommas(Say(speaker)), WithCommaMarks(Say(text)));
        }
        return ToBytes(file);
    }

    Bytes Names(const std::vector<Phrase>& names) const {
        std::string file;
        for (const Phrase& name : names) file += Say(name) + "\n";
        return ToBytes(file);
    }

private:
    std::string Say(const Phrase& phrase) const {
        if (mWording == Wording::English && !phrase.English.empty()) return phrase.English;
        return mWording == Wording::Traditional ? InTraditional(phrase.Chinese) : phrase.Chinese;
    }

    Wording mWording;
};

}  // namespace

std::string InTraditional(std::string_view simplified) {
    thread_local const opencc::SimpleConverter converter("s2tw.json");
    std::string converted = converter.Convert(std::string(simplified));
    for (const auto& [wrong, right] : kTraditionalMends) converted = ReplaceAll(converted, wrong, right);
    return converted;
}

bool FitsInterfaceFile(std::string_view text) {
    bool quoted = true;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) return false;
    }
    return quoted && !Contains(text, ":E\n");
}

Bytes MakeLanguagePack(const Phrases& phrases, Wording wording) {
    const PackWriter writer(wording);
    return MakeZip({
        {"lan.csv", writer.Interface(phrases.Interface)},
        {"tabletranslate.txt", writer.Keyed(phrases.Rules)},
        {"ming.txt", writer.Names(phrases.GivenNames)},
        {"xing.txt", writer.Names(phrases.FamilyNames)},
        {"story.csv", writer.Story(phrases.Story)},
        {"broadcast.txt", writer.Keyed(phrases.Broadcasts)},
    });
}

}  // namespace packer
