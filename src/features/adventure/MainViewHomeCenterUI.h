// The carousel's first two pages: the chapter's home page with its entrances, weather and story task, and the page
// of feature buttons with the hire ranking.
#pragma once

#include <string>
#include <vector>

#include "app/Game.h"
#include "features/adventure/IMainViewPageCellUI.h"
#include "features/adventure/MainViewChapterTaskUI.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "tables/parameters/FeatureParameters.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

class CountryWeatherCtrl;
class GameTaskStatus;
class MainViewChapterTaskUI;
class QZUIEffect;

// Whether a page of this kind answers for a rectangle, and where it stands; the carousel lays them out by these.
class MainViewPageCell : public QZVelk, public IMainViewPageCellUI {
public:
    Vec3 GetPos() const override { return {Object().AnchoredPosition(), 0}; }
    void SetPos(Vec3 pos) override { Object().SetAnchoredPosition({pos.x, pos.y}); }
    // Its vertical place; the carousel sorts by its own positions.
    float SortPosition() const override { return Object().AnchoredPosition().y; }
    bool IsThis(const Ref<SceneObject>& rect) const override { return rect && rect.Get() == &Object(); }
    void SetAsActive(bool) override {}
};

class MainViewHomeButton : public QZVelk {
public:
    // One hundred hours: it lasts as long as the page.
    static constexpr int kEffectLife = 360'000'000;

    void SetTypeData(const EntranceBtnVO& vo);
    void SetButtonName();
    int GetLimitLvByShowNameID() const;
    void SetShowEffect(bool show) const;
    void Uix_OnClickThis();
    void SetLevelId(int& start, int& end) const;

    MainViewEntranceType EType() const { return mEType; }
    const std::string& EffectName() const { return mEffectName; }
    const std::string& ShowNameID() const { return mShowNameID; }

    void Declare(Fields& fields) override;

    Ref<Text> TextName;
    Ref<Button> Btn;
    // The disc's sign, and the lock over it while the entrance is closed.
    Ref<Image> ImgIcon;
    Ref<SceneObject> ObjLock;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void ShowLook(bool locked) const;

    MainViewEntranceType mEType = MainViewEntranceType::Null;
    std::string mSysName;
    int mStartChapter = 0;
    int mEndChapter = 0;
    GameEventKind mGEKind{};
    std::string mShowNameID;
    Ref<QZUIEffect> mEffect;
    std::string mEffectName;
};

class MainViewHomeCenterUI : public MainViewPageCell {
public:
    // Ten hours.
    static constexpr int kPortalLife = 36'000'000;
    // Out of 100 draws, those above this bring a weather.
    static constexpr int kClearWeatherDraws = 80;

    void BuildButtons();
    void SetChapterGroup(int group, int groupEx);
    void SetTaskInfo(const GameTaskStatus& task);
    void SetAsTaskOver();
    void SetAsNotOpenTask();
    void SetShowBtnEffect(bool show);
    void SetChapterProcessAsChapter(int group, int index);
    void SetChapterProcessNotOpen();
    // The five chapter numbers around `index` of a group whose highest is `maxIndex`, those up to `index` open.
    static std::vector<ChapterState> ChapterWindow(int maxIndex, int index);
    const std::vector<ChapterState>& ChapterStates() const { return mChapterStates; }
    void ControllWeatherWeather(bool show);
    // The weather that a draw of 1 to 100 brings: true for a random one, false for none.
    static bool DrawBringsWeather(int draw) { return draw > kClearWeatherDraws; }

    int CurChapterGroup() const { return mCurChapterGroup; }
    const std::vector<Ref<MainViewHomeButton>>& Buttons() const { return mBtnList; }

    void Declare(Fields& fields) override;

    Ref<MainViewChapterTaskUI> CurTask;
    Ref<Image> ImgBackGround;
    Ref<MainViewHomeButton> PrefabButton;
    Ref<SceneObject> RTFBtns;
    Ref<CountryWeatherCtrl> WeatherCtrl;
    Ref<QZUIEffect> bgRiverParticlelEffect;

private:
    int mCurChapterGroup = 0;
    int mChapterGroupEx = 0;
    std::vector<Ref<MainViewHomeButton>> mBtnList;
    Ref<QZUIEffect> mCenterPortalEffect;
    std::vector<ChapterState> mChapterStates;
};

// An effect that the button page hangs on one of its buttons.
class MainViewBtnEffectDef : public QZVelk {
public:
    void ShowEffect(bool show) const;
    void Declare(Fields& fields) override;

    Ref<SceneObject> TFParent;
    std::string EffectName;
    bool IsTFPos = false;
    Vec3 EffectOffset{0};
    bool IsRTFPos = false;
    Vec3 EffectRTFOffset{0};
    Vec3 EffectScale{1};
    Ref<QZUIEffect> Eff;
};

class MainViewBtnPageUI : public MainViewPageCell {
public:
    void OnInit();
    void SetShowBtnEffect(bool show) const;
    void SetHireAwardRedSpotState();
    void OnCloseHireEventRedPoint();
    void Uix_OnOpenHireRank();
    int HireAwardState() const { return curHireAwardState; }

    void Declare(Fields& fields) override;

    Ref<Image> ImgBK;
    std::vector<Ref<MainViewBtnEffectDef>> AllEffectButton;
    Ref<SceneObject> ObjHireAwardRedSpot;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void LoadBackGround();
    Routine LoadAndShowBtnEffect();
    Routine QueryHireAwardState();
    void SetHireAwardState(int state);

    int curHireAwardState = -1;
};

}  // namespace QZ::Game
