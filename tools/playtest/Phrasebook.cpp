#include "tools/playtest/Phrasebook.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <regex>
#include <tuple>

#include "app/resources/ResConfig.h"
#include "platform/base/Strings.h"
#include "platform/packing/Zip.h"
#include "shell/startup/StartupTexts.h"
#include "ui/text/Lan.h"

namespace playtest {
namespace {

using namespace platform;
namespace Lan = QZ::Game::Lan;

constexpr std::array<std::string_view, 3> kPacks = {"lan_cn", "lan_tw", "lan_en"};
constexpr std::size_t kSimplified = 0;
constexpr std::size_t kTraditional = 1;
constexpr std::size_t kEnglish = 2;
// The files of a pack that give a text a line each, after its key and a bar.
constexpr std::string_view kKeyedFiles[] = {"tabletranslate.txt", "broadcast.txt"};

using Forms = std::array<std::string, kPacks.size()>;

class Book {
public:
    Book() {
        std::map<std::string, Forms> interface;
        std::map<std::string, Forms> keyed;
        for (std::size_t pack = 0; pack < kPacks.size(); ++pack) {
            const auto archive = Archive(pack);
            if (!archive) continue;
            Read(*archive, pack, interface, keyed);
        }
        for (auto* texts : {&interface, &keyed}) {
            for (auto& [key, forms] : *texts) Add(forms);
        }
    }

    // The text's forms: looked for in the played pack first, where it stands as written, and then in the packs that
    // scripts are written in.
    const Forms* Find(const std::string& text, std::size_t played) const {
        const auto all = FindAll(text, played);
        return all.empty() ? nullptr : all.front();
    }

    // Every text that has it for a form, in the first pack that holds it.
    std::vector<const Forms*> FindAll(const std::string& text, std::size_t played) const {
        std::vector<const Forms*> all;
        for (const std::size_t pack : SearchOrder(played)) {
            const auto found = mIndex[pack].find(text);
            if (found == mIndex[pack].end()) continue;
            for (const std::size_t form : found->second) all.push_back(&mForms[form]);
            break;
        }
        return all;
    }

    // The shortest text of the pack (simplified Chinese or English) of which it is a part, with where the part begins
    // in characters.
    std::optional<std::pair<const Forms*, std::size_t>> Around(std::string_view part, std::size_t pack) const {
        const auto all = AllAround(part, pack);
        if (all.empty()) return std::nullopt;
        return all.front();
    }

    // Every text of the pack of which it is a part, the shortest first, each with where the part begins.
    std::vector<std::pair<const Forms*, std::size_t>> AllAround(std::string_view part, std::size_t pack) const {
        const std::u32string wanted = ToUtf32(part);
        std::vector<std::tuple<std::size_t, const Forms*, std::size_t>> found;
        for (const Forms& forms : mForms) {
            const std::u32string whole = ToUtf32(forms[pack]);
            if (const std::size_t at = whole.find(wanted); at != std::u32string::npos)
                found.emplace_back(whole.size(), &forms, at);
        }
        std::ranges::stable_sort(found, {}, [](const auto& one) { return std::get<0>(one); });
        std::vector<std::pair<const Forms*, std::size_t>> all;
        for (const auto& [length, forms, at] : found) all.emplace_back(forms, at);
        return all;
    }

