/*
 * Owns a temporary folder for as long as the object lives, and runs programs one at a time,
 * waiting for each. Callers exchange files with a program by name through Write, File and Read.
 */
#include "tools/packer/sound/Workbench.h"

#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/Strings.h"

namespace packer {

using namespace platform;

Workbench::Workbench() {
    // mkdtemp writes the folder's real name over the X's, so the string must be modifiable.
    std::string pattern = std::filesystem::temp_directory_path() / "emberroad-packer-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    mFolder = pattern;
}

Workbench::~Workbench() {
    // With an error code remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mFolder, ignored);
}

void Workbench::Write(std::string_view name, ByteView content) const {
    if (!WriteFile(File(name), content)) throw std::runtime_error("cannot write " + File(name));
}

Bytes Workbench::Read(std::string_view name) const {
    auto bytes = ReadFile(File(name));
    if (!bytes) throw std::runtime_error("cannot read " + File(name));
    return std::move(*bytes);
}

// `command` must not be empty. It is a copy because the argument list points into its words, which
// must stay unchanged until the spawn.
std::string Workbench::Run(std::vector<std::string> command, const Place& where) const {
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    // Every run overwrites this file, so the name is taken within the folder.
    const std::string log = File("printed.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The actions run in this order, so stderr joins the log that stdout has just been pointed at.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    // The error is the return value, not errno.
    const int error = posix_spawnp(&child, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw SourceError(where, fmt::format("cannot run {}: {}", command.front(), std::strerror(error)));

    // Stays nonzero if waiting fails, so that counts as a failure too, like a nonzero exit or a
    // signal.
    int status = -1;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) continue;
    const std::string printed = Trim(ReadTextFile(log).value_or(""));
    if (status == 0) return printed;
    throw SourceError(where, printed.empty() ? command.front() + " failed" : printed.substr(0, printed.find('\n')));
}

}  // namespace packer
