// The game's XML files, read by XPath. What is missing or malformed reads as none, 0 or empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Files.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
}  // namespace pugi

namespace QZ::Game {

// Null for none. Valid until its document is loaded anew or destroyed.
using XmlNode = pugi::xml_node_struct*;

class XmlDocFile {
public:
    XmlDocFile();
    ~XmlDocFile();

    // A failure is logged and leaves the document empty.
    bool InitData(std::string_view data);
    // Loads Resources/`path`.xml of the packaged content.
    bool AndroidLoadXML(std::string_view path);
    bool SaveFile(const platform::Path& path) const;

    XmlNode GetNode(const std::string& path) const;
    std::vector<XmlNode> GetNodeList(const std::string& path) const;
    bool AddNode(const std::function<void(pugi::xml_document&)>& action);

    // Names the document in log lines.
    std::string FileName;

private:
    // What is wrong with the text, if anything.
    std::optional<std::string> Parse(std::string_view text);

    std::unique_ptr<pugi::xml_document> mXmlDoc;
};

// `key` is an XPath expression relative to `node`, or the plain name of an attribute.
namespace XMLTools {

std::optional<std::string> ChildStr(XmlNode node, const std::string& key);
int ChildInt(XmlNode node, const std::string& key);
std::int64_t ChildLong(XmlNode node, const std::string& key);
// From a text such as "[1,2,3]".
std::vector<int> ChildIntList(XmlNode node, const std::string& key);
std::vector<XmlNode> ChildList(XmlNode node, const std::string& key);
std::string ChildAttrStr(XmlNode node, const std::string& key);
int ChildAttrInt(XmlNode node, const std::string& key);

inline bool SaveXmlDocFile(const XmlDocFile& file, const platform::Path& path) { return file.SaveFile(path); }
// No server takes such an upload.
inline bool UpLoadXMLFile() { return false; }

}  // namespace XMLTools
}  // namespace QZ::Game
