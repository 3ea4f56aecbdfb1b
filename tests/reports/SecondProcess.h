// Runs a second process (a reader of the files the program writes) and
// gives its standard output and exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "platform/Files.h"

namespace secondprocess {

struct Output {
    int status = -1;  // the exit status; -1 when it could not run
    std::string text;
};

// The command line runs under /bin/sh; stderr joins stdout.
inline Output Run(const std::string& command) {
    Output out;
    FILE* p = ::popen((command + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.text.append(buf, n);
    const int raw = ::pclose(p);
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// Single quotes for the shell.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline bool HaveProgram(const std::string& path) { return plat::FileExists(path); }

}  // namespace secondprocess