    // The forms of the texts whose blanks, filled in, give `text`, each with what fills them: looked for as in Find.
    // Of several that match, those with the most words around their blanks ("Points: 8" is any of three texts).
    using Filled = std::map<std::string, std::string>;
    std::vector<std::pair<const Forms*, Filled>> Match(const std::string& text, std::size_t played) const {
        std::vector<std::pair<const Forms*, Filled>> all;
        for (const std::size_t pack : SearchOrder(played)) {
            std::size_t most = 0;
            for (const Pattern& pattern : mPatterns[pack]) {
                std::smatch match;
                if (pattern.Words < most) continue;
                // The words around the blanks first, which rules out nearly every pattern faster than its shape.
                const auto lacks = [&text](const std::string& words) { return !Contains(text, words); };
                if (std::ranges::any_of(pattern.Around, lacks) || !std::regex_match(text, match, pattern.Shape))
                    continue;
                // A blank filled with spaces and signs alone is no match ("积分 +" is not "积分%N").
                const auto isSigns = [](const std::ssub_match& filling) {
                    return std::ranges::all_of(filling.str(),
                                               [](unsigned char c) { return c < 0x80 && !std::isalnum(c); });
                };
                if (std::any_of(match.begin() + 1, match.end(), isSigns)) continue;
                if (pattern.Words > most) all.clear();
                most = pattern.Words;
                Filled filled;
                for (std::size_t blank = 0; blank < pattern.Blanks.size(); ++blank)
                    filled[pattern.Blanks[blank]] = match[blank + 1].str();
                all.emplace_back(&mForms[pattern.Of], std::move(filled));
            }
            if (!all.empty()) return all;
        }
        return all;
    }

    // Character by character in traditional Chinese, for a part of a text: the packs' texts that have as many
    // characters in both show how each is written, and a simplified one that stands for several takes the most usual.
    std::string Traditional(std::string_view text) const {
        std::u32string shown = ToUtf32(text);
        for (char32_t& c : shown) {
            const auto found = mTraditional.find(c);
            if (found == mTraditional.end()) continue;
            c = std::ranges::max_element(found->second, {}, &std::pair<const char32_t, int>::second)->first;
        }
        return ToUtf8(shown);
    }

    // Whether the text is a part of one that the simplified pack holds.
    bool IsPartOfAny(std::string_view text) const {
        return std::ranges::any_of(mForms, [text](const Forms& forms) { return Contains(forms[kSimplified], text); });
    }

private:
    // A script is written in simplified Chinese or in English. What only the traditional pack holds, the name of that
    // language in the list of languages say, is shown so in every language.
    static std::array<std::size_t, 3> SearchOrder(std::size_t played) { return {played, kSimplified, kEnglish}; }

    static std::optional<ZipReader> Archive(std::size_t pack) {
        try {
            return ZipReader(QZ::Game::ResConfig::AppContentPath() + fmt::format("lan/{}.zip", kPacks[pack]));
        } catch (const ZipError&) {
            return std::nullopt;
        }
    }

    static void Read(const ZipReader& archive, std::size_t pack, std::map<std::string, Forms>& interface,
                     std::map<std::string, Forms>& keyed) {
        if (const auto file = archive.Read("lan.csv")) {
            Lan::Table table;
            Lan::ConvertLinesToDictionary(Split(AsText(*file), "\n"), table);
            for (const auto& [key, entry] : table) {
                Forms& forms = interface[key];
                forms[pack] = entry.IsValid() ? entry.Translate : key;
            }
        }
        if (const auto file = archive.Read("story.csv")) {
            // A line's commas are "$%" here, and the answers that it offers are apart by ":;".
            for (const std::string& line : Split(AsText(*file), "\n", EmptyPieces::Drop)) {
                const auto fields = Split(line, ",");
                if (fields.size() != 3) continue;
                keyed[fmt::format("story/{}/speaker", fields[0])][pack] = fields[1];
                const auto answers = Split(ReplaceAll(fields[2], "$%", ","), ":;");
                for (std::size_t answer = 0; answer < answers.size(); ++answer)
                    keyed[fmt::format("story/{}/{}", fields[0], answer)][pack] = answers[answer];
            }
        }
        for (const std::string_view name : kKeyedFiles) {
            const auto file = archive.Read(std::string(name));
            if (!file) continue;
            for (const std::string& line : Split(AsText(*file), "\n", EmptyPieces::Drop)) {
                const auto bar = line.find('|');
                if (bar == std::string::npos) continue;
                keyed[fmt::format("{}/{}", name, line.substr(0, bar))][pack] =
                    ReplaceAll(line.substr(bar + 1), "$rn$", "\n");
            }
        }
    }

