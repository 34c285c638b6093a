/*
 * Looks up start-up wording in tables compiled into the program and picks the column for the
 * current language. Get searches by key, while InterfaceText searches by the simplified Chinese
 * wording and hands unknown words to Lan. Both, like UrlLanguage, end in InCurrentLanguage, so the
 * choice of column is made in one place. The language is read at each call, so a text fetched
 * after a switch follows the new language.
 */
#include "shell/startup/StartupTexts.h"

#include <algorithm>

#include "foundation/log/LogManager.h"
#include "ui/text/Lan.h"

namespace QZ::Game::StartupTexts {
namespace {

// The brace lists below fill the columns by position, so their order must stay CN, TW, EN. The
// views point at string literals, which last as long as the program.
struct Wording {
    std::string_view CN, TW, EN;
};
struct KeyedText {
    std::string_view Key;
    Wording Text;
};

// The keys must match the strings passed to Get letter for letter, since a mismatch shows up only
// at run time, as an empty text and a log line. Placeholders such as {0} are returned unfilled,
// for the caller to format.
constexpr KeyedText kTexts[] = {
    {"InitPackage", {"正在初始化安装包", "正在初始化安裝包", "Initializing the installation package"}},
    {"InitConnectServer", {"正在连接服务器", "正在連接伺服器", "Connecting to the server"}},
    {"InitCheckVersion", {"正在检测版本", "正在檢測版本", "Checking version"}},
    {"InitCheckLanguage", {"正在检测语言包", "正在檢測語言包", "Checking language packs"}},
    {"InitCheckResource",
     {"正在解压本地资源文件，此过程不消耗流量", "正在解壓本地資源文件，此過程不消耗流量",
      "Decompressing, process consumes no traffic"}},
    {"InitCheckTable", {"正在检测表数据", "正在檢測表數據", "Checking table data"}},
    {"InitCheckDoc", {"正在进行文件对比", "正在進行文件對比", "Document comparison in progress"}},
    {"Str_TipsTryGetTableList", {"尝试获取表列表", "嘗試獲取表列表", "Try to get table list"}},
    {"Str_TipsTryGetLoginAddress",
     {"尝试获取登录服务地址", "嘗試獲取登錄服務地址", "Trying to obtain the login service address"}},
    {"Str_TipsTryGetDownAddress",
     {"尝试获取下载服务地址", "嘗試獲取下載服務地址", "Trying to obtain the download service address"}},
    {"Str_TipsTryLinkDownSvr",
     {"尝试连接下载服务器", "嘗試連接下載伺服器", "Trying to connect to the download server"}},
    {"Str_TipsTryLinkCenterSvr",
     {"尝试连接中心服务器", "嘗試連接中心伺服器", "Trying to connect to the central server"}},
    {"Str_DownProcessFail",
     {"正在下载 {0}/{1} {2} of {3}", "正在下載 {0}/{1} {2} of {3}", "Downloading {0}/{1} {2} of {3}"}},
    {"Str_DownTabProcess", {"检查表数据 {0}", "檢查表數據 {0}", "Check table data {0}"}},
    {"Err_GetLanFileFail", {"初始化语言包失败", "初始化語言包失敗", "Failed to initialize the language package"}},
    {"Err_GetUpdateFileFail", {"更新文件失败", "更新文件失敗", "Failed to update file"}},
    {"Err_GetUpdateAPIFail", {"获取更新信息失败", "獲取更新信息失敗", "Failed to obtain the update information"}},
    {"Err_UnknowPlatfrom", {"未知的平台信息", "未知的平臺信息", "Unknown platform information"}},
    {"Err_DownloadTabListFail", {"获取表列表失败", "獲取表列表失敗", "Failed to get the table list"}},
    {"Err_DownloadTabFail", {"获取表数据失败", "獲取表數據失敗", "Failed to obtain table data"}},
    {"Err_DownloadMD5Fail", {"更新包MD5错误", "更新包MD5錯誤", "Failed to update,error MD5"}},
    {"Err_DownloadFail", {"下载更新包失败", "下載更新包失敗", "Failed to download the update package"}},
    {"Err_ReLoadAppFail",
     {"版本太旧，需要重新下载App", "版本太舊，需要重新下載App",
      "The version is too old. You need to download the App again"}},
    {"Err_LinkServerFail",
     {"服务器维护中或请检查网络状态", "伺服器維護中或請檢查網絡狀態",
      "The server is in maintenance or check the network status"}},
    {"Err_GetCFGFileFail", {"获取配置文件失败", "獲取配置文件失敗", "Failed to obtain the configuration file"}},
    {"Err_GetVersionFail", {"无法获取版本信息", "無法獲取版本信息", "Version information cannot be obtained"}},
    {"Err_LinkDownFail", {"无法连接下载服务", "無法連接下載服務", "Unable to connect to download service"}},
    {"Err_StorageNotWritable",
     {"游戏无法写入数据文件夹：它可能是只读的或已满。请让它可写或腾出空间后重试",
      "遊戲無法寫入資料夾：它可能是唯讀的或已滿。請讓它可寫或騰出空間後重試",
      "The game cannot write to its data folder: it may be read-only or full. Make it writable or free some space, "
      "then retry"}},
};

// The CN column doubles as the search key. Changing a wording there without changing the callers
// that pass it would send the lookup to Lan instead of this table.
constexpr Wording kInterfaceTexts[] = {
    {"正在检测更新", "正在檢測更新", "Checking for updates"},
    {"版本检测完成", "版本檢測完成", "Version check complete"},
    {"正在初始化游戏", "正在初始化遊戲", "Starting the game"},
    {"初始化游戏失败", "初始化遊戲失敗", "The game could not be started"},
    {"好消息，可免费更新新版本了！", "好消息，可免費更新新版本了！", "Good news: a free update is ready!"},
    {"提示", "提示", "Notice"},
    {"确定", "確定", "OK"},
    {"取消", "取消", "Cancel"},
    {"重试", "重試", "Retry"},
    {"公告", "公告", "News"},
};

// Shaped as a Wording so that InCurrentLanguage can choose the suffix as it chooses a text. It
// serves the log line for unknown keys.
constexpr Wording kKeySuffix{"_CN", "_TW", "_EN"};

// Returns a copy of one column. Chinese and ChineseSimplified share the CN column,
// ChineseTraditional takes TW, and a language without a case here falls to English.
std::string InCurrentLanguage(const Wording& text) {
    switch (Lan::GetCurUseLanguage()) {
        case Language::Chinese:
        case Language::ChineseSimplified:
            return std::string(text.CN);
        case Language::ChineseTraditional:
            return std::string(text.TW);
        default:
            return std::string(text.EN);
    }
}

}  // namespace

std::string Get(std::string_view key) {
    // Compares the Key of the entries in turn and gives the end of the table when none matches, so
    // the result must be tested before it is read.
    const auto* entry = std::ranges::find(kTexts, key, &KeyedText::Key);
    if (entry != std::end(kTexts)) return InCurrentLanguage(entry->Text);
    // An unknown key does not stop start-up; the caller gets an empty text. With traditional
    // Chinese in use, a key "Str_X" is logged as "Str_X_TW".
    GameLog("<color=red>没有多语言key: {}{}</color>", key, InCurrentLanguage(kKeySuffix));
    return "";
}

// The whole source must equal a CN wording. In English, "重试" becomes "Retry", whereas a longer
// sentence containing it goes to Lan::Translated.
std::string InterfaceText(std::string_view source) {
    const auto* entry = std::ranges::find(kInterfaceTexts, source, &Wording::CN);
    return entry != std::end(kInterfaceTexts) ? InCurrentLanguage(*entry) : Lan::Translated(source);
}

// Passes its three codes as a Wording: simplified Chinese gives cn, traditional gives cnhk, and
// the remaining languages give en.
std::string UrlLanguage() { return InCurrentLanguage({"cn", "cnhk", "en"}); }

}  // namespace QZ::Game::StartupTexts
