/*
 * Shows the screens of a trade run and sends the player's choices to the empire service reached
 * through Empire(). CountryBusiView loads one empire's data and builds three
 * CountryAcceptBusiInfoUI cards, which read the player's own run through OwnRun() to decide
 * between start, countdown and claim. Starting a run opens CountryDefGroupView with the country,
 * level and award packed into one text; CountryAtkGroupView takes the same steps for robbing
 * someone else's run. Both group screens share CountryGroupScreen, where tapped head cards report
 * back through OnSelect and OnRemove. CountryBusiResultView lists what a finished run brought.
 */
#include "features/empires/CountryBusiViews.h"

#include <cmath>

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "app/resources/LoadManager.h"
#include "app/sound/AudioManager.h"
#include "features/empires/CountryManager.h"
#include "features/empires/CountryWarViews.h"
#include "foundation/events/NotifyManager.h"
#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "platform/routines/Time.h"
#include "platform/scene/Fields.h"
#include "player/MyUserData.h"
#include "staticdata/constants/GameConstants.h"
#include "tables/parameters/FeatureParameters.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"
#include "ui/cells/HeadItems.h"
#include "ui/cells/QZAwardItem.h"
#include "ui/text/Lan.h"
#include "ui/views/ViewList.h"
#include "ui/views/ViewManager.h"
#include "ui/widgets/ReusedRows.h"

namespace QZ::Game {

// CountryGroupScreen is not in this list: it serves here only as the base of the two group
// screens.
REGISTER_COMPONENT(BusiAwardViewUI);
REGISTER_COMPONENT(CountryAcceptBusiInfoUI);
REGISTER_COMPONENT(CountryBusiView);
REGISTER_COMPONENT(CountryGroupHeadUI);
REGISTER_COMPONENT(CountryDefGroupView);
REGISTER_COMPONENT(CountryAtkGroupView);
REGISTER_COMPONENT(CountryBusiResultView);

namespace {

constexpr int kGoldKind = 1000;
constexpr int kDiamondKind = 1001;

CountryManager& Empire() { return *API().CountryMgr; }

int Param(std::string_view name) { return Tables().GetParameter<int>(name); }

std::string CountryCell(int countryid, TabColumn column) {
    return TableDef::GetTableString(TableDef::Country, countryid, column);
}

// Three states are read from these fields: countryid 0 means no run, a countryid without ready
// means a run still under way with sec left, and ready means an award waits to be claimed.
struct Award {
    bool ready = false;
    int countryid = 0;
    int busilv = 0;
    int sec = 0;
};
// The player's run as the cards read it: no destination without the record.
Award OwnRun() {
    Award award;
    if (Empire().UserBusi()) award.ready = Empire().CanGetAward(award.countryid, award.busilv, award.sec);
    return award;
}

// Pads to two digits and never cuts: 5 gives "05" and 123 stays "123". A negative value would come
// out as "0-5", so callers must rule it out first.
std::string Two(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

}  // namespace

// ---- Award lists

std::vector<GSDBCommonDropList::DropVo> BusiAwardViewUI::GetItemByMyWork(std::string_view itemstr) {
    return ForWork(itemstr, static_cast<int>(API().MyUser->Work));
}

// A showMax of zero or less, such as the -1 the screens here pass, keeps the limit set before. A
// positive limit is stored first so that it already holds for this list.
int BusiAwardViewUI::SetBusiAwardShow(std::string_view itemstr, int showMax) {
    if (showMax > 0) ShowMax = showMax;
    const auto list = GetItemByMyWork(itemstr);
    OnShowItems(list);
    return static_cast<int>(list.size());
}

void BusiAwardViewUI::OnShowItems(const ItemGroupStaticInfo* itemGroup, float per) {
    if (!itemGroup) return;
    const auto& items = itemGroup->ItemList;
    for (std::size_t i = 0; i < items.size() && static_cast<int>(i) < ShowMax; ++i) {
        const ItemGroupVO& entry = items[i];
        const auto kind = static_cast<DropKind>(entry.Kind);
        AddCell(kind, entry.ID, kind == DropKind::Item ? static_cast<int>(entry.Count * per) : entry.Count);
    }
}

std::vector<ItemGroupVO> BusiAwardViewUI::WarAwardOf(const std::vector<ItemGroupVO>& group, int ikey, int count,
                                                     int warResult) {
    int kept = 100;
    if (warResult != 1) {
        const bool lost = warResult == -1;
        kept = Param(lost ? "帝国_战争_失败奖励基数" : "帝国_战争_平局奖励基数");
        if (kept < 1) kept = lost ? 50 : 75;
    }
    std::vector<ItemGroupVO> entries;
    bool added = false;
    for (ItemGroupVO entry : group) {
        if (kept != 100) entry.Count -= kept * entry.Count / 100;
        // The bonus is added after the reduction above, so it arrives whole whatever the war's
        // outcome. Each entry that already has this ID receives it; if none does, a new Item entry
        // is appended below.
        if (entry.ID == ikey) {
            entry.Count += count;
            added = true;
        }
        entries.push_back(entry);
    }
    if (!added) entries.push_back({.Kind = static_cast<int>(DropKind::Item), .ID = ikey, .Count = count});
    return entries;
}

void BusiAwardViewUI::ShowItemGroupAndItem(const ItemGroupStaticInfo* itemGroup, int ikey, int count) {
    if (!itemGroup) return;
    const auto entries = WarAwardOf(itemGroup->ItemList, ikey, count, API().MyUser->WarResult);
    for (std::size_t i = 0; i < entries.size() && static_cast<int>(i) <= ShowMax; ++i)
        AddCell(static_cast<DropKind>(entries[i].Kind), entries[i].ID, entries[i].Count);
}

// ---- A trade card

void CountryAcceptBusiInfoUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(itemImage, titleText, businessText, UseTime, AwardView, BtnBusi, BtnGet, BusingFlag, BusiDescTime, ObjTip);
    HANDLERS(Uix_OnClick, Uix_StartBusi, Uix_CloseBusi, Uix_BuyBusi);
}

// The text is a list of "|" separated entries whose last field is the run's length in seconds.
// With per 15, "1:20:7|3600" gives "1:20:8" and sec 3600. A text of a single field gives an empty
// result and sec 0, because the last field is never read as an entry.
std::string CountryAcceptBusiInfoUI::FormatBusiItems(std::string_view awarditem, int per, int& sec) {
    sec = 0;
    const auto fields = platform::Split(awarditem, "|");
    if (fields.size() < 2) return "";
    std::vector<std::string> out;
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        const auto parts = platform::Split(fields[i], ":");
        // An entry without kind, key and count is left out, so that the lists after it read whole entries.
        if (parts.size() < 3) continue;
        // An entry of five parts or more has its count in the fourth place, a shorter one in the
        // third. The output is always kind, key and count, so any other parts are dropped here.
        const auto count = platform::ParseInt(parts.size() >= 5 ? parts[3] : parts[2]);
        if (!count) continue;
        const float scaled = static_cast<float>(per + 100) * static_cast<float>(*count) / 100.0f;
        // A bonus rounds down and a reduction rounds up. 7 pieces with 15 percent more are 8.05
        // and become 8; with 15 percent less they are 5.95 and become 6.
        const int c = static_cast<int>(per >= 0 ? std::floor(scaled) : std::ceil(scaled));
        out.push_back(parts[0] + ":" + parts[1] + ":" + std::to_string(c));
    }
    // A last field that is not a number gives 0 seconds, while the entries before it still count.
    sec = platform::ParseInt(fields.back()).value_or(0);
    std::string joined;
    for (const std::string& field : out) joined += (joined.empty() ? "" : "|") + field;
    return joined;
}

