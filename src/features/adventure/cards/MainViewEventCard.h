// What both event cards of the main screen share: the carousel's event pages and the card that stands alone show an
// event the same way, with its title, figures, backdrop, awards, entry cost or power, and button.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/adventure/cards/MainViewModelData.h"
#include "player/records/UserGameEventData.h"
#include "tables/declarations/Enums.h"
#include "ui/widgets/QZUIPanel.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class MainViewEventAwardUI;
class MainViewEventCostUI;
class MainViewEventPanelModelShow;

class MainViewEventCard : public QZUIPanel {
public:
    using EventData = std::optional<UserGameEventData>;

    static constexpr Color kTitleColor = Color::FromBytes(249, 219, 19);
    static constexpr int kMaxFigures = 3;

    // The figures of a monster event, at most three; whether there are any.
    static bool MakeShowModel(const EventData& event, std::vector<MainViewModelData>& list);
    // Two events with the same key look the same on a card.
    static std::string MakeBuildInRefCheckStr(const EventData& event);
    // An NPC's scale on a card: 1 for what is no number, and never so near 0 that the figure vanishes.
    static float EventScale(const std::string& cell);
    // Whether the story keeps the puzzle of a chapter (group × 1000 + index) closed; it then says so.
    static bool IsPuzzleLimited(int chapterValue);
    // Whether every puzzle of the maps is solved; it then says so.
    static bool IsPuzzleComplete();

    const EventData& CurEventData() const { return mCurEventData; }
    // The automatic fight writes its switches into the event before it enters. Only with an event.
    UserGameEventData& EditCurEventData() { return *mCurEventData; }
    const std::string& WeatherName() const { return mWeatherName; }
    const std::string& BuildInRefCheckStr() const { return mBuildInRefCheckStr; }
    int CurrencyType() const { return mCurrencyType; }
    int CostAmount() const { return m_CostAmount; }

    // After a change of the player's money.
    void OnUpdateUserMoney() { SetCostShow(); }
    void SetShow3DCamera(bool show) const;
    // Throws back the lid of the card's chest, under the award that it held.
    void OpenModel();
    bool GetShow3DCamera() const;
    void SetParentObject(const Ref<SceneObject>& parent) { mParentObj = parent; }

    // The carousel's view of a card.
    Vec3 GetPos() const { return {Object().AnchoredPosition(), 0}; }
    void SetPos(Vec3 pos) { Object().SetAnchoredPosition({pos.x, pos.y}); }
    float SortPosition() const { return Object().AnchoredPosition().x; }
    bool IsThis(const Ref<SceneObject>& rect) const { return rect && rect.Get() == &Object(); }
    float ScrollPos() const { return SortPosition(); }

    void Declare(Fields& fields) override;

    Ref<Text> TextEventName;
    Ref<Text> TextPower;
    Ref<MainViewEventCostUI> EventCost;
    Ref<Text> TextChapter;
    Ref<Text> TextBtn;
    Ref<Image> ImgBackGround;
    Ref<MainViewEventAwardUI> AwardUI;
    Ref<MainViewEventPanelModelShow> ModelUI;
    Ref<SceneObject> ObjInfoBox;
    // The page uses these; the card that stands alone shows them as the template leaves them.
    Ref<SceneObject> normalEventNameBg, bossEventNameBg;
    Ref<SceneObject> RTFEnterBtn;

protected:
    void SetBtnShow(int eventId) const;
    // Every event starts free: a cost that does not parse leaves none of the last event's behind.
    void SetCostOrPowerShow(int eventId);
    virtual bool SetCostShow();
    void SetPowerShow() const;
    // Makes the card's scene when it has none. What the card showed on a scene gone is not on the new one, which
    // shows nothing yet: the next event is laid out on it whole, backdrop included.
    void CheckCreateScene();
    // The backdrop's resource key, or none when the card shows that event's backdrop already.
    std::optional<std::string> CalcAndSetBackGround(int cid, int eid);
    // The two title lines; the list gets the figures of a monster event or of the row's own model.
    void RefreshNormalEventName(std::vector<MainViewModelData>& list, GameEventKind kind) const;
    void RefreshPvpEventName() const;
    // Hands the figures to the model display and draws a weather for them.
    void ShowFigures(const std::vector<MainViewModelData>& list, GameEventKind kind);
    void ShowTeam();
    GameEventKind RowKind() const;

    EventData mCurEventData;
    // The event whose chest the card's figure shows open, under its award; any other shows it shut.
    int mOpenedEvent = 0;
    std::string mBuildInRefCheckStr;
    std::string mWeatherName;
    std::string mCatchedBackGroundStr;
    Ref<SceneObject> mParentObj;
    bool m_isItemCostRequired = false;
    int mCurrencyType = 0;
    std::string m_CostItemName;
    int m_CostAmount = 0;

private:
    void OnWeather(const std::string& weather) { mWeatherName = weather; }
};

}  // namespace QZ::Game
