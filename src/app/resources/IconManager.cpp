#include "app/resources/IconManager.h"

#include "app/AppHost.h"
#include "app/GlobalAPI.h"
#include "app/resources/LoadManager.h"
#include "app/resources/ResourcesManager.h"
#include "app/resources/SuitPictures.h"
#include "foundation/events/NotifyManager.h"
#include "platform/animation/SkeletonData.h"
#include "platform/assets/BackgroundTask.h"
#include "platform/assets/MissingContent.h"
#include "platform/assets/Resources.h"
#include "platform/assets/SpritesAhead.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
namespace {

// The main screen's bars show the player's head, its frame and class from these.
constexpr std::string_view kReadAhead[] = {"headicon", "headframeicon", "mainuibar"};

// "headicon:icon1" lies at "spriteatlas/headicon/icon1".
std::string AddressOf(std::string_view atlasandname) {
    return "spriteatlas/" + ReplaceAll(std::string(atlasandname), ":", "/");
}

}  // namespace

// Read while the player logs in, as the main screen is.
void IconManager::OnInit() {
    for (const std::string_view atlas : kReadAhead) {
        ++mReadingAhead;
        API().StartRoutine(ReadAhead(std::string(atlas), {this, &IconManager::OnAtlasReadAhead}));
    }
    API().NotifyMgr->Reg(NotifyKeys::OnUserInfoUpdate, {this, &IconManager::OnUserInfoUpdate});
    API().NotifyMgr->Reg(NotifyKeys::OnUserBagUpdate, {this, &IconManager::OnUserBagUpdate});
}

// The handlers keep the routines from reaching a manager that is gone.
Routine IconManager::ReadAhead(std::string atlas, Handler<> done) {
    co_await API().ResMgr->AsyncLoadAsset<SpriteAtlas>("spriteatlas", atlas + "_spriteatlas", atlas,
                                                       {this, &IconManager::OnReadAhead});
    done();
}

void IconManager::OnAtlasReadAhead() {
    if (--mReadingAhead == 0 && mRecordCame) OnUserInfoUpdate();
}

void IconManager::OnReadAhead(const std::shared_ptr<SpriteAtlas>& atlas) {
    auto& loaded = mSpriteAtlas[ToLower(atlas->Name)];
    if (!loaded) {
        loaded = atlas;
    } else {
        API().ResMgr->DecReferenced(fmt::format("spriteatlas_{}_spriteatlas", atlas->Name));
    }
}

void IconManager::OnUserInfoUpdate() {
    mRecordCame = true;
    if (const int work = AppHost::Get().Player().Work; work != 0 && work != mFigureWork) {
        mFigureWork = work;
        ForgetLookRepacked();
        API().StartRoutine(
            ReadFigureAhead(TableDef::GetSkeloUIPlayerPath(work), {this, &IconManager::HoldFigureAhead}));
    }
    if (mReadingAhead > 0) return;
    mMakingPlayerAhead.Stop();
    mMakingPlayerAhead = API().StartRoutine(MakePlayerAhead({this, &IconManager::HoldPlayerAhead}));
}

Routine IconManager::ReadFigureAhead(std::string path, Handler<std::string, std::shared_ptr<Template>> hold) {
    std::shared_ptr<Template> figure;
    co_await LoadManager::AsyncLoadResource<Template>(path,
                                                      [&](const std::shared_ptr<Template>& read) { figure = read; });
    if (!figure) co_return;
    const std::string bundle = ResourcesManager::GetABInfo(path).BundleName();
    if (hold) {
        hold(bundle, std::move(figure));
    } else {
        API().ResMgr->DecReferenced(bundle);
    }
}

void IconManager::HoldFigureAhead(std::string bundle, std::shared_ptr<Template> figure) {
    // That of the class before is let go only now, so that the bundles that both need stay loaded.
    if (!mFigureAhead.empty()) API().ResMgr->DecReferenced(mFigureAhead);
    mFigureAhead = std::move(bundle);
    mFigureTemplate = std::move(figure);
    RepackLookAhead();
}

void IconManager::OnUserBagUpdate() {
    const AppHost::PlayerLooks user = AppHost::Get().Player();
    const std::pair worn(user.Weapon, user.Cloth);
    if (worn == mLookWorn) return;
    mLookWorn = worn;
    mLookSprites.clear();
    ForgetLookRepacked();
    Pictures pictures = SuitPictures::Of(SuitType::Weapon, worn.first, true);
    std::ranges::move(SuitPictures::Of(SuitType::Body, worn.second, true), std::back_inserter(pictures));
    API().StartRoutine(ReadLookAhead(++mLooksRead, std::move(pictures), {this, &IconManager::HoldLookAhead}));
}

Routine IconManager::ReadLookAhead(int look, Pictures pictures,
                                   Handler<int, std::vector<std::string>, SuitPictures::SlotSprites> hold) {
    std::vector<std::string> bundles;
    SuitPictures::SlotSprites sprites;
    for (const auto& [slot, path] : pictures) {
        std::shared_ptr<Sprite> read;
        co_await LoadManager::AsyncLoadResource<Sprite>(path,
                                                        [&](const std::shared_ptr<Sprite>& sprite) { read = sprite; });
        // A slot that both suits name wears the costume's, as the figure does.
        sprites[slot] = read;
        if (read) bundles.push_back(ResourcesManager::GetABInfo(path).BundleName());
    }
    if (hold) {
        hold(look, std::move(bundles), std::move(sprites));
    } else {
        for (const std::string& bundle : bundles) API().ResMgr->DecReferenced(bundle);
    }
}

