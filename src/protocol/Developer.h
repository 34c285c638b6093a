// The developer's calls: the test functions of the player's own cell that the console sends, the empire service's
// developer commands, and the table-edit service that the table editor logs in to over a link of its own. The servers
// answer a test call only for a role that holds the debug right, whatever the client sends.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "foundation/records/ValueBag.h"
#include "platform/base/Bytes.h"
#include "platform/base/Crypto.h"
#include "protocol/Declaration.h"
#include "tables/store/OnTableChgNotify.h"

namespace QZ::Game::Calls {

// Every test call may be refused so.
inline constexpr RequestError kNoDebugRight{10090, "没有调试权限"};

// ---- The player's cell.

// "BKind" is a text here, and a number in "OnTestDestroyItem".
struct OnTestClearBag : PlayerCall<"OnTestClearBag"> {
    Key<std::string, "BKind"> BKind;
    static constexpr Errors kErrors{kNoDebugRight, {10011, "没有这种背包"}};
};
// The drop's key is the hash of its text key.
struct OnTestDrop : PlayerCall<"OnTestDrop"> {
    Key<int, "DropID"> DropID;
    static constexpr Errors kErrors{kNoDebugRight, {10011, "没有这个掉落"}};
};
// "Kind" names what to do with the story task; "SkipToTask" also names the task in "Task". Other kinds send no "Task".
struct OnTestTask : PlayerCall<"OnTestTask"> {
    Key<std::string, "Kind"> Kind;
    MaybeKey<std::string, "Task"> Task;
    static constexpr Errors kErrors{kNoDebugRight, {10011, "没有这种任务指令"}, {10012, "没有这个任务"}};
};
struct OnTestLevel : PlayerCall<"OnTestLevel"> {
    Key<int, "Level"> Level;
    static constexpr Errors kErrors{kNoDebugRight, {10011, "等级超出范围"}};
};
// "Kind": 1 an item, 2 equipment, 3 a companion, 5 a battle pet; "Count" counts only for an item.
struct OnTestGiveItem : PlayerCall<"OnTestGiveItem"> {
    Key<int, "Kind"> Kind;
    Key<std::string, "SKey"> SKey;
    Key<int, "Count"> Count;
    static constexpr Errors kErrors{kNoDebugRight, {10011, "没有这件物品"}, {10012, "数量错误"}};
};
// The puzzle that the role plays next.
struct OnSkipPuzzy : PlayerCall<"OnSkipPuzzy"> {
    Key<int, "ID"> ID;
    static constexpr Errors kErrors{kNoDebugRight, {10011, "没有这个关卡"}};
};
// The tower floor that the role climbs next.
struct OnSkipTower : PlayerCall<"OnSkipTower"> {
    Key<int, "ID"> ID;
    static constexpr Errors kErrors{kNoDebugRight, {10011, "层数错误"}};
};
struct OnTestEnhanceAllEquip : PlayerCall<"OnTestEnhanceAllEquip"> {
    static constexpr Errors kErrors{kNoDebugRight, {10011, "没有可强化的装备"}};
};
struct OnTestDestroyItem : PlayerCall<"OnTestDestroyItem"> {
    Key<int, "BKind"> BKind;
    Key<int, "Pos"> Pos;
    Key<int, "ID"> ID;
    static constexpr Errors kErrors{kNoDebugRight, {10011, "物品不存在"}};
};
struct OnTestSetUserInfo : PlayerCall<"OnTestSetUserInfo"> {
    Key<int, "Level"> Level;
    Key<int, "GrowthKind"> GrowthKind;
    Key<int, "TransKind"> TransKind;
    static constexpr Errors kErrors{kNoDebugRight, {10011, "数据错误"}};
};
// Where the client's log files go: "Http" is followed by "&fname=" and a file's name.
struct GetUploadLogRoot : PlayerCall<"GetUploadLogRoot"> {
    struct Reply {
        Key<std::string, "Http"> Http;
    };
    static constexpr Errors kErrors{kNoDebugRight};
};

// ---- The empire service's developer commands, with the role and its sign-on key as every call of the service.

template <Name F>
struct EmpireTestCall : GroupCall<"GAMESERVER_COUNTRY", F> {
    Key<int, "UID"> UID;
    Key<int, "NKey"> NKey;
    static constexpr Errors kErrors{kNoDebugRight};
};
// Every empire back to its start: no members' ranks, no contributions, no wars.
using FormatCountry = EmpireTestCall<"FormatCountry">;
// The week's rank award, mailed to every member now.
using PutWeekAward = EmpireTestCall<"PutWeekAward">;
// The ranks of the week, elected by contribution now.
using StatUserCost = EmpireTestCall<"StatUserCost">;
// The war's stages at once: readied, fighting, back to readied, over.
using OnStartWar = EmpireTestCall<"OnStartWar">;
using OnFightWar = EmpireTestCall<"OnFightWar">;
using OnResetWar = EmpireTestCall<"OnResetWar">;
using OnCloseWar = EmpireTestCall<"OnCloseWar">;
using OnTestOpenWorldBoss = EmpireTestCall<"OnTestOpenWorldBoss">;
using OnTestCloseWorldBoss = EmpireTestCall<"OnTestCloseWorldBoss">;

// The 16 characters that the table editor and the table-edit service share for the digest of "OnRegGM": a setting of
// both, never a text of the program's own. None when it is unset or not 16 characters long.
inline constexpr const char* kEditorSaltSetting = "EMBERROAD_TABEDIT_SALT";
inline std::optional<std::string> EditorSalt() {
    const char* salt = std::getenv(kEditorSaltSetting);
    if (!salt || std::string_view(salt).size() != 16) return std::nullopt;
    return std::string(salt);
}
// What "MD5" of "OnRegGM" holds: 32 lower-case hexadecimal digits.
inline std::string RegGMDigest(std::string_view user, std::string_view pass, std::string_view check,
                               std::string_view salt) {
    return platform::Md5Hex(platform::AsBytes(fmt::format("{}|{}|{}|{}", user, pass, check, salt)));
}

// ---- The table-edit service, reached over the editor's own link. Every call but the login carries the login's
// "User" and "FastPass" after its own keys; a call without a valid pass is refused with 10.

template <Name F>
struct TabEditCall : GroupCall<"GAMESERVER_TABEDIT", F> {};

struct OnEditorLogin : TabEditCall<"OnEditorLogin"> {
    Key<std::string, "User"> User;
    Key<std::string, "Pass"> Pass;
    struct Reply {
        Key<std::string, "FastPass"> FastPass;
    };
    static constexpr Errors kErrors{
        {10, "登录失败:错误的账号密码"}, {11, "登录失败:账号或密码错误"}, {12, "登录失败:账号或密码错误"}};
};
struct OnRegGM : TabEditCall<"OnRegGM"> {
    Key<std::string, "AUser"> AUser;
    Key<std::string, "APass"> APass;
    Key<int, "ALevel"> ALevel;
    Key<std::string, "Check"> Check;
    Key<std::string, "MD5"> MD5;
    Key<std::string, "User"> User;
    Key<std::string, "FastPass"> FastPass;
    static constexpr Errors kErrors{
        {10, "尚未登录"}, {11, "添加失败"}, {12, "数据错误"}, {13, "没有修改权限"}, {20, "校验失败"}};
};
struct OnGetAllSkey : TabEditCall<"OnGetAllSkey"> {
    Key<std::string, "Tab"> Tab;
    Key<std::string, "User"> User;
    Key<std::string, "FastPass"> FastPass;
    struct Reply {
        Key<std::vector<std::string>, "SKeys"> SKeys;
    };
    static constexpr Errors kErrors{{10, "尚未登录或登录过期"}, {11, "表数据错误"}};
};
struct OnTabGet : TabEditCall<"OnTabGet"> {
    Key<std::string, "Tab"> Tab;
    Key<int, "IKey"> IKey;
    Key<std::string, "User"> User;
    Key<std::string, "FastPass"> FastPass;
    struct Reply {
        Key<int, "Count"> Count;
        Key<QZBase::MemoryStreamIntDic, "Dic"> Dic;
    };
    static constexpr Errors kErrors{{10, "尚未登录或登录过期"}, {11, "表数据错误"}};
};
struct OnTabSave : TabEditCall<"OnTabSave"> {
    Key<std::string, "Tab"> Tab;
    Key<std::string, "SKey"> SKey;
    Key<QZBase::MemoryStreamIntDic, "Dic"> Dic;
    Key<std::string, "User"> User;
    Key<std::string, "FastPass"> FastPass;
    static constexpr Errors kErrors{{10, "尚未登录或登录过期"},
                                    {11, "表数据错误"},
                                    {12, "数据错误，字段不能为NULL"},
                                    {13, "没有修改权限"},
                                    {20, "保存数据失败"}};
};
struct OnTabDel : TabEditCall<"OnTabDel"> {
    Key<std::string, "Tab"> Tab;
    Key<std::string, "SKey"> SKey;
    Key<std::string, "User"> User;
    Key<std::string, "FastPass"> FastPass;
    static constexpr Errors kErrors = OnTabSave::kErrors;
};
struct OnGetTabByteData : TabEditCall<"OnGetTabByteData"> {
    Key<std::string, "Tab"> Tab;
    Key<std::string, "User"> User;
    Key<std::string, "FastPass"> FastPass;
    struct Reply {
        Key<platform::Bytes, "Data"> Data;
    };
    static constexpr Errors kErrors = OnGetAllSkey::kErrors;
};
struct OnExpTabGet : TabEditCall<"OnExpTabGet"> {
    Key<std::string, "User"> User;
    Key<std::string, "FastPass"> FastPass;
    struct Reply {
        Key<QZBase::MemoryStreamIntDic, "Dic"> Dic;
    };
    static constexpr Errors kErrors = OnGetAllSkey::kErrors;
};
struct OnExpTabSave : TabEditCall<"OnExpTabSave"> {
    Key<int, "Level"> Level;
    Key<int, "Exp"> Exp;
    Key<std::string, "User"> User;
    Key<std::string, "FastPass"> FastPass;
    static constexpr Errors kErrors{{10, "尚未登录或登录过期"}, {11, "表数据错误"}, {13, "没有修改权限"}};
};

// A row that the table editor saved, to every game that runs: the push that the table manager already hears.
struct TableRowPush : Push<"OnTableChgNotify"> {
    Key<Game::OnTableChgNotify, "ChgDB"> ChgDB;
};

}  // namespace QZ::Game::Calls
