/*
 * Loads XML into a pugixml document and reads it by XPath. InitData and AndroidLoadXML both go
 * through Parse, which either accepts the whole text or leaves the document empty. Nodes are
 * handed out as bare pointers into the document, and the XMLTools readers wrap them again for each
 * query. ChildInt, ChildLong and ChildIntList interpret the text that ChildStr finds, and ChildStr
 * and ChildList both query through Select.
 */
#include "foundation/util/XMLTools.h"

#include <sstream>

#include <pugixml.hpp>

#include "foundation/log/LogManager.h"
#include "platform/base/Numbers.h"
#include "platform/base/Strings.h"

namespace QZ::Game {
namespace {

pugi::xpath_node_set Select(XmlNode node, const std::string& path) {
    try {
        pugi::xpath_node_set selected = pugi::xml_node(node).select_nodes(path.c_str());
        // XPath results come in no promised order; sorting puts them in document order, so that
        // GetNode gives the first match in the file.
        selected.sort();
        return selected;
    } catch (const pugi::xpath_exception&) {
        // A malformed expression reads like one that matches nothing.
        return {};
    }
}

std::string_view WithoutStrayMark(std::string_view text) {
    const std::size_t root = text.find('<');
    // One character before the first '<', such as a byte order mark, is dropped. It is counted in
    // UTF-16 units because that mark is three bytes in UTF-8. Anything longer stays for Parse to
    // judge.
    const bool stray = root != std::string_view::npos && platform::Utf16Length(text.substr(0, root)) == 1;
    return stray ? text.substr(root) : text;
}

}  // namespace

XmlDocFile::XmlDocFile() : mXmlDoc(std::make_unique<pugi::xml_document>()) {}

XmlDocFile::~XmlDocFile() = default;

bool XmlDocFile::InitData(std::string_view data) {
    const auto error = Parse(WithoutStrayMark(data));
    if (error) GameLogError("Init XML Error {} Err:{}", FileName, *error);
    return !error;
}

bool XmlDocFile::AndroidLoadXML(std::string_view path) {
    const platform::Path file = platform::ProgramFolder() / fmt::format("../content/Resources/{}.xml", path);
    // An unreadable file counts as an empty text, which has no root element and so fails in Parse
    // like a malformed one.
    const auto error = Parse(platform::ReadTextFile(file).value_or(""));
    if (error) {
        GameLog("Load Path:{}", file.string());
        GameLog("Load File Error {}", *error);
    }
    return !error;
}

bool XmlDocFile::SaveFile(const platform::Path& path) const {
    GameLog("XMLDocFile Save File {}", path.string());
    std::ostringstream text;
    mXmlDoc->save(text);
    return platform::WriteTextFile(path, text.str());
}

XmlNode XmlDocFile::GetNode(const std::string& path) const {
    const auto nodes = GetNodeList(path);
    return nodes.empty() ? nullptr : nodes.front();
}

std::vector<XmlNode> XmlDocFile::GetNodeList(const std::string& path) const {
    // Without this, a path such as "." would match the document node itself even when nothing is
    // loaded.
    if (!mXmlDoc->first_child()) return {};
    // The query starts at the document node, above the root element, so a relative path must name
    // the root first.
    return XMLTools::ChildList(mXmlDoc->internal_object(), path);
}

bool XmlDocFile::AddNode(const std::function<void(pugi::xml_document&)>& action) {
    if (!action) return false;
    // The action edits the document directly. It has to leave a single root element, or Parse will
    // refuse the saved text when it is loaded again.
    action(*mXmlDoc);
    return true;
}

std::optional<std::string> XmlDocFile::Parse(std::string_view text) {
    // Only as a fragment does the parser keep what stands beside the root, which must be refused.
    const pugi::xml_parse_result result =
        mXmlDoc->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment);
    const pugi::xml_node root = mXmlDoc->first_child();
    // The default options drop the declaration, comments and doctype, so these do not count as
    // neighbours of the root; a second element or loose text does.
    if (result && root.type() == pugi::node_element && !root.next_sibling()) return std::nullopt;
    // After an error pugixml keeps what it had read so far, so the document is cleared to hold no
    // partial tree.
    mXmlDoc->reset();
    return result ? "There must be one root element and nothing beside it" : result.description();
}

namespace XMLTools {

std::optional<std::string> ChildStr(XmlNode node, const std::string& key) {
    const pugi::xpath_node first = Select(node, key).first();
    if (!first) return std::nullopt;
    // The string value joins all text below an element, so 1<b>2</b> reads as "12", and for an
    // attribute it is the value, so a key such as "@id" works too. An empty element gives an empty
    // text, not none.
    return pugi::xpath_query("string(.)").evaluate_string(first);
}

int ChildInt(XmlNode node, const std::string& key) {
    return platform::ParseInt(ChildStr(node, key).value_or("")).value_or(0);
}

std::int64_t ChildLong(XmlNode node, const std::string& key) {
    return platform::ParseLong(ChildStr(node, key).value_or("")).value_or(0);
}

std::vector<int> ChildIntList(XmlNode node, const std::string& key) {
    std::string text = ChildStr(node, key).value_or("");
    // Keeps what stands between the first '[' and the next ']'; either may be missing. "[1,x,3]"
    // gives 1, 0, 3, since a bad part holds its place as 0, and "[]" gives an empty list.
    if (const std::size_t open = text.find('['); open != std::string::npos) text.erase(0, open + 1);
    text = text.substr(0, text.find(']'));

    std::vector<int> numbers;
    if (text.empty()) return numbers;
    for (const std::string& part : platform::Split(text, ",")) numbers.push_back(platform::ParseInt(part).value_or(0));
    return numbers;
}

std::vector<XmlNode> ChildList(XmlNode node, const std::string& key) {
    std::vector<XmlNode> nodes;
    for (const pugi::xpath_node& selected : Select(node, key)) {
        // A match that is an attribute has no node and is left out.
        if (selected.node()) nodes.push_back(selected.node().internal_object());
    }
    return nodes;
}

std::string ChildAttrStr(XmlNode node, const std::string& key) {
    // The name is looked up directly, not as XPath. For an absent attribute pugixml gives an empty
    // handle whose value is "", so no check is needed.
    return pugi::xml_node(node).attribute(key.c_str()).value();
}

int ChildAttrInt(XmlNode node, const std::string& key) {
    return platform::ParseInt(ChildAttrStr(node, key)).value_or(0);
}

}  // namespace XMLTools
}  // namespace QZ::Game