std::string CountryAcceptBusiInfoUI::TimeText(int seconds) {
    // The countdown can step below zero before it stops, and Two() cannot pad a negative number.
    // 3725 seconds give "01:02:05".
    seconds = std::max(seconds, 0);
    return Two(seconds / 3600) + ":" + Two(seconds / 60 % 60) + ":" + Two(seconds % 60);
}

// Seconds are dropped, not rounded: 3599 shows 59 minutes, 3600 shows 1 hour and 0 minutes, and
// the last minute of a run shows 0 minutes.
std::string CountryAcceptBusiInfoUI::LeftText(int seconds) {
    std::string text;
    if (seconds >= 3600) text = Lan::Marked("%N小时", "%N", seconds / 3600);
    return text + Lan::Marked("%N分钟", "%N", seconds / 60 % 60);
}

std::string CountryAcceptBusiInfoUI::PriceText(int seconds) {
    const auto price =
        STPItemToTime::AnalyzeData(CellText(Tables().GetParameter<std::string>("帝国_贸易_通商购买时间").value_or("")));
    // These checks also keep the division below from dividing by zero. OpenBuyBusiTime takes the
    // empty text as a sign to open no box.
    if (price.CostCount < 1 || price.SysName.empty() || price.TimeSec < 1) return "";
    // Each block of TimeSec that has been begun is charged in full. At 5 per 600 seconds, 600
    // seconds cost 5 and 601 cost 10, since (601 + 599) / 600 is 2.
    return PriceOf(price.Kind, price.SysName, price.CostCount * ((seconds + price.TimeSec - 1) / price.TimeSec));
}

// For any kind other than the two constants, item is the key of a row in the ITEM table, whose
// name becomes the currency. For gold and diamonds item is not used.
std::string CountryAcceptBusiInfoUI::PriceOf(int kind, const std::string& item, int amount) {
    // The amount and what it is paid in, whatever the kind, so that the box never asks to confirm an empty price.
    std::string currency;
    if (kind == kGoldKind) {
        currency = Lan::Translated("金币");
    } else if (kind == kDiamondKind) {
        currency = Lan::Translated("钻石");
    } else {
        currency =
            Lan::Translated(TableDef::GetTableString(TableDef::ITEM, QZBase::StringEx::ToInt(item), TABItem::ShowName));
    }
    return "<color=#00FF00>" + std::to_string(amount) + " " + currency + "</color>";
}

