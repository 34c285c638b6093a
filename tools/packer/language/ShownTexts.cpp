/*
 * Collects the Chinese texts of templates and tables, each with its place, by walking XML
 * attributes and chosen CSV columns. FindShownTexts runs one adder per source, and both adders
 * filter through IsShown. Repeated texts are kept; the order is templates first, then tables,
 * column by column.
 */
#include "tools/packer/language/ShownTexts.h"

#include <algorithm>

#include "platform/base/Strings.h"
#include "tools/packer/XmlSource.h"
#include "tools/packer/tables/Csv.h"

namespace packer {
namespace {

using namespace platform;

// The other columns hold keys, kinds and numbers.
constexpr std::string_view kShownColumns[] = {
    "access",    "autofightflag", "awarkname", "chaptername", "collectiongroup", "content", "des",   "dynamicsuitname",
    "groupkind", "info",          "showbtn",   "showname",    "suitname",        "tips",    "title",
};
// Its descriptions are remarks for the operator.
constexpr std::string_view kUnseenTable = "clnversion";

// "@" starts an address or the key of a rule text, and the words of other keys are joined by "_".
bool IsShown(std::string_view text) {
    // With a "<" the underscore may belong to markup, so "<a_b>怪物" is shown while "怪物_甲" counts as
    // a key.
    const bool isKey = text.starts_with('@') || (Contains(text, "_") && !Contains(text, "<"));
    return !isKey && HasChinese(text);
}

void AddTemplateTexts(const SourcePtr& source, std::vector<ShownText>& texts) {
    const XmlSource xml(source);
    ForEachElement(xml.Root(), [&](pugi::xml_node element) {
        for (const pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "name" || name == "LanguageName" || name.starts_with("on") || !IsShown(attribute.value()))
                continue;
            const Place where = xml.PlaceOf(element, attribute);
            if (name == "options") {
                // Each option becomes a text of its own, so "A|困难" also yields "A", although it
                // has no Chinese.
                for (const std::string& option : Split(attribute.value(), "|")) texts.push_back({Trim(option), where});
            } else {
                // The attribute spells a line break as a backslash and an "n", which becomes a
                // real one here.
                texts.push_back({ReplaceAll(attribute.value(), "\\n", "\n"), where});
            }
        }
    });
}

void AddTableTexts(const SourcePtr& source, std::vector<ShownText>& texts) {
    const std::vector<CsvRecord> records = ReadCsv(*source);
    // The test for emptiness must come first, as front() below needs a record.
    if (records.empty() || source->Relative.stem() == kUnseenTable) return;
    const std::vector<std::string>& header = records.front().Cells;
    for (std::size_t column = 0; column < header.size(); ++column) {
        if (std::ranges::count(kShownColumns, header[column]) == 0) continue;
        // The header is among these records, but its cell equals a name from kShownColumns, which
        // has no Chinese, so IsShown drops it.
        for (const CsvRecord& record : records) {
            if (column >= record.Cells.size() || !IsShown(record.Cells[column])) continue;
            texts.push_back({record.Cells[column], source->AtLine(record.Line)});
        }
    }
}

}  // namespace

// One byte is enough to tell, because later bytes of a UTF-8 character lie in 0x80 to 0xBF.
// Punctuation alone doesn't count: "。" starts with 0xE3 and "，" with 0xEF.
bool HasChinese(std::string_view text) {
    // The first UTF-8 bytes of U+4000 to U+9FFF, where the ideographs are.
    return std::ranges::any_of(text, [](unsigned char byte) { return byte >= 0xE4 && byte <= 0xE9; });
}

std::vector<ShownText> FindShownTexts(Plan& plan) {
    std::vector<ShownText> texts;
    const auto search = [&](const std::vector<SourcePtr>& sources, auto addTexts) {
        for (const SourcePtr& source : sources) {
            try {
                // Spares parsing a source that has no such byte anywhere.
                if (HasChinese(source->Text)) addTexts(source, texts);
            } catch (const SourceError&) {
                continue;
            }
        }
    };
    search(plan.Sources("templates", ".xml"), AddTemplateTexts);
    search(plan.Sources("tables", ".csv"), AddTableTexts);
    return texts;
}

}  // namespace packer
