// The constellation screen: the change tab, with the twelve constellations, a paid draw that rolls to the candidate
// and the choice to take it; the astrology tab, whose five crystal balls draw star souls; the star-fortune tab with the
// four worn souls; and the box of the star-soul bag beside the last two.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "foundation/behaviours/QZVelk.h"
#include "foundation/events/NotifyParams.h"
#include "platform/routines/Routine.h"
#include "platform/ui/PointerEvents.h"
#include "player/records/StarSoulItem.h"
#include "ui/views/BaseView.h"

namespace platform {
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace QZ::Game {

class QZRoleBagItem;
class QZTabButtonBox;

namespace ConstellationViewUI {

// The constellations that the list shows, by their numbers: the first row of a number wins, rows of fewer than twelve
// cells are left out.
std::vector<std::string> ListedConstellations();
// The roll from the cell at `start` to the one at `end` in a list of `count`: the cells lit one after another, each
// step 0.01 s slower, at least 12 of them, and ending on `end` or after 51. Empty when either is not in the list.
std::vector<int> RollSteps(int start, int end, int count);

class ConstellationItem : public QZVelk, public ClickListener {
public:
    void SetData(const std::string& skey);
    void SetActive(bool active) const;
    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    const std::string& ConstellationID() const { return mConstellationID; }
    const std::string& ConstellationName() const { return mConstellationName; }

    Ref<Image> ImgUnActive;
    Ref<Image> ImgActive;
    Ref<Text> TextName;
    Handler<ConstellationItem&> ActionClick;

private:
    std::string mConstellationID;
    std::string mConstellationName;
};

// One attribute layer: a set, a list of star fortunes, or the universe with its level.
class ConstellationAttrsBox : public QZVelk {
public:
    void SetDataShow(const std::string& sys) const;
    void SetDataShow(const std::vector<std::string>& list) const;
    void SetUniverseDataShow(const std::string& sys) const;
    void Declare(Fields& fields) override;

    Ref<Text> TextAttr;

private:
    void Show(const std::string& text) const;
};

class ChangeConstellationPanel : public QZVelk {
public:
    void InitPanel();
    void RefreshCurrentAttrs() const;
    // The screen is hidden: a draw under way is rejected.
    void OnViewHide();

    void Uix_OnClickRandomConstellation();
    void Uix_OnClickReplaceBtn();
    void Uix_OnClickUnRelpaceBtn();
    // The star fortunes of the constellation shown.
    void Uix_OnClickFortuneTipBtn();
    void Declare(Fields& fields) override;
    // Gives back the loaded pictures.
    void OnDestroy() override;

    Ref<Image> ConstellationImg;
    Ref<Text> TextName;
    Ref<SceneObject> TFPartRoot;
    Ref<SceneObject> TmplCell;
    Ref<SceneObject> RelpacePanel;
    Ref<Text> TextTip;
    Ref<SceneObject> AnimMask;
    Ref<ConstellationAttrsBox> AttrBox1;
    Ref<ConstellationAttrsBox> AttrBox2;
    Ref<ConstellationAttrsBox> AttrBox3;

    const std::string& SelectConSkey() const { return mSelectConSkey; }
    bool IsDrawing() const { return !mDraw.IsDone(); }

private:
    void BuildList();
    void OnPreview(ConstellationItem& cell);
    // The constellation's half-body picture, once loaded; a constellation without one leaves the portrait unseen.
    void ShowPicture(const std::string& skey) const;
    // The same, only where a picture has come, so that one still missing leaves the portrait as it is.
    void ShowLoadedPicture(const std::string& skey) const;
    // Loads, one after another, the pictures not loaded yet, and then shows the one of `skey`.
    static Routine LoadPictures(Ref<ChangeConstellationPanel> panel, std::string skey);
    void OnConfirmDraw(int answer);
    void HighlightOnly(const std::string& skey) const;
    ConstellationItem* CellOf(const std::string& skey) const;
    static Routine Draw(Ref<ChangeConstellationPanel> panel);
    static Routine Take(Ref<ChangeConstellationPanel> panel);
    static Routine Keep(Ref<ChangeConstellationPanel> panel, std::string current);

    std::vector<Ref<ConstellationItem>> mConstellationList;
    std::map<std::string, std::string> mSkeyIconDic;
    // A picture that did not come is kept as none, and not asked for again. The panel holds each one's reference, so
    // the portrait shows them without taking it over.
    std::map<std::string, std::shared_ptr<Sprite>> mIconSpriteDic;
    std::string mSelectConSkey;
    bool mDiamondsShort = false;
    RoutineHandle mDraw;
};

class CryStallCell : public QZVelk, public ClickListener {
public:
    void Init(int index);
    void OnPointerClick(const PointerEvent& event) override;
    // A draw on this ball; `oneKey` unlocks at once instead of after 0.3 s. Reports whether it drew.
    static Routine TryDraw(Ref<CryStallCell> cell, bool oneKey, Handler<bool> done);
    void Declare(Fields& fields) override;

    Ref<SceneObject> ObjCrystall;
    Ref<SceneObject> ObjGray;
    Ref<Text> TextGold;
    Handler<int> RefrashAction;
    int mAsGrade = 0;
    bool mIsLock = false;

private:
    RoutineHandle mDraw;
};

class AstrologicPanel : public QZVelk {
public:
    static constexpr int kBalls = 5;

    void InitAstrogicPanel();
    void StopAstrogy();
    void Uix_OnClickOneKeyAstrology();
    void Uix_OnClickActiveBtn();
    void Declare(Fields& fields) override;

    std::array<Ref<CryStallCell>, kBalls> CryStallCells;
    Ref<Text> TextFreeTime;
    Ref<Text> TextAstrologyBtn;
    Ref<SceneObject> ObjMask;
    bool mIsAutoAstrology = false;

protected:
    void OnUpdate() override;

private:
    void ShowFreeTime() const;
    void Refresh(int index);
    void SetAuto(bool on);
    void OnConfirmActivate(int answer);
    static Routine CheckReset(Ref<AstrologicPanel> panel);
    static Routine OneKey(Ref<AstrologicPanel> panel);
    static Routine Activate(Ref<AstrologicPanel> panel);

    RoutineHandle mOneKey;
};

class ConstellationViewStarItem : public QZVelk {
public:
    void SetData(int pos, const std::shared_ptr<StarSoulItem>& soul);
    void Clear();
    void Declare(Fields& fields) override;

    Ref<QZRoleBagItem> BagItem;
    Ref<Text> TextLv;
    Ref<SceneObject> ObjLock;
    int PosInBag = -1;
};

// One of the four worn slots of the star-fortune tab; a tap on a soul opens its tip.
class StarSoulEquipCell : public QZVelk, public ClickListener {
public:
    void SetData(int index, const std::shared_ptr<StarSoulItem>& soul);
    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Ref<Image> ImgBK;
    Ref<Image> ImgIcon;
    std::shared_ptr<StarSoulItem> mStarSoulData;
    int mPosInBag = -1;
};

// The star-fortune tab: the four worn souls, the picture of the player's constellation and her attribute layers.
class StarFortunePanel : public QZVelk {
public:
    static constexpr int kSlots = 4;

    void SetStarPanelShow();
    void RefreshAll();
    void Uix_OnClickHelperBtn();
    void Declare(Fields& fields) override;

    Ref<SceneObject> TmplCell;
    Ref<SceneObject> TFPartRoot;
    Ref<Image> ImgStarFortuneIcon;
    Ref<ConstellationAttrsBox> AttrBox1;
    Ref<ConstellationAttrsBox> AttrBox2;
    Ref<ConstellationAttrsBox> AttrBox3;
    std::vector<Ref<StarSoulEquipCell>> mEquipCellList;
};

// A soul of the bag with its place, ordered by quality and then level.
struct StarSoulSortCache {
    int Pos = -1;
    std::shared_ptr<StarSoulItem> Item;
    int SortValue = 0;
};

// The bag's souls, the best first, 36 cells a frame.
class StarSoulBagBox : public QZVelk {
public:
    static constexpr int kCellsAFrame = 36;
    static constexpr int kRowLength = 6;

    void SetShow(bool show) override;
    void RefreshBagShow();
    // Quality first, then level, the highest first.
    static std::vector<StarSoulSortCache> SortedSouls();
    static float ContentHeight(int count);
    void Declare(Fields& fields) override;

    Ref<SceneObject> TmplBagCell;
    Ref<SceneObject> BagRoot;
    Ref<Text> TextStarSoulCount;
    Ref<QZTabButtonBox> TabButtonBox;

private:
    static Routine Fill(Ref<StarSoulBagBox> box);

    RoutineHandle mFill;
};

}  // namespace ConstellationViewUI

class ConstellationView : public BaseView {
public:
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Declare(Fields& fields) override;

    Ref<ConstellationViewUI::ChangeConstellationPanel> ConPanel;
    Ref<ConstellationViewUI::AstrologicPanel> AstroPanel;
    Ref<ConstellationViewUI::StarSoulBagBox> StarSoulBox;
    Ref<ConstellationViewUI::StarFortunePanel> FortunePanel;
    Ref<QZTabButtonBox> TabBox;
    Ref<SceneObject> ObjBtnOneKey;
    Ref<SceneObject> RectReturnBtn;

protected:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;

private:
    void OnTabBtnChange(const std::string& tabkey);
    void OnUserBagUpdate(const NotifyParams& np);
    void Uix_OnCloseThisView() override;
    void Uix_OnClickRuleTipBtn();
    static Routine Fetch(Ref<ConstellationView> view);
};

}  // namespace QZ::Game
