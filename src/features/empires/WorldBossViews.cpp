/*
 * Fills the world boss's screens from the empire manager's records and the parameter tables: the
 * daily window, attempts and awards, the damage ranking, and the outcome of a fight. Filling
 * starts in each screen's OnParams. The info and ranking lists refill the cells already under
 * their container, make more when there are too few and hide the surplus, while the result screen
 * destroys its cells and makes them anew. The info's fight button starts the routine that enters
 * the fight, and both ways out of the result quit the dungeon.
 */
#include "features/empires/WorldBossViews.h"

#include <algorithm>
#include <chrono>

#include "app/GlobalAPI.h"
#include "app/language/TranslateManager.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/battle/DungeonManager.h"
#include "features/empires/CountryManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/HeadItems.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/cells/QZItemData.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewManager.h"

namespace QZ::Game {

REGISTER_COMPONENT(WorldBossInfoView);
REGISTER_COMPONENT(CountryWorldBossRankCell);
REGISTER_COMPONENT(WorldBossRankView);
REGISTER_COMPONENT(WorldBossResultView);

namespace {

constexpr char kMinutes[] = "世界BOSS_持续分钟";
constexpr int kDefaultMinutes = 60;
constexpr char kAttempts[] = "世界BOSS_单人次数";
constexpr int kDefaultAttempts = 5;
constexpr char kShownAwards[] = "世界BOSS_显示奖励";
constexpr char kWinSound[] = "动画音效_05天梯胜利";

// Zero and negative values both give way to the fallback, so the window's length and the attempts
// stay above zero: PositiveOr(0, 60) is 60, PositiveOr(45, 60) is 45.
int PositiveOr(int value, int fallback) { return value > 0 ? value : fallback; }

// The cells under a container, inactive ones too, in order.
template <class Cell>
std::vector<Ref<Cell>> CellsUnder(const Ref<SceneObject>& root) {
    std::vector<Ref<Cell>> cells;
    // Looks at direct children only and passes over those without a Cell, so an index into the
    // result need not be the child's index.
    for (const Ref<SceneObject>& child : root->Children()) {
        if (const auto cell = child->Get<Cell>()) cells.push_back(cell);
    }
    return cells;
}

}  // namespace

// ---- The info

std::optional<std::string> WorldBossInfoView::WindowText(std::string_view start, int minutes) {
    const auto begins = QZBase::DateTime::Parse(start);
    if (!begins) return std::nullopt;
    // The end is worked out on the full time and only then cut to a time of day, so a window may
    // run past midnight: 23:30 with 60 minutes reads 每天23:30~00:30.
    const QZBase::DateTime ends = *begins + std::chrono::minutes(PositiveOr(minutes, kDefaultMinutes));
    return Lan::Marked("每天%st%~%et%", {{"%st%", begins->ToString("HH:mm")}, {"%et%", ends.ToString("HH:mm")}});
}

// clamp needs an upper bound not below the lower one, so attempts must not be negative; OnParams
// ensures that through PositiveOr. Of 5 attempts, 2 used leave 3, and 7 used leave 0 rather than
// -2.
int WorldBossInfoView::AttemptsLeft(int attempts, int used) { return std::clamp(attempts - used, 0, attempts); }

// Both ends of a span count and the first span that holds the rank wins: with spans 1 to 1 and 2
// to 10, rank 10 gets the second span's group and rank 11 gets an empty string.
std::string WorldBossInfoView::RankAwardOf(std::string_view parameter, int rank) {
    if (rank < 1) return "";
    const auto entries =
        Tables().GetParameter<SqlTabParameterDataTypeRankAward::Value>(QZBase::StringEx::ToInt(parameter));
    if (!entries) return "";
    for (const RankAwardVO& entry : *entries) {
        if (entry.Min <= rank && rank <= entry.Max) return entry.ItemGroupSys;
    }
    return "";
}

void WorldBossInfoView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextTime, TextTitle, TextRule, TextCount, RTFAllAwards, RTFRankAwards);
    HANDLERS(Uix_OnEnterFight);
}

