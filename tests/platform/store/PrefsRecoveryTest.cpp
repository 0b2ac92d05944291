/*
 * Checks what Prefs::open() does with a store file it cannot use as it stands. A file that is not
 * a valid store is renamed and a fresh one started, odd rows in a valid store are skipped, and a
 * store that cannot be opened leaves the game running from memory. The helpers build the damaged
 * files directly or through SQLite, then the tests compare files, log lines and values. Nothing
 * found on disk may be lost, so the original bytes or paths are checked too.
 */
#include "LogCapture.h"
#include "TempDir.h"
#include "platform/store/Prefs.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>

namespace hp {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::SizeIs;

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the
// bytes are written out before the function returns.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A failed ASSERT here leaves only this helper; the calling test carries on, with the failure
// recorded.
void makeDatabase(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

constexpr const char* kOurTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "INSERT INTO prefs VALUES ('TotalCoins', 900);";

// Opening for both reading and writing keeps the rest of the file; writing alone would empty it.
// `at` counts from 0.
void pokeByte(const fs::path& file, std::streamoff at, char value) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(at);
    io.put(value);
}

// prefs.sqlite3.corrupt-YYYYMMDDTHHMMSSZ, optionally followed by -N.
bool isMovedAsideName(std::string_view name) {
    const std::string_view prefix = "prefs.sqlite3.corrupt-";
    const std::string_view shape = "ddddddddTddddddZ";
    if (name.substr(0, prefix.size()) != prefix) {
        return false;
    }
    name.remove_prefix(prefix.size());
    if (name.size() < shape.size()) {
        return false;
    }
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // In the shape a 'd' stands for one digit, and the T and Z must match themselves.
        if (shape[i] == 'd' ? !digit(name[i]) : name[i] != shape[i]) {
            return false;
        }
    }
    const std::string_view suffix = name.substr(shape.size());
    // A "-1" or "-12" after the time is accepted, but a lone "-" is not.
    return suffix.empty() ||
           (suffix.size() > 1 && suffix[0] == '-' && std::all_of(suffix.begin() + 1, suffix.end(), digit));
}