// Fills the card and picks one of three states: award ready, own run under way, or open for a
// start. It reads the run once, so a later change of the run reaches the card only when MakeCards
// builds it again.
void CountryAcceptBusiInfoUI::SetBuisInfo(const CountryData& data, int busilv, bool isOpen) {
    addSpeedIsOpen = isOpen;
    mCountryID = data.CountryID;
    mBusiLv = busilv;
    const int own = Empire().GetSelfCountry();
    // A player without an empire has 0 here, which must not match an empire whose enemy is also 0.
    // The trade partner test below has the same guard.
    mEmeny = own != 0 && data.EnemyCountry == own;

    int per = data.BusiCountry == own && own != 0 ? Param("帝国_贸易_关系奖励加成") : 0;
    const auto ranks = Tables().GetParameter<std::vector<int>>("帝国_职位_任务奖励加成");
    const int joinLv = Empire().UserData() ? Empire().UserData()->JoinLv : 0;
    // Ranks count from 1 and the list from 0, so JoinLv 2 reads the second number. A rank outside
    // the list adds nothing. Both bonuses are summed before they are applied: 10 for the relation
    // and 5 for the rank make 15 percent, not two steps.
    if (ranks && joinLv >= 1 && joinLv <= static_cast<int>(ranks->size())) per += (*ranks)[joinLv - 1];

    const TabColumn columns[] = {TABCountry::BusiItems1, TABCountry::BusiItems2, TABCountry::BusiItems3};
    const std::string text = busilv >= 1 && busilv <= 3 ? CountryCell(mCountryID, columns[busilv - 1]) : "";
    int sec = 0;
    mAwardItem.clear();
    if (!text.empty()) {
        mAwardItem = FormatBusiItems(text, per, sec);
        AwardView->SetBusiAwardShow(mAwardItem, -1);
    }
    // Lengths below two hours are shown in minutes, longer ones in whole hours: 5400 seconds give
    // 90 minutes, while 9000 give 2 hours with the half hour dropped.
    UseTime->SetText(sec < 7200 ? Lan::Marked("%N分钟", "%N", sec / 60) : Lan::Marked("%N小时", "%N", sec / 3600));
    Lan::Show(titleText, busilv == 1 ? "初级通商" : busilv == 2 ? "中级通商" : "高级通商");

    const Award run = OwnRun();
    // Country and level must both match, since the three cards of one empire differ only in level.
    const bool mine = run.countryid == mCountryID && run.busilv == mBusiLv;
    // Stops a countdown left by an earlier call; only the branch of a running trade turns it on
    // again.
    mUseUpdate = false;
    if (run.ready && mine) {
        BtnGet->SetActive(true);
        BtnBusi->SetActive(false);
        BusingFlag->SetActive(false);
        ObjTip->SetActive(false);
        SetTextState(2);
    } else if (mine) {
        BusingFlag->SetActive(true);
        ObjTip->SetActive(addSpeedIsOpen);
        BtnBusi->SetActive(false);
        BtnGet->SetActive(false);
        // The card counts down from this value by itself and does not ask the service again. mTime
        // marks the moment up to which seconds have already been taken off.
        mDescSec = run.sec;
        mTime = platform::Time::Now();
        mUseUpdate = true;
        ShowTime();
        SetTextState(2);
    } else {
        // The start button stays active on a grey card too, so that a tap reaches Uix_StartBusi,
        // which tells the player why no run can start.
        BtnBusi->SetActive(true);
        BtnGet->SetActive(false);
        BusingFlag->SetActive(false);
        ObjTip->SetActive(false);
        if (run.countryid != 0 || mEmeny) {
            // No branch here calls Gray(false). MakeCards replaces the cards instead, so a new
            // card starts from the prefab's look.
            Gray(true);
            SetTextState(3);
        } else {
            SetTextState(1);
        }
    }
}

void CountryAcceptBusiInfoUI::ShowTime() { BusiDescTime->SetText(TimeText(mDescSec)); }

void CountryAcceptBusiInfoUI::OnUpdate() {
    if (!mUseUpdate || platform::Time::Now() - mTime < 1) return;
    // Moves on by exactly one second instead of jumping to the present, so the part of a second by
    // which a frame came late is kept. After a stall of three seconds the next three updates each
    // take one second off.
    mTime += 1;
    --mDescSec;
    ShowTime();
    // At zero the card offers the claim on its own count alone. Uix_CloseBusi asks for the run's
    // real state again, so if this clock runs ahead, a tap gives a message and sends no request.
    if (mDescSec > 0) return;
    BtnGet->SetActive(true);
    BtnBusi->SetActive(false);
    BusingFlag->SetActive(false);
    ObjTip->SetActive(false);
    mUseUpdate = false;
}

