/*
 * Drives the key-value store through real SQLite files in temporary directories. Several tests
 * write through one Prefs and then open another on the same directory, because a Prefs answers
 * reads from its own memory and only a fresh one shows what reached the file. Where the first must
 * be closed before the next one opens, it sits in a block of its own. The failure test changes the
 * database through a plain SQLite connection beside the store, and the last test counts heap
 * allocations while it reads.
 */
#include "platform/store/Prefs.h"

#include "AllocationCounter.h"
#include "LogCapture.h"
#include "TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace hp {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Runs SQL on a connection of its own, so the Prefs under test knows nothing of the change. A
// failed ASSERT returns from this helper only; the calling test carries on.
void exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(Prefs, AbsentKeysReadAsZeroOrTheFallback) {
    test::TempDir dir;
    Prefs prefs = Prefs::open(dir.path());
    ASSERT_TRUE(prefs.isPersistent());
    EXPECT_EQ(prefs.getInt("coins"), 0);
    EXPECT_EQ(prefs.getInt("coins", 42), 42);
    EXPECT_FALSE(prefs.hasKey("coins"));

    // A stored zero is present, and wins over the fallback.
    ASSERT_TRUE(prefs.setInt("coins", 0));
    EXPECT_TRUE(prefs.hasKey("coins"));
    EXPECT_EQ(prefs.getInt("coins", 42), 0);
}

TEST(Prefs, ValuesSurviveReopenAcrossTheWholeRange) {
    test::TempDir dir;
    const std::vector<std::pair<std::string, std::int32_t>> values = {
        {"level", 3}, {"lowest", kMin}, {"highest", kMax}, {"debt", -17}, {"zero", 0}};
    {
        Prefs prefs = Prefs::open(dir.path());
        // Gives "level" an old value that the loop overwrites with 3. Were a second row added
        // instead of the first replaced, the reopened store would hold six entries, not five.
        ASSERT_TRUE(prefs.setInt("level", 1));
        for (const auto& [key, value] : values) {
            ASSERT_TRUE(prefs.setInt(key, value)) << key;
            EXPECT_EQ(prefs.getInt(key), value) << key;
        }
    }
    Prefs reopened = Prefs::open(dir.path());
    EXPECT_EQ(reopened.size(), values.size());
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reopened.getInt(key), value) << key;
    }
}

TEST(Prefs, EverySetIsCommittedBeforeItReturns) {
    test::TempDir dir;
    Prefs writer = Prefs::open(dir.path());
    ASSERT_TRUE(writer.setInt("unlocked", 4));
    ASSERT_TRUE(writer.setInt("unlocked", 5));
    // A second connection sees only what is committed, while the writer is still open.
    Prefs reader = Prefs::open(dir.path());
    EXPECT_EQ(reader.getInt("unlocked"), 5);
}

TEST(Prefs, DeleteKeyAndDeleteAllReachTheDisk) {
    test::TempDir dir;
    {
        Prefs prefs = Prefs::open(dir.path());
        prefs.setInt("a", 1);
        prefs.setInt("b", 2);
        prefs.setInt("c", 3);
        ASSERT_TRUE(prefs.deleteKey("b"));
        // Deleting a key that was never there counts as success: true means the key is absent now,
        // not that a row was removed.
        EXPECT_TRUE(prefs.deleteKey("never-set"));
        EXPECT_FALSE(prefs.hasKey("b"));
        EXPECT_TRUE(prefs.hasKey("a"));
    }
    {
        Prefs prefs = Prefs::open(dir.path());
        EXPECT_FALSE(prefs.hasKey("b"));
        EXPECT_EQ(prefs.getInt("c"), 3);
        ASSERT_TRUE(prefs.deleteAll());
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_EQ(prefs.size(), 0u);
        prefs.checkpoint();
    }
    EXPECT_EQ(Prefs::open(dir.path()).size(), 0u);
}