void WorldBossInfoView::OnParams(const ViewParams&) {
    const CountryManager& empires = *API().CountryMgr;
    const std::optional<WorldBossData>& boss = empires.WBoss();
    if (!boss) return;
    if (const auto window = WindowText(boss->StartTime, Tables().GetParameter<int>(kMinutes)))
        TextTime->SetText(*window);
    const int attempts = PositiveOr(Tables().GetParameter<int>(kAttempts), kDefaultAttempts);
    // Without a record of the player's own, nothing counts as used and the full number of attempts
    // shows as left.
    const int used = empires.WBossMy() ? empires.WBossMy()->Count : 0;
    TextCount->SetText(Lan::Marked("讨伐次数：%c%/%t%", {{"%c%", AttemptsLeft(attempts, used)}, {"%t%", attempts}}));
    Lan::Show(TextTitle, TableDef::GetTableString(TableDef::NPC, boss->NPCID, TABNPC::ShowName));
    // An unranked player gets an empty group here, which makes ShowAwards hide the cells of this
    // container.
    ShowAwards(RTFRankAwards, RankAwardOf(boss->RankAwards, empires.MyWBossRank()));
    // The rule text and the general awards depend on the damage award parameter being found; the
    // window, attempts, title and rank award above do not.
    if (Tables().GetParameter<SqlTabParameterDataTypeDmgAward::Value>(QZBase::StringEx::ToInt(boss->DmgAwards))) {
        TextRule->SetText(ReplaceAll(API().TranslateMgr->GetTabDesByPartSkey("世界BOSS规则"), "$rn$", "\n"));
        ShowAwards(RTFAllAwards, kShownAwards);
    }
}

void WorldBossInfoView::ShowAwards(const Ref<SceneObject>& container, const std::string& itemGroup) {
    std::vector<ItemGroupVO> entries;
    if (!itemGroup.empty()) entries = ItemGroupStaticInfo::Get(QZBase::StringEx::ToInt(itemGroup)).ItemList;
    std::vector<Ref<QZAwardItem>> cells = CellsUnder<QZAwardItem>(container);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i == cells.size()) {
            const auto made = API().LoadMgr->Instantiate<QZAwardItem>(container);
            // At this point every existing cell already holds an entry, so after a failed creation
            // the hiding loop below finds nothing to hide; the remaining entries are not shown.
            if (!made) break;
            cells.push_back(made);
        }
        cells[i]->SetDataDropResult({static_cast<DropKind>(entries[i].Kind), entries[i].ID, entries[i].Count});
        cells[i]->Object().SetActive(true);
    }
    for (std::size_t i = entries.size(); i < cells.size(); ++i) cells[i]->Object().SetActive(false);
}

void WorldBossInfoView::Uix_OnEnterFight() { API().StartRoutine(API().CountryMgr->TryEnterWorldBoss()); }

// ---- The ranking

void CountryWorldBossRankCell::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(TextRank, TextNick, TextPower, TextDamage, ImgWork, headParent);
}

// Copies what it shows into the texts and images and does not keep the pointer, so the attacker
// need only live through the call. A null attacker blanks and hides the cell.
void CountryWorldBossRankCell::SetData(int rank, const WorldBossAttacker* attacker) {
    if (!attacker) return Clear();
    TextRank->SetText(std::to_string(rank));
    TextNick->SetText(attacker->Nick);
    TextPower->SetText("");
    TextDamage->SetText(std::to_string(attacker->TolDmg));
    ImgWork->SetSprite(API().IconMgr->GetComAtlasImg(DEFUserWork::GetWorkImg(attacker->Work)));
    // The head is made once and then kept, so filling the cell again changes that head instead of
    // stacking another under headParent. If making it fails, the next filling tries again.
    if (!headItem && headParent) headItem = API().LoadMgr->Instantiate<CommonHeadItem>(headParent);
    if (headItem) headItem->SetHeadInfo(attacker->Work, attacker->Head, attacker->HeadFrame);
}

void CountryWorldBossRankCell::Clear() {
    for (const auto* text : {&TextRank, &TextNick, &TextPower, &TextDamage}) (*text)->SetText("");
    Object().SetActive(false);
}

void WorldBossRankView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(PrefabCell, RTFCellRoot);
}

