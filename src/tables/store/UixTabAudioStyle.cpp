/*
 * Gives the general table code its audio-style storage and entry class. The public calls of
 * UixTabBase keep the index and name tree and reach the hooks here, which change only List.
 * Copying follows the field list, so a new member of the entry is copied only once it is added
 * there.
 */
#include "tables/store/UixTabAudioStyle.h"

#include <algorithm>

namespace QZ::Game {

std::unique_ptr<UixComTabData> UDAudioStyle::Clone() const {
    auto copy = std::make_unique<UDAudioStyle>();
    copy->CopyFrom(*this);
    return copy;
}

const std::vector<FieldInfoForClone>& UDAudioStyle::GetCloneFiled() const {
    static const std::vector<FieldInfoForClone> fields = [this] {
        // The call is qualified because a virtual one would come back here.
        auto all = UixComTabData::GetCloneFiled();
        all.push_back({&UDAudioStyle::Des, {.Index = 101, .ShowName = "说明"}});
        all.push_back({&UDAudioStyle::AType, {.Index = 102, .ShowName = "类型"}});
        all.push_back({&UDAudioStyle::Clip, {.Index = 103, .ShowName = "声音片段"}});
        return all;
    }();
    return fields;
}

void UixTabAudioStyle::ForEachData(const std::function<void(const UixEntry&)>& action) const {
    // Walks a copy of the list, so the action may add or delete entries without upsetting the
    // loop.
    for (const auto& style : std::vector(List)) action(style);
}

UixEntry UixTabAudioStyle::CreateNewData(std::string sysName) const {
    auto style = std::make_shared<UDAudioStyle>();
    style->SysName = std::move(sysName);
    return style;
}

bool UixTabAudioStyle::RealAddDataToList(const UixEntry& data) {
    // An entry of another class is refused, and the base then leaves it out of its index and tree.
    const auto style = std::dynamic_pointer_cast<UDAudioStyle>(data);
    if (!style) return false;
    const auto hasSameName = [&](const auto& other) { return other->SysName == style->SysName; };
    if (std::ranges::none_of(List, hasSameName)) List.push_back(style);
    return true;
}

void UixTabAudioStyle::RealDelDataToList(const std::string& sysName) {
    std::erase_if(List, [&](const auto& style) { return style->SysName == sysName; });
}

}  // namespace QZ::Game
