// The story's task calls, which take the next task and move the current one on, and the pushes of the task record.
#pragma once

#include <vector>

#include "player/records/GameTaskStatus.h"
#include "protocol/Declaration.h"

namespace QZ::Game::Calls {

// The task after the one closed; 0 asks for the story's next, as at its start.
struct OnGetTask : PlayerCall<"OnGetTask"> {
    Key<int, "TaskID"> TaskID;
    static constexpr Errors kErrors{
        {10010, "任务未完成"}, {10011, "任务完成"}, {10012, "新任务已接取"}, {10101, "已完成全部任务"}};
};

// "State" is the one that the task moves to; the claim, to "TaskOver", grants its award.
struct OnUpdateCurTask : PlayerCall<"OnUpdateCurTask"> {
    Key<int, "TaskID"> TaskID;
    Key<int, "State"> State;
    // A claim made twice, which the client takes as done, and an acceptance made twice. 10010 also tells a task not
    // done yet.
    static constexpr int kClaimedAlready = 10001;
    static constexpr int kTakenAlready = 10010;
};

struct OnInitUserTask : Push<"OnInitUserTask"> {
    Key<std::vector<int>, "CloseTask"> CloseTask;
    Key<GameTaskStatus, "CurTask"> CurTask;
};

struct UpdateCurTask : Push<"UpdateCurTask"> {
    Key<GameTaskStatus, "CurTask"> CurTask;
};

struct OnCloseTask : Push<"OnCloseTask"> {
    Key<int, "TaskID"> TaskID;
};

}  // namespace QZ::Game::Calls
