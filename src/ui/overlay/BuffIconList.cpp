/*
 * Keeps the buffs' records and redraws the whole row from them after each change. Adding, removing
 * and replacing edit `mBuffDataList`, then `RefreshAllBuff` pairs cells with records by index. A
 * cell therefore belongs to a place in the row, not to a buff.
 */
#include "ui/overlay/BuffIconList.h"

#include "app/GlobalAPI.h"
#include "app/resources/IconManager.h"
#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(BuffIcon);
REGISTER_COMPONENT(BuffIconList);

void BuffIcon::SetBuffInfo(std::string_view icon, int count) {
    Img->SetSprite(API().IconMgr->GetComAtlasImg(icon));
    Count->SetText(count > 1 ? std::to_string(count) : "");
    // This also brings back a cell that an earlier, shorter row had hidden.
    SetShow(Img->GetSprite() != nullptr);
}

void BuffIcon::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Img, Count);
}

void BuffIconList::AddBuff(const BuffIconShowData& buff) {
    if (buff.BuffIcon.empty()) return;
    // A buff already listed keeps its place and its first icon; only its count changes.
    const auto entry = std::ranges::find(mBuffDataList, buff.BuffID, &BuffIconShowData::BuffID);
    if (entry == mBuffDataList.end()) {
        mBuffDataList.push_back(buff);
    } else {
        entry->Count = buff.Count;
    }
    RefreshAllBuff();
}

void BuffIconList::DelBuff(const BuffIconShowData& buff) {
    const auto entry = std::ranges::find(mBuffDataList, buff.BuffID, &BuffIconShowData::BuffID);
    if (entry == mBuffDataList.end()) return;
    entry->Count = buff.Count;
    if (buff.IsBuffDel) mBuffDataList.erase(entry);
    RefreshAllBuff();
}

void BuffIconList::OnRefreshAllBuff(std::span<const BuffIconShowData> buffs) {
    mBuffDataList.assign(buffs.begin(), buffs.end());
    std::erase_if(mBuffDataList, [](const BuffIconShowData& buff) { return buff.IsBuffDel; });
    RefreshAllBuff();
}

void BuffIconList::RefreshAllBuff() {
    while (mBuffList.size() < mBuffDataList.size()) mBuffList.push_back(Clone(*Prefab, Object()));
    // Surplus cells are hidden and kept for reuse: with five cells and three records, cells 3 and
    // 4 go dark.
    for (std::size_t i = 0; i < mBuffList.size(); ++i) {
        if (i < mBuffDataList.size()) {
            mBuffList[i]->SetBuffInfo(mBuffDataList[i].BuffIcon, mBuffDataList[i].Count);
        } else {
            mBuffList[i]->SetShow(false);
        }
    }
}

void BuffIconList::Declare(Fields& fields) {
    QZVelk::Declare(fields);
    FIELDS(Prefab);
}

}  // namespace QZ::Game
