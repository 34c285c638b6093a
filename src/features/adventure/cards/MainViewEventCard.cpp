/*
 * Puts one event on an adventure card: title, background, figures, button and either a cost or a
 * fighting power. Most parts are read from the GAMEEVENT row of the current event, while power,
 * monsters and team come from the event record. The figure lists built here go to ModelUI, which
 * draws the scene. Remembered strings spare work when the same event is shown again, and
 * CheckCreateScene drops them once the camera has been created anew.
 */
#include "features/adventure/cards/MainViewEventCard.h"

#include "app/GlobalAPI.h"
#include "features/adventure/cards/MainViewEventAwardUI.h"
#include "features/adventure/cards/MainViewEventCostUI.h"
#include "features/adventure/cards/MainViewEventPanelModelShow.h"
#include "features/adventure/cards/MainViewModel.h"
#include "features/events/GameEventManager.h"
#include "features/puzzle/PushBoxManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Strings.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "staticdata/cache/RowReader.h"
#include "tables/codecs/AmountCodecs.h"
#include "tables/codecs/EventCodecs.h"
#include "tables/codecs/StoryCodecs.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/text/Lan.h"

namespace QZ::Game {
namespace {

using QZBase::StringEx::ToInt;

constexpr char kDefaultButton[] = "战   斗";
constexpr float kLeastScale = 0.01f;

}  // namespace

void MainViewEventCard::Declare(Fields& fields) {
    QZUIPanel::Declare(fields);
    FIELDS(TextEventName, TextPower, EventCost, TextChapter, TextBtn, ImgBackGround, AwardUI, ModelUI, ObjInfoBox);
    OPTIONAL_FIELDS(normalEventNameBg, bossEventNameBg, RTFEnterBtn);
}

// ---- What uses no card

float MainViewEventCard::EventScale(const std::string& cell) {
    const float scale = CellText(cell).Float(1);
    // Scales too close to zero are pushed out to 0.01 with their sign kept: 0.004 becomes 0.01 and
    // -0.004 becomes -0.01.
    if (scale > 0 && scale < kLeastScale) return kLeastScale;
    if (scale > -kLeastScale && scale <= 0) return -kLeastScale;
    return scale;
}

bool MainViewEventCard::MakeShowModel(const EventData& event, std::vector<MainViewModelData>& list) {
    if (!event) return false;
    event->GetAllMonster([&](int, int npcid, int level, int) {
        // This return skips one monster only; the walk goes on, but the list stays at kMaxFigures.
        // Entries the caller already had in the list count towards that limit.
        if (list.size() >= kMaxFigures) return;
        const RowReader npc(TableDef::NPC, npcid);
        MainViewModelData entry;
        // The event's level is added to the one in the NPC row: 5 on a row with 10 shows as 15.
        entry.Level = level + npc.Int(TABNPC::Level);
        entry.ShowName = Lan::Translated(npc.Str(TABNPC::ShowName));
        entry.ModelName = npc.Str(TABNPC::Model);
        entry.NPCShow = Lan::Marked("$lv$级$name$", {{"$lv$", entry.Level}, {"$name$", entry.ShowName}});
        entry.Scale = EventScale(npc.Str(TABNPC::EventScale));
        list.push_back(std::move(entry));
    });
    return !list.empty();
}

// Builds a text that changes with the event's power, awards or monsters, so that comparing two
// texts tells whether the content differs. Chapter 3, event 12, power 500, two of award 7 and
// monster 40 at level 6 give "3_12_500_7_2_40_6".
std::string MainViewEventCard::MakeBuildInRefCheckStr(const EventData& event) {
    if (!event) return "EmptyEventData";
    std::string key = fmt::format("{}_{}_{}", event->ChapterID, event->EventID, event->Power);
    event->GetAllAward([&](int, int, int sysid, int count) { key += fmt::format("_{}_{}", sysid, count); });
    key += "_";
    event->GetAllMonster([&](int, int npcid, int level, int) { key += fmt::format("{}_{}", npcid, level); });
    return key;
}

// Returns true, and tells the player why, when the current puzzle has reached the limit of its
// chapter group. Chapter values below 1000 have no limit.
bool MainViewEventCard::IsPuzzleLimited(int chapterValue) {
    const auto limits = Tables().GetParameter<std::vector<int>>("解谜关卡_章节限制层数");
    if (!limits || chapterValue < 1000) return false;
    const int group = GSDBChapterGroup::GroupOf(chapterValue);
    // Groups beyond the end of the list have no limit, and the check also keeps the index below
    // within the list. With limits 10 and 20, group 2 may play puzzle 19 but is stopped at 20.
    if (static_cast<int>(limits->size()) < group) return false;
    if (API().GameEventMgr->CurEventPuzzleID() < (*limits)[group - 1]) return false;
    API().SysMessage_Red("完成主线解锁新关卡");
    return true;
}

bool MainViewEventCard::IsPuzzleComplete() {
    // The puzzles are finished once the current id lies past the highest one: with a maximum of
    // 50, puzzle 50 can still be played and 51 counts as complete.
    if (API().PushBoxMgr->MaxPuzzleID() >= API().GameEventMgr->CurEventPuzzleID()) return false;
    API().SysMessage_Red(Lan::Str("解谜已通关"));
    return true;
}

// ---- Parts of the card

// The camera's picture comes back only with a card to show: a card with nothing hid its scene with its title, awards
// and button, and the scene alone would stand there as a card without anything to tap.
void MainViewEventCard::SetShow3DCamera(bool show) const {
    ModelUI->OnShowCamera(show);
    if (show && !ObjInfoBox->IsActive()) ModelUI->Object().SetActive(false);
}

void MainViewEventCard::OpenModel() {
    // Remembers under which event the figure was opened, so that ShowFigures can leave it open
    // when that same card is shown again. Zero stands for no event.
    mOpenedEvent = mCurEventData ? mCurEventData->ClnIKey : 0;
    if (const auto model = ModelUI ? ModelUI->Model() : nullptr) model->OpenShown();
}

bool MainViewEventCard::GetShow3DCamera() const { return ModelUI->ShowCamera(); }

// The kind is read from the table row and not from the record. Without an event it is the enum's
// zero value.
GameEventKind MainViewEventCard::RowKind() const {
    return mCurEventData
               ? RowReader(TableDef::GAMEEVENT, mCurEventData->EventID).Enum<GameEventKind>(TABGameEvent::EventKind)
               : GameEventKind{};
}

void MainViewEventCard::SetBtnShow(int eventId) const {
    const auto button =
        GSDBGameEventBtnShow::AnalyzeStr(RowReader(TableDef::GAMEEVENT, eventId).Str(TABGameEvent::ShowBtn));
    // A row without a button text gets the default caption, but the colour still comes from the
    // parsed cell.
    Lan::Show(TextBtn, button.BtnShow.empty() ? kDefaultButton : button.BtnShow);
    TextBtn->SetColor(button.BtnColor);
}

void MainViewEventCard::SetCostOrPowerShow(int eventId) {
    // The cost of the previous event is wiped first, so an event without one leaves no old amount
    // behind. Power is shown whenever there is no event, the cell does not parse or the cost part
    // declines to show it.
    m_isItemCostRequired = false;
    mCurrencyType = 0;
    m_CostItemName.clear();
    m_CostAmount = 0;
    CurrencyOrItemCost<Game::CurrencyType> cost;
    if (mCurEventData && cost.Init(CellText(RowReader(TableDef::GAMEEVENT, eventId).Str(TABGameEvent::Cost)))) {
        m_isItemCostRequired = cost.IsItemCostRequired;
        mCurrencyType = static_cast<int>(cost.CurrencyKind);
        m_CostItemName = cost.ItemName;
        m_CostAmount = cost.Amount;
        if (SetCostShow()) return;
    }
    SetPowerShow();
}

bool MainViewEventCard::SetCostShow() {
    if (!mCurEventData) return false;
    if (!EventCost->SetCostShow(m_isItemCostRequired, mCurrencyType, m_CostItemName, m_CostAmount)) return false;
    // Cost and power take turns: showing the cost hides the power text, and SetPowerShow does the
    // reverse.
    TextPower->Object().SetActive(false);
    return true;
}

void MainViewEventCard::SetPowerShow() const {
    const int power = mCurEventData ? mCurEventData->Power : 0;
    // A power below 1 leaves the text empty, though its object stays active.
    TextPower->SetText(power >= 1 ? Lan::Translated("战斗力") + " " + std::to_string(power) : "");
    EventCost->SetShow(false);
    TextPower->Object().SetActive(true);
}

void MainViewEventCard::CheckCreateScene() {
    if (!ModelUI->CheckCreateCamera()) return;
    // A new camera has none of the old scene in it. With the remembered background cleared,
    // CalcAndSetBackGround returns a resource again even for an unchanged chapter and event.
    mBuildInRefCheckStr.clear();
    mCatchedBackGroundStr.clear();
}

std::optional<std::string> MainViewEventCard::CalcAndSetBackGround(int cid, int eid) {
    if (cid == 0 || eid == 0) GameLog("<color=#FF0000>设置背景错误  {}  :  {}</color>", cid, eid);
    std::string catched = fmt::format("{}_{}", cid, eid);
    // No value means the chapter and event are the same as last time, so the background can stay.
    // That differs from an empty string, which means that no resource was found.
    if (catched == mCatchedBackGroundStr) return std::nullopt;
    // Stored before the lookup, so a pair without a resource is remembered too and is not looked
    // up and logged again on the next call.
    mCatchedBackGroundStr = std::move(catched);

    const RowReader event(TableDef::GAMEEVENT, eid);
    const RowReader chapter(TableDef::CHAPTER, cid);
    std::string resource = event.Str(TABGameEvent::ShowBackGround);
    // The chapter's pool can override the event's own background. The loop does not stop at a
    // match, so the last matching entry that names a background wins.
    for (const auto& entry : GSDBChapterEventPool::AnalyzeEventPool(chapter.Str(TABChapter::EventPool))) {
        if (ToInt(entry.EventSys) == eid && !entry.BackGround.empty()) resource = entry.BackGround;
    }
    if (resource.empty()) {
        GameLog("<color=#FF0000>事件资源组合错误：{}:{}:{}</color>", chapter.Str(TABChapter::SKey), eid,
                event.Str(TABGameEvent::SKey));
    }
    return resource;
}

void MainViewEventCard::RefreshNormalEventName(std::vector<MainViewModelData>& list, GameEventKind kind) const {
    const std::string name =
        mCurEventData ? RowReader(TableDef::GAMEEVENT, mCurEventData->EventID).Str(TABGameEvent::ShowName) : "";
    if (kind == GameEventKind::怪物) MakeShowModel(mCurEventData, list);
    const std::string model =
        mCurEventData ? RowReader(TableDef::GAMEEVENT, mCurEventData->EventID).Str(TABGameEvent::ShowModel) : "";
    // A model named in the row replaces the whole list, monsters included, with a single figure
    // titled with the event's name. It therefore has to come after MakeShowModel.
    if (!model.empty()) {
        const auto shown = GSDBGameEventModelShow::AnalyzeStr(model);
        list = {{.ShowName = name, .ModelName = shown.ModelName, .Scale = shown.Scale, .NPCShow = name}};
    }
    TextEventName->SetColor(kTitleColor);
    if (list.empty()) {
        Lan::Show(TextEventName, name);
        TextChapter->SetText("");
        return;
    }
    Lan::Show(TextEventName, list.front().NPCShow);
    // The event's name goes on the second line only when it differs from the figure's title, so
    // the card does not show the same words twice.
    Lan::Show(TextChapter, Lan::Translated(name) == Lan::Translated(list.front().NPCShow) ? "" : name);
}

void MainViewEventCard::RefreshPvpEventName() const {
    std::string title = Lan::Translated("团队战");
    if (mCurEventData && mCurEventData->PVPTeam) {
        const auto& team = *mCurEventData->PVPTeam;
        // The first member present gives the name, so a team whose first slot is empty is still
        // titled. With no member at all the general title stays.
        for (const auto* user : {&team.User1, &team.User2, &team.User3}) {
            if (*user) {
                title = Lan::Translated("对战") + " " + (*user)->Nick;
                break;
            }
        }
    }
    TextEventName->SetColor(kTitleColor);
    TextEventName->SetText(title);
    TextChapter->SetText("");
}

void MainViewEventCard::ShowFigures(const std::vector<MainViewModelData>& list, GameEventKind kind) {
    // A figure kept for the next card of the same model would keep its lid thrown back: only the card shown again
    // under its own chest's award keeps it so.
    const int shown = mCurEventData ? mCurEventData->ClnIKey : 0;
    // A card without an event has the id 0, which would equal an mOpenedEvent of 0, so zero is
    // ruled out before the comparison. Shutting comes before ShowModel, while the kept figure is
    // still the one shown.
    if (shown == 0 || shown != mOpenedEvent) {
        mOpenedEvent = 0;
        if (const auto model = ModelUI->Model()) model->ShutShown();
    }
    ModelUI->ShowModel(list, kind);
    // The old weather's name is dropped before the new one is requested, so it does not linger
    // until OnWeather is called.
    mWeatherName.clear();
    ModelUI->RandomWeather({this, &MainViewEventCard::OnWeather});
}

void MainViewEventCard::ShowTeam() {
    // The pointer leads into the current event's record, which keeps ownership of the team;
    // without a team null is passed. Unlike ShowFigures, this leaves mOpenedEvent as it is.
    ModelUI->ShowPVPModel(mCurEventData && mCurEventData->PVPTeam ? &*mCurEventData->PVPTeam : nullptr);
    mWeatherName.clear();
    ModelUI->RandomWeather({this, &MainViewEventCard::OnWeather});
}

}  // namespace QZ::Game
