// The cells of a skill: its icon alone, or with its name, its description and a mark of selection.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/QZGridList.h"

namespace QZ::Game {

struct QZSkillCellData : IQZGridItemData {
    QZSkillCellData(int pos, int skillID) : POS(pos), SkillID(skillID) {}

    // Whatever place its owner gives it.
    int POS;
    int SkillID;
};

class QZSkillCell : public QZGridItem {
public:
    void OnUpdateShow() override;
    void ClearShow() override;
    void Declare(Fields& fields) override;

    Ref<Image> BackGround;
    Ref<Image> Icon;
};

class QZSkillCellWide : public QZGridItem {
public:
    void OnSetAsSelected(bool sel) const { SetShow(ImgSelected, sel); }

    void OnUpdateShow() override;
    void ClearShow() override;
    void Declare(Fields& fields) override;

    Ref<Image> Icon;
    Ref<Text> SkillName;
    Ref<Text> SkillDes;
    Ref<Image> ImgSelected;
    // 0 when it shows none.
    int BindSkillID = 0;
};

}  // namespace QZ::Game
