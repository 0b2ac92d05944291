#include "app/CommandLine.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(parseCommandLine({"--seconds", "2.5"}).options.seconds, 2.5);
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    for (const Case& c : {
             Case{{"--scene"}, "--scene needs a value"},
             Case{{"--seconds", "soon"}, "--seconds needs a positive number, not 'soon'"},
             Case{{"--seconds", "0"}, "--seconds needs a positive number, not '0'"},
             Case{{"--frames", "1.5"}, "--frames needs a positive whole number, not '1.5'"},
             Case{{"--frames", "3", "--seconds", "1"}, "--seconds and --frames exclude each other"},
             Case{{"scene"}, "unknown option 'scene' (see --help)"},
         })
        EXPECT_EQ(parseCommandLine(c.args).error, c.error) << c.args.front();
}

} // namespace
} // namespace hp