void IconManager::HoldLookAhead(int look, std::vector<std::string> bundles, SuitPictures::SlotSprites sprites) {
    // A reading that another has followed since is let go at once, and those of the look before only now, so that a
    // picture that both show stays loaded.
    const bool latest = look == mLooksRead;
    if (!latest) std::swap(bundles, mLookAhead);
    for (const std::string& bundle : mLookAhead) API().ResMgr->DecReferenced(bundle);
    mLookAhead = std::move(bundles);
    if (!latest) return;
    mLookSprites = std::move(sprites);
    RepackLookAhead();
}

void IconManager::ForgetLookRepacked() {
    ++mDressing;
    mLookRepacked.reset();
}

void IconManager::RepackLookAhead() {
    // The last that began is the one kept.
    ForgetLookRepacked();
    if (!mFigureTemplate || mLookSprites.empty()) return;
    // The class's template names its figure, as "@prefibs/skeloprefabs/figures/Warrior".
    const Markup::Attribute* named = mFigureTemplate->Source().Find("figure");
    if (!named || !named->Value.starts_with('@')) return;
    const auto figure = Resources::TryFind<SkeletonData>(std::string_view(named->Value).substr(1));
    if (!figure) return;
    Skin custom;
    if (!SuitPictures::Dress(*figure, mLookSprites, custom)) return;
    Skin whole = figure->DefaultSkin();
    whole.AddAll(custom);
    API().StartRoutine(WriteLookSheet(mDressing, std::make_shared<SkinRepack>(whole, "repacked skin", true),
                                      {this, &IconManager::HoldLookRepacked}));
}

Routine IconManager::WriteLookSheet(int dressing, std::shared_ptr<SkinRepack> repack, Handler<int, Skin, Skin> hold) {
    const BackgroundTask<std::shared_ptr<Bytes>> writing(
        [repack](std::stop_token) { return std::make_shared<Bytes>(repack->SheetPixels()); });
    co_await writing;
    Skin source = repack->Source();
    if (hold) hold(dressing, std::move(source), repack->Take(std::move(*writing.Result())));
}

void IconManager::HoldLookRepacked(int dressing, Skin source, Skin packed) {
    // A look or a class that changed while it was written has its own written after it.
    if (dressing == mDressing) mLookRepacked.emplace(std::move(source), std::move(packed));
}

std::optional<Skin> IconManager::LookRepacked(const Skin& dressed) const {
    if (!mLookRepacked || !mLookRepacked->first.SameAttachments(dressed)) return std::nullopt;
    return mLookRepacked->second;
}

void IconManager::HoldPlayerAhead(std::vector<std::shared_ptr<Sprite>> sprites) {
    // Those of the record before are let go only now, so that a page that both show stays unpacked.
    mPlayerAhead = std::move(sprites);
}

Routine IconManager::MakePlayerAhead(Handler<std::vector<std::shared_ptr<Sprite>>> hold) {
    const AppHost::PlayerLooks user = AppHost::Get().Player();
    const SpritesAhead ahead({AddressOf(HeadOf(user.Work, user.HeadIcon)), AddressOf(HeadFrameOf(user.HeadFrame)),
                              AddressOf(DEFUserWork::GetWorkImg(user.Work))});
    co_await ahead;
    hold(ahead.Take());
}

void IconManager::ReadAtlasAhead(std::string_view atlas) {
    if (const auto found = mSpriteAtlas.find(atlas); found != mSpriteAtlas.end() && found->second) return;
    API().StartRoutine(ReadAhead(std::string(atlas), {}));
}

std::shared_ptr<Sprite> IconManager::GetComAtlasImg(std::string_view atlasandname) {
    const auto parts = Split(atlasandname, ":");
    return parts.size() < 2 ? nullptr : GetAtlasImg(parts[0], parts[1]);
}

std::shared_ptr<Sprite> IconManager::GetAtlasImg(std::string_view atlas, std::string_view name) {
    const auto sprites = GetAtlas(atlas);
    // Icons fill cells that are mostly out of sight as a list opens: each page waits for its first drawing.
    auto sprite = sprites ? sprites->GetSpriteUnpackedWhenDrawn(name) : nullptr;
    if (!sprite && !name.empty()) NoteMissingContent(fmt::format("{}:{}", atlas, name));
    return sprite;
}

std::shared_ptr<SpriteAtlas> IconManager::GetAtlas(std::string_view atlas) {
    auto& loaded = mSpriteAtlas[std::string(atlas)];
    if (!loaded)
        loaded = API().ResMgr->LoadAsset<SpriteAtlas>("spriteatlas", std::string(atlas) + "_spriteatlas", atlas);
    return loaded;
}

std::string IconManager::HeadOf(int work, std::string_view head) {
    return head.empty() ? DEFUserWork::GetDefWorkHead(work) : fmt::format("headicon:{}", head);
}

std::string IconManager::HeadFrameOf(std::string_view frame) {
    return std::string(Contains(frame, ":") ? frame : TableDef::defaultFrameIcon);
}

std::shared_ptr<Sprite> IconManager::GetHeadImg(int work, std::string_view head) {
    return GetComAtlasImg(HeadOf(work, head));
}

std::shared_ptr<Sprite> IconManager::GetHeadFrameImg(std::string_view frame) {
    return GetComAtlasImg(HeadFrameOf(frame));
}

}  // namespace QZ::Game
