/*
 * Parses typed settings from text and serves them by name. ReadValue fills one entry of CfgList;
 * MakeCfgDic turns the list into a dictionary on first use, and lookups read from that until it is
 * rebuilt by force.
 */
#include "foundation/behaviours/QZCfgBehaviour.h"

#include "platform/scene/Fields.h"

namespace QZ::Game {

REGISTER_COMPONENT(QZCfgBehaviour);

void QZCfgKV::CloneFrom(const QZCfgKV& other) {
    // The full assignment below would overwrite the type, so it is put back afterwards.
    const QZCfgType kept = KeyType;
    *this = other;
    KeyType = kept;
}

void ReadValue(std::string_view text, QZCfgKV& entry) {
    const auto words = platform::Split(text, " ");
    if (words.size() < 3) platform::ThrowBadValue(text, "a name, a type and a value");
    entry.Key = words[0];
    const auto read = [&](std::string_view typeName, QZCfgType type, auto& value) {
        if (words[1] != typeName) return false;
        entry.KeyType = type;
        // Takes the rest of the text, so values may hold spaces. In "icon Object Bar/Icon" it
        // starts at 4 + 6 + 2 = 12, which counts one space after each word.
        platform::ReadValue(text.substr(words[0].size() + words[1].size() + 2), value);
        return true;
    };
    using enum QZCfgType;
    const bool known = read("Bool", Bool, entry.BoolValue) || read("Int", Int, entry.IntValue) ||
                       read("Float", Float, entry.FloatValue) || read("String", String, entry.StringValue) ||
                       read("Vector3", Vector3, entry.Vec3Value) || read("Object", Object, entry.StringValue);
    if (!known) platform::ThrowBadValue(words[1], "one of: Bool Int Float String Vector3 Object");
}

void QZCfgBehaviour::MakeCfgDic(bool force) {
    // Later edits to CfgList stay unseen until a forced call.
    if (mCfgDic && !force) return;
    mCfgDic.emplace();
    for (const QZCfgKV& entry : CfgList) {
        std::any value = ValueOf(entry);
        if (!entry.Key.empty() && value.has_value()) mCfgDic->try_emplace(entry.Key, std::move(value));
    }
}

void QZCfgBehaviour::Declare(platform::Fields& fields) { FIELDS(CfgList); }

std::any QZCfgBehaviour::ValueOf(const QZCfgKV& entry) const {
    switch (entry.KeyType) {
        case QZCfgType::Bool:
            return entry.BoolValue;
        case QZCfgType::Int:
            return entry.IntValue;
        case QZCfgType::Float:
            return entry.FloatValue;
        case QZCfgType::String:
            return entry.StringValue;
        case QZCfgType::Vector3:
            return entry.Vec3Value;
        case QZCfgType::Object:
            // A path is resolved while the dictionary is built, so a child added afterwards is not
            // found until a rebuild.
            return entry.ObjValue || entry.StringValue.empty() ? entry.ObjValue : Object().Find(entry.StringValue);
    }
    return {};
}

}  // namespace QZ::Game
