/*
 * Reads the CSV files of each language folder into Phrases, checking every row against the limits
 * of the file that it will be written to. Translations come first, because story speakers and
 * shown texts are looked up among them through Require. Rules must also precede the shown texts,
 * since a text that is a rule's key is left out there. Along the way mInputs gathers the hashes
 * that become the digest.
 */
#include "tools/packer/language/Phrases.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tools/packer/language/LanguagePack.h"
#include "tools/packer/language/ShownTexts.h"
#include "tools/packer/tables/Csv.h"

namespace packer {
namespace {

using namespace platform;

using Cells = std::vector<std::string>;

// Texts that differ only in their line breaks share one key, so they also share one translation.
std::string LookupKey(std::string_view text) { return ReplaceAll(text, "\n", ""); }

// {0}, %Part% and $val$.
std::set<std::string_view> PlaceholdersOf(std::string_view text) {
    constexpr std::string_view kOpeners = "{%$";
    std::set<std::string_view> found;
    for (auto open = text.find_first_of(kOpeners); open != text.npos; open = text.find_first_of(kOpeners, open + 1)) {
        const bool isField = text[open] == '{';
        const auto close = text.find(isField ? '}' : text[open], open + 1);
        // Goes on with the next opener, since a lone "%" may be followed by a complete placeholder
        // of another kind.
        if (close == text.npos) continue;
        const std::string_view name = text.substr(open + 1, close - open - 1);
        const bool isWord = !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isalpha(c); });
        // Between "%" or "$" only letters count, so the stretch between the signs of "50% - 70%"
        // is no placeholder. Braces may hold anything, even nothing.
        if (!isField && !isWord) continue;
        if (name != "rn") found.insert(text.substr(open, close - open + 1));  // "$rn$" is a line break
        // Skips the closing sign, which would otherwise open another one: "%A%b%" holds "%A%" but
        // not "%b%".
        open = close;
    }
    return found;
}

Phrase CheckedPhrase(const std::string& chinese, const std::string& english, const Place& where) {
    if (chinese.empty() || english.empty()) throw SourceError(where, "a text is empty");
    const auto given = PlaceholdersOf(chinese);
    const auto used = PlaceholdersOf(english);
    if (given != used) {
        throw SourceError(where, fmt::format("the placeholders differ: [{}] in Chinese, [{}] in English",
                                             fmt::join(given, " "), fmt::join(used, " ")));
    }
    return {chinese, english};
}

void RefuseCharacters(const Cells& cells, std::string_view characters, std::string_view reason, const Place& where) {
    for (const std::string& cell : cells) {
        if (cell.find_first_of(characters) != cell.npos) throw SourceError(where, reason);
    }
}

class PhraseReader {
public:
    explicit PhraseReader(Plan& plan) : mPlan(plan) {}

    // Moves the result out, so a reader serves for one call, as the && demands.
    Phrases Read() && {
        ForEachRow("en", {"zh", "en"}, &PhraseReader::AddTranslation);
        ForEachRow("rules", {"key", "zh", "en"}, &PhraseReader::AddRule);
        ForEachRow("story", {"key", "speaker", "zh", "en"}, &PhraseReader::AddStoryLine);
        ForEachRow("broadcast", {"type", "zh", "en"}, &PhraseReader::AddBroadcast);
        ForEachRow("names", {"part", "zh", "en"}, &PhraseReader::AddName);
        for (const ShownText& shown : FindShownTexts(mPlan)) {
            if (!HasKey(mPhrases.Rules, shown.Text)) Require(shown.Text, shown.Where);
        }
        // Comes after the shown texts, because Require adds each untranslated one to mInputs.
        mPhrases.Digest = HashOf({mInputs});
        return std::move(mPhrases);
    }

private:
    using AddRow = void (PhraseReader::*)(const Cells&, const Place&);

    void ForEachRow(std::string_view folder, const Cells& header, AddRow add) {
        for (const SourcePtr& source : mPlan.Sources(fmt::format("language/{}", folder), ".csv")) {
            // Added before parsing, so that a source with faults still counts in the digest.
            mInputs += source->Hash;
            mPlan.Try([&] { ReadRows(*source, header, add); });
        }
    }

