/*
 * Reads the packaged XML list of tables and, on request, the engine-side tables it names. All text
 * comes through the LoadPackagedText hook of TableHost; without it nothing loads. The list is kept
 * for the whole program once it has been parsed, while each LoadGameDBData builds a new table that
 * the caller owns. A missing or damaged asset becomes an empty document and then a null result.
 */
#include "tables/store/UixTabVersion.h"

#include <pugixml.hpp>

#include "foundation/log/LogManager.h"
#include "tables/store/TableHost.h"
#include "tables/store/UixTabAudioStyle.h"

namespace QZ::Game {

namespace {

// Empty when the asset is missing or damaged.
pugi::xml_document LoadAsset(std::string_view path) {
    pugi::xml_document asset;
    const auto& load = TableHost::Get().LoadPackagedText;
    const auto text = load && !path.empty() ? load(std::string(path)) : std::nullopt;
    // A failed parse can leave part of the tree behind; the reset discards it, so callers see all
    // or nothing.
    if (text && !asset.load_buffer(text->data(), text->size())) asset.reset();
    return asset;
}

std::unique_ptr<UixTabBase> ReadAudioStyles(pugi::xml_node root) {
    auto table = std::make_unique<UixTabAudioStyle>();
    for (const pugi::xml_node node : root.children("Entry")) {
        UDAudioStyle& style = *table->List.emplace_back(std::make_shared<UDAudioStyle>());
        style.SysName = node.attribute("SysName").value();
        style.ShowName = node.attribute("ShowName").value();
        style.Des = node.attribute("Des").value();
        // A missing attribute reads as 0, which is BackGround.
        style.AType = static_cast<AudioType>(node.attribute("AType").as_int());
        style.Clip = node.attribute("Clip").value();
    }
    return table;
}

UixTabVersionData ReadTableRecord(pugi::xml_node node) {
    UixTabVersionData data;
    data.TabSysName = node.attribute("TabSysName").value();
    data.ShowName = node.attribute("ShowName").value();
    data.FilePath = node.attribute("FilePath").value();
    data.FileName = node.attribute("FileName").value();
    data.SepcialGUI = node.attribute("SepcialGUI").as_bool();
    data.DType = static_cast<DBType>(node.attribute("DType").as_int());
    return data;
}

}  // namespace

std::unique_ptr<UixTabBase> UixTabVersionData::LoadGameDBData() const {
    // Nodes only point into the document, so it must stay alive until the table is built.
    const pugi::xml_document asset = LoadAsset(FilePath);
    const pugi::xml_node root = asset.document_element();
    // Without a root the name is empty, which matches no class and gives null.
    return root.name() == UixTabAudioStyle::kClassName ? ReadAudioStyles(root) : nullptr;
}

UixTabVersion::UixTabVersion(std::vector<UixTabVersionData> dataList) : mDataList(std::move(dataList)) {
    // Of two records with the same name, the first keeps its place in the index.
    for (size_t index = 0; index < mDataList.size(); ++index) mDic.emplace(mDataList[index].TabSysName, index);
}

UixTabVersion* UixTabVersion::LoadGameTabVersion() {
    if (mGameTabVersion) return mGameTabVersion.get();
    const pugi::xml_document asset = LoadAsset(kAssetName);
    const pugi::xml_node root = asset.child("UixTabVersion");
    // Nothing is kept on failure, so the next call tries again.
    if (!root) return nullptr;

    std::vector<UixTabVersionData> dataList;
    for (const pugi::xml_node node : root.children("Table")) dataList.push_back(ReadTableRecord(node));
    mGameTabVersion = std::make_shared<UixTabVersion>(std::move(dataList));
    return mGameTabVersion.get();
}

void UixTabVersion::OnInit() const {
    // Each table is destroyed as soon as it is read; GetTable parses its asset again.
    for (const UixTabVersionData& data : mDataList) data.LoadGameDBData();
    GameLog("客户端数据表加载完成");
}

UixTabVersionData* UixTabVersion::GetTabData(std::string_view sysName) {
    const auto entry = mDic.find(sysName);
    return sysName.empty() || entry == mDic.end() ? nullptr : &mDataList[entry->second];
}

}  // namespace QZ::Game
