// Opens an allowed link on the desktop: the system's opener (xdg-open) in a child process.
#include "platform/services/Application.h"

#include "platform/services/ServiceLog.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace hp {

bool Application::launchOpener(const std::string& link) {
    // The opener must not read the game's terminal; it inherits stdout and stderr for its errors.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-open";
    std::string argument = link;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    const int rc = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        services::log().error("openURL: cannot start xdg-open: {}", std::strerror(rc));
        return false;
    }
    // Someone has to collect the opener's exit status or it lingers until the game quits.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace hp
