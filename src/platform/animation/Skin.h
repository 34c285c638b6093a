// The sprites that a skeleton wears, by slot and attachment name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/render/Sprite.h"

namespace platform {

class Skin {
public:
    explicit Skin(std::string name = "") : Name(std::move(name)) {}

    // Null when there is none. A sprite hangs on its slot by its pivot.
    std::shared_ptr<Sprite> Attachment(int slot, std::string_view name) const;
    void SetAttachment(int slot, std::string name, std::shared_ptr<Sprite> sprite);
    // The other's attachments win.
    void AddAll(const Skin& other);

    // A skin that looks the same but has all its sprites on one new texture. One that finds no room keeps its own.
    Skin Repacked(std::string name, int largestSide = 2048, int padding = 2) const;

    std::string Name;

private:
    std::map<std::pair<int, std::string>, std::shared_ptr<Sprite>> mAttachments;
};

}  // namespace platform
