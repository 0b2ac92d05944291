// Changes that hold together: all of a transaction or none of it, read from the file as it is
// now (two running copies of the game add to each other's totals), and never dropped silently.
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/store/Prefs.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <thread>

namespace hp {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// The purchase as the shop makes it: pay, unlock and select, from the purse on disk.
bool buy(Prefs& prefs, int price) {
    // The balance is read through the Change, not through prefs, whose copy in memory may be out
    // of date. The callback's result decides the outcome: true commits the three writes together,
    // false abandons the change and becomes buy's own result.
    return prefs.transact([&](Prefs::Change& c) {
        const int coins = c.getInt("TotalCoins");
        // Refuses before anything is written. A purse that exactly covers the price passes, so a
        // price of 0 works even with no coins.
        if (coins < price) return false;
        c.setInt("TotalCoins", coins - price);
        c.setInt("Truck2", 0);
        c.setInt("TruckID", 1);
        return true;
    });
}

TEST(PrefsTransaction, TwoCopiesOnOneFileAddToEachOthersTotals) {
    test::TempDir dir;
    // This temporary store closes at the end of the statement, so both copies opened next start
    // from 100,000.
    Prefs::open(dir.path()).setInt("TotalCoins", 100'000);
    Prefs a = Prefs::open(dir.path());
    Prefs b = Prefs::open(dir.path());

    // A wins a level; B, still holding the old total in memory, buys a ship.
    ASSERT_TRUE(a.transact([](Prefs::Change& c) {
        c.addInt("TotalCoins", 350);
        return true;
    }));
    EXPECT_EQ(b.getInt("TotalCoins"), 100'000) << "B read its copy at open";
    ASSERT_TRUE(buy(b, 5'000));
    // 100,000 + 350 - 5,000. Working from B's stale copy would give 95,000 and lose the 350 that A
    // won. The commit also refreshes B's own copy of the keys it changed.
    EXPECT_EQ(b.getInt("TotalCoins"), 95'350) << "B's purchase is taken from A's total";
    EXPECT_EQ(b.getInt("TruckID"), 1);

    Prefs reopened = Prefs::open(dir.path());
    EXPECT_EQ(reopened.getInt("TotalCoins"), 95'350);
    EXPECT_EQ(reopened.getInt("Truck2"), 0);
}

TEST(PrefsTransaction, AllOrNothing) {
    struct Case {
        const char* name;
        std::function<bool(Prefs::Change&)> edit;
        // What transact must return, and also whether the edit's values are to be found
        // afterwards.
        bool applied;
    };
    const Case cases[] = {
        {"committed",
         [](Prefs::Change& c) {
             c.setInt("TotalCoins", 1);
             c.setInt("Truck2", 0);
             return true;
         },
         true},
        {"given up half-way",
         [](Prefs::Change& c) {
             c.setInt("TotalCoins", 1);
             return false;
         },
         false},
        {"thrown out of half-way",
         [](Prefs::Change& c) -> bool {
             c.setInt("TotalCoins", 1);
             // transact catches this and returns false; the exception must not reach the caller.
             throw std::runtime_error("lost the ship model");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        Prefs prefs = Prefs::open(dir.path());
        // Both starting values differ from what the edits write (1 and 0), so a half-applied
        // change shows in either key.
        prefs.setInt("TotalCoins", 500);
        prefs.setInt("Truck2", 1);
        test::LogCapture log;
        EXPECT_EQ(prefs.transact(c.edit), c.applied);
        const int coins = c.applied ? 1 : 500;
        const int lock = c.applied ? 0 : 1;
        EXPECT_EQ(prefs.getInt("TotalCoins"), coins);
        EXPECT_EQ(prefs.getInt("Truck2"), lock);
        // Opened while prefs is still alive: the values in memory and those in the file must agree
        // on the outcome.
        Prefs reopened = Prefs::open(dir.path());
        EXPECT_EQ(reopened.getInt("TotalCoins"), coins);
        EXPECT_EQ(reopened.getInt("Truck2"), lock);
    }
}

TEST(PrefsTransaction, APurseClampsAtTheTopOfTheRangeInsteadOfWrappingNegative) {
    test::TempDir dir;
    Prefs prefs = Prefs::open(dir.path());
    // Ten below the top, so adding 2000 would overshoot by 1990. addInt stops at the maximum and
    // returns the value it stored.
    prefs.setInt("TotalCoins", std::numeric_limits<std::int32_t>::max() - 10);
    prefs.transact([](Prefs::Change& c) {
        EXPECT_EQ(c.addInt("TotalCoins", 2000), std::numeric_limits<std::int32_t>::max());
        // The amount is wider than the stored value: -2^62 added to an absent key, which counts as
        // 0, stops at the 32-bit minimum.
        EXPECT_EQ(c.addInt("Debt", std::numeric_limits<std::int64_t>::min() / 2),
                  std::numeric_limits<std::int32_t>::min());
        return true;
    });
    EXPECT_EQ(Prefs::open(dir.path()).getInt("TotalCoins"), std::numeric_limits<std::int32_t>::max());
}

// Another program holds the write lock, as a second copy of the game mid-commit would.
struct LockHolder {
    // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. The row stays
    // uncommitted, and the lock held, until release().
    explicit LockHolder(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES ('other', 1);", nullptr, nullptr,
                     nullptr);
    }
    // May run twice, by hand and then from the destructor: db is null the second time, and
    // sqlite3_close accepts null.
    void release() {
        if (db) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
    ~LockHolder() { release(); }
    sqlite3* db = nullptr;
};

TEST(PrefsTransaction, ALockHeldPastTheWaitIsRetriedThenLoggedNeverDroppedSilently) {
    test::TempDir dir;
    Prefs prefs = Prefs::open(dir.path());
    prefs.setInt("TotalCoins", 10);
    // Short, so the failing half is quick, and matched to the 80 ms sleep below, which outlasts
    // one wait but not two.
    prefs.setBusyWait(50ms);
    const auto add = [&] {
        return prefs.transact([](Prefs::Change& c) {
            c.addInt("TotalCoins", 5);
            return true;
        });
    };
    {
        LockHolder other(prefs.file());
        test::LogCapture log;
        EXPECT_FALSE(add());
        EXPECT_FALSE(prefs.setInt("Music", 0));
        const auto lines = log.lines();
        // One line for each failed change; the retry adds none of its own.
        ASSERT_THAT(lines, SizeIs(2)) << log.text();
        EXPECT_THAT(lines[0], HasSubstr(prefs.file().string() + ": cannot start a change: database is locked"));
        EXPECT_THAT(lines[1], HasSubstr("cannot save \"Music\""));
        EXPECT_EQ(prefs.getInt("TotalCoins"), 10) << "reads keep the old value";
    }
    // Let go during the second try: the change goes through.
    LockHolder other(prefs.file());
    std::thread later([&] {
        std::this_thread::sleep_for(80ms);
        other.release();
    });
    EXPECT_TRUE(add());
    // Must come before other goes out of scope: its destructor calls release() too, and both
    // threads would then use the same handle. Destroying an unjoined thread would also end the
    // program.
    later.join();
    // 10 + 5: the add that failed earlier was reported and given up, not kept for later, or this
    // would be 20.
    EXPECT_EQ(Prefs::open(dir.path()).getInt("TotalCoins"), 15);
    EXPECT_EQ(prefs.getInt("other"), 0) << "only the keys of the change are read again";
}

TEST(PrefsTransaction, ASessionStoreAppliesTheChangeInMemory) {
    Prefs prefs = Prefs::inMemory();
    // The purse is absent and reads as 0, which covers a price of 0. The purchase leaves it at 0,
    // so the next one, at a price of 1, is refused.
    EXPECT_TRUE(buy(prefs, 0));
    EXPECT_EQ(prefs.getInt("TruckID"), 1);
    EXPECT_FALSE(buy(prefs, 1)) << "no coins";
}

} // namespace
} // namespace hp
