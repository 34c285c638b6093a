// The role creation panel of the role screen: the classes by arrows or by swiping, each with its picture and its
// dressed, moving figure, a nickname typed or drawn at random, and the server the role is made on.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "login/NameTables.h"
#include "platform/ui/PointerEvents.h"
#include "tables/declarations/Enums.h"
#include "ui/widgets/QZUIPanel.h"

namespace platform {
class Camera;
class Image;
class InputField;
class RawImage;
class RenderTexture;
class Sprite;
class Text;
}  // namespace platform

namespace QZ::Game {

class SvrListView;
class UISkeloChange;

class SvrListViewCreatePanel : public QZUIPanel, public DragListener {
public:
    static constexpr int nickLengthLimit = 14;
    // A swipe must be longer than this to change the class.
    static constexpr float kSwipe = 100;

    void Declare(Fields& fields) override;

    void OnInit(std::string sid);
    // Gives the class pictures back once the panel is done with them; the one on show stays with its image.
    void ReleaseWorkPictures();
    void SetView(SvrListView* view);
    void SetCameraShow(bool show);
    void RefreshWorkShow();
    void Uix_ChgNextWork();
    void Uix_ChgLeftWork();
    void Uix_RandomNick();
    void Uix_OnChgSvrList();
    void SelSvrGroupFuns(const std::string& sid);
    std::string SetRandomNick() const;
    std::string GetInputNick() const;
    UserWork GetWork() const { return CurSelWork; }
    bool HaveBadWord() const { return haveBadWord; }
    static std::string CheckInputWord(std::string_view text);
    static UserWork NextWork(UserWork work);
    static UserWork PreviousWork(UserWork work);
    static std::string WorkName(UserWork work);

    void PlayWeatherEff();
    void LoadWeather(std::string name);

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnInputNickFilter(std::string text);
    Routine TryLoadAllWorkRes();
    Routine GetFirstRandomNick();
    Routine OpenServerChoice();
    void CreateCamera();
    void ShowBackground(std::shared_ptr<Sprite> picture);

    Ref<Image> ImgBK;
    Ref<Text> TextWork;
    Ref<InputField> InputNick;
    Ref<Text> TextSvrNum;
    Ref<SceneObject> RawImgRole;
    Ref<RawImage> ImgRoleView;
    Ref<SceneObject> TFEffRoot;
    Ref<SceneObject> checkTipObj;

    Ref<SceneObject> ObjPlayerCamera;
    Ref<SceneObject> TFModelRoot;
    Ref<Camera> mModelCamera;
    UserWork CurSelWork = static_cast<UserWork>(5);
    std::map<int, std::shared_ptr<Sprite>> mBKSpriteDic;
    std::map<int, Ref<SceneObject>> workObjDic;
    NameFile mLastName;
    NameFile mFamilyName;
    Vec2 mPosBeginDrag{0};
    Ref<SvrListView> mView;
    bool mShowPlayer = true;
    Ref<SceneObject> mWeatherEffect;
    bool canClickArea = true;
    bool haveBadWord = false;
};

}  // namespace QZ::Game