// Sorted by path, because the directory gives its entries in no fixed order.
std::vector<fs::path> movedAside(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (isMovedAsideName(name)) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// One way to spoil a store: `make` writes the bad file at the path it is given.
struct BadFile {
    const char* name;
    std::function<void(const fs::path&)> make;
};

const BadFile kBadFiles[] = {
    {"text instead of a database",
     [](const fs::path& f) {
         std::string text;
         for (int i = 0; i < 500; ++i) {
             text += "coins=12\n";
         }
         writeBytes(f, text);
     }},
    {"database header followed by noise",
     [](const fs::path& f) {
         // The length is given because the header text ends in a NUL byte, which a plain C string
         // would drop.
         std::string bytes("SQLite format 3\0", 16);
         for (int i = 0; bytes.size() < 8192; ++i) {
             // A fixed pattern instead of random bytes, so each run tests the same file: the first
             // values are 0, 138 and 25.
             bytes += static_cast<char>((i * 7919) % 251);
         }
         writeBytes(f, bytes);
     }},
    {"store cut off halfway",
     [](const fs::path& f) {
         std::string sql =
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
             "BEGIN;";
         // The 2000 rows make the table span many pages, so halving the file cuts off pages that
         // the remaining ones still refer to. One transaction around them avoids a commit per row.
         for (int i = 0; i < 2000; ++i) {
             sql += "INSERT INTO prefs VALUES ('level-" + std::to_string(i) + "-best-time-in-hundredths', " +
                    std::to_string(i) + ");";
         }
         makeDatabase(f, sql + "COMMIT;");
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
    {"another program's table",
     [](const fs::path& f) {
         makeDatabase(
             f, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('ann', 3);");
     }},
    {"prefs table with other column types",
     [](const fs::path& f) {
         makeDatabase(
             f,
             "CREATE TABLE prefs (key INTEGER PRIMARY KEY, value TEXT); INSERT INTO prefs VALUES (1, 'x');");
     }},
    // A header byte from a newer format: the file reads as "unsupported file format".
    {"schema format above 4",
     [](const fs::path& f) {
         makeDatabase(f, kOurTable);
         // The schema format is a four-byte big-endian number at offset 44, so a 5 in its last
         // byte makes the whole number 5.
         pokeByte(f, 47, 5);
     }},
    // A write version we do not know: the file opens read-only, so every save would fail.
    {"write version above 2",
     [](const fs::path& f) {
         // WAL mode sets both the read and the write version to 2. Raising just the write version
         // to 3 leaves a file that may still be read but not written.
         makeDatabase(f, std::string("PRAGMA journal_mode = WAL;") + kOurTable);
         pokeByte(f, 18, 3);
     }},
    {"prefs table without a primary key",
     [](const fs::path& f) {
         makeDatabase(f, "CREATE TABLE prefs (key TEXT, value INTEGER); INSERT INTO prefs VALUES ('a', 1);");
     }},
};

TEST(PrefsRecovery, AFileThatIsNotOurStoreIsMovedAsideAndAFreshOneStarts) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        test::TempDir dir;
        const fs::path file = dir.path() / Prefs::kFileName;
        bad.make(file);
        // Taken before Prefs sees the file, so that the comparison below would catch any byte
        // changed by the attempt to open it.
        const std::string original = readBytes(file);

        test::LogCapture log;
        {
            Prefs prefs = Prefs::open(dir.path());
            ASSERT_TRUE(prefs.isPersistent());
            EXPECT_EQ(prefs.size(), 0u);
            EXPECT_TRUE(prefs.setInt("coins", 5));
        }
        const auto moved = movedAside(dir.path());
        ASSERT_THAT(moved, SizeIs(1));
        EXPECT_EQ(readBytes(moved[0]), original) << "the moved file must be exactly what was found";

        const auto lines = log.lines();
        // One line for the whole event, and it has to give both the old path and the new one so
        // that a player can find the file.
        ASSERT_THAT(lines, SizeIs(1));
        EXPECT_THAT(lines[0], HasSubstr(file.string() + ": not a valid store"));
        EXPECT_THAT(lines[0], HasSubstr("moved it to " + moved[0].string()));

        EXPECT_EQ(Prefs::open(dir.path()).getInt("coins"), 5);
    }
}

// The time in the new name counts whole seconds, so two files moved within one second would get
// the same name; the -N suffix keeps them apart. If the clock ticks in between, the names differ
// anyway and the test still holds.
TEST(PrefsRecovery, ASecondBadFileInTheSameSecondDoesNotReplaceTheFirst) {
    test::TempDir dir;
    const fs::path file = dir.path() / Prefs::kFileName;
    writeBytes(file, "first bad file");
    // The returned Prefs is destroyed at the end of the statement, so the fresh store is closed
    // before the next line overwrites it with bad bytes.
    Prefs::open(dir.path());
    writeBytes(file, "second bad file");
    Prefs::open(dir.path());

    const auto moved = movedAside(dir.path());
    ASSERT_THAT(moved, SizeIs(2));
    std::vector<std::string> contents = {readBytes(moved[0]), readBytes(moved[1])};
    // Sorted by content, so the check does not depend on which of the two got which name.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

// To SQLite a file of zero bytes is a valid database without tables, so this is a new store and
// not a damaged one.
TEST(PrefsRecovery, AnEmptyFileIsAnEmptyStoreAndNothingIsMoved) {
    test::TempDir dir;
    writeBytes(dir.path() / Prefs::kFileName, "");
    test::LogCapture log;
    Prefs prefs = Prefs::open(dir.path());
    EXPECT_TRUE(prefs.isPersistent());
    EXPECT_TRUE(prefs.setInt("coins", 1));
    EXPECT_TRUE(movedAside(dir.path()).empty());
    EXPECT_EQ(log.text(), "");
}

// Ten rows go in: three fit a 32-bit integer and load, and the other seven give one log line each.
// The INTEGER column turns 1e10 into the whole number 10000000000, so that row fails on its range,
// while 1.5 stays a real number and fails on its type.
TEST(PrefsRecovery, OddRowsAreSkippedOneLineEachAndKeptOnDisk) {
    test::TempDir dir;
    const fs::path file = dir.path() / Prefs::kFileName;
    // An older table without NOT NULL is still ours.
    makeDatabase(file,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER);"
                 "INSERT INTO prefs VALUES ('coins', 12), ('lowest', -2147483648), ('highest', 2147483647),"
                 " ('too-big', 2147483648), ('too-small', -2147483649), ('half', 1.5), ('word', 'abc'),"
                 " ('blob', x'00ff'), ('empty', NULL), ('new\nline', 1e10);");

    test::LogCapture log;
    Prefs prefs = Prefs::open(dir.path());
    ASSERT_TRUE(prefs.isPersistent());
    EXPECT_EQ(prefs.size(), 3u);
    EXPECT_EQ(prefs.getInt("coins"), 12);
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
    // wider type.
    EXPECT_EQ(prefs.getInt("lowest"), -2147483647 - 1);
    EXPECT_EQ(prefs.getInt("highest"), 2147483647);
    EXPECT_FALSE(prefs.hasKey("too-big"));

    const auto lines = log.lines();
    ASSERT_THAT(lines, SizeIs(7)) << log.text();
    // The line break in the last key is logged as \x0a, which keeps the report to one line per
    // row.
    const char* expected[] = {"\"too-big\": value 2147483648 is outside the 32-bit range",
                              "\"too-small\": value -2147483649 is outside",
                              "\"half\": value is a real number, not an integer",
                              "\"word\": value is text, not an integer",
                              "\"blob\": value is a blob",
                              "\"empty\": value is null",
                              "\"new\\x0aline\": value 10000000000 is outside"};
    for (const char* text : expected) {
        // Searches the whole log, so the order in which the rows are read does not matter.
        EXPECT_THAT(log.text(), HasSubstr(text));
    }
    EXPECT_THAT(lines[0], HasSubstr(file.string() + ": prefs: "));
    EXPECT_TRUE(movedAside(dir.path()).empty());

    // Skipped rows stay on disk until the game writes over them.
    ASSERT_TRUE(prefs.setInt("too-big", 1));
    Prefs reopened = Prefs::open(dir.path());
    EXPECT_EQ(reopened.getInt("too-big"), 1);
    // The three good rows plus the one just overwritten; the other six are still skipped.
    EXPECT_EQ(reopened.size(), 4u);
}

// Unlike a bad file, these obstacles are not moved out of the way: no store can be created at the
// path, so Prefs keeps values in memory and says so once.
TEST(PrefsRecovery, AStoreThatCannotBeOpenedPlaysOnWithoutSaving) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> make; // returns the directory to open
        fs::path untouched;                            // relative to the temp dir; must still exist
    };
    const Case cases[] = {
        {"directory path is a file",
         [](const fs::path& root) {
             // A directory cannot be made below a regular file, so creating the store's folder
             // fails.
             writeBytes(root / "taken", "x");
             return root / "taken" / "inner";
         },
         "taken"},
        {"store path is a directory",
         [](const fs::path& root) {
             // A directory sits under the store's own file name, and "keep" inside it shows
             // whether anything was deleted.
             fs::create_directories(root / Prefs::kFileName / "keep");
             return root;
         },
         fs::path(Prefs::kFileName) / "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path target = c.make(dir.path());
        test::LogCapture log;
        Prefs prefs = Prefs::open(target);
        EXPECT_FALSE(prefs.isPersistent());
        // False means the value was not saved; the next line shows that it is still kept for this
        // session.
        EXPECT_FALSE(prefs.setInt("coins", 3));
        EXPECT_EQ(prefs.getInt("coins"), 3);

        const auto lines = log.lines();
        ASSERT_THAT(lines, SizeIs(1));
        EXPECT_THAT(lines[0], HasSubstr(target.string()));
        EXPECT_THAT(lines[0], HasSubstr("playing without saving"));
        EXPECT_TRUE(movedAside(dir.path()).empty());
        EXPECT_TRUE(fs::exists(dir.path() / c.untouched));
    }
}

} // namespace
} // namespace hp
