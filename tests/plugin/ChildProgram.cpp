/*
 * Starts a program with posix_spawn and ends it again, with pid as the shared state: positive
 * until the child has been reaped, otherwise -1. isRunning reaps a finished child and clears pid,
 * and stop asks it before each signal, so a process id already given back to the system is not
 * signalled.
 */
#include "ChildProgram.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace
{
bool sameName (const std::string& a, const std::string& b)
{
    // An entry without '=' counts as a name in full, since find then returns npos.
    return a.substr (0, a.find ('=')) == b.substr (0, b.find ('='));
}
} // namespace

ChildProgram::ChildProgram (const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment, const std::string& logFile)
{
    std::vector<std::string> environment (extraEnvironment);

    for (auto** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string inherited (*entry);
        auto overridden = false;

        for (const auto& extra : extraEnvironment)
            overridden = overridden || sameName (inherited, extra);

        if (! overridden)
            environment.push_back (inherited);
    }

    // These point into the strings of command and environment, so environment must be complete
    // before they are collected.
    std::vector<char*> argv, envp;

    for (const auto& argument : command)
        argv.push_back (const_cast<char*> (argument.c_str()));

    for (const auto& entry : environment)
        envp.push_back (const_cast<char*> (entry.c_str()));

    argv.push_back (nullptr);
    envp.push_back (nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Has to follow the open, so that errors share the log's file description.
    posix_spawn_file_actions_adddup2 (&actions, STDOUT_FILENO, STDERR_FILENO);

    if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;

    posix_spawn_file_actions_destroy (&actions);
}

ChildProgram::~ChildProgram()
{
    stop();
}

bool ChildProgram::isRunning()
{
    if (pid <= 0)
        return false;

    int status = 0;

    if (waitpid (pid, &status, WNOHANG) == 0)
        return true;

    pid = -1;
    return false;
}

void ChildProgram::stop (int timeoutMs)
{
    if (! isRunning())
        return;

    kill (pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (isRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (20));

    if (isRunning())
    {
        kill (pid, SIGKILL);
        // Blocks until the killed child is reaped; otherwise it would remain a zombie.
        waitpid (pid, nullptr, 0);
        pid = -1;
    }
}
