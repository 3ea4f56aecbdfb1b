// The random walk replays: a seed plays the same steps again, in the same
// order, with the same answers, so that the log of a failed walk is the
// replay of its fault; and the short walk of CI's fixed seed ends without
// a fault.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/qt/walk/Walk.h"
#include "tests/support/TestEnvironment.h"

namespace walk_replay_test {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log of a walk of the seed for the steps, its folder's name taken out
// (each walk has a folder of its own).
std::string WalkLog(uint64_t seed, long steps, std::string& fault) {
    walk::Options options;
    options.seed = seed;
    options.folder = testenv::MakeTempFolder("walk");
    options.corpus = walk::CopyCorpus(options.folder);
    options.log = options.folder + "walk.log";
    {
        walk::Walker walker(options);
        for (long i = 0; i < steps && fault.empty(); ++i)
            if (!walker.Step()) fault = walker.Fault();
    }
    std::string log = ReadText(options.log);
    for (size_t at = log.find(options.folder); at != std::string::npos; at = log.find(options.folder, at))
        log.replace(at, options.folder.size(), "<folder>/");
    return log;
}

// The check after a Calculate finds a printed nan or infinity in a result,
// and in an input table's number, but not in a text field, which holds
// what the user typed (seed 100103 at step 13308: "inf" typed as a
// column's grid reference), nor where another table prints that text.
TEST(RandomWalk, ANotANumberIsAResultOrANumberNeverATextField) {
    auto columns = [](const std::string& reference, const std::string& height) {
        return "<outputItem><headerText>Columns</headerText><table><rowCount>3</rowCount><colCount>3</colCount>"
               "<columnHeaderRowCount>2</columnHeaderRowCount><rowHeaderColumnCount>1</rowHeaderColumnCount><cells>"
               "<cell r=\"0\" c=\"0\">Column</cell><cell r=\"0\" c=\"1\">Column Grid Reference</cell>"
               "<cell r=\"0\" c=\"2\">Column Height Above</cell><cell r=\"1\" c=\"1\">A</cell>"
               "<cell r=\"1\" c=\"2\">mm</cell><cell r=\"2\" c=\"0\">1</cell><cell r=\"2\" c=\"1\">" +
               reference + "</cell><cell r=\"2\" c=\"2\">" + height + "</cell></cells></table></outputItem>";
    };
    auto general = [](const std::string& designer, const std::string& cover) {
        return "<outputItem><headerText>General</headerText><table><rowCount>3</rowCount><colCount>3</colCount>"
               "<columnHeaderRowCount>1</columnHeaderRowCount><rowHeaderColumnCount>2</rowHeaderColumnCount><cells>"
               "<cell r=\"1\" c=\"0\">Designer</cell><cell r=\"1\" c=\"1\">A</cell><cell r=\"1\" c=\"2\">" +
               designer + "</cell><cell r=\"2\" c=\"0\">Top Reinforcement Cover</cell><cell r=\"2\" c=\"1\">mm</cell>"
               "<cell r=\"2\" c=\"2\">" + cover + "</cell></cells></table></outputItem>";
    };
    // A load's reference column printed as the column's grid reference.
    auto load = [](const std::string& reference) {
        return "<outputItem><headerText>Load Cases</headerText><table><rowCount>3</rowCount><colCount>3</colCount>"
               "<columnHeaderRowCount>2</columnHeaderRowCount><rowHeaderColumnCount>1</rowHeaderColumnCount><cells>"
               "<cell r=\"0\" c=\"0\">Load</cell><cell r=\"0\" c=\"1\">Left End reference column</cell>"
               "<cell r=\"0\" c=\"2\">Load at left end</cell><cell r=\"1\" c=\"2\">kN/m2</cell>"
               "<cell r=\"2\" c=\"0\">1</cell><cell r=\"2\" c=\"1\">" +
               reference + "</cell><cell r=\"2\" c=\"2\">6.25</cell></cells></table></outputItem>";
    };
    const std::string moment = "<outputItem><headerText>Span 1</headerText><value>";
    const struct {
        std::string results;
        bool found;
    } cases[] = {
        {columns("inf", "3000") + general("nan", "20"), false},
        {columns("A1", "inf") + general("Jo", "20"), true},
        {columns("A1", "3000") + general("Jo", "-nan"), true},
        {columns("Infinity", "3000") + general("Infill Bars", "20") + moment + "12.5</value></outputItem>", false},
        {columns("A1", "3000") + moment + "inf</value></outputItem>", true},
        // Seed 70600105 at step 12158: "nan" pasted as a column's grid
        // reference, which the loads then print as their reference column.
        {columns("nan", "3000") + load("nan"), false},
        {columns("A1", "3000") + load("nan"), true},
        {load("nan") + columns("nan", "3000"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.results);
        EXPECT_EQ(!walk::FirstNotANumber(c.results).empty(), c.found);
    }
}

// The messages of Qt the ninth edition counts as a step's fault: the
// warnings and critical messages of the program's own calls (a window made
// current that the work area does not hold), not the display's, the
// keyboard map's, OpenGL's or the fonts' notes, nor information or debug
// lines.
TEST(RandomWalk, AQtWarningOfTheProgramsOwnCallsIsAFault) {
    struct Case {
        QtMsgType type;
        const char* category;
        const char* text;
        bool fault;
    } cases[] = {
        {QtWarningMsg, "default", "QMdiArea::setActiveSubWindow: window is not inside workspace", true},
        {QtCriticalMsg, "default", "QPainter::begin: Paint device returned engine == 0", true},
        {QtWarningMsg, "qt.qpa.xcb", "QXcbConnection: XCB error: 3 (BadWindow)", false},
        {QtWarningMsg, "qt.xkb.compose", "failed to create compose table", false},
        {QtWarningMsg, "qt.text.font.db", "OpenType support missing for \"DejaVu Sans\"", false},
        {QtWarningMsg, "default", "This plugin does not support raise()", false},
        {QtInfoMsg, "default", "an information", false},
        {QtDebugMsg, "default", "a debug line", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(walk::IsProgramQtMessage(c.type, c.category, c.text), c.fault);
    }
}

// The walk's file-size limit is lifted on every way out of the scope that
// set it, an exception's too, back to the limit before, and the log is told
// of both. Played in a child process, whose limit is its own: seed 761243
// under a window manager left the limit on after a failing save, and the
// walk's log, its own damaged files and its leak report were cut.
TEST(RandomWalk, AFileSizeLimitIsLiftedOnEveryWayOutOfItsStep) {
    const std::string folder = testenv::MakeTempFolder("fsize-walk");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit before {};
        if (getrlimit(RLIMIT_FSIZE, &before) != 0) _exit(10);
        const std::vector<char> bytes(8192, 'x');
        auto writes = [&](const std::string& name) {
            std::FILE* f = std::fopen((folder + name).c_str(), "w");
            if (!f) return false;
            const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            return std::fclose(f) == 0 && whole;
        };
        std::vector<std::string> log;
        bool heldUnderIt = false, cutUnderIt = false;
        try {
            walk::FileSizeLimit limit(4096, [&](const std::string& line) { log.push_back(line); });
            struct rlimit now {};
            heldUnderIt = limit.InForce() && getrlimit(RLIMIT_FSIZE, &now) == 0 && now.rlim_cur == 4096;
            cutUnderIt = !writes("under.bin");
            throw std::runtime_error("a failing step");
        } catch (const std::runtime_error&) {
        }
        struct rlimit after {};
        if (!heldUnderIt) _exit(11);
        if (!cutUnderIt) _exit(12);
        if (getrlimit(RLIMIT_FSIZE, &after) != 0 || after.rlim_cur != before.rlim_cur) _exit(13);
        if (!writes("after.bin")) _exit(14);
        if (log != std::vector<std::string>{"    file-size limit of 4096 bytes set", "    file-size limit lifted"})
            _exit(15);
        // Lifted once: a second Lift says nothing more.
        {
            walk::FileSizeLimit limit(4096, [&](const std::string& line) { log.push_back(line); });
            limit.Lift();
        }
        _exit(log.size() == 4 ? 0 : 16);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11: no limit in force; 12: a write past it was not cut; 13: the limit "
                                         "not lifted back; 14: a write after it cut; 15/16: the log's lines";
}

// Two walkers of one seed, one after the other in this process: the second
// finds nothing the first left behind that changes its steps.
TEST(RandomWalk, ASecondWalkerInOneProcessPlaysTheSameSteps) {
    std::string first, second;
    const std::string a = WalkLog(85, 120, first);
    EXPECT_EQ(first, "");
    const std::string b = WalkLog(85, 120, second);
    EXPECT_EQ(second, "");
    ASSERT_GT(a.size(), 1000u);
    EXPECT_EQ(a, b);
}

// Every core kept busy by a process of its own, at the lowest priority, for
// as long as the object lives: the walks run on a loaded machine, where
// every event comes later than on an idle one.
class MachineLoad {
public:
    MachineLoad() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // Never left spinning: it ends with this process, and on
                // its own after a quarter of an hour.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                alarm(900);
                setpriority(PRIO_PROCESS, 0, 19);
                volatile unsigned long n = 0;
                for (;;) n = n + 1;
            }
            if (pid > 0) busy_.push_back(pid);
        }
    }
    ~MachineLoad() {
        for (pid_t pid : busy_) kill(pid, SIGKILL);
        for (pid_t pid : busy_) waitpid(pid, nullptr, 0);
    }

private:
    std::vector<pid_t> busy_;
};

