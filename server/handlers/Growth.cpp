// The heroine's growth: her talent points, her class, and the charts and awakenings of her potency pages. The rules
// that count the points and sum the pages are the records' own, which the client shows from too.
#include "protocol/Growth.h"

#include <algorithm>
#include <limits>

#include "player/records/UserAddPoint.h"
#include "protocol/Heroes.h"
#include "server/core/LocalServer.h"
#include "server/handlers/RoleEntry.h"
#include "server/state/Players.h"
#include "server/state/Rewards.h"
#include "server/state/Roles.h"
#include "staticdata/constants/GameConstants.h"
#include "staticdata/growth/PotencyStaticInfo.h"
#include "staticdata/items/ItemGroupStaticInfo.h"
#include "staticdata/skills/SkillInfoStaticInfo.h"
#include "tables/parameters/RecordParameters.h"
#include "tables/store/GameBaseTable.h"
#include "tables/store/GameTableManager.h"
#include "tables/store/TableDef.h"

namespace QZ::Server {
namespace {

using namespace Game;

// These numbers repeat between calls: 10011 is a closed class for one and a missing page for
// another. They need to differ only among the refusals of a single call.
constexpr int kClassClosed = 10011;
constexpr int kSameClass = 10012;
constexpr int kClassLevel = 10013;
constexpr int kNoPage = 10011;
constexpr int kNoChart = 10012;
constexpr int kTopLevel = 10014;
constexpr int kNoMaterials = 10016;
constexpr int kLocked = 10020;
constexpr int kNoStage = 10012;
constexpr int kActiveSkillSlots = 3;

// The classes that a role may change to.
constexpr int kClasses[] = {1, 2, 4, 5};

// The request carries the whole allocation, not an increase, and it replaces the stored one. That
// is why its full sum is held against the most that the level and trips allow.
Message SavePoints(const Calls::OnAddPoint& request, Call& call, Player& player) {
    Require(request.APData.Value.has_value(), Errors::kData);
    const UserAddPoint& points = *request.APData.Value;
    // Summed wide, so that huge counts cannot wrap round below the most.
    const int most = UserAddPoint::MaxPoint(player->Level, player->Trips.AllSaveTimes);
    std::int64_t total = 0;
    for (const auto field : UserAddPoint::kFields) {
        // Without this, -50 in one field would pay for 50 points too many in another while the
        // total still fitted.
        Require(points.*field >= 0, Errors::kData);
        total += points.*field;
    }
    // A smaller total is accepted, so points may stay unspent.
    Require(total <= most, Errors::kData);
    player->AddPoint = points;
    // The allocation goes ahead of the attributes that `Save` tells.
    call.From.Push(Calls::OnAddPoint::kFunction, {{"APData", points}});
    return Ok();
}

// The role skills of the class open at a level, actives only, the latest first.
std::vector<int> StartingSkills(int work, int level) {
    // Holds pointers to the static rows, which must stay in place until the ids are copied out
    // below.
    std::vector<const SkillInfoStaticInfo*> open;
    SkillInfoStaticInfo::ForClassSkillRows(work, [&](int id, const TabRow&) {
        const SkillInfoStaticInfo& skill = SkillInfoStaticInfo::Get(id);
        if (skill.Work == work && skill.SkillLevel <= level && skill.STarget != SKILLTarget::被动技能 &&
            skill.STarget != SKILLTarget::三路塔技能 &&
            skill.SKey.find(SkillInfoStaticInfo::kRoleSkillMark) != std::string::npos)
            open.push_back(&skill);
    });
    // Stable, so skills of equal level keep the table's order. With skills of levels 1, 10, 20 and
    // 30 open, the three slots get those of 30, 20 and 10.
    std::ranges::stable_sort(open, std::greater{}, &SkillInfoStaticInfo::SkillLevel);
    std::vector<int> ids;
    for (const SkillInfoStaticInfo* skill : open) {
        if (ids.size() == kActiveSkillSlots) break;
        ids.push_back(skill->SkillID);
    }
    return ids;
}

// All refusals by class and level come before the payment, so a switch that is not allowed costs
// nothing.
Message SwitchWork(const Calls::OnSwitchWork& request, Call& call, Player& player) {
    const int work = request.Work;
    Require(std::ranges::find(kClasses, work) != std::end(kClasses), kClassClosed);
    Require(work != player.Work(), kSameClass);
    Require(player->Level >= Tables().GetParameter<int>("各功能开放等级_转职"), kClassLevel);
    // A negative price counts as 0, and a price of 0 skips the payment altogether.
    const int price = std::max(0, Tables().GetParameter<int>("转职消耗钻石"));
    if (price > 0) Pay(*player, CurrencyType::Diamonds, price);
    player.ChangeWork(work);
    // The old class's chosen skills are replaced entirely. Fewer than three ids result when the
    // level has opened fewer.
    player->Skills = StartingSkills(work, player->Level);
    const Role role = call.Server.State<Roles>().Find(player.UID()).value();
    // The values are built here, after class and skills have changed, so they carry the new class;
    // the push itself follows the reply.
    call.From.PushAfterReply("OnUserBaseInfo", BaseInfoValues(call.Server, call.From, player.UID(), *player, role));
    return Ok();
}

int ChartCap() {
    // A parameter below 1 would leave no chart able to rise, so 12 stands in for it.
    const int cap = Tables().GetParameter<int>("潜能_命盘_最大等级");
    return cap < 1 ? 12 : cap;
}

const PotencyStaticInfo& PageRow(int pageId) {
    // Checks the id against the table before the row is fetched, so an id made up by a client ends
    // as a refusal.
    Require(pageId > 0 && Tables().HasTab(TableDef::Potency, pageId), kNoPage);
    return PotencyStaticInfo::Get(pageId);
}

PotencyPage PageOf(const PlayerRecord& record, int pageId) {
    // A page that the role never raised comes back as a fresh one with just its id. It is a copy:
    // nothing reaches the record until the caller sets it there.
    return record.Potency.GetPotencyPage(pageId).value_or(PotencyPage{.ID = pageId});
}

Message PotencyReply(const PlayerRecord& record) { return Ok(Calls::PotencyReply{.PotencyData = record.Potency}); }

// Raises one chart of a page by one level. The gates are checked first, then the goods are taken,
// and the changed page is stored last.
Message RaiseChart(const Calls::OnPotencyChartItemUplevel& request, Player& player) {
    Require(player->Level >= Tables().GetParameter<int>("各功能开放等级_潜能"), Errors::kLevel);
    const PotencyStaticInfo& row = PageRow(request.PageID);
    const std::vector<int> charts = row.GetAllChartIDs();
    const int chartId = request.ChartID;
    Require(chartId > 0 && std::ranges::find(charts, chartId) != charts.end(), kNoChart);
    // A page may depend on an earlier one, which must have enough charts at the needed level; an
    // empty `LastSys` means no such gate. An earlier page never raised is judged as a fresh one.
    if (const PotencyActiveCondition& gate = row.ActiveCondition; !gate.LastSys.empty()) {
        const PotencyPage before = PageOf(*player, QZBase::StringEx::ToInt(gate.LastSys));
        Require(before.JudgeActiveCondition(gate.NeedCount, gate.NeedLevel), kLocked);
    }
    PotencyPage page = PageOf(*player, row.Ikey);
    // A chart not raised before starts at level 0, so its first raise takes it to 1.
    PotencyChartItem chart = page.GetChartItemByID(chartId).value_or(
        PotencyChartItem{.ID = chartId, .Level = 0, .PotencyPageIkey = row.Ikey});
    Require(chart.Level < ChartCap(), kTopLevel);

    const std::string cost = TableDef::GetTableString(TableDef::PotencyChart, chartId, TABPotencyChart::Cost);
    // The cost group is named after the level being reached: a chart at level 3 whose cost is
    // "abc" pays the group "abc_4".
    const auto& goods = ItemGroupStaticInfo::Get(cost + "_" + std::to_string(chart.Level + 1)).ItemList;
    // A level without a cost group's goods counts as beyond the top, so the tables can end a chart
    // below the general cap.
    Require(!goods.empty(), kTopLevel);
    for (const ItemGroupVO& entry : goods) {
        Require(entry.Kind == DEFBagKind::Item && entry.Count > 0, Errors::kData);
        TakeGoods(*player, entry.ID, entry.Count, {.Items = kNoMaterials, .Gold = kNoMaterials});
    }
    ++chart.Level;
    page.AddPotencyChartItemToDic(chart);
    // Comes after the raised chart is put into the page, so that the page's level is worked out
    // with it.
    page.RefrashPotencyPageLevel(charts, std::numeric_limits<int>::max());
    // `page` is a copy, and without this the goods would be spent and the raise lost.
    player->Potency.PotencyPageDic.Set(page.ID, page);
    return PotencyReply(*player);
}

// Sets the page to the stage that its level has earned. It takes no goods, and unlike a raise it
// needs a page that the record already holds.
Message Awaken(const Calls::OnPotencyAwaken& request, Player& player) {
    const PotencyStaticInfo& row = PageRow(request.PageID);
    const auto page = player->Potency.GetPotencyPage(row.Ikey);
    Require(page.has_value(), kNoPage);
    const std::string stagesName = TableDef::GetTableString(TableDef::Potency, row.Ikey, TABPotency::AwakeSys);
    // A missing parameter gives an empty list, which ends below as a refusal for want of a stage.
    const auto stages =
        Tables().GetParameter<std::vector<IntStringVO>>(stagesName).value_or(std::vector<IntStringVO>());
    // The highest stage that the page's level reaches.
    const IntStringVO* target = nullptr;
    // The last match wins, so the list must rise by value: with stages at 10, 20 and 30, a page of
    // level 25 gets the one at 20.
    for (const IntStringVO& stage : stages) {
        if (stage.Value <= page->Level) target = &stage;
    }
    // Refuses both a level below the first stage and a stage that the page already has, so
    // repeating the call changes nothing.
    Require(target != nullptr && target->StrValue != page->AwarkenSys, kNoStage);
    PotencyPage awakened = *page;
    awakened.AwarkenSys = target->StrValue;
    player->Potency.PotencyPageDic.Set(awakened.ID, awakened);
    return PotencyReply(*player);
}

// Two of these handlers also take the `Call`, since they push to the session or read the role; the
// potency ones work on the player alone.
const Feature kGrowth([](LocalServer& server) {
    OnPlayerCell<Calls::OnAddPoint>(server, SavePoints);
    OnPlayerCell<Calls::OnSwitchWork>(server, SwitchWork);
    OnPlayerCell<Calls::OnPotencyChartItemUplevel>(server, RaiseChart);
    OnPlayerCell<Calls::OnPotencyAwaken>(server, Awaken);
});

}  // namespace
}  // namespace QZ::Server
