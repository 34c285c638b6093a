// The empire screen: the world map of the empires of table "country", each an icon at its place with a marker on the
// player's own, the caravans on their lines (the player's own, with a chest once it has arrived, and those of the
// chosen empire), the weather, and the side panel that leads to the war and the ladder. The map decides nothing: it
// shows the records of the empire manager and redraws a layer when the manager says that one changed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "foundation/util/DateTime.h"
#include "platform/render/Material.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/records/CountryBusiRecords.h"
#include "ui/views/BaseView.h"

namespace platform {
class ScrollView;
}

namespace QZ::Game {

class CommonHeadItem;
class CountryViewMapPanelUI;
class NotifyParams;
class CountryWeatherCtrl;
class CountryWarConUI;
class WorldBossSpotHost;

// Lays a line object from `st` to `ed`: centred between them, as long as they lie apart and `height` high, turned
// along them. Gives the length. The caravans' lines and the trips' routes are drawn by it.
float StretchLine(SceneObject& line, Vec2 st, Vec2 ed, float height);
// Gives the line's sprite a copy of the scrolling material, its texture repeated once for every 100 of its length and
// running at speed 5; nothing without a material.
void ScrollAlong(Image& sprite, const std::shared_ptr<platform::Material>& material, float length);

// One caravan line between two empires, its texture running along it.
class CountryLineUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void SetLine(Vec2 stPos, Vec2 edPos, int formCountry, int toCountry);
    // Joins the two empires of a war that the player sees.
    bool IsFireLine() const;
    // Runs the other way between the same two empires.
    bool IsReciprocalLine(const CountryLineUI& line) const {
        return line.ToCountry == FromCountry && line.FromCountry == ToCountry;
    }
    Vec2 GetCenter() const { return (StPos + EdPos) * 0.5f; }

    Ref<Image> LineSprite;
    std::shared_ptr<platform::Material> MaterialByTime;
    int FromCountry = 0;
    int ToCountry = 0;
    Vec2 StPos{0};
    Vec2 EdPos{0};
};

// The caravan lines of the map: the player's own, made anew each time, and those of the others, kept for reuse.
class CountryBusiLineConUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void RefSelfBusiLine();
    // One line for each pair of empires of the list, in list order.
    void RefPlayerLine(const std::vector<CountryBusiData>& list);
    void Clear();
    // The others' lines, hidden and kept.
    void ClearObj();
    void DrawLine(Vec2 pos1, Vec2 pos2, int from, int to);
    // Two lines the reverse of each other move apart, and a war's line further.
    void SpaceLine();
    // From `vo` toward `to` by 40 (a war's line) or 20, turned by `angle` taken in radians.
    static Vec2 GetPos(Vec2 vo, Vec2 to, float angle, bool bfire);
    Ref<CountryLineUI> GetObj();

    const std::vector<Ref<CountryLineUI>>& ShownLines() const { return mShowList; }
    const Ref<CountryLineUI>& SelfLine() const { return mSelfLine; }
    int MadeLines() const { return mMade; }

    Ref<SceneObject> LinePr;
    Ref<CountryLineUI> PrefEnemyLine;
    Ref<CountryLineUI> PrefSelfLine;

private:
    Ref<CountryLineUI> mSelfLine;
    std::vector<Ref<CountryLineUI>> mShowList;
    std::vector<Ref<CountryLineUI>> mHideList;
    int mMade = 0;
};

// A head on the map that sits on its caravan's line at the share of the run already passed.
class CountryPlayerHeadInMapUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    // A caravan of another player, or none for the player's own.
    virtual void Oninit(const std::optional<CountryBusiLine>& user);
    virtual void Clear();
    void SetHeadInfo(int work, std::string_view headIcon, std::string_view headFrameIcon);
    void RefPos();
    // While set, the head moves along its line, a step every `kStepSeconds`.
    bool mRun = false;
    static constexpr float kStepSeconds = 1;

    Ref<Image> HeadImg;
    Ref<SceneObject> headParent;

protected:
    void OnUpdate() override;

    Ref<CommonHeadItem> headItem;
    Vec2 mToPos{0};
    Vec2 mFromPos{0};
    std::optional<QZBase::DateTime> mStDate;
    std::optional<QZBase::DateTime> mEdDate;
    float mLastStep = -1000;
};

// Another player's caravan, which a tap may try to rob.
class CountryEmenyHeadInMapUI : public CountryPlayerHeadInMapUI {
public:
    void Declare(Fields& fields) override;
    void Oninit(const std::optional<CountryBusiLine>& user) override;
    void Clear() override;
    void Uix_OnClickHead();
    Routine TryAtkGroup();

    const std::optional<CountryBusiLine>& Line() const { return BusiLine; }

    Ref<Text> NickText;

private:
    std::optional<CountryBusiLine> BusiLine;
};

// The player's own caravan: the nick while under way, a chest once it has arrived.
class CountrySelfHeadInMapUI : public CountryPlayerHeadInMapUI {
public:
    void Declare(Fields& fields) override;
    void Oninit(const std::optional<CountryBusiLine>& user) override;
    void Uix_OnClickHead();

    Ref<SceneObject> BaoXiang;
    Ref<Text> NickText;
};

class CountryPlayerHeadConUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void RefSelfBusiHead();
    void RefPlayerHead(const std::vector<CountryBusiLine>& list);
    std::vector<Ref<CountryEmenyHeadInMapUI>> GetAllEnemyHeads() const;
    void Clear();

    const Ref<CountrySelfHeadInMapUI>& SelfHead() const { return mSelfHead; }

    Ref<SceneObject> PlayerPr;
    Ref<CountryEmenyHeadInMapUI> PrefEmenyHead;
    Ref<CountrySelfHeadInMapUI> PrefSelfHead;

