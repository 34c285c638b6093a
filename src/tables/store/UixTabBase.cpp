/*
 * Keeps a name index and a name tree in step with the list that a derived class owns. Both are
 * built together from ForEachData on first use, and later additions and deletions change list,
 * index and tree in one call. Entries are copied field by field, as GetCloneFiled lists them.
 */
#include "tables/store/UixTabBase.h"

namespace QZ::Game {

void UixComTabData::CopyFrom(const UixComTabData& data) {
    // The list is that of the target, and a field whose class the source does not share is
    // skipped.
    for (const FieldInfoForClone& field : GetCloneFiled()) field.CopyFromTo(data, *this);
    ExtureCopyFrom(data);
}

std::unique_ptr<UixComTabData> UixComTabData::Clone() const {
    auto copy = std::make_unique<UixComTabData>();
    copy->CopyFrom(*this);
    return copy;
}

const std::vector<FieldInfoForClone>& UixComTabData::GetCloneFiled() const {
    static const std::vector<FieldInfoForClone> fields{
        {&UixComTabData::SysName, {.Index = -20000}},
        {&UixComTabData::ShowName, {.Index = -10000, .ShowName = "显示名"}},
    };
    return fields;
}

UixEntry UixTabBase::Item(std::string_view sysName) {
    BuildIndexOnce();
    const auto entry = mDic.find(sysName);
    // An empty name finds nothing, even if a loaded entry has one.
    return sysName.empty() || entry == mDic.end() ? nullptr : entry->second;
}

std::unique_ptr<UixComTabData> UixTabBase::GetCloneData(std::string_view sysName) {
    const UixEntry entry = Item(sysName);
    return entry ? entry->Clone() : nullptr;
}

void UixTabBase::AddDataToList(const UixEntry& data) {
    // Item also builds the index, so the tree exists below. The hook runs last, so index and tree
    // stay untouched when it refuses.
    if (!data || data->SysName.empty() || Item(data->SysName) || !RealAddDataToList(data)) return;
    mDic.emplace(data->SysName, data);
    RootTreeNode->AddFullPath(data->SysName);
    RootTreeNode->OnBuildEditorCacheList();
}

void UixTabBase::DeleteDataFromList(const std::string& sysName) {
    BuildIndexOnce();
    // The name may be the entry's own, so the entry is held to the end.
    const auto removed = mDic.extract(sysName);
    if (removed) RealDelDataToList(sysName);
    RootTreeNode->DelNodeByFullPath(sysName);
    RootTreeNode->OnBuildEditorCacheList();
}

void UixTabBase::BuildIndexOnce() {
    // The tree doubles as the mark that the index is built.
    if (RootTreeNode) return;
    RootTreeNode = std::make_unique<GameBaseTreeNode>();
    ForEachData([this](const UixEntry& entry) {
        // Of entries with the same name, the first is indexed and the others stay only in the
        // list.
        if (mDic.emplace(entry->SysName, entry).second) RootTreeNode->AddFullPath(entry->SysName);
    });
}

}  // namespace QZ::Game