    void ReadRows(const Source& source, const Cells& header, AddRow add) {
        const std::vector<CsvRecord> records = ReadCsv(source);
        if (records.empty() || records.front().Cells != header) {
            throw SourceError(source.AtLine(1), fmt::format("the header must be {}", fmt::join(header, ",")));
        }
        for (const CsvRecord& record : records | std::views::drop(1)) {
            // Each row has its own Try, so that a fault in one is noted by itself and the rows
            // after it are still read.
            mPlan.Try([&] {
                const Place where = source.AtLine(record.Line);
                // The add methods index their cells without a check and rely on this one.
                if (record.Cells.size() != header.size()) {
                    throw SourceError(where, fmt::format("needs {} cells; quote a text with commas", header.size()));
                }
                (this->*add)(record.Cells, where);
            });
        }
    }

    void AddTranslation(const Cells& cells, const Place& where) {
        const Phrase phrase = CheckedPhrase(cells[0], cells[1], where);
        // The pack writer tests only the Chinese before it writes a record, so an English text
        // that would break the record has to be refused here.
        if (!std::ranges::all_of(cells, FitsInterfaceFile)) {
            throw SourceError(where,
                              "straight quotes must come in pairs with no comma inside (write “ and ”), and no "
                              "line may end with :E");
        }
        // The first translation of a key stays. A later row with the same English passes silently,
        // and one with other English only warns.
        const auto [entry, isNew] = mPhrases.Interface.try_emplace(LookupKey(phrase.Chinese), phrase);
        if (!isNew && entry->second.English != phrase.English) {
            mPlan.Warn(where, fmt::format("\"{}\" is already \"{}\"", entry->first, LookupKey(entry->second.English)));
        }
    }

    void AddRule(const Cells& cells, const Place& where) {
        // The pack joins key and text with "|". Line breaks are allowed, as they are written as
        // "$rn$".
        RefuseCharacters(cells, "|", "a rule text cannot hold |", where);
        Add(mPhrases.Rules, {.Key = cells[0], .Text = CheckedPhrase(cells[1], cells[2], where)}, where);
    }

    void AddStoryLine(const Cells& cells, const Place& where) {
        RefuseCharacters(cells, "\n", "a story line cannot hold a line break", where);
        // The writer replaces commas in the speaker and the text but writes the key as it is, so a
        // comma there would shift the fields.
        RefuseCharacters({cells[0]}, ",", "a key cannot hold a comma", where);
        // The speaker is found among the interface texts. One without a translation is added to
        // them and reported, but the line is kept.
        Add(mPhrases.Story, {cells[0], Require(cells[1], where), CheckedPhrase(cells[2], cells[3], where)}, where);
    }

    void AddBroadcast(const Cells& cells, const Place& where) {
        RefuseCharacters(cells, "|\n", "a broadcast cannot hold | or a line break", where);
        if (!ParseInt(cells[0])) throw SourceError(where, "the type must be a number");
        // The type serves as the key, so a second broadcast with the same type is refused.
        Add(mPhrases.Broadcasts, {.Key = cells[0], .Text = CheckedPhrase(cells[1], cells[2], where)}, where);
    }

    void AddName(const Cells& cells, const Place& where) {
        RefuseCharacters(cells, "\n", "a name cannot hold a line break", where);
        if (cells[0] != "given" && cells[0] != "family") throw SourceError(where, "the part must be given or family");
        auto& names = cells[0] == "given" ? mPhrases.GivenNames : mPhrases.FamilyNames;
        // Names have no key, and repeated ones are kept.
        names.push_back(CheckedPhrase(cells[1], cells[2], where));
    }

    static bool HasKey(const std::vector<KeyedPhrase>& lines, const std::string& key) {
        return std::ranges::find(lines, key, &KeyedPhrase::Key) != lines.end();
    }

    static void Add(std::vector<KeyedPhrase>& lines, KeyedPhrase line, const Place& where) {
        if (HasKey(lines, line.Key)) throw SourceError(where, fmt::format("the key \"{}\" is taken", line.Key));
        lines.push_back(std::move(line));
    }

    // A text without English still gets its traditional form, and is reported where it first occurs.
    Phrase Require(const std::string& text, const Place& where) {
        // Numbers, Latin text and an empty speaker serve as their own English and never enter the
        // interface texts.
        if (!HasChinese(text)) return {text, text};
        // A new entry gets an empty English, for which the pack writer falls back on the Chinese.
        // Later uses find the entry, so the warning comes once.
        const auto [entry, isNew] = mPhrases.Interface.try_emplace(LookupKey(text), text);
        if (isNew) {
            mInputs += HashOf({text});
            mPlan.Warn(where, fmt::format("no English for \"{}\"", entry->first));
        }
        return entry->second;
    }

    Plan& mPlan;
    Phrases mPhrases;
    std::string mInputs;
};

}  // namespace

Phrases ReadPhrases(Plan& plan) { return PhraseReader(plan).Read(); }

}  // namespace packer
