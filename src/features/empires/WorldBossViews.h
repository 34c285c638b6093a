// The world boss's screens: its info with the daily window, the attempts left, the rules, the awards and the fight
// button; its damage ranking; and the result of a fight against it.
#pragma once

#include <optional>
#include <string>

#include "battle/records/DungeonResultRecords.h"
#include "foundation/util/DateTime.h"
#include "player/records/WorldBossRecords.h"
#include "ui/views/BaseView.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class CommonHeadItem;

class WorldBossInfoView : public BaseView {
public:
    // "每天20:00~21:00" for a window of that many minutes from the start's time of day; none for an unreadable start.
    static std::optional<std::string> WindowText(std::string_view start, int minutes);
    // Left of the day's attempts, never below none nor above all.
    static int AttemptsLeft(int attempts, int used);
    // The item group of the rank's award in a RANKAWARD parameter; empty when unranked or unlisted.
    static std::string RankAwardOf(std::string_view parameter, int rank);

    void Declare(Fields& fields) override;
    void Uix_OnEnterFight();

    Ref<platform::Text> TextTime;
    Ref<platform::Text> TextTitle;
    Ref<platform::Text> TextRule;
    Ref<platform::Text> TextCount;
    Ref<SceneObject> RTFAllAwards;
    Ref<SceneObject> RTFRankAwards;

private:
    void OnParams(const ViewParams& vp) override;
    void ShowAwards(const Ref<SceneObject>& container, const std::string& itemGroup);
};

class CountryWorldBossRankCell : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetData(int rank, const WorldBossAttacker* attacker);
    void Clear();

    Ref<platform::Text> TextRank;
    Ref<platform::Text> TextNick;
    Ref<platform::Text> TextPower;
    Ref<platform::Text> TextDamage;
    Ref<platform::Image> ImgWork;
    Ref<SceneObject> headParent;

private:
    Ref<CommonHeadItem> headItem;
};

class WorldBossRankView : public BaseView {
public:
    void Declare(Fields& fields) override;

    Ref<CountryWorldBossRankCell> PrefabCell;
    Ref<SceneObject> RTFCellRoot;

private:
    void OnParams(const ViewParams& vp) override;
    Routine FillCells();
};

class WorldBossResultView : public BaseView {
public:
    static constexpr int kCellsARow = 6;

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Uix_OnCloseThisView() override;
    void Uix_OnQuitDungeon();

    Ref<platform::Text> TextTitle;
    Ref<platform::Text> TextRank;
    Ref<platform::Text> TextCurDamage;
    Ref<platform::Text> TextTolDamage;
    Ref<SceneObject> RTFList;
    Ref<SceneObject> RTFList2;

private:
    void OnParams(const ViewParams& vp) override;

    std::optional<WorldBossResultViewParams> mVPData;
};

}  // namespace QZ::Game
