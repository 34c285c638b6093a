// The hire popularity ranking: the first three players with their figures, filmed each by a camera of its own far
// below the world, the further places as rows, the player's own place and popularity, and the hire award to collect.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "player/records/PlayerCards.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class CommonHeadItem;

// A figure of the ranking: the class's figure dressed in the player's weapon and clothes, through its camera.
class HireRankShowPlayerPanel : public QZVelk {
public:
    static constexpr int kTextureSize = 800;

    void Declare(Fields& fields) override;
    void OnDestroy() override;
    void LoadPlayerModel(int index, int work, int weapon, int cloth);
    void SetCameraShow(bool show);

    Ref<RawImage> RawImgRole;

    Ref<SceneObject> skeloPlayerobj;
    Ref<SceneObject> ObjPlayerCamera;

private:
    int mCurShowWork = 0;
    int curShowWeapon = 0;
    int curShowCloth = 0;
};

class HireRankItem : public QZVelk {
public:
    void Declare(Fields& fields) override;
    void OnDestroy() override;
    void SetData(const HireRankData& data, bool showModel);
    const std::optional<HireRankData>& Data() const { return curData; }

    Ref<Text> rankText;
    Ref<Text> nameText;
    Ref<Text> powerText;
    Ref<Text> valueText;
    Ref<Text> valueTitleText;
    Ref<Image> workIcon;
    Ref<SceneObject> headParent;
    Ref<HireRankShowPlayerPanel> showPlayerPanel;
    Ref<SceneObject> skeloParentObj;

private:
    Routine LoadModel();

    Ref<CommonHeadItem> headItem;
    std::optional<HireRankData> curData;
    RoutineHandle mLoad;
};

class HireRankView : public BaseView {
public:
    static constexpr int kTopRows = 3;

    void Declare(Fields& fields) override;
    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }

    void Uix_OnClickGetAwardBtn();
    void Uix_OnClickDescriptionBtn();
    void Uix_OnCloseThisView() override;
    // The rows below the first three, in order.
    const std::vector<Ref<HireRankItem>>& FurtherRows() const { return mRows; }

    Ref<HireRankItem> rankItem1;
    Ref<HireRankItem> rankItem2;
    Ref<HireRankItem> rankItem3;
    Ref<SceneObject> itemParent;
    Ref<SceneObject> emptyTextObj;
    Ref<SceneObject> emptyImageObj;
    Ref<SceneObject> noRankTextObj;
    Ref<SceneObject> haveRankParentObj;
    Ref<Text> myRankText;
    Ref<Text> myHireValueText;
    Ref<SceneObject> ObjHireAwardRedSpot;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnCloseHireEventRedPoint();
    Routine LoadRanking();
    void ShowRanking(const std::vector<HireRankData>& list, int myHireValue);
    Routine GetAward();

    std::vector<Ref<HireRankItem>> mRows;
    bool couldClickAward = true;
    RoutineHandle mLoad;
    RoutineHandle mAward;
};

}  // namespace QZ::Game
