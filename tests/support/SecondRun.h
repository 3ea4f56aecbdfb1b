// A second run of this test program for the tests whose file must be read
// by another process than the one that wrote it: the program is started
// again with one (disabled) test selected and the given environment
// entries, and its output and exit code are collected.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "tests/support/SaveTime.h"

namespace secondrun {

struct Result {
    int exitCode = -1;
    // The signal that ended the run (SIGALRM: its time ran out); 0 when it
    // ended by itself.
    int signal = 0;
    std::string output;
    bool Passed() const { return exitCode == 0 && output.find("[  PASSED  ] 1 test") != std::string::npos; }
};

// Runs the test program with --gtest_filter=<test> (disabled tests
// allowed) and the environment of this process plus the entries given;
// GTEST_OUTPUT is left out so that the second run writes no report over
// the first one's, and the shard settings so that it runs its test
// whatever share of the tests this process was given. With seconds given
// the run is ended (SIGALRM) when it has not ended by then: a test of
// something that must end fails instead of waiting for ever.
inline Result Run(const std::string& test, const std::vector<std::pair<std::string, std::string>>& entries,
                  unsigned seconds = 0) {
    Result result;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    const std::string program = plat::ProgramFile();
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return result;
    }
    if (pid == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        for (const char* name : {"GTEST_OUTPUT", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            unsetenv(name);
        for (const auto& [name, value] : entries) setenv(name.c_str(), value.c_str(), 1);
        const std::string filter = "--gtest_filter=" + test;
        // The alarm stays set across the exec.
        if (seconds > 0) alarm(seconds);
        execl(program.c_str(), program.c_str(), "--gtest_also_run_disabled_tests", filter.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) {
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    return result;
}

// Whether two saved frame files hold the same bytes but for the time of
// the save.
inline bool SameButForSaveTime(const std::string& path, const std::string& other) {
    std::vector<uint8_t> a, b;
    if (!plat::ReadFileBytes(path, a) || !plat::ReadFileBytes(other, b) || a.size() != b.size()) return false;
    return savetime::Blanked(std::move(a)) == savetime::Blanked(std::move(b));
}

}  // namespace secondrun
