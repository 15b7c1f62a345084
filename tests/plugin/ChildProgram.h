#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

/** A program started for a test and stopped by it at the latest when this object goes, so a
    failed assertion never leaves a server or a window behind. */
class ChildProgram final
{
public:
    /** Starts command (the program's path, then its arguments) with this process's environment
        plus extraEnvironment ("NAME=value" entries, which win), its output and errors appended
        to logFile. started() says whether that worked. */
    ChildProgram (const std::vector<std::string>& command, const std::vector<std::string>& extraEnvironment, const std::string& logFile);
    ~ChildProgram();

    ChildProgram (const ChildProgram&) = delete;
    ChildProgram& operator= (const ChildProgram&) = delete;

    bool started() const noexcept { return pid > 0; }

    /** True while the program has not ended. */
    bool isRunning();

    /** Asks the program to end (SIGTERM), waits up to timeoutMs for it, then kills it. */
    void stop (int timeoutMs = 5000);

private:
    pid_t pid = -1;
};