void CountryAcceptBusiInfoUI::Gray(bool isGrey) {
    itemImage->SetSprite(
        API().IconMgr->GetComAtlasImg(isGrey ? "countrycomui:businessgraybtn" : "countrycomui:businessbtn"));
}

// State 1 is a level that can be started, 2 the player's own run, running or finished, and 3 a
// level that is blocked. State 2 leaves the colour of businessText as it was.
void CountryAcceptBusiInfoUI::SetTextState(int state) {
    const Color light = Color::FromBytes(240, 203, 154);
    switch (state) {
        case 1:
            titleText->SetColor(light);
            UseTime->SetColor(Color::FromBytes(255, 214, 169));
            UseTime->SetOutlineWidth(2);
            businessText->SetColor(Color::FromBytes(226, 165, 100));
            break;
        case 2:
            titleText->SetColor(light);
            UseTime->SetColor(light);
            UseTime->SetOutlineWidth(2);
            break;
        case 3:
            titleText->SetColor(Color::FromBytes(177, 165, 150));
            UseTime->SetColor(Color::FromBytes(177, 165, 150));
            UseTime->SetOutlineWidth(0);
            businessText->SetColor(Color::FromBytes(133, 123, 113));
            break;
        default:
            break;
    }
}

// The visible button serves as the card's state, so a tap anywhere on the card does what that
// button does. With neither active the own run is still going, and the tap offers the speed-up if
// it is switched on.
void CountryAcceptBusiInfoUI::Uix_OnClick() {
    if (BtnBusi->IsActive()) return Uix_StartBusi();
    if (BtnGet->IsActive()) return Uix_CloseBusi();
    if (addSpeedIsOpen) OpenBuyBusiTime();
}

void CountryAcceptBusiInfoUI::Uix_StartBusi() {
    // The order decides which message appears: war with this empire comes first, then a run that
    // exists already, and only then the day's limit, which leads to the offer of a reset.
    if (mEmeny) return API().SysMessage_Red(Lan::Translated("交战帝国无法通商"));
    const Award run = OwnRun();
    if (run.countryid == 0) {
        if (Empire().GetTradeCount() >= Param("帝国_贸易_单日次数")) return OpenBuyResetBusiCount();
        API().ViewMgr->Close(ViewList::CountryBusiView, ViewParams::NotCloseOher());
        API().ViewMgr->Open(
            ViewList::CountryDefGroupView,
            ViewParams::NotCloseOher(std::to_string(mCountryID) + ";" + std::to_string(mBusiLv) + ";" + mAwardItem));
        return;
    }
    API().SysMessage_Red(Lan::Translated(run.ready ? "有尚未领取的通商奖励" : "有其他通商任务正在进行中"));
}

void CountryAcceptBusiInfoUI::Uix_CloseBusi() {
    const Award run = OwnRun();
    if (!run.ready) return API().SysMessage_Red(Lan::Translated("当前通商未结束"));
    // The award that is ready may belong to another card. Only the card with the same country and
    // level may claim it.
    if (run.countryid != mCountryID || run.busilv != mBusiLv)
        return API().SysMessage_Red(Lan::Translated("请先完成通商"));
    // The request is started through API() and not on the card, because closing the screen runs
    // its OnHideParams, which destroys the cards.
    API().StartRoutine(Empire().CloseBusi(mCountryID, mBusiLv));
    API().ViewMgr->Close(ViewList::CountryBusiView, ViewParams::NotCloseOher());
}

void CountryAcceptBusiInfoUI::Uix_BuyBusi() {
    if (addSpeedIsOpen) OpenBuyBusiTime();
}

void CountryAcceptBusiInfoUI::OpenBuyResetBusiCount() {
    const int most = Param("帝国_贸易_最大重置次数");
    const int used = Empire().GetBuyResetTradeCount();
    // Without a reset left the player gets only a message. Past this point most - used is at least
    // 1, so the box never shows zero or fewer resets.
    if (used >= most) return API().SysMessage_Red(Lan::Translated("今日通商次数已上限"));
    const std::string price =
        "<color=#00FF00>" + Lan::Marked("%D%钻石", "%D%", Param("帝国_贸易_重置次数消耗")) + "</color>";
    const std::string text = Lan::Translated("今日通商次数已用完！") + "\r\n" +
                             Lan::Marked("花费%C%可重置", "%C%", price) + "\r\n\r\n" + "<size=40><color=#DCA22F>" +
                             Lan::Marked("剩余重置次数：%N%", "%N%", most - used) + "</color></size>";
    API().SysMessageBox(
        text, Lan::Translated("提示"),
        [](int result) {
            if (result == 1) BuyBusiReset();
        },
        Lan::Translated("重   置"), Lan::Translated("取   消"));
}

