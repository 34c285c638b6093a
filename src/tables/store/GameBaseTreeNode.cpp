/*
 * Keeps names in a tree addressed by paths such as "a/b/c", with the separator chosen at
 * construction. Each node owns its children and points back to its parent. The full-path methods
 * strip the node's own path with PathBelow and pass the rest to their relative counterparts.
 * Deleting detaches a subtree and gives it to the caller.
 */
#include "tables/store/GameBaseTreeNode.h"

#include "platform/base/Strings.h"

namespace QZ::Game {

GameBaseTreeNode::GameBaseTreeNode(char separator, std::string name, std::string fullPath, GameBaseTreeNode* parent)
    : Name(std::move(name)),
      FullPath(std::move(fullPath)),
      PartC(separator),
      IllegalPart(2, separator),
      Parent(parent) {}

std::string GameBaseTreeNode::MakeChildFullPath(std::string_view path) const {
    // A node with an empty full path adds no separator, so its children start at "a" and not "/a".
    return FullPath.empty() ? std::string(path) : FullPath + PartC + std::string(path);
}

bool GameBaseTreeNode::AddFullPath(std::string_view fullPath) {
    const auto path = PathBelow(fullPath);
    return path && AddPath(*path);
}

bool GameBaseTreeNode::AddPath(std::string_view path) {
    // Tested on the whole remaining path, so a doubled separator is refused before any node is
    // made.
    if (path.empty() || path.front() == PartC || platform::Contains(path, IllegalPart)) return false;
    const size_t cut = path.find(PartC);
    const std::string name(path.substr(0, cut));
    auto& child = Childs[name];
    // The lookup above leaves a null entry for a new name, which must be filled at once. An
    // existing child is reused, so adding a path twice changes nothing.
    if (!child) child = std::make_unique<GameBaseTreeNode>(PartC, name, MakeChildFullPath(name), this);
    // For "b/c" the child "b" goes on with "c". The test for npos comes first because there is no
    // rest to cut after the last name.
    return cut == std::string_view::npos || child->AddPath(path.substr(cut + 1));
}

GameBaseTreeNode* GameBaseTreeNode::GetNodeByFullPath(std::string_view fullPath) {
    if (fullPath.empty() || platform::Contains(fullPath, IllegalPart)) return nullptr;
    // Needed on its own because PathBelow does not accept the node's own path.
    if (fullPath == FullPath) return this;
    const auto path = PathBelow(fullPath);
    return path ? GetNodeByPath(*path) : nullptr;
}

GameBaseTreeNode* GameBaseTreeNode::GetNodeByPath(std::string_view path) {
    if (platform::Contains(path, IllegalPart)) return nullptr;
    GameBaseTreeNode* node = this;
    // Empty pieces are dropped, so "/b/" finds the same node as "b", and an empty path gives this
    // node itself.
    for (const std::string& name : platform::Split(path, std::string(1, PartC), platform::EmptyPieces::Drop)) {
        node = node->GetNodeByName(name);
        if (!node) break;
    }
    return node;
}

GameBaseTreeNode* GameBaseTreeNode::GetNodeByName(std::string_view name) {
    const auto child = Childs.find(name);
    return child == Childs.end() ? nullptr : child->second.get();
}

std::unique_ptr<GameBaseTreeNode> GameBaseTreeNode::DelNodeByFullPath(std::string_view fullPath) {
    const auto path = PathBelow(fullPath);
    return path ? DelNodeByPath(*path) : nullptr;
}

std::unique_ptr<GameBaseTreeNode> GameBaseTreeNode::DelNodeByPath(std::string_view path) {
    const GameBaseTreeNode* node = GetNodeByPath(path);
    // A node is held in its parent's map, so the parent must remove it. This node cannot delete
    // itself through an empty path.
    return node && node != this ? node->Parent->DelNodeByName(node->Name) : nullptr;
}

std::unique_ptr<GameBaseTreeNode> GameBaseTreeNode::DelNodeByName(std::string_view name) {
    const auto child = Childs.find(name);
    if (child == Childs.end()) return nullptr;
    // Taking the entry out moves ownership without destroying the subtree; it dies if the caller
    // drops the result.
    auto node = std::move(Childs.extract(child).mapped());
    // The detached node may outlive its old parent, so the pointer is cleared.
    node->Parent = nullptr;
    return node;
}

std::optional<std::string_view> GameBaseTreeNode::PathBelow(std::string_view fullPath) const {
    // The lead ends with the separator: below "a" it is "a/", so "a/b" yields "b" but "ab/c" is
    // not taken for a descendant.
    const std::string lead = MakeChildFullPath("");
    if (!fullPath.starts_with(lead)) return std::nullopt;
    // The view refers to the caller's text and is valid only as long as that is.
    return fullPath.substr(lead.size());
}

}  // namespace QZ::Game
