// What a client asks before it logs in: the center's directory and version check, and the download service.
#include <iostream>

#include <fmt/format.h>

#include "network/calls/StartupRecords.h"
#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"
#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"

namespace QZ::Server {
namespace {

using namespace Game;
using namespace platform;

// What the operator can set.
struct Policy {
    int VersionCode = 0;
    bool TablesByHttp = false;
    bool WantsTips = false;
    bool IsDebug = false;
};

int SizeOf(const Bytes& content) { return static_cast<int>(content.size()); }

Message OnGetSvr(Call& call) {
    const auto group = call.Get<std::string>("SvrGroup");
    Require(group == MSGCFG::GAMESERVER_DOWN || group == MSGCFG::SVR_LOGIN);
    GameSvrGroupInfo servers;
    servers.Dic.Set(0, GameSvrInfo{0, LocalServer::kAddress, call.Server.Port(), group, "local"});
    const Policy& policy = call.Server.State<Policy>();
    return Ok({{"SvrGroup", servers},
               {"SvrLog", static_cast<int>(policy.WantsTips)},
               {"IsDebug", static_cast<int>(policy.IsDebug)},
               {"SvrTime", call.Server.Now().ToString()}});
}

// Every published package makes the version one higher than the client's base.
Message OnClnVer(Call& call) {
    const FileSite& site = call.Server.State<FileSite>();
    std::vector<ClnVersionVO> packages;
    for (const std::string& name : site.Files.List("update")) {
        const Bytes content = site.Files.Read("update/" + name).value();
        packages.push_back({.Size = SizeOf(content), .Name = name, .DM5 = ToUpper(Md5Hex(content))});
    }
    ClnVersion version{call.Server.State<Policy>().VersionCode,
                       call.Get<int>("BVer") + static_cast<int>(packages.size()), site.Url + "/update/"};
    version.SetUpdatePkgList(packages);
    return Ok({{"CVer", version}});
}

Message OnGetLanPack(Call& call) {
    const FileSite& site = call.Server.State<FileSite>();
    const std::string name = "lan/" + call.Get<std::string>("Lan");
    const auto pack = site.Files.Read(name);
    Require(pack.has_value());
    return Ok({{"MD5", Md5Hex(*pack)}, {"Http", site.Url + "/" + name}, {"Size", SizeOf(*pack)}});
}

Message OnGetTabList(Call& call) {
    const FileSite& site = call.Server.State<FileSite>();
    GameDownTabList list;
    for (const std::string& name : site.Files.List("tab")) {
        const Bytes table = site.Files.ReadTable(name).value();
        list.AddFile({"Tab_" + name, SizeOf(table), Md5Hex(table)});
    }
    return Ok({{"Data", list}, {"Http", call.Server.State<Policy>().TablesByHttp ? site.Url + "/" : ""}});
}

Message OnGetTable(Call& call) {
    const auto table = call.Server.State<FileSite>().Files.ReadTable(call.Get<std::string>("TabName"));
    Require(table.has_value());
    return Ok({{"Data", *table}});
}

Message OnGetABList(Call& call) {
    const FileSite& site = call.Server.State<FileSite>();
    const std::string list = site.Files.BundleList();
    if (list.empty()) return Ok();
    return Ok({{"Http", site.Url + "/ab/"}, {"ListPath", "res.txt"}, {"ListMD5", Md5Hex(AsBytes(list))}});
}

// The text comes from anyone, so it cannot pass for a line of the console's own.
Message OnClnTips(Call& call) {
    std::string tips = call.Get<std::string>("Tips");
    std::erase_if(tips, [](unsigned char c) { return std::iscntrl(c); });
    std::cout << "tip: " << tips << std::endl;
    return Ok();
}

void AddSwitch(LocalServer& server, const std::string& name, std::string summary, bool Policy::* setting) {
    server.Command(name + " on|off", std::move(summary), [&server, setting](Arguments& arguments) {
        const std::string word = arguments.Word();
        if (word != "on" && word != "off") arguments.Reject();
        server.State<Policy>().*setting = word == "on";
        return "";
    });
}

const Feature kStartup([](LocalServer& server) {
    server.On(MSGCFG::SVR_CENTER, "OnGetSvr", OnGetSvr);
    server.On(MSGCFG::SVR_CENTER, "OnClnVer", OnClnVer);
    server.On(MSGCFG::GAMESERVER_DOWN, "OnGetLanPack", OnGetLanPack);
    server.On(MSGCFG::GAMESERVER_DOWN, "OnGetTabList", OnGetTabList);
    server.On(MSGCFG::GAMESERVER_DOWN, "OnGetTable", OnGetTable);
    server.On(MSGCFG::GAMESERVER_DOWN, "OnGetABList", OnGetABList);
    server.On(MSGCFG::GAMESERVER_DOWN, "OnClnTips", OnClnTips);

    server.Command("version CODE", "sets the answer to the version check: 0 fine, 1001 too old, 1002 update",
                   [&server](Arguments& arguments) {
                       server.State<Policy>().VersionCode = arguments.Int();
                       return "";
                   });
    AddSwitch(server, "http-tables", "sends changed tables over HTTP in place of the link", &Policy::TablesByHttp);
    AddSwitch(server, "tips", "asks starting clients for their diagnostic tips", &Policy::WantsTips);
    AddSwitch(server, "debug", "unlocks the debug console of starting clients", &Policy::IsDebug);
});

}  // namespace
}  // namespace QZ::Server
