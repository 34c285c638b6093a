/*
 * Turns a recorded play into text and back. Reading splits the text into steps that each parse
 * themselves, and saving joins the steps' own texts in the same order, so step indexes match
 * positions in the text. Play code appends steps and reads them by index.
 */
#include "puzzle/MapSuccessLog.h"

#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game {

void MapSuccessLog::OneStep::Init(const std::string& str) {
    const std::vector<std::string> parts = platform::Split(str, ",");
    // The number of comma parts decides the kind: "3,4,3,7" is a move from (3,4) to (3,7), while
    // "H" has one part and becomes a marker. A coordinate that does not parse counts as 0.
    if (parts.size() != 4) {
        Flag = str;
        From = To = {};
        return;
    }
    Flag.reset();
    const auto number = [&parts](std::size_t i) { return platform::ParseInt(parts[i]).value_or(0); };
    From = {number(0), number(1)};
    To = {number(2), number(3)};
}

std::string MapSuccessLog::OneStep::ToSaveStr() const {
    if (Flag && !Flag->empty()) return *Flag;
    return std::to_string(From.X) + "," + std::to_string(From.Y) + "," + std::to_string(To.X) + "," +
           std::to_string(To.Y);
}

bool MapSuccessLog::InitByStr(const std::string& str) {
    if (str.empty()) return false;
    mList.clear();
    for (const std::string& piece : platform::Split(str, "|")) mList.emplace_back().Init(piece);
    return !mList.empty();
}

std::string MapSuccessLog::BuildSaveStr() const {
    std::string text;
    for (std::size_t i = 0; i < mList.size(); ++i) {
        if (i) text += '|';
        text += mList[i].ToSaveStr();
    }
    return text;
}

void MapSuccessLog::AddStep(const std::string& flag) { mList.push_back({.Flag = flag}); }

void MapSuccessLog::AddStep(QZBase::Vec2I from, QZBase::Vec2I to) {
    mList.push_back({.Flag = std::nullopt, .From = from, .To = to});
}

bool MapSuccessLog::GetStep(int step, QZBase::Vec2I& from, QZBase::Vec2I& to, std::optional<std::string>& flag) const {
    from = to = {};
    // A refused index answers with an empty marker, not with none, because none would read as a
    // move.
    flag = std::string();
    if (step < 0 || step >= Count()) return false;
    const OneStep& one = mList[static_cast<std::size_t>(step)];
    from = one.From;
    to = one.To;
    flag = one.Flag;
    return true;
}

void MapSuccessLog::DelLastStep() {
    if (!mList.empty()) mList.pop_back();
}

}  // namespace QZ::Game
