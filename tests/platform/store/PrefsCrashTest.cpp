#include "TempDir.h"
#include "platform/store/Prefs.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hp {
namespace {

// The child writes an increasing counter and, after each set returns, reports the value down a
// pipe. Whatever it last reported must be on disk after a kill -9, give or take the one write
// that was committed but not yet reported.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& dir, int ackFd) {
    Prefs prefs = Prefs::open(dir);
    prefs.setInt("best", 77);
    for (std::int32_t i = 1; i < 1'000'000; ++i) {
        if (!prefs.setInt("laps", i) || write(ackFd, &i, sizeof i) != sizeof i) {
            _exit(2);
        }
    }
    _exit(0);
}

std::string integrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW) {
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

TEST(PrefsCrash, LastAcknowledgedValueSurvivesKillNine) {
    using namespace std::chrono;
    // Different moments, so the kill lands at different points of a commit (and past the first
    // automatic checkpoint in the longest round).
    for (const auto killAfter : {15ms, 40ms, 120ms}) {
        SCOPED_TRACE(killAfter.count());
        test::TempDir dir;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeUntilKilled(dir.path(), pipeFds[1]);
        }
        close(pipeFds[1]);

        std::int32_t last = 0;
        std::int32_t value = 0;
        const auto readAck = [&] {
            if (read(pipeFds[0], &value, sizeof value) != sizeof value) {
                return false;
            }
            last = value;
            return true;
        };
        ASSERT_TRUE(readAck()) << "the writer never started";
        const auto deadline = steady_clock::now() + killAfter;
        while (steady_clock::now() < deadline) {
            pollfd p{pipeFds[0], POLLIN, 0};
            if (poll(&p, 1, 1) > 0 && !readAck()) {
                break;
            }
        }
        kill(child, SIGKILL);
        while (readAck()) {
        }
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

        const auto file = dir.path() / Prefs::kFileName;
        EXPECT_EQ(integrityCheck(file), "ok");
        Prefs prefs = Prefs::open(dir.path());
        const std::int32_t stored = prefs.getInt("laps");
        EXPECT_TRUE(stored == last || stored == last + 1) << "stored " << stored << ", acknowledged " << last;
        EXPECT_EQ(prefs.getInt("best"), 77);
    }
}

} // namespace
} // namespace hp
