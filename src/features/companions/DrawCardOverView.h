// The result of a recruitment draw: the opening of the cages (one or ten), the reveal of each companion with the
// effect of her quality, her description and her picture, then the cards of all of them and the duplicates' question,
// one by one. Every way out opens the draw screen again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "features/companions/DrawCardOverViewPanels.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/AwardViewParam.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class NotifyParams;
class QZUISetPosFollow;

class DrawCardOverViewEffectPanelUI : public QZVelk {
public:
    static constexpr float kOneSeconds = 2.5f;
    static constexpr float kTenSeconds = 3.2f;

    void Declare(Fields& fields) override;
    void SetOneEffectPanel();
    void SetTenEffectPanel();
    void DestroyEffOnViewClose() const;

    Ref<SceneObject> ObjBg;
    Ref<QZUIPanel> EffectUIPanel;

private:
    Routine InitOneEffect();
    Routine InitTenEffect();
    Routine InitEffect(std::vector<std::string> effects, std::string sound, float seconds, std::string done);
};

class DrawCardOverViewMainPanelUI : public QZVelk {
public:
    static constexpr float kRevealSeconds = 1.5f;

    void Declare(Fields& fields) override;
    void SetMainPanel(const HelperList& list, int index);
    // The legend's trigger chances as the rows give them, neither capped nor rounded; none without triggers.
    static std::optional<std::vector<std::string>> SetLegendProbabilityShow(const HelperItem& item);
    static std::optional<std::vector<std::string>> SetLegendAttrProShow(const HelperItem& item);
    // The description: the legend's with its markers filled, or the general one.
    static std::string Description(const HelperItem& item, bool* legendary = nullptr);
    static std::string GetShowQualityLable(int quality);
    static std::string EffectOfQuality(int quality);
    static float GetSkeloScale(std::string_view model);
    static float GetMaskWidth(std::string_view model);
    void ClearSkelo();
    bool CheckAddSkelo(const std::string& model);
    void SetEffectByQuality(int quality, std::string model);
    void DestroyEffOnViewClose() const;
    bool IsPlayingEffect() const { return mIsPlayEffect; }

    Ref<QZUIPanel> MainUIPanel;
    Ref<Image> ImgHalf;
    Ref<Text> TextName, TextQuality, TextDes;
    Ref<SceneObject> objNew, EffectRoot, skeloParent, skeloMaskRect;
    Ref<QZUISetPosFollow> UINew, UIQuality;

private:
    Routine InitEffectByName(std::string effect, std::string model);
    Routine SetBackGround(std::string path, std::string model);

    Ref<SceneObject> mObjEffect;
    RoutineHandle mEffectRoutine;
    bool mIsPlayEffect = false;
    Ref<SceneObject> skeloHelperobj;
    int curIndex = 0;
    // Each reveal asks for its own picture; a load that comes back after the next reveal is dropped.
    int mPictureWanted = 0;
};

class DrawCardOverView : public BaseView {
public:
    enum class AnimType { OneDrawCard = 0, TenDrawCard = 1 };

    void Declare(Fields& fields) override;
    void PlayNextHelperAnim();
    void OpenReplacePanel(int index);
    void Uix_OnClickAnyPos();
    void Uix_OnClickJumpAnimBtn();
    int Index() const { return mIndex; }

    Ref<DrawCardOverViewEffectPanelUI> DrawCardOverViewEffectPanel;
    Ref<DrawCardOverViewMainPanelUI> DrawCardOverViewMainPanel;
    Ref<DrawCardOverViewTenCardPanel> DrawCardOverViewTenCardPanel;
    Ref<DrawCardOverViewRelpacePanelUI> DrawCardOverViewRelpacePanel;
    Ref<SceneObject> JumpAnimBtn, EffectParent;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams& vp) override;
    void OnDrawCardViewOneAnimOver(const NotifyParams& params);
    void OnDrawCardViewTenAnimOver(const NotifyParams& params);
    void OnDrawCardViewGetRelpaceList(const NotifyParams& params);
    void BackToDraws() const;
    static bool Visible(const Ref<QZUIPanel>& panel);
    Routine AdvanceSoon();

    AnimType mAnimType = AnimType::OneDrawCard;
    std::optional<AwardViewParam> mAwardParams;
    HelperList mHelperItemList;
    int mIndex = 0;
    std::shared_ptr<HelperList> mCanReplaceList;
    int mReplaceIndex = 0;
};

}  // namespace QZ::Game
