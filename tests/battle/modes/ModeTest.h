// A fixture for the battle modes: tables of the test's own, an event bus, the red messages shown, and scripted draws
// of the application's generator. Fighter keys come from the shared source, unscripted.
#pragma once

#include <deque>

#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "battle/others/OtherPlayerServices.h"
#include "foundation/util/QZRandom.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {

class ModeTest : public testing::Test {
protected:
    ModeTest() {
        mTables.Load();
        mSaved = Battle();
        Battle().Bus = &mBus;
        Battle().AppRandom = &mAppLuck;
        Battle().SysMessageRed = [this](std::string text) { Messages.push_back(std::move(text)); };
    }
    ~ModeTest() override {
        Battle() = mSaved;
        OtherPlayers() = {};
    }

    // NextRandomInt(n) of the application's generator gives k.
    void AppDraws(std::initializer_list<std::pair<int, int>> draws) {
        for (const auto& [k, n] : draws) mDraws.push_back((k + 0.5) / n);
    }

    TestTables mTables;
    NotifyManager mBus;
    std::vector<std::string> Messages;

private:
    BattleServices mSaved;
    std::deque<double> mDraws;
    QZBase::RandomStream mAppLuck{std::function<double()>([this] {
        if (mDraws.empty()) return 0.0;
        const double draw = mDraws.front();
        mDraws.pop_front();
        return draw;
    })};
};

}  // namespace QZ::Game