void CountryAcceptBusiInfoUI::OpenBuyBusiTime() {
    // The run is read anew instead of using mDescSec, so time and price follow the service's state
    // and not the card's own countdown.
    const Award run = OwnRun();
    if (run.sec <= 0 || run.ready || run.countryid == 0 || run.busilv == 0) return;
    const std::string price = PriceText(run.sec);
    if (price.empty()) return;
    const std::string text = Lan::Marked("剩余时间：%T%", "%T%", LeftText(run.sec)) + "\r\n" +
                             Lan::Marked("是否花费%C%立即完成通商？", "%C%", price);
    API().SysMessageBox(
        text, Lan::Translated("提示"),
        [](int result) {
            if (result == 1) BuyBusiTime();
        },
        Lan::Translated("购   买"), Lan::Translated("取   消"));
}

void CountryAcceptBusiInfoUI::BuyBusiReset() { API().StartRoutine(Empire().BuyBusiReset()); }

void CountryAcceptBusiInfoUI::BuyBusiTime() { API().StartRoutine(Empire().CloseBusiNow()); }

const std::shared_ptr<platform::Material>& CountryAcceptBusiInfoUI::GrayMaterial() {
    static const std::shared_ptr<platform::Material> mGrayMaterial = LoadManager::LoadMaterial("UIGray");
    return mGrayMaterial;
}

// ---- The trade screen of an empire

void CountryBusiView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(CountryName, CountryInfo, CountryPlayer, AboutCountry, AddPer, BusiLastCount, CountryIcon, BusiPr, BusiPref);
}

void CountryBusiView::OnParams(const ViewParams& vp) {
    addSpeedIsOpen = Param("02功能开关_通商加速开关") == 1;
    const int* id = vp.GetData<int>();
    // The id is looked up in the Country table instead of being used as it comes. A result of 0
    // ends the opening before anything is loaded or registered.
    mCountryId = id ? TableDef::GetTableInt(TableDef::Country, *id, TABCountry::IKey) : 0;
    if (mCountryId == 0) return;
    Lan::Show(CountryName, CountryCell(mCountryId, TABCountry::ShowName));
    Lan::Show(CountryInfo, CountryCell(mCountryId, TABCountry::Info));
    if (const std::string icon = CountryCell(mCountryId, TABCountry::Icon); !icon.empty()) {
        CountryIcon->SetSprite(API().IconMgr->GetComAtlasImg("countryicon:" + icon));
        CountryIcon->SetNativeSize();
    }
    // The count line is otherwise written only when a notification arrives, so the handler is
    // called once by hand to fill it.
    OnCountryBusiCountModify({});
    StartRoutine(Load());
    // OnParams may run again without a hide in between. The flag keeps the handlers from being
    // registered twice, and OnHideParams clears it when it takes them off.
    if (!mListening) {
        API().NotifyMgr->Reg(NotifyKeys::OnCountryBusiDataModify, {this, &CountryBusiView::OnCountryBusiDataModify});
        API().NotifyMgr->Reg(NotifyKeys::OnCountryBusiCountModify, {this, &CountryBusiView::OnCountryBusiCountModify});
        mListening = true;
    }
}

Routine CountryBusiView::Load() {
    DestroyCards();
    for (const auto& text : {CountryPlayer, AboutCountry, AddPer}) text->SetText("");
    // While the request is under way MakeCards finds no data and returns, so a notification in
    // that time cannot build cards from the empire shown before.
    mData.reset();
    std::optional<CountryData> data;
    // The callback writes into a local of this coroutine, which stays alive while it waits. If the
    // callback is not run, data stays empty and the screen keeps its blank texts.
    co_await Empire().GetCountryData(mCountryId, [&data](const CountryData& d) { data = d; });
    if (!data) {
        GameLogError("GlobalAPI.Ins.CountryMgr.GetCountryData Error!");
        co_return;
    }
    mData = data;
    CountryPlayer->SetText(Lan::Marked("成员: %MIN/%MAX 名", {{"%MIN", data->CurPlayer}, {"%MAX", data->MaxPlayer}}));
    const int own = Empire().GetSelfCountry();
    if (data->BusiCountry == own) {
        AboutCountry->SetText(Lan::Translated("关系：贸易国家"));
        AddPer->SetText(Lan::Marked("通商加成：%N", "%N", std::to_string(Param("帝国_贸易_关系奖励加成")) + "%"));
    } else {
        AboutCountry->SetText(Lan::Translated(data->EnemyCountry == own ? "关系：敌对国家" : "关系：无"));
        AddPer->SetText(Lan::Translated("通商加成：0%"));
    }
    MakeCards();
}

// Always builds the whole set anew from the stored empire data. Each level from 1 to 3 matches one
// of the BusiItems columns that SetBuisInfo reads.
void CountryBusiView::MakeCards() {
    DestroyCards();
    if (!mData) return;
    for (int level = 1; level <= 3; ++level) {
        const auto card = API().LoadMgr->Instantiate<CountryAcceptBusiInfoUI>(BusiPr, BusiPref);
        // A card that cannot be made is skipped, so a position in mList need not be the level
        // minus 1; Level() gives the level.
        if (!card) continue;
        card->Object().SetName("Level" + std::to_string(level));
        card->Object().SetActive(true);
        card->SetBuisInfo(*mData, level, addSpeedIsOpen);
        mList.push_back(card);
    }
}

