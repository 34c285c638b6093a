// What the battle tests share: tables of their own, scripted draws, a scene that records, and plain fighters.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "battle/actors/DungeonActor.h"
#include "battle/dungeon/GameDungeon.h"
#include "battle/host/HeadlessBattle.h"
#include "foundation/util/QZRandom.h"
#include "foundation/util/StringEx.h"
#include "tests/support/TestTables.h"

namespace QZ::Game {

// A fighter whose attributes a test writes.
class TestFighter : public DungeonActor {
public:
    explicit TestFighter(std::string key, int uid = 7) : DungeonActor(std::move(key)), mUID(uid) {}

    int UID() const override { return mUID; }
    const std::string& Nick() const override { return mNick; }

    // Born, ready, past its birth delay and free to act.
    void Ready(int hp, int mp = 0) {
        IsInitOver = true;
        mIsPrepareOK = true;
        mBirthTime = 0;
        mPubCD = 0;
        Attr.Set(6, std::max(Attr[6], hp));
        Attr.Set(7, std::max(Attr[7], mp));
        mCurHP = hp;
        mCurMP = mp;
    }
    // Born once: a fighter that a test made ready keeps what the test gave it.
    bool OnBirth() override { return IsInitOver || DungeonActor::OnBirth(); }
    void Unborn(int ms) { mBirthTime = ms; }
    void BuildBaseAttribute() override {
        if (Rebuild) Rebuild(*this);
        DungeonActor::BuildBaseAttribute();
    }

    bool HasHelperSkillFullScreenEffect() const override { return CutIn; }

    std::function<void(TestFighter&)> Rebuild;
    // Whether its companion skills play their cut-in, as the player's own do.
    bool CutIn = false;

private:
    int mUID;
    std::string mNick = "测试者";
};

class BattleTest : public testing::Test {
protected:
    BattleTest() {
        mTables.Load();
        mSaved = Battle();
        Battle().Scene = &mScene;
        Battle().Bus = &mBus;
        Battle().SysMessageRed = [this](std::string text) { Messages.push_back(std::move(text)); };
        mScene.KeepHits = true;
    }
    ~BattleTest() override {
        for (const auto& fighter : mFighters) fighter->ReleaseBattleLinks();
        Battle() = mSaved;
    }

    void TearDown() override { EXPECT_TRUE(mDraws.empty()) << mDraws.size() << " scripted draws were not used"; }

    // Each is a fraction in [0, 1): NextInt(n) gives trunc(f × n).
    void Draws(std::initializer_list<double> fractions) { mDraws.insert(mDraws.end(), fractions); }
    // The fraction that makes NextInt(n) give k.
    static double Roll(int k, int n) { return (k + 0.5) / n; }

    std::shared_ptr<TestFighter> Fighter(std::string key, int hp = 1000) {
        auto fighter = std::make_shared<TestFighter>(std::move(key));
        fighter->Ready(hp);
        mFighters.push_back(fighter);
        return fighter;
    }

    int Push(std::string_view table, std::string_view key, TestTables::Cells cells) {
        return mTables.Push(table, key, cells);
    }

    TestTables mTables;
    NotifyManager mBus;
    HeadlessBattleScene mScene;
    std::vector<std::string> Messages;
    // Past the scripted ones, draws come from a seeded stream.
    bool FreeDraws = false;
    std::vector<std::shared_ptr<TestFighter>> mFighters;

private:
    double NextDraw() {
        if (mDraws.empty()) {
            if (FreeDraws) return mFree.NextFloat();
            ADD_FAILURE() << "more draws than scripted";
            return 0;
        }
        const double draw = mDraws.front();
        mDraws.pop_front();
        return draw;
    }

    BattleServices mSaved;
    std::deque<double> mDraws;
    QZBase::RandomStream mFree{20260601};
    QZBase::RandomStream mLuck{std::function<double()>([this] { return NextDraw(); })};
    QZBase::QZRandom::Redirect mRedirect{mLuck};
};

}  // namespace QZ::Game