struct WalkRun {
    uint64_t seed;
    std::string folder, log, out;
    pid_t pid = -1;
    int status = -1;
};

// A walk played by the walk's own program, as CI plays it, in a folder of
// its own (TMPDIR): started, not waited for.
void StartWalk(WalkRun& run, long steps) {
    run.log = run.folder + "walk.log";
    run.out = run.folder + "walk.out";
    const std::string program = DRUX_BINARY_DIR "/drux_walk";
    const std::string seed = std::to_string(run.seed), count = std::to_string(steps);
    run.pid = fork();
    if (run.pid == 0) {
        setenv("TMPDIR", run.folder.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (FILE* out = std::freopen(run.out.c_str(), "w", stdout)) dup2(fileno(out), 2);
        execl(program.c_str(), program.c_str(), "--seed", seed.c_str(), "--steps", count.c_str(), "--log",
              run.log.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

// A walk's steps as its log lists them, the walk's folder taken out.
std::string Steps(const WalkRun& run) {
    static const std::regex folder("/[^ \"'\n]*/drux-tests-[A-Za-z0-9]{6}/t[0-9]+-walk/");
    return std::regex_replace(ReadText(run.log), folder, "<folder>/");
}

// Three seeds, each walked twice by separate processes side by side on a
// machine kept busy: each seed's two step lists are the same from the first
// line to the last, and no walk faults. A choice that followed timing (a
// timer's tick, how long a window took to show) or the size of a widget
// would part the two lists.
TEST(RandomWalk, ASeedPlaysTheSameStepsAgainWithoutAFault) {
    const char* asked = std::getenv("DRUX_WALK_REPLAY_STEPS");
    const long steps = asked && *asked ? std::atol(asked) : 2000;
    const std::string root = testenv::MakeTempFolder("replays");
    std::vector<WalkRun> runs;
    for (uint64_t seed : {85ull, 9402ull, 7301ull})
        for (int again = 0; again < 2; ++again) {
            WalkRun run;
            run.seed = seed;
            run.folder = root + std::to_string(seed) + "-" + std::to_string(again) + "/";
            std::filesystem::create_directories(run.folder);
            runs.push_back(run);
        }
    {
        MachineLoad load;
        for (WalkRun& run : runs) StartWalk(run, steps);
        for (WalkRun& run : runs) waitpid(run.pid, &run.status, 0);
    }
    for (size_t i = 0; i < runs.size(); i += 2) {
        const WalkRun &a = runs[i], &b = runs[i + 1];
        SCOPED_TRACE("seed " + std::to_string(a.seed));
        for (const WalkRun* run : {&a, &b})
            EXPECT_TRUE(WIFEXITED(run->status) && WEXITSTATUS(run->status) == 0) << ReadText(run->out);
        const std::string first = Steps(a), second = Steps(b);
        EXPECT_NE(first.find("done: " + std::to_string(steps) + " steps"), std::string::npos)
            << ReadText(a.out) << "\n" << first.substr(first.size() > 300 ? first.size() - 300 : 0);
        if (first == second) continue;
        // Where they part, for the report.
        std::istringstream x(first), y(second);
        std::string lx, ly;
        int line = 0;
        while (std::getline(x, lx) && std::getline(y, ly) && lx == ly) ++line;
        ADD_FAILURE() << "the step lists part at line " << line + 1 << ":\n  " << lx << "\n  " << ly;
    }
}

}  // namespace walk_replay_test