void CountryBusiView::DestroyCards() {
    for (const auto& card : mList) {
        if (card) card->Object().DestroyNow();
    }
    mList.clear();
}

// Only the player's run has changed, so the empire is not requested again: the new cards read the
// run themselves through OwnRun().
void CountryBusiView::OnCountryBusiDataModify(const NotifyParams&) { MakeCards(); }

void CountryBusiView::OnCountryBusiCountModify(const NotifyParams&) {
    const int most = Param("帝国_贸易_单日次数");
    // More runs than the daily limit give a negative rest, which is shown as a red 0: 4 runs of 3
    // read "0/3".
    const int left = most - Empire().GetTradeCount();
    BusiLastCount->SetText(Lan::Translated("通商次数:") +
                           (left < 1 ? "<color=#ff0000>0</color>" : std::to_string(left)) + "/" + std::to_string(most));
}

void CountryBusiView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    DestroyCards();
    for (const auto& text : {CountryPlayer, AboutCountry, AddPer}) text->SetText("");
    if (!mListening) return;
    API().NotifyMgr->UnReg(NotifyKeys::OnCountryBusiDataModify, {this, &CountryBusiView::OnCountryBusiDataModify});
    API().NotifyMgr->UnReg(NotifyKeys::OnCountryBusiCountModify, {this, &CountryBusiView::OnCountryBusiCountModify});
    mListening = false;
}

// ---- A card of the group screens

void CountryGroupHeadUI::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(WorkIcon, Nick, Power, headParent);
    HANDLERS(Uix_OnClickPlayer);
}

// Passing no view makes a card that only displays, since taps need a view to report to. Neither
// the tap mode nor the visibility is set here, so callers set them as well.
void CountryGroupHeadUI::SetPlayer(CountryGroupView* view, const FightUser& user) {
    mCallView = view;
    FightUserData = user;
    Nick->SetText(user.Nick);
    Power->SetText(std::to_string(user.Power));
    SetHeadInfo(user);
    const std::string picture = DEFUserWork::GetWorkImg(user.Work);
    // The picture must name both an atlas and an image, joined by a colon. Without both, the icon
    // keeps what it showed before.
    if (WorkIcon && platform::Split(picture, ":").size() >= 2)
        WorkIcon->SetSprite(API().IconMgr->GetComAtlasImg(picture));
}

void CountryGroupHeadUI::SetHeadInfo(const FightUser& user) {
    // The head is created once and then only refilled, so a reused card does not gather several
    // heads.
    if (!headItem && headParent) headItem = API().LoadMgr->Instantiate<CommonHeadItem>(headParent);
    if (headItem) headItem->SetHeadInfo(user.Work, user.HeadStr, user.HeadFrameStr);
}

void CountryGroupHeadUI::Uix_OnClickPlayer() {
    // The mode decides the tap: below zero nothing happens, a candidate is chosen, and a chosen
    // helper is given back.
    if (mSelectMode < 0 || !mCallView) return;
    if (mSelectMode == kCandidate) return mCallView->OnSelect(Ref(this));
    mCallView->OnRemove(Ref(this));
}

// The head item and the tap mode are kept, but without a view the card no longer answers taps. The
// card is also hidden, so whoever fills it again must show it.
void CountryGroupHeadUI::Clear() {
    FightUserData.reset();
    mCallView = nullptr;
    Nick->SetText("");
    Power->SetText("");
    if (WorkIcon) WorkIcon->SetSprite(nullptr);
    Object().SetActive(false);
}

// ---- The group screens

void CountryGroupScreen::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(PanelRect, SelfHead, LeftPlayer, RightPlayer, AwardItemView, ItemView, PlayerView, PlayerPr, PlayerPref);
}

// The panel's height is the only record of which mode the screen is in. The exact comparison works
// because ShowCandidates sets the panel to this same value, and Reset ends the mode by setting the
// award height.
bool CountryGroupScreen::CandidatesShown() const { return PanelRect->Size().y == mCandidateHeight; }

// Must run before an opening shows its award, because it clears the award list. Candidate cards go
// back to mHideList for reuse instead of being destroyed.
void CountryGroupScreen::Reset(float awardHeight) {
    PutRowsBack(mShowList, mHideList, [](CountryGroupHeadUI& card) { card.Clear(); });
    AwardItemView->ClearItems();
    SelfHead->Object().SetActive(true);
    SelfHead->SetPlayer(nullptr, FightUser::CreateSelf());
    SelfHead->OnSelect(CountryGroupHeadUI::kIgnore);
    LeftPlayer->Clear();
    RightPlayer->Clear();
    PanelRect->SetSize({PanelRect->Size().x, awardHeight});
    ItemView->SetActive(true);
    PlayerView->SetActive(false);
}

