// The hire screen of a boss event: the player picks up to two players of the empire to fight beside him, each costing
// the event's hire item in proportion to his power, and then enters the event. The adventure's card shows the same
// players as small heads.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/PlayerCards.h"
#include "player/records/UserGameEventData.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "ui/params/BossParams.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class CommonHeadItem;
class EventGroupBossView;

// One hireable player: a candidate in the list, a chosen teammate in a place, or the player himself.
class EventGroupBossHeadUI : public QZVelk {
public:
    // The own head never reacts; a candidate is chosen by a tap, and a teammate given back.
    static constexpr int kIgnore = -1;
    static constexpr int kCandidate = 0;
    static constexpr int kChosen = 1;

    void Declare(Fields& fields) override;
    void SetPlayer(Ref<EventGroupBossView> view, const FightUser& user);
    void SetCostInfo();
    void SetCostImage(const std::string& icon) const;
    void OnSelect(int mode) { mSelectMode = mode; }
    // Hidden and empty again, a candidate's mode.
    void Clear();
    void Uix_OnClickPlayer();

    int SelectMode() const { return mSelectMode; }
    const std::optional<FightUser>& Player() const { return FightUserData; }
    int CostValue() const { return curCostValue; }

    // What a candidate of that power costs at that many items for each 50000 power, any fraction dropped.
    static int CostOf(int power, int count);

private:
    Ref<Image> WorkIcon;
    Ref<Text> Nick;
    Ref<Text> Power;
    Ref<SceneObject> headParent;
    Ref<CommonHeadItem> headItem;
    Ref<Image> costImage;
    Ref<Text> costText;

    int mSelectMode = kIgnore;
    std::optional<FightUser> FightUserData;
    Ref<EventGroupBossView> mCallView;
    std::optional<ItemGroupVO> firstData;
    int curCostValue = 0;
};

class EventGroupBossView : public BaseView {
public:
    void Declare(Fields& fields) override;

    void OnSelect(const Ref<EventGroupBossHeadUI>& head);
    void OnRemove(const Ref<EventGroupBossHeadUI>& head);
    // The event's hire cost item, read anew at every opening; none, and an error logged, when it is not configured.
    std::optional<ItemGroupVO> GetCostData() const;
    bool CheckCostEnough() const;
    void RefreshAllCostValue();
    int AllCostValue() const { return allCostValue; }
    Ref<EventGroupBossHeadUI> GetObj();
    void ClearObj();

    void Uix_OnClickStart();

private:
    void OnParams(const ViewParams& vp) override;
    Routine LoadCandidates();
    // The empire of the player's member record, asked for again when its sign-on's answer was lost.
    Routine LoadCountry();

    Ref<EventGroupBossHeadUI> SelfHead;
    Ref<SceneObject> PlayerParent;
    Ref<EventGroupBossHeadUI> PlayerPrefab;
    Ref<EventGroupBossHeadUI> LeftPlayer;
    Ref<EventGroupBossHeadUI> RightPlayer;
    Ref<Image> costImage;
    Ref<Text> allCostText;

    // The player's empire as the screen opened; 0, in none, starts nothing.
    int mCountryID = 0;
    std::vector<Ref<EventGroupBossHeadUI>> mShowList;
    std::deque<Ref<EventGroupBossHeadUI>> mHideList;
    std::optional<UserGameEventData> curEventData;
    std::optional<ItemGroupVO> firstData;
    int allCostValue = 0;
};

}  // namespace QZ::Game
