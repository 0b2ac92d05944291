// The store under kill -9: a child commits the game's changes (level wins, purchases, rewards)
// through Prefs::transact exactly as the game's behaviours do, and says after each which serial
// it committed; it is killed at a random moment or at its k-th write or sync to the files. After
// every kill the file is checked: intact, no acknowledged change lost or gone backwards, no
// change torn (half a purchase, a reward without its mark), nothing moved aside.
//
// Usage: hp_durability [KILLS=200] [--split]   prints the figures and exits 1 on any fault.
#include "KillingVfs.h"
#include "platform/store/Prefs.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <spdlog/spdlog.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using hp::Prefs;

namespace {

constexpr int kStartCoins = 1000, kWinCoins = 350, kReward = 500, kPrice = 200, kLastUnlock = 8;

// One change of the game, chosen by its serial: a level won (coins and unlock), a ship bought
// (pay, unlock, select), a reward paid and marked. Each bumps the serial in the same change.
template <class Store> void change(Store& c, int& serial) {
    serial = c.getInt("Serial", 0) + 1;
    c.setInt("Serial", serial);
    const int kind = serial % 3;
    if (kind == 1 || (kind == 2 && c.getInt("TotalCoins", 0) < kPrice)) {
        const int wins = c.getInt("Wins", 0) + 1;
        c.setInt("Wins", wins);
        c.setInt("TotalLevelUnlocked", std::min(wins, kLastUnlock));
        c.addInt("TotalCoins", kWinCoins);
    } else if (kind == 2) {
        const int ships = c.getInt("Ships", 0) + 1;
        c.setInt("Ships", ships);
        c.setInt("TotalCoins", c.getInt("TotalCoins", 0) - kPrice);
        c.setInt("Truck" + std::to_string(ships), 0);
        c.setInt("TruckID", ships);
    } else {
        const int rewards = c.getInt("Rewards", 0) + 1;
        c.setInt("Rewards", rewards);
        c.addInt("TotalCoins", kReward);
        c.setInt("Reward" + std::to_string(rewards), 1);
    }
}

// The way the game saved before transactions, for comparison: every key its own commit.
struct OneKeyAtATime {
    Prefs& prefs;
    int getInt(const std::string& key, int fallback) const { return prefs.getInt(key, fallback); }
    void setInt(const std::string& key, int value) { prefs.setInt(key, value); }
    void addInt(const std::string& key, int amount) { prefs.setInt(key, prefs.getInt(key) + amount); }
};

bool commitNext(Prefs& prefs, int& serial, bool split) {
    if (split) {
        OneKeyAtATime direct{prefs};
        change(direct, serial);
        return true;
    }
    return prefs.transact([&](Prefs::Change& c) {
        change(c, serial);
        return true;
    });
}

[[noreturn]] void work(const fs::path& dir, int ackFd, int killAt, bool afterIt, bool split) {
    spdlog::set_level(spdlog::level::off);
    if (killAt > 0) hp::durability::killAtWrite(killAt, afterIt);
    Prefs prefs = Prefs::open(dir);
    for (int serial = 0;;) {
        if (!commitNext(prefs, serial, split) || write(ackFd, &serial, sizeof serial) != sizeof serial) _exit(3);
        if (serial % 50 == 0) prefs.checkpoint(); // scene changes fold the log, too
    }
}

std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return verdict;
}

// "" when the values hold together as whole changes.
std::string tornBy(const Prefs& p) {
    const int wins = p.getInt("Wins"), ships = p.getInt("Ships"), rewards = p.getInt("Rewards");
    if (p.getInt("Serial") != wins + ships + rewards) return "serial does not count the changes";
    if (p.getInt("TotalCoins") != kStartCoins + kWinCoins * wins + kReward * rewards - kPrice * ships)
        return "coins do not match the changes";
    if (p.getInt("TotalLevelUnlocked") != std::min(wins, kLastUnlock)) return "unlock without its coins";
    if (ships > 0 && (p.getInt("Truck" + std::to_string(ships), 1) != 0 || p.getInt("TruckID") != ships))
        return "a ship paid for but not unlocked or selected";
    if (p.hasKey("Truck" + std::to_string(ships + 1))) return "a ship unlocked but not paid for";
    if (rewards > 0 && p.getInt("Reward" + std::to_string(rewards)) != 1) return "a reward paid but not marked";
    if (p.hasKey("Reward" + std::to_string(rewards + 1))) return "a reward marked but not paid";
    return {};
}

} // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    // --split: save as the game did before its changes were transactions (shows what is caught).
    const bool split = argc > 2 && std::string(argv[2]) == "--split";
    const fs::path dir = fs::temp_directory_path() / ("hp-durability-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    spdlog::set_level(spdlog::level::off);
    Prefs::open(dir).setInt("TotalCoins", kStartCoins); // the first scene's purse
    std::mt19937 random(12345);
    int lost = 0, torn = 0, corrupt = 0, backwards = 0, movedAside = 0, atWrite = 0, atMoment = 0;
    long commits = 0;
    int verified = 0; // the serial known to be on disk
    for (int round = 0; round < kills; ++round) {
        // Half the kills at a chosen write or sync, half at a moment of the clock.
        const bool byWrite = round % 2 == 0;
        const int k = byWrite ? 1 + static_cast<int>(random() % 40) : 0;
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return 2;
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) {
            close(pipeFds[0]);
            work(dir, pipeFds[1], k, random() % 2 == 0, split);
        }
        close(pipeFds[1]);
        if (!byWrite) {
            std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 30000));
            kill(child, SIGKILL);
        }
        int acked = verified, value = 0;
        while (read(pipeFds[0], &value, sizeof value) == sizeof value) acked = value;
        close(pipeFds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            std::fprintf(stderr, "round %d: the writer ended by itself (status %d)\n", round, status);
            return 2;
        }
        (byWrite ? atWrite : atMoment)++;

        const fs::path file = dir / Prefs::kFileName;
        if (fs::exists(file) && integrity(file) != "ok") {
            ++corrupt;
            std::fprintf(stderr, "round %d: integrity check: %s\n", round, integrity(file).c_str());
        }
        Prefs prefs = Prefs::open(dir);
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                ++movedAside;
                fs::remove(entry.path());
            }
        const int serial = prefs.getInt("Serial");
        if (serial < acked) {
            ++lost;
            std::fprintf(stderr, "round %d: serial %d on disk, %d acknowledged\n", round, serial, acked);
        }
        if (serial < verified) ++backwards;
        if (serial > acked + 1) std::fprintf(stderr, "round %d: serial %d beyond %d + 1\n", round, serial, acked);
        if (const std::string why = tornBy(prefs); !why.empty()) {
            ++torn;
            std::fprintf(stderr, "round %d: torn: %s\n", round, why.c_str());
        }
        commits += std::max(0, serial - verified);
        verified = std::max(verified, serial);
        if (!tornBy(prefs).empty()) {
            // Start over from a whole store, so each torn change is counted once.
            prefs = Prefs::inMemory();
            fs::remove_all(dir);
            fs::create_directories(dir);
            Prefs::open(dir).setInt("TotalCoins", kStartCoins);
            verified = 0;
        }
    }
    std::printf("kills %d (%d at a write or sync, %d at a moment), commits %ld: lost %d, backwards %d, torn %d, "
                "corrupt %d, moved aside %d\n",
                kills, atWrite, atMoment, commits, lost, backwards, torn, corrupt, movedAside);
    fs::remove_all(dir);
    return lost + backwards + torn + corrupt + movedAside ? 1 : 0;
}
