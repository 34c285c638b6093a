// The centre of the alchemy box: the chosen formula's inputs on a circle, each with what the player owns of it over
// what the formula needs, the rate, and the result of a combination.
#pragma once

#include <vector>

#include "platform/routines/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"
#include "player/records/AwardResultData.h"
#include "tables/values/DropResult.h"
#include "ui/cells/AlchemyPressShowTips.h"

namespace QZ::Game {

class QZUIEffect;

// One input of a formula, or one candidate of the selection box.
struct AlchemyInputItemData {
    int Kind = 0;
    int BPos = -1;  // what will be consumed; -1 for none, and for money
    int ID = 0;
    int HasCount = 0;
    int NeedCount = 0;

    static AlchemyInputItemData Cleared() { return {.Kind = 0, .BPos = -1, .ID = 0, .HasCount = 0, .NeedCount = 1}; }
};

class AlchemyInputItem : public AlchemyPressShowTips, public ClickListener {
public:
    void SetDataByID(int kind, int id, int count);
    void SetDataByPos(int kind, int pos);
    bool SwitchBagPos(int kind, int id, int pos);
    void OnRefreshCountShow() { SetDataByID(Data.Kind, Data.ID, Data.NeedCount); }
    void Clear();
    // Counts again what lies at the chosen position.
    void CalcCount();
    static std::string GetShowText(int costCount, int haveCount);

    int MakeTypeBagKind() const override { return Data.Kind; }
    int MakeShowID() const override { return Data.ID; }
    void OnPointerClick(const PointerEvent& event) override;
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
    Ref<Text> TextCount;
    AlchemyInputItemData Data = AlchemyInputItemData::Cleared();
};

class AlchemyOutItem : public QZVelk {
public:
    void Clear() const;
    void SetIcon(const std::string& icon) const;
    void Declare(Fields& fields) override;

    Ref<Image> ImgIcon;
};

class AlchemyCombineBox : public QZVelk {
public:
    static constexpr int kDefaultSlots = 5;
    static constexpr int kDefaultRadius = 265;
    static constexpr char kEffect[] = "UI-05alchemy";
    static constexpr char kSound[] = "事件音效_04成功_事件成功音效1";
    static constexpr float kResultSeconds = 1;

    void OnInitBox();
    void OnInitInputItems();
    void OnRefreshByAlchemyID();
    void OnSelectAlchemyID(int id);
    void OnChengeSelectItem(int kind, int id, int bpos);
    void OnRefreshCount();
    // Recounts every input first.
    std::vector<AlchemyInputItemData> GetAllCostList();
    Routine PlayCombineResult(bool success, std::optional<AwardResultData> ard, std::optional<AwardResultData> costard);
    DropResult OnSetOutItemByAward(const std::optional<AwardResultData>& ard) const;
    void DestroyEffOnViewClose();

    int CurSelectAlchemyID = 0;
    const std::vector<Ref<AlchemyInputItem>>& Inputs() const { return mInputList; }
    const Ref<QZUIEffect>& ResultEffect() const { return mSuccessEffectEx; }

    void Declare(Fields& fields) override;

    Ref<AlchemyInputItem> TmplInputItem;
    Ref<SceneObject> RTFInputItemRoot;
    Ref<Text> TextProbability;
    Ref<AlchemyOutItem> OutItem;

private:
    void OnDisable() override { DestroyEffect(); }
    void DestroyEffect();

    std::vector<Ref<AlchemyInputItem>> mInputList;
    Ref<QZUIEffect> mSuccessEffectEx;
};

}  // namespace QZ::Game
