// The spoken lines of the story dialogs. Each language pack brings a "story.csv" of lines key,speaker,text; only an
// index from key to line number stays in memory, built on a worker, and a line is read from the file when it is shown.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QZ::Game {

// Splits one line at the commas outside double quotes. A trailing empty field is dropped; an empty field between two
// commas stays. A field wrapped in quotes loses that one pair.
std::vector<std::string> CSVStrToAry(std::string_view strLine);
// Removes one pair of surrounding quotes; shorter texts come back unchanged.
std::string CheckConvertString(std::string_view strLine);

class StoryDialogIndex {
public:
    using DebugAction = std::function<void(const std::string&)>;

    StoryDialogIndex();

    // Builds the index of `path` on a worker. A later load replaces the result of an earlier one; lookups meanwhile
    // see the index before.
    void Load(std::string path, DebugAction debug);
    // The fields of the key's line, or nothing when the key is not indexed or its line cannot be read.
    std::optional<std::vector<std::string>> Read(std::string_view key) const;

    const std::string& FilePath() const { return mDialogFilePath; }

private:
    class Shared;

    std::shared_ptr<Shared> mShared;
    std::string mDialogFilePath;
};

}  // namespace QZ::Game
