// The pictures that a suit dresses a figure in. A suit is a row of the table "equipadvanced"; the model text of its
// equipment names a picture for each slot, in the front and the side view, and its weapon's effects.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "platform/animation/Skeleton.h"
#include "tables/codecs/EquipCodecs.h"

namespace QZ::Game {

enum class SuitType { Body, Weapon };

class SuitPictures {
public:
    // By slot; null for a picture that failed to load.
    using SlotSprites = std::map<std::string, std::shared_ptr<Sprite>>;

    // The equipment of the suit's row.
    static int EquipOf(int suitId);
    // Only entries that name their kind count, whereas the column's codec takes one without for a body part.
    static std::vector<EquipModelVO> ModelOf(int suitId);
    static std::string ClothPath(std::string_view image);
    static RoleSkeloType PictureKind(SuitType type, bool front);
    // The slot pictures that a suit dresses a figure in, in that view: each slot's name and its picture's address.
    static std::vector<std::pair<std::string, std::string>> Of(SuitType type, int suitId, bool front);
    // Puts on `custom` those of the pictures whose slot shows one of the figure's own; false when none was loaded.
    static bool Dress(const SkeletonData& figure, const SlotSprites& sprites, Skin& custom);
};

}  // namespace QZ::Game
