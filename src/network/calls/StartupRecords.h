// What the center and download servers answer at start-up: server groups, the version result and the table list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/records/Record.h"

namespace QZ::Game {

struct GameSvrInfo {
    int Index = 0;
    std::string IP;
    int Port = 0;
    std::string SvrGroup;
    std::string SvrName;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Index);
        tag(2, IP);
        tag(3, Port);
        tag(4, SvrGroup);
        tag(5, SvrName);
    }
};

// The records under the keys from 0 up to `end`, which is excluded.
template <class Record>
std::vector<Record> RecordsBelow(const QZBase::MemoryStreamIntDic& dic, int end) {
    std::vector<Record> records;
    for (const auto& [key, value] : dic.Entries()) {
        if (key < 0 || key >= end) continue;
        if (auto record = value.template Find<Record>()) records.push_back(std::move(*record));
    }
    return records;
}

struct GameSvrGroupInfo {
    std::vector<GameSvrInfo> Servers() const { return RecordsBelow<GameSvrInfo>(Dic, 10); }

    QZBase::MemoryStreamIntDic Dic;

    void Tags(QZBase::RecordTags& tag) { tag(1, Dic); }
};

// One update package.
struct ClnVersionVO {
    // A `PKGKind`.
    int Kind = 0;
    int Size = 0;
    std::string Name;
    // Its MD5, in upper case.
    std::string DM5;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Kind);
        tag(2, Size);
        tag(3, Name);
        tag(4, DM5);
    }
};

struct ClnVersion {
    static constexpr int Error_LinkError = 1;
    // This client is too old to run.
    static constexpr int Error_ReloadApp = 1001;
    static constexpr int Error_Update = 1002;

    std::vector<ClnVersionVO> GetAllPkgList() const { return RecordsBelow<ClnVersionVO>(PkgDic, 9999); }
    void SetUpdatePkgList(const std::vector<ClnVersionVO>& list) {
        for (int key = 0; const ClnVersionVO& package : list) PkgDic.Set(key++, package);
    }

    int Code = 0;
    int CurVersion = 0;
    // A package's name is appended to it.
    std::string HttpHost;
    QZBase::MemoryStreamIntDic PkgDic{};

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Code);
        tag(2, CurVersion);
        tag(3, HttpHost);
        tag(11, PkgDic);
    }
};

struct GameDownTabInfo {
    // The file's name is this without "Tab_".
    std::string Key;
    int Size = 0;
    // In lower case.
    std::string Md5;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Key);
        tag(2, Size);
        tag(3, Md5);
    }
};

struct GameDownTabList {
    void AddFile(const GameDownTabInfo& info) { TabDic.Set(Count++, info); }
    void ForAllTab(const std::function<void(int key, const std::optional<GameDownTabInfo>& info)>& action) const {
        for (int key = 0; key < Count; ++key) action(key, TabDic.Find<GameDownTabInfo>(key));
    }

    int Count = 0;
    QZBase::MemoryStreamIntDic TabDic;

    void Tags(QZBase::RecordTags& tag) {
        tag(1, Count);
        tag(2, TabDic);
    }
};

}  // namespace QZ::Game