TEST(Prefs, KeysWithSqlAndOddCharactersAreJustKeys) {
    // Each key gets its index plus 100, so two keys that were folded into one would show up as a
    // wrong value as well as a wrong size. The key with a NUL needs its explicit length of 10,
    // since a plain literal would end at "nul".
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "a;b",   "'); DROP TABLE prefs; --",     "%",    "_",
        "",     "two\nlines", "häfen", std::string("nul\0inside", 10), "key ", " key"};
    test::TempDir dir;
    {
        Prefs prefs = Prefs::open(dir.path());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            ASSERT_TRUE(prefs.setInt(keys[i], static_cast<std::int32_t>(i + 100))) << keys[i];
        }
    }
    Prefs prefs = Prefs::open(dir.path());
    EXPECT_EQ(prefs.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(prefs.getInt(keys[i]), static_cast<std::int32_t>(i + 100)) << keys[i];
    }
    // The key was stored whole, not cut at its NUL.
    EXPECT_FALSE(prefs.hasKey("nul"));
    // A default view has no pointer at all; it is still the empty key.
    ASSERT_TRUE(prefs.setInt(std::string_view{}, 7));
    EXPECT_EQ(prefs.getInt(""), 7);
    // "%" matches only itself here. The empty key was overwritten (106 became 7) rather than
    // added, so 12 keys less this one leave 11.
    ASSERT_TRUE(prefs.deleteKey("%"));
    EXPECT_EQ(Prefs::open(dir.path()).size(), keys.size() - 1);
}

TEST(Prefs, AFailedWriteIsLoggedAndLeavesReadsAsTheyWere) {
    test::TempDir dir;
    Prefs prefs = Prefs::open(dir.path());
    ASSERT_TRUE(prefs.setInt("fuel", 1));
    // Triggers make every change fail inside SQLite, the way a full disk would.
    exec(prefs.file(),
         "CREATE TRIGGER no_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
         "CREATE TRIGGER no_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
         "CREATE TRIGGER no_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;");

    // Starts after the set-up, so the four failing calls below account for every line captured.
    test::LogCapture log;
    EXPECT_FALSE(prefs.setInt("fuel", 2));
    EXPECT_FALSE(prefs.setInt("new", 5));
    EXPECT_FALSE(prefs.deleteKey("fuel"));
    // SQLite runs these triggers once per row, so this fails only because "fuel" is still in the
    // table after the failed delete above.
    EXPECT_FALSE(prefs.deleteAll());

    EXPECT_EQ(prefs.getInt("fuel"), 1);
    EXPECT_FALSE(prefs.hasKey("new"));
    const auto lines = log.lines();
    // One line per failed call, in call order; lines[2] belongs to deleteKey. The ASSERT guards
    // the indexing below.
    ASSERT_THAT(lines, SizeIs(4));
    EXPECT_THAT(lines[0], HasSubstr("prefs.sqlite3: cannot save \"fuel\": disk full"));
    EXPECT_THAT(lines[1], HasSubstr("\"new\""));
    EXPECT_THAT(lines[3], HasSubstr("delete every key"));
}

TEST(Prefs, ReadsDoNotAllocate) {
    test::TempDir dir;
    Prefs prefs = Prefs::open(dir.path());
    const std::string longKey(200, 'k'); // beyond any small-string buffer
    prefs.setInt(longKey, 9);
    prefs.setInt("speed", 3);

    // Taken after the set-up, which is free to allocate; only the loop is measured.
    const std::size_t before = test::allocationCount();
    std::int64_t sum = 0;
    for (int i = 0; i < 100; ++i) {
        sum += prefs.getInt(longKey) + prefs.getInt("speed", 1) + prefs.getInt("missing");
        sum += prefs.hasKey("speed") ? 1 : 0;
    }
    EXPECT_EQ(test::allocationCount(), before);
    // Each round adds 9 + 3 + 0 from the reads and 1 for hasKey, which is 13.
    EXPECT_EQ(sum, 100 * 13);
}

} // namespace
} // namespace hp
