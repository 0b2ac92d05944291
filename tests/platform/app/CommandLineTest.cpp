/*
 * Checks the command line at two levels. Parsing is tested inside the test process, by comparing
 * the options or the error text that parseCommandLine returns. Then the built program is started
 * through a shell with unusable arguments, and its exit status and everything it printed are read
 * back.
 */
#include "platform/app/CommandLine.h"
#include "TempDir.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace hp {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    const ParsedOptions p = parseCommandLine({"--headless", "--scene", "Level3", "--frames", "120",
                                              "--data-dir", "/tmp/d", "--log", "/tmp/l.txt"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.scene, "Level3");
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_EQ(p.options.dataDir, "/tmp/d");
    EXPECT_EQ(p.options.logFile, "/tmp/l.txt");
    // Parsed in a call of its own, because --seconds and --frames exclude each other.
    EXPECT_EQ(parseCommandLine({"--seconds", "2.5"}).options.seconds, 2.5);
    const Options portrait = parseCommandLine({"--size", "540x960"}).options;
    EXPECT_EQ(portrait.width, 540);
    EXPECT_EQ(portrait.height, 960);
    EXPECT_EQ(parseCommandLine({}).options.width, 1280); // the screenshots' size unless asked
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The whole message is compared, so a change of wording in the parser has to be repeated here.
    // Each row needs at least one argument, as the failure text uses the first.
    for (const Case& c : {
             Case{{"--scene"}, "--scene needs a value"},
             Case{{"--seconds", "soon"}, "--seconds needs a positive number, not 'soon'"},
             Case{{"--seconds", "0"}, "--seconds needs a positive number, not '0'"},
             Case{{"--frames", "1.5"}, "--frames needs a positive whole number, not '1.5'"},
             Case{{"--frames", "3", "--seconds", "1"}, "--seconds and --frames exclude each other"},
             Case{{"scene"}, "unknown option 'scene' (see --help)"},
             Case{{"--size", "1280"}, "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '1280'"},
             Case{{"--size", "0x720"}, "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '0x720'"},
             Case{{"--size", "640x-480"}, "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '640x-480'"},
         })
        EXPECT_EQ(parseCommandLine(c.args).error, c.error) << c.args.front();
}

// Runs the real program; its exit status and everything it printed.
std::pair<int, std::string> runProgram(const std::vector<std::string>& args) {
    // With exec the program takes the shell's place, so the status read at the end is the
    // program's own, including death by a signal.
    std::string command = "exec '" HARBOR_PROGRAM "'";
    // Single quotes keep the shell from splitting or expanding an argument, so an argument must
    // not contain a single quote itself.
    for (const std::string& a : args)
        command += " '" + a + "'";
    // popen hands over standard output only; this joins the error messages to it.
    command += " 2>&1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start the program"};
    char buffer[4096];
    // Reads to the end before pclose, since a program with much to print would otherwise be cut
    // off or left waiting on a full pipe.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    // A program killed by a signal gets 128 plus the signal's number, as in a shell: a
    // segmentation fault, signal 11, gives 139 and cannot pass for the expected 2.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), out};
}

TEST(CommandLine, EachUnusableRunEndsOnOneClearLineAndAFailingStatus) {
    test::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    const std::string folder = dir.path().string();
    const std::string script = (dir.path() / "escape.txt").string();
    std::ofstream(script) << "0.5 lever 1\n\x1b[31mred 1\n";
    struct Case {
        std::vector<std::string> args;
        std::string line;
    };
    // /dev/full is a Linux device that can be opened but refuses every write as if the disk were
    // full, which tests a failing write and not a failing open.
    const Case cases[] = {
        {{"--seconds", "1e300"}, "harbor-pilot: --seconds 1e300: more than a week (604800 seconds)"},
        {{"--screenshot", folder + "/x.png", "--at", "1e300"}, "harbor-pilot: --at 1e300: more than a week"},
        {{"--scene", "../templates/Medal"}, "--scene needs the name of a scene, not a path: '../templates/Medal'"},
        {{"--scene", "Loading"}, "--scene Loading: the loading screen needs a level chosen first"},
        {{"--frames", "3", "--input", folder}, folder + ": a folder, not an input script"},
        {{"--frames", "3", "--log", "/dev/full"}, "cannot write the log file /dev/full"},
        {{"--frames", "3", "--input", script}, "escape.txt:2: expected a time in seconds, got '\\x1b[31mred'"},
    };
    for (const Case& c : cases) {
        // Put before each case's own arguments so that no run opens a window and the data goes to
        // the temporary folder.
        std::vector<std::string> args = {"--headless", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const auto [status, out] = runProgram(args);
        EXPECT_EQ(status, 2) << out;
        // Searched for and not compared whole, because the expected text may be only part of a
        // line, as with escape.txt, which is printed after its folder.
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_EQ(out.find('\x1b'), std::string::npos) << "a raw control byte reached the terminal";
    }
}

} // namespace
} // namespace hp