private:
    Ref<CountrySelfHeadInMapUI> mSelfHead;
};

// An empire on the map.
class CountryViewCountryIconUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    bool SetCountry(Ref<CountryViewMapPanelUI> panel, int countryId);
    // Shows the own-empire marker when this is the player's empire, and says so.
    bool RefCountry();
    void Clear();
    void OutLight(int) {}
    void Uix_OnClickCountry();

    int CountryId() const { return mCountryId; }

    Ref<Image> CountryIcon;
    Ref<Image> CountrySelfIcon;
    Ref<Text> CountryName;

private:
    int mCountryId = 0;
    Ref<CountryViewMapPanelUI> mPanel;
};

class CountryViewMapPanelUI : public QZVelk {
public:
    static constexpr Vec2 kHomePos{571, -676};

    void Declare(Fields& fields) override;
    void InitCountryMap();
    void Clear();
    void RefCountry();
    void RefCountryIcon();
    void RefSelfBusiLine();
    void RefCountryWarIcon();

    // The map place of an empire: its "x|y" cell, or (0, 0).
    static Vec2 GetCountryPos(int countryid);
    // The share of the run from `stdate` to `eddate` passed at the server's time, from 0 to 1.
    static float LerpWithDate(const QZBase::DateTime& stdate, const QZBase::DateTime& eddate);

    void CenterTo(int countryid);
    void CenterTo(Vec2 position);
    void ResetMapPos() { CenterTo(kHomePos); }
    void SaveDefaultPos();
    static void ClearDefaultPos() { mViewDefaultPos = Vec2(0); }
    void Uix_OnChgPos(Vec2 position);
    Vec2 MapPos() const;

    void OnSelCountry(int countryid);
    Routine ShowBusiEmenyList(int countryid);
    void Uix_OpenWarView();
    Routine DelayViewOpen();
    Routine DelayOpenWarGetAwardView();
    Routine GetCentCount();
    static void OfferSignUp();

    const std::vector<Ref<CountryViewCountryIconUI>>& Icons() const { return mShowList; }
    static int SelCountry() { return mSelCountry; }

    // How far each of the names moves up or down so that none covers one before it: a name keeps its place when it is
    // clear, else takes the nearest clear row of the column through it, first under it, then over its head (`over`
    // up, one for each name), and so on a name's height further each way; near its place, it keeps clear of the
    // others' `heads` too (those of the names in their order, then those without a name). All are rectangles of one
    // space.
    static std::vector<float> SpreadNames(const std::vector<Rect>& names, const std::vector<float>& over,
                                          const std::vector<Rect>& heads);
    // The players' names on the map (the own caravan's, the others', the world boss's attackers'), spread so that none
    // covers another where they crowd; run each frame, it moves names only when a head or a name has changed.
    void SpreadMapNames();

    Ref<CountryViewCountryIconUI> PrefCountryIcon;
    Ref<SceneObject> ViewObj;
    Ref<SceneObject> IconPr;
    Ref<CountryPlayerHeadConUI> PlayerCon;
    Ref<CountryBusiLineConUI> LineCon;
    Ref<CountryWeatherCtrl> WeatherCtrl;
    Ref<platform::ScrollView> MapScroll;
    Ref<CountryWarConUI> WarCon;
    Ref<WorldBossSpotHost> WorldBossSpot;

protected:
    void OnLateUpdate() override { SpreadMapNames(); }

private:
    Ref<CountryViewCountryIconUI> TakeIcon();

    std::vector<Ref<CountryViewCountryIconUI>> mShowList;
    std::vector<Ref<CountryViewCountryIconUI>> mHideList;
    bool mListening = false;
    // Each name's place in its template, and what the last spreading saw.
    std::vector<std::pair<Ref<Text>, Vec2>> mNameRests;
    std::vector<Rect> mSpreadFrom;
    std::vector<Rect> mHeadsFrom;

    static Vec2 mViewDefaultPos;
    static int mSelCountry;
};

class CountryView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::TopAndBottom; }
    void Declare(Fields& fields) override;

    Ref<CountryViewMapPanelUI> CountryViewMapPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnCountryBusiDataModify(const NotifyParams& params);
    void OnNoviceCountryData(const NotifyParams& params);
    void OnCountryWarDataModify(const NotifyParams& params);
    void OnCountryChangeCenterPos(const NotifyParams& params);
    void OnCountryWarGetComAward(const NotifyParams& params);
    Routine GetCentCount();

    bool mListening = false;
};

// The side panel's buttons: the war, the ladder and the world boss, folded or laid out.
class CountryViewMainPanelUI : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void InitCountryUI() {}
    void RefrashWarFightBtnShow();
    void Uix_OnClickCountryWar();
    void Uix_OnClickOpenLadder();
    void Uix_OnClickWorldBoss();
    void Uix_OnClickShowAll();
    void Uix_OnClickHideBtn();

    Ref<SceneObject> AllBtnPanel;
    Ref<SceneObject> MinBtnPanel;
    Ref<SceneObject> ObjWarFightBtn;
};

class CountryMainPanelView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::Ignore; }
    void Declare(Fields& fields) override;

    Ref<CountryViewMainPanelUI> CountryViewMainPanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnRefrashFightBtn(const NotifyParams&);
};

}  // namespace QZ::Game
