/*
 * Splits CSV text into records that remember the line they start on. ReadCsv evens out the line
 * ends and hands the text to a reader that eats it from the front. Each step forward ends in Take,
 * which counts the line breaks, so the places in errors stay right. The first fault throws, and no
 * records are returned.
 */
#include "tools/packer/tables/Csv.h"

#include <algorithm>

#include "platform/base/Strings.h"

namespace packer {
namespace {

class CsvReader {
public:
    // Keeps a reference and a view, so source and text must outlive the reader.
    CsvReader(const Source& source, std::string_view text) : mSource(source), mRest(text) {}

    std::vector<CsvRecord> ReadAll() {
        std::vector<CsvRecord> records;
        Skip("\xEF\xBB\xBF");  // the byte order mark that spreadsheets write
        while (!mRest.empty()) {
            // Counts only at the start of a record; within a cell "#" is plain text.
            if (Skip("#")) {
                TakeUntil("\n");
            } else if (!Skip("\n")) {
                records.push_back(ReadRecord());
            }
        }
        return records;
    }

private:
    CsvRecord ReadRecord() {
        CsvRecord record{.Line = mLine};
        do {
            // A trailing comma gives one more, empty cell: "a," has two.
            const std::string cell = Skip("\"") ? ReadQuotedCell() : std::string(TakeUntil(",\n"));
            if (platform::ValidUtf8(cell) != cell) Fail(mLine, "the text is not UTF-8");
            record.Cells.push_back(cell);
        } while (Skip(","));
        if (!mRest.empty() && !Skip("\n")) Fail(mLine, "text follows a closing quote; double a quote inside a cell");
        return record;
    }

    std::string ReadQuotedCell() {
        // An unclosed quote swallows the rest, so the error names the line where it opened.
        const int firstLine = mLine;
        std::string cell(TakeUntil("\""));
        while (Skip("\"\"")) cell.append("\"").append(TakeUntil("\""));
        if (!Skip("\"")) Fail(firstLine, "a quote is never closed");
        return cell;
    }

    bool Skip(std::string_view text) {
        if (!mRest.starts_with(text)) return false;
        Take(text.size());
        return true;
    }

    std::string_view TakeUntil(std::string_view stops) { return Take(mRest.find_first_of(stops)); }

    std::string_view Take(std::size_t length) {
        // A length of npos takes all that is left.
        const std::string_view taken = mRest.substr(0, length);
        mRest.remove_prefix(taken.size());
        mLine += static_cast<int>(std::ranges::count(taken, '\n'));
        return taken;
    }

    [[noreturn]] void Fail(int line, std::string_view reason) const { throw SourceError(mSource.AtLine(line), reason); }

    const Source& mSource;
    std::string_view mRest;
    int mLine = 1;
};

}  // namespace

std::vector<CsvRecord> ReadCsv(const Source& source) {
    const std::string text = platform::ReplaceAll(source.Text, "\r\n", "\n");
    return CsvReader(source, text).ReadAll();
}

}  // namespace packer
