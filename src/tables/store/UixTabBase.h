// The engine-side tables: lists of named entries that are kept among the packaged resources, not in SQLite files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Strings.h"
#include "tables/store/GameBaseTreeNode.h"

namespace QZ::Game {

class UixComTabData;

// How editing views show a field of an entry.
struct EditorFieldAttribute {
    int Index = 0;
    std::string ShowName;
    std::string LinkTabSysName;
    bool Hide = false;
};

// One editable field of an entry class. Exactly these fields are copied.
class FieldInfoForClone {
public:
    template <class Entry, class Value>
    FieldInfoForClone(Value Entry::* field, EditorFieldAttribute attribute)
        : Attribute(std::move(attribute)), mCopy([field](const UixComTabData& from, UixComTabData& to) {
              const auto* source = dynamic_cast<const Entry*>(&from);
              auto* target = dynamic_cast<Entry*>(&to);
              if (source && target) target->*field = source->*field;
          }) {}

    // Does nothing unless both entries have the field.
    void CopyFromTo(const UixComTabData& from, UixComTabData& to) const { mCopy(from, to); }

    EditorFieldAttribute Attribute;

private:
    std::function<void(const UixComTabData&, UixComTabData&)> mCopy;
};

// One entry of an engine-side table.
class UixComTabData {
public:
    virtual ~UixComTabData() = default;

    void CopyFrom(const UixComTabData& data);
    virtual std::unique_ptr<UixComTabData> Clone() const;
    virtual const std::vector<FieldInfoForClone>& GetCloneFiled() const;

    virtual void OnEditorExtureGUI() {}
    virtual void OnEditorApply() {}
    virtual void OnEditorRevert() {}

    std::string SysName;
    std::string ShowName;

protected:
    virtual void ExtureCopyFrom(const UixComTabData& /*data*/) {}
};

using UixEntry = std::shared_ptr<UixComTabData>;

// What an editing tool needs of a table.
class IUixTabBaseForEditor {
public:
    virtual ~IUixTabBaseForEditor() = default;

    virtual int Count() const = 0;
    virtual UixEntry Item(std::string_view sysName) = 0;
    virtual void AddDataToList(const UixEntry& data) = 0;
    virtual void DeleteDataFromList(const std::string& sysName) = 0;
    virtual void ForEachData(const std::function<void(const UixEntry&)>& action) const = 0;
    virtual UixEntry CreateNewData(std::string sysName) const = 0;
};

// Keeps the index and the name tree; a derived class keeps the list itself.
class UixTabBase : public IUixTabBaseForEditor {
public:
    int Count() const override { return 0; }
    UixEntry Item(std::string_view sysName) override;
    std::unique_ptr<UixComTabData> GetCloneData(std::string_view sysName);
    // An entry without a name, or with one that is taken, is ignored.
    void AddDataToList(const UixEntry& data) override;
    void DeleteDataFromList(const std::string& sysName) override;
    void ForEachData(const std::function<void(const UixEntry&)>& /*action*/) const override {}
    UixEntry CreateNewData(std::string /*sysName*/) const override { return nullptr; }
    virtual void OnEditorGUI(std::string& /*curSysName*/, std::string& /*delSysName*/) {}

    // None until the table is first used.
    std::unique_ptr<GameBaseTreeNode> RootTreeNode;

protected:
    virtual bool RealAddDataToList(const UixEntry& /*data*/) { return false; }
    virtual void RealDelDataToList(const std::string& /*sysName*/) {}

private:
    void BuildIndexOnce();

    platform::StringMap<UixEntry> mDic;
};

}  // namespace QZ::Game
