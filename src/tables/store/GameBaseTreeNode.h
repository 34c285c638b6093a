// A tree of system names cut at a separator, with which editing views show "装备_武器_1" as nested folders.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QZ::Game {

// A "full path" starts at the root of the tree, a "path" at this node.
class GameBaseTreeNode {
public:
    explicit GameBaseTreeNode(char separator = '_') : PartC(separator), IllegalPart(2, separator) {}
    GameBaseTreeNode(char separator, std::string name, std::string fullPath, GameBaseTreeNode* parent);
    GameBaseTreeNode(const GameBaseTreeNode&) = delete;
    GameBaseTreeNode& operator=(const GameBaseTreeNode&) = delete;

    int ChildCount() const { return static_cast<int>(Childs.size()); }
    std::string MakeChildFullPath(std::string_view path) const;

    bool AddFullPath(std::string_view fullPath);
    bool AddPath(std::string_view path);

    GameBaseTreeNode* GetNodeByFullPath(std::string_view fullPath);
    GameBaseTreeNode* GetNodeByPath(std::string_view path);
    GameBaseTreeNode* GetNodeByName(std::string_view name);

    // These detach a node below this one and hand it over.
    std::unique_ptr<GameBaseTreeNode> DelNodeByFullPath(std::string_view fullPath);
    std::unique_ptr<GameBaseTreeNode> DelNodeByPath(std::string_view path);
    std::unique_ptr<GameBaseTreeNode> DelNodeByName(std::string_view name);

    // Tells an editing window that the tree has changed. The game has no such window.
    void OnBuildEditorCacheList() {}

    const std::string Name;
    const std::string FullPath;
    const char PartC;
    const std::string IllegalPart;
    GameBaseTreeNode* Parent = nullptr;
    std::map<std::string, std::unique_ptr<GameBaseTreeNode>, std::less<>> Childs;
    bool IsUnFold = true;

private:
    // What follows this node's own full path; none for a path that lies elsewhere.
    std::optional<std::string_view> PathBelow(std::string_view fullPath) const;
};

}  // namespace QZ::Game
