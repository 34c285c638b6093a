/*
 * Turns source texts into the language in use, through tables filled from the language pack's CSV
 * file. InitLanguage chooses the table by the stored preference, joins the file's lines into
 * records and adds them; Translated then looks texts up in that table. The preference is read
 * again at each lookup, so a change of language takes effect at once, but a language whose table
 * InitLanguage has not filled shows the source texts.
 */
#include "ui/text/Lan.h"

#include "app/device/DeviceManager.h"
#include "foundation/log/LogManager.h"
#include "platform/base/Files.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/device/Preferences.h"
#include "platform/ui/Text.h"
#include "ui/text/QZText.h"

namespace QZ::Game {
namespace {

constexpr std::string_view kLanguagePreference = "CurrentLanguage";

struct KnownLanguage {
    Language Id;
    std::string_view Name;
    std::string_view Pack;
};

constexpr KnownLanguage kLanguages[] = {
    {Language::Chinese, "Chinese", "lan_cn"},
    {Language::ChineseSimplified, "ChineseSimplified", "lan_cn"},
    {Language::ChineseTraditional, "ChineseTraditional", "lan_tw"},
    {Language::Japanese, "Japanese", "lan_tw"},
    {Language::English, "English", "lan_en"},
};

// Searches by whichever member is given, the number or the name, and gives null when no row
// matches.
template <class Key>
const KnownLanguage* FindLanguage(Key KnownLanguage::* member, Key key) {
    const KnownLanguage* found = std::ranges::find(kLanguages, key, member);
    return found == std::end(kLanguages) ? nullptr : found;
}

// Applied both to the keys of the table and to the text looked up, so a source broken over several
// lines still meets its key.
std::string WithoutLineBreaks(std::string_view text) { return ReplaceAll(ReplaceAll(text, "\r\n", ""), "\n", ""); }

std::string Unquoted(const std::string& field) {
    // A lone quote both starts and ends the field, hence the check of the size. Only the outer
    // pair goes; quotes further in stay.
    return field.size() >= 2 && field.starts_with('"') && field.ends_with('"') ? field.substr(1, field.size() - 2)
                                                                               : field;
}

// Answers whether the record added a translated key.
bool AddRecord(const std::string& record, Lan::Table& table) {
    const auto fields = Lan::CSVStrToAry(record);
    if (fields.size() != 5) {
        GameLogError("Wrong Format :  Count = {} Str={}", fields.size(), record);
        return false;
    }
    const std::string key = WithoutLineBreaks(Unquoted(fields[0]));
    // The first record of a key decides the translation; later ones only raise its count. An empty
    // translation is stored too, but is not counted as valid.
    const auto [entry, isNew] = table.try_emplace(key, key, Unquoted(fields[1]));
    if (!isNew) ++entry->second.Count;
    return isNew && entry->second.IsValid();
}

}  // namespace

std::string LanguageName(Language language) {
    const KnownLanguage* known = FindLanguage(&KnownLanguage::Id, language);
    // A language outside the list is stored as its number, which GetCurUseLanguage parses back: 23
    // becomes "23" and then 23 again.
    return known ? std::string(known->Name) : std::to_string(static_cast<int>(language));
}

std::string Lan::Translated(std::string_view source) {
    const Table& table = GetLanDataDic(GetCurUseLanguage());
    const auto entry = table.find(WithoutLineBreaks(source));
    // A key with an empty translation counts as not found. The text given back then is the
    // caller's own, with its line breaks.
    return entry != table.end() && entry->second.IsValid() ? entry->second.Translate : std::string(source);
}

std::string Lan::Marked(std::string_view pattern, std::string_view mark, long long value) {
    return Marked(pattern, mark, std::string_view(std::to_string(value)));
}

std::string Lan::Marked(std::string_view pattern, std::string_view mark, std::string_view value) {
    return ReplaceAll(Translated(pattern), mark, value);
}

std::string Lan::Marked(std::string_view pattern, std::initializer_list<Mark> marks) {
    std::string text = Translated(pattern);
    for (const Mark& mark : marks) text = ReplaceAll(text, mark.Key, mark.Value);
    return text;
}

void Lan::Show(const Ref<Text>& textControl, std::string source) {
    // Looked up before the source is moved from in the next statement.
    std::string translation = Translated(source);
    textControl->Object().GetOrAdd<QZText>()->Show(std::move(source), std::move(translation));
}

void Lan::SetLanguageText(const Ref<Text>& textControl, std::string_view key) {
    if (textControl && !key.empty()) Show(textControl, WithoutLineBreaks(key));
}

// Tries the stored value as a name, then as a number. If it is neither, Chinese is written back,
// so this getter can change the preference.
Language Lan::GetCurUseLanguage() {
    const std::string stored = Preferences::GetString(kLanguagePreference);
    if (const KnownLanguage* known = FindLanguage(&KnownLanguage::Name, std::string_view(stored))) return known->Id;
    if (const auto number = ParseInt(stored)) return static_cast<Language>(*number);
    SetCurUseLanguage(Language::Chinese);
    return Language::Chinese;
}

// Writes the preference only: it neither loads a table nor refreshes texts already shown.
void Lan::SetCurUseLanguage(Language language) { Preferences::SetString(kLanguagePreference, LanguageName(language)); }

// Languages with the same pack share a table: Japanese and traditional Chinese use one, both other
// Chinese entries another. The tables last for the whole run, so the reference stays valid.
Lan::Table& Lan::GetLanDataDic(Language language) {
    static Table mLanDic, mLanDic_EN, mLanDic_CNHK;
    if (language == Language::English) return mLanDic_EN;
    return GetTranslatefile(language) == "lan_tw" ? mLanDic_CNHK : mLanDic;
}

std::string Lan::GetTranslatefile(Language language) {
    const KnownLanguage* known = FindLanguage(&KnownLanguage::Id, language);
    return std::string(known ? known->Pack : "lan_en");
}

std::string Lan::LanPath() { return DeviceManager::Ins().GetInternalStoragePath() + "/lan"; }

// For English this ends in "/lan/landir_lan_en".
std::string Lan::GetCurLanUnPackPath() { return LanPath() + "/landir_" + GetTranslatefile(GetCurUseLanguage()); }

std::string Lan::LanFilePath() { return GetCurLanUnPackPath() + "/lan.csv"; }

void Lan::CheckLanDir() {
    std::error_code ignored;
    // True only when a folder was really made, so an existing one is not logged.
    if (std::filesystem::create_directories(LanPath(), ignored)) GameLog("创建语言包目录:{}", LanPath());
}

void Lan::ClearLanFile() {
    std::error_code ignored;
    // With the error code a missing folder gives an empty iteration instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(GetCurLanUnPackPath(), ignored)) {
        if (!entry.is_directory(ignored)) std::filesystem::remove(entry, ignored);
    }
}