    // A form with blanks: "{0}", "$val$", "%T%", "#STR#", "%N" or "%TIME".
    struct Pattern {
        std::regex Shape;
        std::vector<std::string> Blanks;
        std::vector<std::string> Around;
        std::size_t Words = 0;
        std::size_t Of = 0;
    };

    static std::optional<Pattern> PatternOf(const std::string& form, std::size_t of) {
        static const std::regex kBlank(R"(\{\d+\}|\$[A-Za-z]+\$|%[A-Za-z]+%|#[A-Z]+#|%[A-Z]+)");
        static const std::regex kSpecial(R"([.^$|()\[\]{}*+?\\])");
        Pattern pattern{.Of = of};
        std::string shape;
        std::size_t words = 0;
        auto rest = form.cbegin();
        for (std::sregex_iterator blank(form.begin(), form.end(), kBlank), end; blank != end; ++blank) {
            const std::string before(rest, (*blank)[0].first);
            words += ToUtf32(before).size();
            if (!before.empty()) pattern.Around.push_back(before);
            shape += std::regex_replace(before, kSpecial, R"(\$&)") + "(.+?)";
            pattern.Blanks.push_back(blank->str());
            rest = (*blank)[0].second;
        }
        const std::string after(rest, form.cend());
        words += ToUtf32(after).size();
        if (!after.empty()) pattern.Around.push_back(after);
        // Without blanks it is no pattern, and with hardly any words around them it would match anything.
        if (pattern.Blanks.empty() || words < 2) return std::nullopt;
        pattern.Words = words;
        pattern.Shape = std::regex(shape + std::regex_replace(after, kSpecial, R"(\$&)"));
        return pattern;
    }

    void Add(const Forms& forms) {
        const std::u32string simplified = ToUtf32(forms[kSimplified]);
        const std::u32string traditional = ToUtf32(forms[kTraditional]);
        if (simplified.size() == traditional.size()) {
            for (std::size_t at = 0; at < simplified.size(); ++at) ++mTraditional[simplified[at]][traditional[at]];
        }
        for (std::size_t pack = 0; pack < forms.size(); ++pack) {
            if (forms[pack].empty()) continue;
            IndexAs(pack, forms[pack]);
            // A text that stands after another begins with a space, which a script cannot write.
            IndexAs(pack, Trim(forms[pack]));
            if (auto pattern = PatternOf(forms[pack], mForms.size())) mPatterns[pack].push_back(std::move(*pattern));
        }
        mForms.push_back(forms);
    }

    void IndexAs(std::size_t pack, const std::string& text) {
        std::vector<std::size_t>& forms = mIndex[pack][text];
        if (std::ranges::find(forms, mForms.size()) == forms.end()) forms.push_back(mForms.size());
    }

