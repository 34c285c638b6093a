// Icons by atlas and name. An atlas is loaded when first asked for, and kept for the whole run.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "app/resources/SuitPictures.h"
#include "foundation/managers/BaseManager.h"
#include "platform/animation/Skin.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/base/Signal.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Template.h"

namespace QZ::Game {

// Whatever is missing gives null.
class IconManager : public BaseManager {
public:
    void OnInit();

    // "itemicon:ruby", as the tables write it.
    std::shared_ptr<Sprite> GetComAtlasImg(std::string_view atlasandname);
    std::shared_ptr<Sprite> GetAtlasImg(std::string_view atlas, std::string_view name);
    std::shared_ptr<SpriteAtlas> GetAtlas(std::string_view atlas);
    // Reads an atlas on a worker, unless it is read already, for a screen that is likely to open soon.
    void ReadAtlasAhead(std::string_view atlas);
    // A player's head: the one chosen, or else their class's.
    std::shared_ptr<Sprite> GetHeadImg(int work, std::string_view head);
    // A frame that names no atlas is the default frame.
    std::shared_ptr<Sprite> GetHeadFrameImg(std::string_view frame);
    // Whether the bars' pictures of the player are made, as they are ahead of the main screen.
    bool HoldsPlayerAhead() const { return !mPlayerAhead.empty(); }
    // The player's figure dressed in her look in use, repacked ahead, if that is what `dressed` is; else none.
    std::optional<Skin> LookRepacked(const Skin& dressed) const;

private:
    static std::string HeadOf(int work, std::string_view head);
    static std::string HeadFrameOf(std::string_view frame);

    Routine ReadAhead(std::string atlas, Handler<> done);
    void OnReadAhead(const std::shared_ptr<SpriteAtlas>& atlas);
    void OnAtlasReadAhead();
    // The player's head, its frame and class icon, which the bars show, are unpacked on a worker when the player's
    // record comes, once their atlases are read, so that the main screen finds them made. A process that logs in to
    // no role makes none.
    static Routine MakePlayerAhead(Handler<std::vector<std::shared_ptr<Sprite>>> hold);
    void HoldPlayerAhead(std::vector<std::shared_ptr<Sprite>> sprites);
    void OnUserInfoUpdate();
    // The character screen's figure of the player's class is read as the class is known, its pictures unpacked on a
    // worker, and its bundles held for the run, so that the screen's first opening finds them made.
    static Routine ReadFigureAhead(std::string path, Handler<std::string, std::shared_ptr<Template>> hold);
    void HoldFigureAhead(std::string bundle, std::shared_ptr<Template> figure);
    // So are the slot pictures of the costume and the costume weapon in use, which that figure is dressed in, as the
    // bags name them; their bundles are held until others are worn.
    void OnUserBagUpdate();
    using Pictures = std::vector<std::pair<std::string, std::string>>;
    static Routine ReadLookAhead(int look, Pictures pictures,
                                 Handler<int, std::vector<std::string>, SuitPictures::SlotSprites> hold);
    void HoldLookAhead(int look, std::vector<std::string> bundles, SuitPictures::SlotSprites sprites);
    // Once both are read, the figure dressed in them is repacked onto its sheet on a worker and held until the look or
    // the class changes, so that the screen's first opening finds the sheet written. What the screen dresses it in
    // otherwise, it repacks itself.
    void RepackLookAhead();
    static Routine WriteLookSheet(int dressing, std::shared_ptr<SkinRepack> repack, Handler<int, Skin, Skin> hold);
    void HoldLookRepacked(int dressing, Skin source, Skin packed);
    void ForgetLookRepacked();

    StringMap<std::shared_ptr<SpriteAtlas>> mSpriteAtlas;
    int mReadingAhead = 0;
    bool mRecordCame = false;
    RoutineHandle mMakingPlayerAhead;
    std::vector<std::shared_ptr<Sprite>> mPlayerAhead;
    int mFigureWork = 0;
    // The bundle of the figure that is held, if any.
    std::string mFigureAhead;
    std::shared_ptr<Template> mFigureTemplate;
    // The costume weapon and the costume whose pictures are read, and how many such readings began.
    std::pair<int, int> mLookWorn;
    int mLooksRead = 0;
    std::vector<std::string> mLookAhead;
    SuitPictures::SlotSprites mLookSprites;
    // Counts the sheets begun and the changes of look or class: only the sheet last begun, for the look and class of
    // now, is kept.
    int mDressing = 0;
    // What the sheet was repacked of, and the repacked skin.
    std::optional<std::pair<Skin, Skin>> mLookRepacked;
};

}  // namespace QZ::Game