Ref<CountryGroupHeadUI> CountryGroupScreen::GetObj() {
    const Ref<CountryGroupHeadUI> card = TakeRow(mHideList, RowOrder::Oldest, [this] {
        return API().LoadMgr->Instantiate<CountryGroupHeadUI>(PlayerPr, PlayerPref);
    });
    if (!card) return nullptr;
    mShowList.push_back(card);
    return card;
}

Routine CountryGroupScreen::ShowCandidates(float height, bool robbing) {
    mCandidateHeight = height;
    // The height is changed before the request is sent, so a second tap stops here even while the
    // first is still waiting, and the candidates are not loaded twice.
    if (CandidatesShown()) co_return;
    PanelRect->SetSize({PanelRect->Size().x, height});
    PlayerView->SetActive(true);
    ItemView->SetActive(false);
    const Ref<CountryGroupScreen> self = this;
    std::vector<FightUser> players;
    const auto take = [&players](const std::vector<FightUser>& list) { players = list; };
    if (robbing) {
        co_await Empire().GetAtkGroupPlayer(take);
    } else {
        co_await Empire().GetDefGroupPlayer(take);
    }
    // The screen may be gone by the time the answer comes. Only locals may be used before this
    // check, as the lines after it touch members.
    if (!self) co_return;
    for (const FightUser& player : players) {
        const auto card = GetObj();
        if (!card) break;
        card->SetPlayer(this, player);
        card->OnSelect(CountryGroupHeadUI::kCandidate);
    }
}

// The left place is filled first, then the right; with both taken the tap does nothing. The
// candidate's card is hidden and not removed from mShowList, so that OnRemove can bring it back.
void CountryGroupScreen::OnSelect(const Ref<CountryGroupHeadUI>& head) {
    const Ref<CountryGroupHeadUI> place =
        !LeftPlayer->Player() ? LeftPlayer : (!RightPlayer->Player() ? RightPlayer : nullptr);
    if (!place || !head->Player()) return;
    place->Object().SetActive(true);
    place->SetPlayer(this, *head->Player());
    place->OnSelect(CountryGroupHeadUI::kChosen);
    head->Object().SetActive(false);
}

void CountryGroupScreen::OnRemove(const Ref<CountryGroupHeadUI>& head) {
    // Copied before Clear(), which empties the card's player. The UID is still needed to find the
    // hidden candidate in the list.
    const std::optional<FightUser> player = head->Player();
    head->Clear();
    if (!player) return;
    for (const auto& card : mShowList) {
        if (card && card->Player() && card->Player()->UID == player->UID) card->Object().SetActive(true);
    }
}

// An empty place gives 0, and both Start routines pass that on as it is, so a run or a robbery can
// be sent with one helper or none.
int CountryGroupScreen::ChosenUID(const Ref<CountryGroupHeadUI>& place) const {
    return place->Player() ? place->Player()->UID : 0;
}

void CountryDefGroupView::Declare(Fields& fields) {
    CountryGroupScreen::Declare(fields);
    HANDLERS(Uix_OnClickPlayerList, Uix_OnClickStart);
}

void CountryDefGroupView::OnParams(const ViewParams& vp) {
    Reset(kAwardHeight);
    const std::string* text = vp.GetData<std::string>();
    // Takes apart the text made by Uix_StartBusi: "12;2;1:20:8" means country 12, level 2 and the
    // award. The award uses only "|" and ":" between its parts, so it stays in one piece. A
    // missing or unreadable number becomes 0, which Uix_OnClickStart refuses.
    const auto parts = platform::Split(text ? *text : "", ";");
    mCountryID = parts.size() > 0 ? platform::ParseInt(parts[0]).value_or(0) : 0;
    mBusiLv = parts.size() > 1 ? platform::ParseInt(parts[1]).value_or(0) : 0;
    if (parts.size() > 2) AwardItemView->SetBusiAwardShow(parts[2], -1);
}

void CountryDefGroupView::Uix_OnClickPlayerList() { StartRoutine(ShowCandidates(kCandidateHeight, false)); }

void CountryDefGroupView::Uix_OnClickStart() {
    // In the award mode the first tap only opens the candidates. The run is sent by a tap made
    // once they are shown, whether or not anyone was chosen.
    if (PanelRect->Size().y != kCandidateHeight) return Uix_OnClickPlayerList();
    if (mCountryID == 0 || mBusiLv == 0) return;
    StartRoutine(Start());
}

Routine CountryDefGroupView::Start() {
    const Ref<CountryDefGroupView> self = this;
    bool started = false;
    co_await Empire().StartBusi(mCountryID, mBusiLv, ChosenUID(LeftPlayer), ChosenUID(RightPlayer),
                                [&started] { started = true; });
    // The screen closes only if the service ran the callback. Otherwise it stays open with the
    // chosen helpers, so the player can try again.
    if (self && started) Uix_OnCloseThisView();
}

