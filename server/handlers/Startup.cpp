// What a client asks before it logs in: the center's directory and version check, and the download service.
#include "protocol/Startup.h"

#include <iostream>

#include <fmt/format.h>

#include "network/calls/StartupRecords.h"
#include "platform/base/Crypto.h"
#include "platform/base/Strings.h"
#include "server/core/DeclaredCalls.h"
#include "server/core/LocalServer.h"
#include "server/files/FileSite.h"
#include "server/state/DebugRights.h"

namespace QZ::Server {
namespace {

using namespace Game;
using namespace platform;

// What the operator can set.
struct Policy {
    // Sent as it stands in the answer to the version check; the console's "version" command sets
    // it.
    int VersionCode = 0;
    // While this is off, the table list names no HTTP address.
    bool TablesByHttp = false;
    // Told to the client as SvrLog, 0 or 1, in the directory's answer.
    bool WantsTips = false;
};

int SizeOf(const Bytes& content) { return static_cast<int>(content.size()); }

Message OnGetSvr(const Calls::OnGetSvr& request, Call& call) {
    const auto group = *request.SvrGroup;
    // The directory knows just these two groups. The one entry below answers for either, with the
    // group echoed, since this same server takes both roles.
    Require(group == MSGCFG::GAMESERVER_DOWN || group == MSGCFG::SVR_LOGIN);
    GameSvrGroupInfo servers;
    servers.Dic.Set(0, GameSvrInfo{0, LocalServer::kAddress, call.Server.Port(), group, "local"});
    const Policy& policy = call.Server.State<Policy>();
    return Ok(Calls::OnGetSvr::Reply{.SvrGroup = servers,
                                     .SvrLog = static_cast<int>(policy.WantsTips),
                                     .IsDebug = static_cast<int>(call.Server.State<DebugRights>().SwitchOn()),
                                     .SvrTime = call.Server.Now().ToString()});
}

// Every published package makes the version one higher than the client's base.
Message OnClnVer(const Calls::OnClnVer& request, Call& call) {
    const FileSite& site = call.Server.State<FileSite>();
    std::vector<ClnVersionVO> packages;
    for (const std::string& name : site.Files.List("update")) {
        // The names come from the listing just made, so a file is expected behind each; value()
        // throws if one has vanished in between.
        const Bytes content = site.Files.Read("update/" + name).value();
        // This digest is sent in upper case, while the other replies here send theirs as Md5Hex
        // gives it.
        packages.push_back({.Size = SizeOf(content), .Name = name, .DM5 = ToUpper(Md5Hex(content))});
    }
    // With a base version of 10 and 3 packages the client is told 13; with no packages it is told
    // its own 10.
    ClnVersion version{call.Server.State<Policy>().VersionCode, *request.BVer + static_cast<int>(packages.size()),
                       site.Url + "/update/"};
    version.SetUpdatePkgList(packages);
    return Ok(Calls::OnClnVer::Reply{.CVer = version});
}

Message OnGetLanPack(const Calls::OnGetLanPack& request, Call& call) {
    const FileSite& site = call.Server.State<FileSite>();
    const std::string name = "lan/" + *request.Lan;
    const auto pack = site.Files.Read(name);
    // A language without a pack fails the call. Otherwise the reply carries the address, size and
    // digest, and the client fetches the bytes itself.
    Require(pack.has_value());
    return Ok(Calls::OnGetLanPack::Reply{.MD5 = Md5Hex(*pack), .Http = site.Url + "/" + name, .Size = SizeOf(*pack)});
}

Message OnGetTabList(Call& call) {
    const FileSite& site = call.Server.State<FileSite>();
    GameDownTabList list;
    for (const std::string& name : site.Files.List("tab")) {
        // Size and digest are taken from ReadTable, which also supplies the bytes in OnGetTable,
        // so the list describes what that call will deliver. Reading the file another way here
        // could make the two disagree.
        const Bytes table = site.Files.ReadTable(name).value();
        list.AddFile({"Tab_" + name, SizeOf(table), Md5Hex(table)});
    }
    return Ok(Calls::OnGetTabList::Reply{.Data = list,
                                         .Http = call.Server.State<Policy>().TablesByHttp ? site.Url + "/" : ""});
}

Message OnGetTable(const Calls::OnGetTable& request, Call& call) {
    const auto table = call.Server.State<FileSite>().Files.ReadTable(*request.TabName);
    // An unknown table name fails the call; the whole table otherwise travels inside the reply.
    Require(table.has_value());
    return Ok(Calls::OnGetTable::Reply{.Data = *table});
}

Message OnGetABList(Call& call) {
    const FileSite& site = call.Server.State<FileSite>();
    const std::string list = site.Files.BundleList();
    // With no bundles the reply is a bare success, without an address or a digest.
    if (list.empty()) return Ok();
    return Ok(
        Calls::OnGetABList::Reply{.Http = site.Url + "/ab/", .ListPath = "res.txt", .ListMD5 = Md5Hex(AsBytes(list))});
}

// The text comes from anyone, so it cannot pass for a line of the console's own.
Message OnClnTips(const Calls::OnClnTips& request) {
    std::string tips = *request.Tips;
    // Line breaks and escape characters go, so "a", a line break and "b" print as "ab" on one
    // line. The parameter is unsigned char because iscntrl is undefined for negative values, which
    // the bytes of UTF-8 text can be where char is signed.
    std::erase_if(tips, [](unsigned char c) { return std::iscntrl(c); });
    std::cout << "tip: " << tips << std::endl;
    return Ok();
}

// One body serves several switches, as the pointer to member picks the Policy field to write. The
// handler outlives this call, so it holds the server by reference and the pointer by value.
void AddSwitch(LocalServer& server, const std::string& name, std::string summary, bool Policy::* setting) {
    server.Command(name + " on|off", std::move(summary), [&server, setting](Arguments& arguments) {
        const std::string word = arguments.Word();
        // Reject has to leave the handler, since any word other than "on" would be stored as off
        // below.
        if (word != "on" && word != "off") arguments.Reject();
        server.State<Policy>().*setting = word == "on";
        return "";
    });
}

const Feature kStartup([](LocalServer& server) {
    On<Calls::OnGetSvr>(server, OnGetSvr);
    On<Calls::OnClnVer>(server, OnClnVer);
    On<Calls::OnGetLanPack>(server, OnGetLanPack);
    On<Calls::OnGetTabList>(server, OnGetTabList);
    On<Calls::OnGetTable>(server, OnGetTable);
    On<Calls::OnGetABList>(server, OnGetABList);
    On<Calls::OnClnTips>(server, OnClnTips);

    // The code is stored without a range check, so a number outside the three named in the help
    // text reaches the clients too.
    server.Command("version CODE", "sets the answer to the version check: 0 fine, 1001 too old, 1002 update",
                   [&server](Arguments& arguments) {
                       server.State<Policy>().VersionCode = arguments.Int();
                       return "";
                   });
    AddSwitch(server, "http-tables", "sends changed tables over HTTP in place of the link", &Policy::TablesByHttp);
    AddSwitch(server, "tips", "asks starting clients for their diagnostic tips", &Policy::WantsTips);
    server.State<DebugRights>();
    // This switch is kept in DebugRights and not in Policy, so AddSwitch cannot serve it.
    server.Command("debug on|off",
                   "unlocks the debug console of starting clients, and the test calls of the roles "
                   "granted the right",
                   [&server](Arguments& arguments) {
                       const std::string word = arguments.Word();
                       if (word != "on" && word != "off") arguments.Reject();
                       server.State<DebugRights>().SetSwitch(word == "on");
                       return "";
                   });
});

}  // namespace
}  // namespace QZ::Server
