// The small scene of an event card: its backdrop, scenery and weather, with the event's monsters, a randomly dressed
// player or the members of a bounty team. It stands far from the game's scenes and is drawn into the card's texture.
#pragma once

#include <string>
#include <vector>

#include "features/adventure/cards/MainViewModelData.h"
#include "platform/routines/Routine.h"
#include "player/records/GameEventPVPTeam.h"
#include "tables/declarations/Enums.h"
#include "ui/figures/DialogViewRes.h"

namespace QZ::Game {

class NotifyParams;

class MainViewModel : public DialogViewRes {
public:
    // The model name that stands for a randomly dressed player.
    static constexpr char kRandomPlayer[] = "random_pvp";
    // The key of what `ShowModel` shows: the first three model names, each followed by "|".
    static std::string MakeShowKey(const std::vector<MainViewModelData>& list);
    // Where entry `index` of a list stands, and by what its own scale is multiplied there.
    static Vec3 SlotPosition(int index);
    static float SlotScale(int index);
    // Classes 1 to 5, of which 3 shares the body of 4.
    static UserWork RandomWork();

    // Shows the figures of up to the first three entries, reusing those of the same model. An empty list hides them.
    void ShowModel(std::vector<MainViewModelData> list);
    // Replaces every figure by the members of a bounty team.
    void ShowPVPModel(const GameEventPVPTeam* tm);

    // The figure of a class in a dress "a|b|cloth|weapon", from the front; none without the class's template.
    Ref<SceneObject> LoadPVPPlayerSkeloModel(UserWork work, const std::string& equips) const;
    // The class's battle figure, dressed part by part in every piece of equipment that the dress names.
    Ref<SceneObject> LoadPVPPlayerModelShow(UserWork work, const std::string& equips);

    // A figure with a lid ("Lid") shows it thrown back ("LidOpen") or shut. The figures shown, and those that a load
    // still under way shows later, stay as the last of these two said.
    static void SetOpen(SceneObject& figure, bool open);
    void OpenShown();
    void ShutShown();
    // Shows exactly the figures of the list.
    void ClearModelShow(const std::vector<Ref<SceneObject>>* shown = nullptr) const;
    void HideAllPVPModel() const;
    bool JudgeAllChildIsActive() const;
    void DestroyAllModel() const;

    void Declare(Fields& fields) override;

    Ref<SceneObject> TFModelRoot;

protected:
    std::vector<ResType> SceneryTypes() const override {
        return {ResType::天气文件, ResType::场景模型, ResType::场景特效};
    }
    void DestroyHidden() const override;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnDisableMainEventCamera(const NotifyParams&);
    void CheckStopAllRoutines();
    // The figure loads of a new call replace those of the last: each pass gives up once it is no longer current.
    bool IsCurrent(int pass) const { return IsAlive() && pass == mModelPass; }
    void Place(SceneObject& figure, int index, float scale) const;

    Routine LoadModel(std::vector<MainViewModelData> list, int pass);
    Routine LoadRandomPlayerModel(std::vector<Ref<SceneObject>>* used);
    Routine LoadPVPTeamModel(std::vector<GameEventPVPUser> members, int pass);
    Routine DelaySetAllAvatar(Ref<SceneObject> figure, std::string equips, UserWork work);

    std::string mLastSetShowModel;
    int mModelPass = 0;
    bool mOpen = false;
    RoutineHandle loadModelRoutine;
    RoutineHandle loadPVPRoutine;
    RoutineHandle setAllAvatarRoutine;
};

}  // namespace QZ::Game