void CountryAtkGroupView::Declare(Fields& fields) {
    CountryGroupScreen::Declare(fields);
    FIELDS(AtkLastCount, EmenyPlayer, EmenyLPlayer, EmenyRPlayer);
    HANDLERS(Uix_OnClickPlayerList, Uix_OnClickStart);
}

void CountryAtkGroupView::OnParams(const ViewParams& vp) {
    const auto* params = vp.GetData<ViewParamsAtk>();
    if (!params) return;
    Reset(kAwardHeight);
    mEnemyUID = params->BusiLine.BusiData.UID;
    AwardItemView->SetBusiAwardShow(params->BusiLine.BusiData.AwardItems, -1);
    const std::pair<Ref<CountryGroupHeadUI>, std::optional<FightUser>> enemies[] = {
        {EmenyPlayer, params->Center}, {EmenyLPlayer, params->Left}, {EmenyRPlayer, params->Right}};
    for (const auto& [card, user] : enemies) {
        // Clearing first also hides the card, so an enemy place without a player stays out of
        // sight and shows nobody from an earlier opening.
        card->Clear();
        if (!user) continue;
        card->Object().SetActive(true);
        card->SetPlayer(nullptr, *user);
        card->OnSelect(CountryGroupHeadUI::kIgnore);
    }
    const int most = Param("帝国_贸易_单日掠夺次数");
    AtkLastCount->SetText(Lan::Translated("争夺次数:") +
                          std::to_string(std::max(0, most - Empire().GetAtkBusiCount())) + "/" + std::to_string(most));
}

void CountryAtkGroupView::Uix_OnClickPlayerList() { StartRoutine(ShowCandidates(kCandidateHeight, true)); }

// Unlike the screen for starting a run, this one does not require the candidates to be opened
// first; only the enemy's UID must be known.
void CountryAtkGroupView::Uix_OnClickStart() {
    if (mEnemyUID != 0) StartRoutine(Start());
}

Routine CountryAtkGroupView::Start() {
    const Ref<CountryAtkGroupView> self = this;
    bool entered = false;
    co_await Empire().TryEnterBusiPVP(mEnemyUID, ChosenUID(LeftPlayer), ChosenUID(RightPlayer),
                                      [&entered] { entered = true; });
    if (self && entered) Uix_OnCloseThisView();
}

// ---- The result of a run

void CountryBusiResultView::Declare(Fields& fields) {
    BaseView::Declare(fields);
    FIELDS(WinPanel, RTFList, RTFList2, RTFHelperList, TextGold, TextExp, TextBeAtkCount, ObjBackGround);
}

void CountryBusiResultView::OnParams(const ViewParams& vp) {
    ObjBackGround->SetActive(true);
    for (const auto& list : {RTFList, RTFList2, RTFHelperList}) list->DestroyChildren();
    const auto* data = vp.GetData<BusiResultData>();
    Data = data ? std::optional(*data) : std::nullopt;
    if (!Data) return;
    int shown = 0;
    const auto add = [&](const std::shared_ptr<QZItemData>& model, const char* name) {
        // The first six cells go into RTFList, the next six into RTFList2, and the rest is left
        // out. Items come before equipment and equipment before pets, so with 10 items and 4
        // pieces of equipment two pieces and all pets are missing.
        if (shown >= 2 * kRowCells) return;
        const auto cell = API().LoadMgr->Instantiate<QZAwardItem>(shown < kRowCells ? RTFList : RTFList2);
        // Counted before the check, so a cell that could not be made still uses up its place.
        ++shown;
        if (!cell) return;
        cell->OnInitItemData(model);
        cell->Object().SetName(name);
        cell->Object().SetActive(true);
    };
    const AwardResultData& award = Data->AwardData;
    award.ForAllBagItem([&](const BagItem& item) {
        // Each cell gets its own copy of the item, so it does not depend on the lifetime of Data,
        // which the next opening replaces.
        add(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<BagItem>(item)), "Item");
    });
    award.ForAllEquipItem([&](const EquipItem& piece) {
        add(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<EquipItem>(piece)), "Equip");
    });
    award.ForAllPetItem([&](const PetItem& pet) {
        add(std::make_shared<QZItemData>(QZItemData::kInNoBag, std::make_shared<PetItem>(pet)), "Pet");
    });
    if (WinPanel) WinPanel->SetShow(true);
    TextGold->SetText("+ " + std::to_string(award.Gold));
    TextExp->SetText("+ " + std::to_string(award.Exp));
    TextBeAtkCount->SetText(Lan::Marked("遭遇争夺次数:%N次", "%N", Data->BeAtkCount));
}

void CountryBusiResultView::OnHideParams(const ViewParams& vp) {
    BaseView::OnHideParams(vp);
    // The music is started again only if the empire's main screen is still open beneath this one.
    if (API().ViewMgr->IsViewOpen(ViewList::CountryView)) API().AudioMgr->PlayBackGround("背景音乐_主体界面_05帝国");
}

}  // namespace QZ::Game