    std::vector<Forms> mForms;
    std::array<std::map<std::string, std::vector<std::size_t>>, kPacks.size()> mIndex;
    std::array<std::vector<Pattern>, kPacks.size()> mPatterns;
    std::map<char32_t, std::map<char32_t, int>> mTraditional;
};

const Book& TheBook() {
    static const Book book;
    return book;
}

std::size_t PlayedPack() {
    const std::string pack = Lan::GetTranslatefile(Lan::GetCurUseLanguage());
    const auto found = std::ranges::find(kPacks, pack);
    return found == kPacks.end() ? 0 : static_cast<std::size_t>(found - kPacks.begin());
}

std::vector<std::string> ShownForms(std::string_view text, bool maybePart);

// What a part of a text is looked for as, where the whole text that holds it has blanks that the game fills: its
// longest run of words between them, without its markup ("Opens {0}" is looked for as "Opens").
std::string StandingFor(const std::string& whole) {
    static const std::regex kMarkup(R"(<[^>]*>)");
    static const std::regex kBlank(R"(\{\d+\}|\$[A-Za-z]+\$|%[A-Za-z]+%|#[A-Z]+#|%[A-Z]+)");
    const std::string plain = std::regex_replace(whole, kMarkup, "");
    if (!std::regex_search(plain, kBlank)) return whole;
    std::string longest;
    for (std::sregex_token_iterator run(plain.begin(), plain.end(), kBlank, -1), end; run != end; ++run) {
        std::string words = Trim(run->str());
        if (ToUtf32(words).size() > ToUtf32(longest).size()) longest = std::move(words);
    }
    return longest.empty() ? whole : longest;
}

// A run of words between numbers as shown: the whole text that it is, else each of the texts that it is made of with
// spaces between them ("级 机敏"), else as it is.
std::optional<std::string> WordsShown(const std::string& words) {
    const auto shown = [](const std::string& piece) -> std::optional<std::string> {
        const Forms* forms = TheBook().Find(piece, PlayedPack());
        if (!forms || forms->at(PlayedPack()).empty()) return std::nullopt;
        return forms->at(PlayedPack());
    };
    if (auto whole = shown(words)) return whole;
    static const std::regex kSpaces(R"(\s+|\S+)");
    std::string joined;
    bool any = false;
    for (std::sregex_iterator piece(words.begin(), words.end(), kSpaces), end; piece != end; ++piece) {
        const std::string part = piece->str();
        if (std::isspace(static_cast<unsigned char>(part[0]))) {
            joined += part;
            continue;
        }
        const auto text = shown(part);
        if (!text) return std::nullopt;
        joined += *text;
        any = true;
    }
    if (!any) return std::nullopt;
    return joined;
}

// Each run of other characters than digits as shown, the digits as they are ("1小时2分钟" is "1h2min").
std::string RunsShown(const std::string& text) {
    static const std::regex kRuns(R"(\d+|\D+)");
    std::string shown;
    for (std::sregex_iterator run(text.begin(), text.end(), kRuns), end; run != end; ++run) {
        const std::string piece = run->str();
        const auto words = std::isdigit(static_cast<unsigned char>(piece[0])) ? std::nullopt : WordsShown(piece);
        shown += words.value_or(piece);
    }
    return shown;
}

// Whether the text holds a number, and each of its runs between numbers is made of the game's whole texts.
bool WholeTextsAndNumbers(const std::string& text) {
    static const std::regex kWords(R"(\D+)");
    if (std::ranges::none_of(text, [](unsigned char c) { return std::isdigit(c); })) return false;
    return std::all_of(std::sregex_token_iterator(text.begin(), text.end(), kWords), std::sregex_token_iterator(),
                       [](const std::ssub_match& words) { return WordsShown(words.str()).has_value(); });
}

// The runs of a text between its numbers, spaces and signs, in either width ("生命+2%，物攻+2%" is 生命 and 物攻).
std::vector<std::string> WordsBetweenSigns(const std::string& text) {
    static const std::u32string kWideSigns = U"，：；。！？、（）【】《》“”‘’～·…";
    const auto isSign = [](char32_t c) {
        return (c < 0x80 && !std::isalpha(static_cast<int>(c))) || kWideSigns.find(c) != std::u32string::npos;
    };
    std::vector<std::string> words;
    std::u32string run;
    for (const char32_t c : ToUtf32(text) + U" ") {
        if (!isSign(c)) {
            run += c;
            continue;
        }
        if (!run.empty()) words.push_back(ToUtf8(run));
        run.clear();
    }
    return words;
}

// A whole text as shown, else each of its runs. What fills a blank, a name say, is no part of another text.
std::string FillingShown(const std::string& filling) {
    if (std::string shown = ShownForms(filling, false).front(); shown != filling) return shown;
    return RunsShown(filling);
}

std::vector<std::string> ShownForms(std::string_view text, bool maybePart) {
    const Book& book = TheBook();
    const std::size_t played = PlayedPack();
    const std::string written(text);
    std::vector<std::string> shown;
    for (const Forms* forms : book.FindAll(written, played)) {
        const std::string& form = forms->at(played);
        if (!form.empty() && std::ranges::find(shown, form) == shown.end()) shown.push_back(form);
    }
    if (!shown.empty()) return shown;
    // The start-up screen's own, which it shows before there is a pack.
    if (std::string startup = QZ::Game::StartupTexts::InterfaceText(written); startup != written) return {startup};

    for (const auto& [forms, filled] : book.Match(written, played)) {
        if (forms->at(played).empty()) continue;
        std::string form = forms->at(played);
        // What fills a blank, a name perhaps, is shown in the played language too.
        for (const auto& [blank, filling] : filled) form = ReplaceAll(form, blank, FillingShown(filling));
        if (std::ranges::find(shown, form) == shown.end()) shown.push_back(std::move(form));
    }
    // Texts with numbers between them, each a whole text of the game ("Steps left: 14"), are those texts.
    if (WholeTextsAndNumbers(written)) {
        if (std::string runs = RunsShown(written); runs != written && std::ranges::find(shown, runs) == shown.end())
            shown.push_back(std::move(runs));
    }
    if (!shown.empty()) return shown;
    // A part of a text, in Chinese characters only: the same characters of its traditional form, or the whole text
    // in another language. Numbers and names in letters are no part of the game's words.
    // Spaces and signs may stand between its characters ("积分 +").
    const std::u32string characters = ToUtf32(written);
    const bool inChinese = std::ranges::count_if(characters, [](char32_t c) { return c >= 0x80; }) >= 2 &&
                           std::ranges::none_of(characters, [](char32_t c) { return c < 0x80 && std::isalnum(c); });
    if (maybePart && played == kTraditional && inChinese) {
        if (const auto around = book.Around(written, kSimplified)) {
            const auto& [whole, at] = *around;
            const std::u32string simplified = ToUtf32(whole->at(kSimplified));
            const std::u32string traditional = ToUtf32(whole->at(kTraditional));
            if (simplified.size() == traditional.size())
                return {ToUtf8(traditional.substr(at, ToUtf32(written).size()))};
        }
    }
    // In English, where the part is no word of its own, each text that holds it is whole: "长弓" is any bow.
    if (maybePart && played == kEnglish && inChinese) {
        for (const auto& [whole, at] : book.AllAround(written, kSimplified)) {
            if (whole->at(played).empty()) continue;
            std::string form = StandingFor(whole->at(played));
            if (std::ranges::find(shown, form) == shown.end()) shown.push_back(std::move(form));
        }
        if (!shown.empty()) return shown;
    }
    // A part of an English text, of several words so that a name stands as written: the whole text in Chinese.
    const bool inEnglishWords = written.find(' ') != std::string::npos &&
                                std::ranges::all_of(written, [](unsigned char c) { return c < 0x80; });
    if (maybePart && played != kEnglish && inEnglishWords) {
        if (const auto around = book.Around(written, kEnglish); around && !around->first->at(played).empty())
            return {StandingFor(around->first->at(played))};
    }
    // One with numbers, spaces and signs between such parts ("6雪岭", "3级 机敏", "生命+2%，物攻+2%"); anything else is
    // not the game's own, a name or what the server said.
    const bool isGames = std::ranges::all_of(WordsBetweenSigns(written),
                                             [&book](const std::string& words) { return book.IsPartOfAny(words); });
    if (isGames && played == kTraditional) return {book.Traditional(written)};
    // In English each run of the game's words is its text there, and the numbers stand between them ("剩余步数 13");
    // a line that the server wrote in Chinese is looked for as written too.
    if (isGames && played == kEnglish) {
        if (std::string runs = RunsShown(written); runs != written) return {std::move(runs), written};
    }
    return {written};
}

}  // namespace

std::vector<std::string> AsShownAny(std::string_view text) { return ShownForms(text, true); }

std::string AsShown(std::string_view text) { return AsShownAny(text).front(); }

}  // namespace playtest
