#pragma once
// The program's options.
#include <optional>
#include <string>
#include <vector>

namespace hp {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool validate = false;
    bool autopilot = false; ///< sail the scene's route with the real controls
    bool stateHash = false; ///< print the state's hash at exit (see app/StateHash.h)
    std::string scene;   ///< loaded after the build's first scene
    std::string dataDir; ///< overrides the store's folder
    std::string logFile;
    std::string inputScript; ///< timed input to play (see app/InputScript.h)
    std::string recordFile;  ///< where to write the player's input as a script
    std::string replayFile;  ///< a saved run to sail again (see app/RunLog.h)
    std::string screenshot; ///< PNG written once `at` seconds of frames have run
    double at = 0.0;
    int width = 1280; ///< offscreen frame size (--size WxH)
    int height = 720;
    std::optional<double> seconds;
    std::optional<long> frames;
};

struct ParsedOptions {
    Options options;
    std::string error; ///< one line when the command line is wrong
};

ParsedOptions parseCommandLine(const std::vector<std::string>& args);

/// The text of --help.
std::string usage();

} // namespace hp
