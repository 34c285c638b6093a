/*
 * Turns a suit id into slot pictures and hangs the loaded ones on a skin. The id leads through the
 * suit's row to its equipment and on to the model text, which ModelOf splits and Of filters by
 * kind. The caller loads the addresses that Of returns and passes the sprites to Dress under the
 * same slot names; nothing is kept between calls.
 */
#include "app/resources/SuitPictures.h"

#include "foundation/log/LogManager.h"
#include "foundation/util/StringEx.h"
#include "platform/animation/SkeletonData.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"
#include "tables/store/TableDef.h"

namespace QZ::Game {
int SuitPictures::EquipOf(int suitId) {
    return StringEx::ToInt(TableDef::GetTableString(TableDef::EQUIPADVANCED, suitId, TABEquipAdvanced::EquipSys));
}

std::vector<EquipModelVO> SuitPictures::ModelOf(int suitId) {
    const std::string model = TableDef::GetTableString(TableDef::EQUIP, EquipOf(suitId), TABEquip::Model);
    std::vector<EquipModelVO> entries;
    for (const auto& entry : Split(model, "|")) {
        const auto fields = Split(entry, ",");
        // From "3,arm,a01|arm,a01" only the first entry is kept, as the second has two fields. A
        // kind that is no number reads as 0 and its entry stays in the list.
        if (fields.size() != 3) continue;
        const auto kind = static_cast<RoleSkeloType>(ParseInt(fields[0]).value_or(0));
        entries.push_back({kind, fields[1], fields[2]});
    }
    return entries;
}

std::string SuitPictures::ClothPath(std::string_view image) { return fmt::format("rolecloth/{}", image); }

RoleSkeloType SuitPictures::PictureKind(SuitType type, bool front) {
    if (type == SuitType::Weapon) return front ? RoleSkeloType::正面武器 : RoleSkeloType::侧面武器;
    return front ? RoleSkeloType::正面身体 : RoleSkeloType::侧面身体;
}

std::vector<std::pair<std::string, std::string>> SuitPictures::Of(SuitType type, int suitId, bool front) {
    std::vector<std::pair<std::string, std::string>> pictures;
    for (const auto& [kind, part, image] : ModelOf(suitId)) {
        if (kind == PictureKind(type, front)) pictures.emplace_back(part, ClothPath(image));
    }
    return pictures;
}

bool SuitPictures::Dress(const SkeletonData& figure, const SlotSprites& sprites, Skin& custom) {
    bool anyLoaded = false;
    for (const auto& [name, sprite] : sprites) {
        if (!sprite) continue;
        // Set before the slot is looked up, so the answer is true even if no picture finds a place
        // on the figure.
        anyLoaded = true;
        const int slot = figure.FindSlot(name);
        if (slot == SkeletonData::kNone) {
            GameLog("<color=yellow>没有找到 Skelo 插槽  name:{}", name);
        } else if (figure.DefaultSkin().Attachment(slot, name)) {
            custom.SetAttachment(slot, name, sprite);
        }
    }
    return anyLoaded;
}

}  // namespace QZ::Game
