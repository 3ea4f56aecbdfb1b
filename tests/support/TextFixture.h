// A run's results as text, compared line by line with the fixture that the
// code before a change wrote: a difference is reported with its line and the
// section it falls in (the last line before it that `heading` names), ten
// at the most. With the environment variable `writeVariable` set, the text
// is written as the fixture instead and the test is skipped.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace textfixture {

// `what` names the results in the failures ("the reports", "the results").
inline void ExpectAsFixture(const std::string& now, const std::string& path, const char* writeVariable,
                            const std::string& what, const std::function<bool(const std::string&)>& heading) {
    if (std::getenv(writeVariable)) {
        std::ofstream(path, std::ios::binary) << now;
        GTEST_SKIP() << "wrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream before;
    before << in.rdbuf();
    std::istringstream a(before.str()), b(now);
    std::string x, y, section;
    int line = 0, reported = 0;
    while (std::getline(a, x)) {
        ++line;
        if (!std::getline(b, y)) {
            ADD_FAILURE() << what << " end at line " << line << " of " << path;
            break;
        }
        if (heading(x)) section = x;
        if (x != y && reported++ < 10) ADD_FAILURE() << "line " << line << " (" << section << "):\n  " << y << "\n was\n  " << x;
    }
    EXPECT_FALSE(std::getline(b, y)) << what << " have more lines than " << path;
}

}  // namespace textfixture
