#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Peak memory is a process's high-water mark, so a benchmark program measures
// it on a case of its own in a fresh process: this program again, started as
// `SELF --case NAME --dir DIR`. Returns what that process wrote on its
// standard output; nothing when it could not start or did not end with status 0.
inline std::optional<std::string> RunCaseInFreshProcess(const std::string &name, const std::string &dir)
{
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string caseOption = "--case";
    std::string caseName = name;
    std::string dirOption = "--dir";
    std::string dirName = dir;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    char *args[] = {self.data(), caseOption.data(), caseName.data(), dirOption.data(), dirName.data(), nullptr};
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string answer;
    if (std::FILE *out = fdopen(pipeEnds[0], "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, out))
            answer += buffer;
        std::fclose(out);
    } else {
        close(pipeEnds[0]);
    }
    int status = -1;
    if (spawned)
        waitpid(pid, &status, 0);
    if (!spawned || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}