Routine Lan::InitLanguage() {
    Table& table = GetLanDataDic(GetCurUseLanguage());
    // Cleared before the file is read, so a missing file leaves no old translations behind.
    table.clear();
    LogInfo("当前使用语言:{}", LanguageName(GetCurUseLanguage()));
    const auto text = ReadTextFile(LanFilePath());
    if (!text) co_return GameLog("翻译文件不存在:{}", LanFilePath());
    const int validCount = ConvertLinesToDictionary(SplitAny(ReplaceAll(*text, "\r\n", "\n"), "\r\n"), table);
    // The second number also counts the keys that have no translation.
    GameLog("加载翻译文本 完毕 : {} / {}", validCount, table.size());
}

int Lan::ConvertLinesToDictionary(std::span<const std::string> lines, Table& table) {
    int validCount = 0;
    std::string record;
    // The first line is a header. A record runs over as many lines as it takes to end with ":E".
    for (const std::string& line : lines | std::views::drop(1)) {
        // Puts back the break that the split took out. After the header, the lines `"a` and
        // `b",c,1,2,:E` become one record of five fields, whose first holds a break between a and
        // b.
        record += record.empty() ? line : "\r\n" + line;
        // The exchange empties the record for the next one. Lines left at the end without ":E" are
        // dropped.
        if (record.ends_with(":E")) validCount += AddRecord(std::exchange(record, {}), table);
    }
    return validCount;
}

// Each quote flips the state, so a doubled quote leaves it as it was. The record `a,"b,c",:E`
// gives three fields: a, "b,c" with its quotes, and :E.
std::vector<std::string> Lan::CSVStrToAry(std::string_view record) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (const char c : record) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // A comma at the very end opens a field that stays empty; it is dropped, so "a," gives one
    // field and an empty record none.
    if (fields.back().empty()) fields.pop_back();
    return fields;
}

}  // namespace QZ::Game
