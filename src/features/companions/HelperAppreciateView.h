// The gallery: one companion large, with her name, her description (or a locked line while she is not owned), her
// skeleton or half-body picture and her collection award. It pages through the group that the collection map opened
// it from, by arrows or by a swipe, and claims the award of an owned companion with one press.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/companions/HelperAppreciateParams.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "ui/views/BaseView.h"

namespace QZ::Game {

class QZAwardItem;

// A companion's collection award as the gallery reads it: kind:item:chance:min:max.
struct GalleryAward {
    int Kind = 0;
    int Item = 0;
    int Count = 0;  // 0 when the text has no count
};
// None for a text of fewer than four parts.
std::optional<GalleryAward> ReadGalleryAward(std::string_view text);

class HelperAppreciatePanel : public QZVelk {
public:
    static constexpr char kPageSound[] = "事件音效_07滑动_滑动切换音效";

    void OpenHelperAppreciate(const std::string& skey, std::shared_ptr<const std::vector<std::string>> list);
    void RefrashHelper();
    void DynamicLoadOtherContent(const std::string& skey, bool locked);
    // `haveAward`: her award has been claimed.
    void DynamicLoadItem(const std::optional<GalleryAward>& award, bool locked, bool haveAward);
    void DynamicLoadHelperAppreciate(const std::string& skey, const std::optional<GalleryAward>& award, bool locked,
                                     bool haveAward);
    void SetImgHalfShow() const;
    // Whether a skeleton is shown.
    bool CheckAddSkelo(const std::string& model, bool locked);
    void ClearSkelo();
    static float GetSkeloScale(std::string_view model);
    static float GetMaskWidth(std::string_view model);
    void Uix_OnClickLeftArrowButton();
    void Uix_OnClickRightArrowButton();
    void Uix_OnClickReceiveAward();

    int PageIndex() const { return mSkeyListIndex; }
    int HelperId() const { return mHelperId; }
    const std::string& ImgHalfPath() const { return mImgHalfPath; }

    void Declare(Fields& fields) override;

    Ref<Text> TextDes;
    Ref<Image> ImgHalf;
    Ref<SceneObject> PrefabAwardItem;
    Ref<SceneObject> ItemRoot;
    Ref<Text> TextName;
    Ref<Text> TextLockDes;
    Ref<SceneObject> skeloParent;
    Ref<SceneObject> skeloMaskRect;

private:
    Routine SetBackGround(std::string path, bool locked, std::string model);
    void MoveTo(int index);

    std::string mImgHalfPath;
    std::string mSkey;
    std::shared_ptr<const std::vector<std::string>> mSkeyList;
    int mSkeyListIndex = -1;
    int mHelperId = 0;
    bool mHaveAward = false;
    int mAwardCount = 0;
    int mItemID = 0;
    Ref<Text> mGetAwardText;
    Ref<SceneObject> mObgBtn;
    Ref<QZAwardItem> mAwardCell;
    Ref<SceneObject> skeloHelperobj;
    RoutineHandle mLoad;
};

class HelperAppreciateView : public BaseView, public DragListener {
public:
    // A swipe pages once it is longer than this.
    static constexpr float kSwipe = 100;

    NeedMainUIBarKind GetNeedMainUIBarKind() const override { return NeedMainUIBarKind::OnlyTop; }
    void Uix_OnCloseThisView() override;
    void OnBeginDrag(const PointerEvent& event) override { mPosBeginDrag = event.PressPosition; }
    void OnEndDrag(const PointerEvent& event) override;

    void Declare(Fields& fields) override;

    Ref<HelperAppreciatePanel> helperAppreciatePanel;

private:
    void OnParams(const ViewParams& vp) override;
    void OnHideParams(const ViewParams&) override {}

    Vec2 mPosBeginDrag{0};
    std::optional<HelperAppreciateViewParams> curParams;
};

}  // namespace QZ::Game
