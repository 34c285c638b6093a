// Waiting one's turn for a call that the call layer would drop while another of its function waits for its reply.
#pragma once

#include <memory>
#include <utility>

namespace QZ::Game {

// The call layer drops a call made while another of the same function waits for its reply, as it does a tap made
// twice. Where the second call is no repeat of the first, its routine waits while the flag is set
// (`while (*line) co_await platform::NextFrame{};`) and then holds one of these for as long as its call is under way.
// The flag is shared with the routines that send, which may outlive its owner.
class CallInTurn {
public:
    explicit CallInTurn(std::shared_ptr<bool> line) : mLine(std::move(line)) { *mLine = true; }
    ~CallInTurn() { *mLine = false; }
    CallInTurn(const CallInTurn&) = delete;
    CallInTurn& operator=(const CallInTurn&) = delete;

private:
    std::shared_ptr<bool> mLine;
};

}  // namespace QZ::Game
