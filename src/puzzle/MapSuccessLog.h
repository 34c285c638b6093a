// A recorded play of one puzzle: moves "fromx,fromy,tox,toy" and markers joined by "|". The server's tip is one, and
// the screen reports the play that solved a puzzle as one. The marker "H" activates an agent, "B" undoes the last
// move after a paid roll-back; a replay moves nothing for any marker.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/util/Vec2I.h"

namespace QZ::Game {

class MapSuccessLog {
public:
    static constexpr char kHelperFlag[] = "H";
    static constexpr char kRollBackFlag[] = "B";

    struct OneStep {
        // A marker when set; none for a move.
        std::optional<std::string> Flag;
        QZBase::Vec2I From;
        QZBase::Vec2I To;

        void Init(const std::string& str);
        std::string ToSaveStr() const;
    };

    // False for an empty text, the steps unchanged.
    bool InitByStr(const std::string& str);
    std::string BuildSaveStr() const;
    void AddStep(const std::string& flag);
    void AddStep(QZBase::Vec2I from, QZBase::Vec2I to);
    bool GetStep(int step, QZBase::Vec2I& from, QZBase::Vec2I& to, std::optional<std::string>& flag) const;
    void Clear() { mList.clear(); }
    void DelLastStep();
    bool HasLog() const { return !mList.empty(); }
    int Count() const { return static_cast<int>(mList.size()); }
    const std::vector<OneStep>& Steps() const { return mList; }

private:
    std::vector<OneStep> mList;
};

}  // namespace QZ::Game
