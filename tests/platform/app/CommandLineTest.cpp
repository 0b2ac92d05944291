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

} // namespace
} // namespace hp
