// The chapter cells of the three chapter lists. A plain cell shows a chapter's names; a treasure cell adds its
// picture and award strip. A locked chapter is grey, and a tap on it says what opens it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "features/chapters/ChapterListData.h"
#include "foundation/behaviours/QZVelk.h"
#include "platform/routines/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tables/codecs/DropCodecs.h"

namespace platform {
class Material;
}

namespace QZ::Game {

class ChapterCellBtn : public QZVelk {
public:
    // Hides the cell without a record.
    virtual void SetChatperData(const ChapterListGroup::VO* vo);
    // Sends the main screen to an open chapter; says why a locked one is locked.
    virtual void Uix_OnClickCell();
    static std::string GetEventName(std::string_view sysname);

    int ChapterID() const { return mChapterID; }
    int Index() const { return mIndex; }

    void Declare(Fields& fields) override;

    Ref<Text> TextShowName;
    Ref<Text> TextSuitName;
    Ref<Image> ImgBtn;

protected:
    virtual bool GetIsUnlock() const;
    // The button picture and the suit name turn grey while locked.
    void ShowLockLook(bool unlocked) const;
    // Loaded on first use, and shared by every chapter cell.
    static const std::shared_ptr<platform::Material>& GrayMaterial();

    int mChapterID = 0;
    int mIndex = 0;
};

class MainViewChapterSelectCellBtn : public ChapterCellBtn {};
class MainViewLevelSelectCellBtn : public ChapterCellBtn {};

class ChapterXBCellBtn : public ChapterCellBtn {
public:
    void SetChatperData(const ChapterListGroup::VO* vo) override;
    // The chapter's `ShowAwards`, at half size and without counts; hidden when it has none.
    void SetAwardShow() const;
    static std::vector<CommonDropVo> MakeShowAward(const std::string& text);

    void Declare(Fields& fields) override;

    Ref<Button> BtnCell;
    Ref<SceneObject> RTFAward;
    Ref<SceneObject> titleBgTF;

protected:
    // Whether a locked chapter shows its awards too; otherwise its strip is hidden.
    virtual bool FillsLockedAwards() const { return false; }
    void ShowAwards(bool unlocked) const;
    // The title's background follows its text once the frame has laid it out.
    Routine WaitForRefreshBg();
};

class MainViewChapterSelectXBCellBtn : public ChapterXBCellBtn {};

class MainViewLevelSelectXBCellBtn : public ChapterXBCellBtn {
protected:
    bool FillsLockedAwards() const override { return true; }
};

}  // namespace QZ::Game
