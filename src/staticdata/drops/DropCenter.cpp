/*
 * Listens for six tables and turns the group cells of their rows into members of loot and monster
 * groups. When a table loads, its rows are gathered first and then handed to a background task,
 * which splits each cell and calls the fill chosen for that table. The futures of these tasks are
 * kept so that `WaitUntilFilled` can block until they are done.
 */
#include "staticdata/drops/DropCenter.h"

#include "foundation/threads/AsyncCall.h"
#include "platform/routines/PendingWork.h"
#include "staticdata/cache/RowReader.h"
#include "staticdata/drops/DropGroupCache.h"
#include "staticdata/monsters/NPCGroupCache.h"
#include "tables/store/GameTableManager.h"

namespace QZ::Game {
namespace {

// group:weight[:least[:most]]
int WeightOf(const CellFields& group) { return std::max(group[1].Int(1), 0); }

}  // namespace

DropCenter::DropCenter() {
    WatchLoot(TableDef::ITEM, TABItem::DropGroup, DropKind::Item);
    WatchLoot(TableDef::EQUIP, TABEquip::DropGroup, DropKind::Equip);
    WatchLoot(TableDef::HELPER, TABHelper::DropGroup, DropKind::Helper);
    WatchLoot(TableDef::FIGHTPET, TABFightPet::DropGroup, DropKind::Pet);
    WatchLoot(TableDef::StarSoul, TABStarSoul::DropGroup, DropKind::StarSoul);
    Watch(TableDef::NPC, TABNPC::NPCGroup, [](const Member& monster, const CellFields& group) {
        NPCGroupCache::Get(group[0].Str())->Add(monster.SysName, WeightOf(group));
    });
}

void DropCenter::WaitUntilFilled() {
    // The list is emptied before the wait, so a second call waits only for tasks queued since.
    for (const auto& filling : std::exchange(mFilling, {})) filling.wait();
}

void DropCenter::WatchLoot(std::string_view table, TabColumn column, DropKind kind) {
    Watch(table, column, [kind](const Member& thing, const CellFields& group) {
        // For "g:50:2" the least is 2 and the most defaults to 1; `Add` then raises the most to 2.
        DropGroupCache::Get(group[0].Str())->Add(kind, thing.ID, WeightOf(group), group[2].Int(1), group[3].Int(1));
    });
}

void DropCenter::Watch(std::string_view table, TabColumn column, Fill fill) {
    // Runs after `Watch` has returned, so it holds copies; `table` is only a view, and its text
    // must outlive the listener.
    const auto onLoaded = [=, this] {
        std::vector<Member> members;
        Tables().ForAllTable(table, [&](int ikey, const TabRow& cells) {
            const RowReader row(cells);
            members.push_back({ikey, row.Str(TABNPC::SKey), row.Text(column)});
        });
        FillInBackground(std::move(members), fill);
    };
    // Pushed row changes do not reach the groups.
    mListeners.emplace_back(table, onLoaded, [](int, const TabRow&) {});
}

void DropCenter::FillInBackground(std::vector<Member> members, Fill fill) {
    // A packaged task can only be moved; the shared pointer lets the queued lambda be copied.
    const auto task =
        std::make_shared<std::packaged_task<void()>>([members = std::move(members), fill = std::move(fill)] {
            for (const Member& member : members) {
                for (const CellText& entry : member.Groups.Split('|')) {
                    // "g:30" is taken, while "g" and ":30" are skipped.
                    if (const auto group = entry.Split(':'); group.size() >= 2 && !group[0].Empty())
                        fill(member, group);
                }
            }
        });
    mFilling.push_back(task->get_future());
    QZBase::AsyncCall::Ins().Call([task, pending = platform::PendingWork()] { (*task)(); });
}

}  // namespace QZ::Game