void WorldBossRankView::OnParams(const ViewParams&) { API().StartRoutine(FillCells()); }

// The cells are filled again in place; those beyond the ranking hide.
Routine WorldBossRankView::FillCells() {
    // Works on its own copy of the ranking, so the pointers handed to SetData stay good for the
    // whole loop.
    const std::vector<WorldBossAttacker> ranking = API().CountryMgr->WBossRankList();
    std::vector<Ref<CountryWorldBossRankCell>> cells = CellsUnder<CountryWorldBossRankCell>(RTFCellRoot);
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        if (i == cells.size()) {
            const auto made = API().LoadMgr->Instantiate<CountryWorldBossRankCell>(RTFCellRoot, PrefabCell);
            if (!made) co_return;
            cells.push_back(made);
        }
        // Ranks count from 1 while the list counts from 0: the entry at index 0 shows as rank 1.
        cells[i]->SetData(static_cast<int>(i) + 1, &ranking[i]);
        cells[i]->Object().SetActive(true);
    }
    for (std::size_t i = ranking.size(); i < cells.size(); ++i) cells[i]->Object().SetActive(false);
}

// ---- The result

void WorldBossResultView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(TextTitle, TextRank, TextCurDamage, TextTolDamage, RTFList, RTFList2);
    HANDLERS(Uix_OnQuitDungeon);
}

void WorldBossResultView::OnParams(const ViewParams& vp) {
    const auto* data = vp.GetData<WorldBossResultViewParams>();
    mVPData = data ? std::optional(*data) : std::nullopt;
    if (!mVPData) {
        // Opened without a result, the screen drops the texts and cells of an earlier one and
        // leaves the music alone.
        for (const auto* text : {&TextRank, &TextCurDamage, &TextTolDamage}) (*text)->SetText("");
        RTFList->DestroyChildren();
        RTFList2->DestroyChildren();
        return;
    }
    API().AudioMgr->StopBackGround();
    PlayEffect(kWinSound);
    TextRank->SetText(Lan::Translated("当前排名：") + std::to_string(mVPData->MyRank));
    TextCurDamage->SetText(Lan::Translated("造成伤害：") +
                           WorldBossResultViewParams::MakeDamageStr(mVPData->CurDamage));
    TextTolDamage->SetText(Lan::Translated("造成总伤害：") +
                           WorldBossResultViewParams::MakeDamageStr(mVPData->TolDanage));
    if (!mVPData->AwardData) return;
    RTFList->DestroyChildren();
    RTFList2->DestroyChildren();
    int shown = 0;
    // One counter runs across bag items, equipment and pets, in that order, so they share two rows
    // of kCellsARow. With 8 awards the first 6 go to RTFList and 2 to RTFList2; from the 13th on
    // they are dropped. A cell that could not be made does not use up a place.
    const auto add = [&](std::shared_ptr<QZItemData> data, const char* name) {
        if (shown >= 2 * kCellsARow) return;
        const auto cell = API().LoadMgr->Instantiate<QZAwardItem>(shown < kCellsARow ? RTFList : RTFList2);
        if (!cell) return;
        ++shown;
        cell->Object().SetName(name);
        cell->OnInitItemData(std::move(data));
        cell->Object().SetActive(true);
    };
    const AwardResultData& award = *mVPData->AwardData;
    award.ForAllBagItem([&](const BagItem& item) {
        add(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(item)), "Item");
    });
    award.ForAllEquipItem([&](const EquipItem& piece) {
        add(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<EquipItem>(piece)), "Equip");
    });
    award.ForAllPetItem([&](const PetItem& pet) {
        add(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<PetItem>(pet)), "Pet");
    });
}

// Closing the screen also quits the dungeon, so it ends in the same place as the quit button.
void WorldBossResultView::Uix_OnCloseThisView() {
    BaseView::Uix_OnCloseThisView();
    Uix_OnQuitDungeon();
}

// Back to the empire screen, where the boss stands on the map.
void WorldBossResultView::Uix_OnQuitDungeon() { API().DungeonMgr->QuitGameInScene(DungeonManager::kToEmpire); }

}  // namespace QZ::Game
