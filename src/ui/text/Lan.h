// The interface's languages. Texts are written in simplified Chinese; the current pack's "lan.csv" translates them.
#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/Game.h"
#include "platform/base/Ref.h"
#include "platform/base/Strings.h"
#include "platform/routines/Routine.h"

namespace platform {
class Text;
}

namespace QZ::Game {

// The device's languages that the game tells apart, with the device's numbers.
enum class Language { Chinese = 6, English = 10, Japanese = 22, ChineseSimplified = 40, ChineseTraditional = 41 };

std::string LanguageName(Language language);

namespace Lan {

struct LanTranslate {
    bool IsValid() const { return !Translate.empty(); }

    std::string Key;
    std::string Translate;
    // How many records had this key.
    int Count = 1;
};
using Table = StringMap<LanTranslate>;

// Marks a text that the code shows. It looks nothing up.
inline std::string Str(std::string_view text) { return std::string(text); }
// The translation, or the text itself when there is none.
std::string Translated(std::string_view source);
// Fills in a translated pattern: Format("等级{0}", level).
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return fmt::format(fmt::runtime(Translated(pattern)), args...);
}
// A mark of a language text and what stands in its place: {"$lv$", level}, {"$name$", name}.
struct Mark {
    Mark(std::string_view mark, long long value) : Key(mark), Value(std::to_string(value)) {}
    Mark(std::string_view mark, std::string_view value) : Key(mark), Value(value) {}
    // A fraction is written by the caller, in the form its text wants.
    template <std::floating_point Fraction>
    Mark(std::string_view mark, Fraction value) = delete;

    std::string_view Key;
    std::string Value;
};
// The translated pattern with its mark replaced: Marked("$lv$级", "$lv$", level).
std::string Marked(std::string_view pattern, std::string_view mark, long long value);
std::string Marked(std::string_view pattern, std::string_view mark, std::string_view value);
template <std::floating_point Fraction>
std::string Marked(std::string_view pattern, std::string_view mark, Fraction value) = delete;
// The marks are replaced one after the other, so a later mark is replaced in what an earlier one put in too:
// Marked("灵性：$cur$(最大 $max$)", {{"$cur$", cur}, {"$max$", most}}).
std::string Marked(std::string_view pattern, std::initializer_list<Mark> marks);
// Shows the translation, and keeps the source on the control for the next change of language.
void Show(const Ref<Text>& textControl, std::string source);
// The same for a key, which loses its line breaks; an empty one changes nothing.
void SetLanguageText(const Ref<Text>& textControl, std::string_view key);

// From the preference "CurrentLanguage", read anew each time.
Language GetCurUseLanguage();
void SetCurUseLanguage(Language language);
Table& GetLanDataDic(Language language);
// The name of its pack: "lan_cn", "lan_tw" or "lan_en".
std::string GetTranslatefile(Language language);

std::string LanPath();
std::string GetCurLanUnPackPath();
std::string LanFilePath();
void CheckLanDir();
// Deletes the files that lie directly in the current language's folder.
void ClearLanFile();

// Loads the current language's table, without waiting.
Routine InitLanguage();
// Gives the number of new keys that have a translation.
int ConvertLinesToDictionary(std::span<const std::string> lines, Table& table);
// Splits at the commas outside double quotes, and leaves the quotes in.
std::vector<std::string> CSVStrToAry(std::string_view record);

}  // namespace Lan
}  // namespace QZ::Game
