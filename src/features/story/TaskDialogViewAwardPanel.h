// The award panel of the task dialog: after a task's completion dialog it shows what the task awards, its gold and
// experience, a picture behind them, a celebration effect and a sound, while the player claims. It shows the award
// that the server wrote into the task record when there is one, else the one of the task table.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/routines/Routine.h"
#include "tables/codecs/DropCodecs.h"
#include "ui/widgets/QZUIPanel.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace QZ::Game {

struct AwardResultData;
struct BagItem;
struct EquipItem;
class GameTaskStatus;
struct HelperItem;
struct PetItem;
class QZAwardItem;
class QZHelperBagItem;
struct QZItemData;

class TaskDialogViewAwardPanel : public QZUIPanel {
public:
    static constexpr int kRowCells = 6;
    static constexpr char kSound[] = "动画音效_04任务完成";

    // Builds once per task: showing the same task again changes nothing.
    void SetTaskAwardShow(const GameTaskStatus* task);
    void Clear();
    void OnShowAwards(const AwardResultData& ard);
    void SetTableAwardShow(int taskid);
    static std::string TryGetBackGroundFromDialog(int taskid);
    void SetShowItems(const std::string& taskaward);
    void OnShowItems(const std::vector<CommonDropVo>& drops);
    void AddShowItem(const BagItem& item);
    void AddShowEquip(const EquipItem& equip);
    void AddShowPet(const PetItem& pet);
    void AddShowHelper(const HelperItem& helper);
    // A companion's card under `parent`, named "Helper"; none before the card's template has loaded.
    static Ref<QZHelperBagItem> MakeHelperCard(const Ref<SceneObject>& parent, const HelperItem& helper);
    // None when both rows are full.
    Ref<QZAwardItem> AddShowComItem(std::shared_ptr<QZItemData> data, std::string_view name);
    static void InitHelperItemFromTable(HelperItem& helper);
    // The companion that a table's award gives, as her card shows her.
    static HelperItem HelperFromTable(int helperId);
    // An empty row takes no room, and a box without rows does not show, so that the panel is as tall as what it shows.
    void ShowFilledRows();

    int ShownTaskID() const { return mIsCurShowTaskID; }
    // Whether it stands around the band where a new level's gains rise, rather than in one piece in the middle.
    bool StandsAroundTheGains() const { return mAroundGains; }

    void Declare(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    Ref<Image> ImgBackGround;
    Ref<SceneObject> RTFList;
    Ref<SceneObject> RTFList2;
    Ref<Text> GoldText;
    Ref<Text> ExpText;
    Ref<SceneObject> RTFHelperList;
    // Over the rows of items and companions, shown only with them.
    Ref<SceneObject> ItemsCaption;
    // The box of those rows and their caption.
    Ref<SceneObject> ItemsBox;
    // The ribbon and the box of gold and experience, over the band where the gains of a new level rise beside the
    // speaker.
    Ref<SceneObject> AwardHead;
    // That box and the claim, under the band.
    Ref<SceneObject> AwardFoot;
    // As large as the panel and under what it shows: the celebration's light stands there, behind them.
    Ref<SceneObject> EffectRoot;

private:
    Routine LoadBackGround(std::string name);
    // While a new level's line and gains rise, the head stands over their band and the foot under it, where the
    // template puts them, unless the award is too tall to end inside the screen from there: then the foot is lifted as
    // far as it must be. Otherwise both stand together in the middle of the screen. A level that its own experience
    // will bring moves them apart only as it comes, when it is claimed: until then the band would stand empty between
    // them.
    void Place();
    // Those of a level just reached still rising as it opens.
    static bool GainsRising();
    void OnLevelReached();

    std::string mBackGroundPath;
    int mIsCurShowTaskID = 0;
    bool mAroundGains = true;
    // Where the template puts the head, the foot and the light.
    std::optional<float> mHeadTop;
    std::optional<float> mFootTop;
    std::optional<Vec2> mLightPlace;
    // The panel's height when it was last placed; none while its content has changed since.
    std::optional<float> mPlacedFor;
};

}  // namespace QZ::Game
