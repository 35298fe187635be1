/*
 * These tests run ProgressStore against real files and check what it reads back, what reaches the
 * disk and when, and what it logs. A write is visible in the store at once, goes to SQLite's
 * write-ahead log at commit, and reaches the main file at flush or once the log grows long. Many
 * tests therefore close a store by ending its scope, then reopen the file or read it with a
 * separate raw reader. The damage tests expect an unusable file to be renamed and replaced by a
 * fresh one, while a path where no file can be made leaves the store working in memory. The last
 * test swaps the store shared by the whole process and resets it afterwards.
 */
#include "engine/store/progress_store.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/log.hpp"
#include "game/core/Keys.hpp"
#include "store_test_support.hpp"

namespace fs = std::filesystem;
using engine::ProgressStore;

namespace {

using namespace store_test;

using Value = std::variant<int, float, std::string>;

// A variant holds exactly one alternative, so exactly one of the three get_if calls returns a
// pointer and one setter runs.
void write(ProgressStore& s, std::string_view key, const Value& v) {
    if (auto* i = std::get_if<int>(&v)) s.set_int(key, *i);
    if (auto* f = std::get_if<float>(&v)) s.set_float(key, *f);
    if (auto* t = std::get_if<std::string>(&v)) s.set_string(key, *t);
}

// --- reads and writes ---------------------------------------------------------------

TEST_F(StoreTest, FreshStoreReadsEveryCatalogueKeyAsZero) {
    ProgressStore s(db());
    ASSERT_TRUE(s.is_persistent());
    for (std::string_view key : game::keys::all) {
        SCOPED_TRACE(std::string(key));
        EXPECT_EQ(s.get_int(key), 0);
        EXPECT_EQ(s.get_float(key), 0.0f);
        EXPECT_EQ(s.get_string(key), "");
    }
    // Indexed keys are built at run time and are not in the table looped over above, so one is
    // checked separately.
    EXPECT_EQ(s.get_int(game::item_key(game::keys::PurchasedCar, 13)), 0);
}

struct TypeCase {
    const char* name;
    std::vector<Value> writes;  // applied in order to one key
    int want_int;
    float want_float;
    std::string want_string;
};
// GoogleTest finds this by argument-dependent lookup and prints the case by name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class TypeTest : public StoreTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(TypeTest, OnlyTheLastWrittenTypeReadsBack) {
    const TypeCase& c = GetParam();
    // All three getters are asked each time, because a key holds one type only: the getter of the
    // last written type returns the value and the other two return their zero value.
    auto check = [&](const ProgressStore& s) {
        EXPECT_EQ(s.get_int("k"), c.want_int);
        EXPECT_EQ(s.get_float("k"), c.want_float);
        EXPECT_EQ(s.get_string("k"), c.want_string);
    };
    {
        ProgressStore s(db());
        for (const auto& v : c.writes) write(s, "k", v);
        SCOPED_TRACE("same run");
        check(s);
    }
    // The first store has gone out of scope by now, so its destructor has committed the writes and
    // these values come from the file rather than from memory.
    ProgressStore reopened(db());
    SCOPED_TRACE("after reopening");
    check(reopened);
}

// The lambda at the end turns each case's name into part of the test name. GoogleTest requires
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Store, TypeTest,
    ::testing::Values(
        TypeCase{"int", {Value{42}}, 42, 0.0f, ""}, TypeCase{"float", {Value{0.5f}}, 0, 0.5f, ""},
        TypeCase{"string", {Value{std::string("true")}}, 0, 0.0f, "true"},
        // An int that looks like a float or a string is still only an int.
        TypeCase{"int_one", {Value{1}}, 1, 0.0f, ""},
        TypeCase{"int_replaced_by_string", {Value{5}, Value{std::string("x")}}, 0, 0.0f, "x"},
        TypeCase{"string_replaced_by_float", {Value{std::string("x")}, Value{2.5f}}, 0, 2.5f, ""},
        TypeCase{"float_replaced_by_int", {Value{1.0f}, Value{7}}, 7, 0.0f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, WritesAreVisibleAtOnceBeforeAnyCommit) {
    auto memory = ProgressStore::in_memory();
    ProgressStore file(db());
    // The same steps run on a store without a file and on one with a file, so both must behave
    // alike. The second write reads the uncommitted 5000 and adds 5000, which gives 10000 without
    // any commit in between.
    for (ProgressStore* s : {memory.get(), &file}) {
        s->set_int(game::keys::TotalCash, 5000);
        EXPECT_EQ(s->get_int(game::keys::TotalCash), 5000);
        s->set_int(game::keys::TotalCash, s->get_int(game::keys::TotalCash) + 5000);
        EXPECT_EQ(s->get_int(game::keys::TotalCash), 10000);
        s->set_float(game::keys::volume, 1.0f);
        EXPECT_EQ(s->get_float(game::keys::volume), 1.0f);
    }
    EXPECT_FALSE(memory->is_persistent());
}

TEST_F(StoreTest, KeysAreCaseSensitive) {
    ProgressStore s(db());
    s.set_int(game::keys::Sounds, 2);
    EXPECT_EQ(s.get_int(game::keys::sound), 0);
    EXPECT_EQ(s.get_int(game::keys::Sounds), 2);
}

TEST_F(StoreTest, ValuesSurviveReopening) {
    // The values sit at the edges of their types. 1.0e-38f is below the smallest normal float, so
    // it is lost if small values are flushed to zero, and -3.4e38f is close to the largest
    // magnitude a float can hold. The string with a NUL is given its length of 3, as it would
    // otherwise end after "a".
    const std::vector<std::pair<std::string, Value>> values = {
        {"int_max", Value{INT_MAX}},
        {"int_min", Value{INT_MIN}},
        {"negative", Value{-5000}},
        {"float_small", Value{1.0e-38f}},
        {"float_big", Value{-3.4e38f}},
        {"float_inf", Value{INFINITY}},
        {"empty_string", Value{std::string()}},
        {"nul_inside", Value{std::string("a\0b", 3)}},
        {"utf8", Value{std::string("Polizei \xc3\xbc")}},
        {game::item_key(game::keys::PurchasedCar, 13), Value{1}},
    };
    {
        ProgressStore s(db());
        for (const auto& [key, v] : values) write(s, key, v);
    }
    ProgressStore s(db());
    for (const auto& [key, v] : values) {
        SCOPED_TRACE(key);
        if (auto* i = std::get_if<int>(&v)) {
            EXPECT_EQ(s.get_int(key), *i);
        } else if (auto* f = std::get_if<float>(&v)) {
            EXPECT_EQ(s.get_float(key), *f);
        } else {
            EXPECT_EQ(s.get_string(key), std::get<std::string>(v));
        }
    }
}

// NaN is tested apart from the table above because it compares unequal to itself, so EXPECT_EQ
// would fail even when it was stored correctly.
TEST_F(StoreTest, NanFloatSurvivesReopening) {
    { ProgressStore(db()).set_float("n", std::nanf("")); }
    EXPECT_TRUE(std::isnan(ProgressStore(db()).get_float("n")));
}

// --- commits ------------------------------------------------------------------------

TEST_F(StoreTest, FileChangesOnlyAtCommit) {
    ProgressStore s(db());
    s.set_int("a", 1);
    s.set_int("a", 2);  // one key written twice in a frame is one row
    EXPECT_EQ(s.pending_count(), 1u);
    // The raw reader opens the file by itself and sees only committed data, so the value is
    // missing here although the store already returns it.
    EXPECT_EQ(raw_int(db(), "a"), std::nullopt);

    s.commit();
    EXPECT_EQ(s.pending_count(), 0u);
    EXPECT_EQ(raw_int(db(), "a"), 2);

    // A frame that wrote nothing leaves the log untouched.
    const fs::path wal = db().string() + "-wal";
    // Both the size and the time are compared, since SQLite can reuse a log from its start and
    // rewrite it without changing its size.
    const auto size = fs::file_size(wal);
    const auto mtime = fs::last_write_time(wal);
    s.commit();
    EXPECT_EQ(fs::file_size(wal), size);
    EXPECT_EQ(fs::last_write_time(wal), mtime);
}

TEST_F(StoreTest, KilledProcessKeepsCommittedFramesOnly) {
    // The fork comes before any store is opened, because an SQLite connection must not be carried
    // into a child process. Child and parent each open their own.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ProgressStore s(db());
        s.set_int("committed", 7);
        s.commit();
        // The normal destructor would commit this pending write. _exit skips it, which is why the
        // parent must read 0 for this key and 7 for the committed one.
        s.set_int("not_committed", 8);
        _exit(0);  // no destructor, no close: like being killed
    }
    int status = 0;
    // Waiting first makes sure the child is gone and ended normally before the parent opens the
    // same file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ProgressStore s(db());
    EXPECT_EQ(s.get_int("committed"), 7);
    EXPECT_EQ(s.get_int("not_committed"), 0);
}

TEST_F(StoreTest, FlushPutsValuesIntoTheMainFile) {
    // Copying the main file alone (without its -wal) shows what it holds by itself.
    const fs::path copy = dir.path() / "copy.db";
    // The copy is taken again at each call, over the previous one, so it shows the main file as it
    // is at that moment.
    auto main_file_holds = [&](const std::string& key) {
        fs::copy_file(db(), copy, fs::copy_options::overwrite_existing);
        return raw_int(copy, key).has_value();
    };
    ProgressStore s(db());
    s.set_string(game::keys::GetReward, "true");
    s.set_int("cash", 500);
    s.commit();
    // The commit has put the value in the log only. This check shows that the flush below is what
    // moves it, not the commit.
    EXPECT_FALSE(main_file_holds("cash"));
    s.flush();
    EXPECT_TRUE(main_file_holds("cash"));
}

TEST_F(StoreTest, LongLogReachesTheMainFileWithoutFlush) {
    // Past about a thousand commits the log is moved into the main file in the background.
    const fs::path copy = dir.path() / "copy.db";
    ProgressStore s(db());
    for (int frame = 1; frame <= 1100; ++frame) {
        s.set_int("frame", frame);
        s.commit();
    }
    std::optional<long long> in_main;
    // The move runs in the background, so the test polls: up to 500 tries with 10 ms of sleep,
    // about five seconds, ending early once the copy shows frame 1000 or later.
    for (int tries = 0; tries < 500 && !(in_main && *in_main >= 1000); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        fs::copy_file(db(), copy, fs::copy_options::overwrite_existing);
        in_main = raw_int(copy, "frame");
    }
    ASSERT_TRUE(in_main.has_value());
    // The main file need not hold frame 1100, as the last commits may still be in the log. The
    // open store has to return 1100 all the same.
    EXPECT_GE(*in_main, 1000);
    EXPECT_EQ(s.get_int("frame"), 1100);
}

TEST_F(StoreTest, DestructorCommitsPendingWrites) {
    { ProgressStore(db()).set_int("a", 3); }
    EXPECT_EQ(raw_int(db(), "a"), 3);
}

TEST_F(StoreTest, InMemoryStoreNeverTouchesTheDisk) {
    const fs::path cwd = fs::current_path();
    // The working folder becomes the empty test folder, so a store that took ":memory:" for a file
    // name would leave a file there and fail the is_empty check. The checks before the folder is
    // restored are EXPECTs, which do not return early and leave the process in the wrong place.
    fs::current_path(dir.path());
    LogCapture log;
    {
        ProgressStore s(":memory:");
        s.set_int("a", 1);
        s.commit();
        s.flush();
        EXPECT_EQ(s.get_int("a"), 1);
        EXPECT_FALSE(s.is_persistent());
    }
    fs::current_path(cwd);
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_TRUE(log.lines().empty());
}

// --- damaged files ------------------------------------------------------------------

// Makes a real store file holding `keys` string values.
void make_store(const fs::path& p, int keys) {
    // The flush puts the rows into the main file, so that damage done to that file hits real data.
    // With 300 keys of 100 characters there are at least 30,000 bytes of values, enough for
    // several pages.
    ProgressStore s(p);
    for (int i = 0; i < keys; ++i) s.set_string("key" + std::to_string(i), std::string(100, 'x'));
    s.flush();
}

// Each function is given the store path before any store in the test has opened it and leaves
// something there that cannot be used as a store.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamageTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, FileIsMovedAsideAndAFreshStoreWorks) {
    const DamageCase& c = GetParam();
    c.damage(db());
    // A folder has no bytes to compare, so it is recognised before the store runs and checked
    // later by the file inside it.
    const bool was_folder = fs::is_directory(db());
    const std::string original = was_folder ? "" : read_bytes(db());

    LogCapture log;
    {
        ProgressStore s(db());
        EXPECT_TRUE(s.is_persistent());
        EXPECT_EQ(s.get_string("key0"), "");
        // This write is never committed by hand. The destructor at the end of the scope does it,
        // and the reopening further down relies on that.
        s.set_int(game::keys::TotalCash, 5000);
    }

    const auto aside = aside_files(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    if (was_folder) {
        EXPECT_TRUE(fs::exists(aside[0] / "inside.txt"));
    } else {
        // Moving aside must keep the damaged file byte for byte, so that a player's data can still
        // be looked at.
        EXPECT_EQ(read_bytes(aside[0]), original);
    }

    const auto warnings = log.starting_with("warning: ");
    ASSERT_EQ(warnings.size(), 1u);
    // The space after the path matters: the new name starts with the same path, so without it this
    // search would be satisfied by the moved file's name alone.
    EXPECT_NE(warnings[0].find(db().string() + " "), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
    // SQLite's own words may span lines (the torn page's integrity check does): one line.
    EXPECT_EQ(warnings[0].find_first_of("\r\n"), std::string::npos) << warnings[0];
    EXPECT_TRUE(log.starting_with("error: ").empty());

    // The second opening must be silent and move nothing, which shows that the replacement is a
    // sound store and not damaged again at each start.
    LogCapture reopen_log;
    ProgressStore reopened(db());
    EXPECT_EQ(reopened.get_int(game::keys::TotalCash), 5000);
    EXPECT_TRUE(reopen_log.lines().empty());
    EXPECT_EQ(aside_files(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamageTest,
    ::testing::Values(
        DamageCase{"random_bytes",
                   [](const fs::path& p) { write_bytes(p, random_bytes(8192, 1)); }},
        DamageCase{"truncated_store",
                   [](const fs::path& p) {
                       make_store(p, 300);
                       fs::resize_file(p, fs::file_size(p) / 2);
                   }},
        DamageCase{"header_only",
                   [](const fs::path& p) {
                       make_store(p, 3);
                       // An SQLite file starts with a header of 100 bytes, so cutting at 60 leaves
                       // the opening signature but not a whole header.
                       fs::resize_file(p, 60);
                   }},
        DamageCase{"other_program_database",
                   [](const fs::path& p) {
                       raw_exec(p,
                                "CREATE TABLE scores(name TEXT, points INTEGER);"
                                "INSERT INTO scores VALUES('ann', 3);");
                   }},
        DamageCase{"newer_store_schema",
                   [](const fs::path& p) {
                       // The file is a sound store apart from its version number, so the version
                       // alone has to cause the refusal.
                       make_store(p, 3);
                       raw_exec(p, "PRAGMA user_version = 2;");
                   }},
        DamageCase{"folder",
                   [](const fs::path& p) {
                       fs::create_directory(p);
                       write_bytes(p / "inside.txt", "keep me");
                   }},
        // Ours by its header, but another program's tables inside.
        DamageCase{"our_tag_without_progress_table",
                   [](const fs::path& p) {
                       raw_exec(p,
                                "PRAGMA application_id = 1346589524;"
                                "PRAGMA user_version = 1;"
                                "CREATE TABLE other(x); INSERT INTO other VALUES(1);");
                   }},
        // A page in the middle overwritten, as a failing disk leaves it.
        DamageCase{"torn_interior_page",
                   [](const fs::path& p) {
                       make_store(p, 300);
                       std::string bytes = read_bytes(p);
                       // More than four pages of 4096 bytes are needed, so that the bytes from
                       // 8192 to 12287, overwritten below, lie inside the file with pages on both
                       // sides.
                       ASSERT_GT(bytes.size(), 4u * 4096);
                       bytes.replace(2 * 4096, 4096, random_bytes(4096, 9));
                       write_bytes(p, bytes);
                   }},
        DamageCase{"zero_filled",
                   [](const fs::path& p) { write_bytes(p, std::string(8192, '\0')); }},
        DamageCase{"text_file",
                   [](const fs::path& p) { write_bytes(p, "{\"TotalCash\": 100}\n"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, SecondDamagedFileDoesNotOverwriteTheFirst) {
    const std::string first = random_bytes(4096, 1), second = random_bytes(4096, 2);
    write_bytes(db(), first);
    { ProgressStore s(db()); }
    write_bytes(db(), second);  // most likely within the same second
    { ProgressStore s(db()); }

    const auto aside = aside_files(dir.path());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{read_bytes(aside[0]), read_bytes(aside[1])};
    // The order in which the moved files are listed says nothing about which was damaged first, so
    // both lists are sorted before they are compared.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> want{first, second};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(contents, want);
}

TEST_F(StoreTest, SideFilesMoveWithTheDamagedFile) {
    write_bytes(db(), random_bytes(4096, 3));
    const std::string wal = random_bytes(1000, 4);
    write_bytes(db().string() + "-wal", wal);
    ProgressStore s(db());
    ASSERT_TRUE(s.is_persistent());
    const auto aside = aside_files(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // The log must keep the name of its main file plus "-wal", as that is how SQLite pairs the
    // two. The single entry in aside also shows that aside_files does not count the log.
    EXPECT_EQ(read_bytes(aside[0].string() + "-wal"), wal);
    s.set_int("a", 1);
    s.commit();  // the fresh store's own log works
    EXPECT_EQ(raw_int(db(), "a"), 1);
}

// A log whose header never got written (killed during its very first append) holds nothing
// committed: the store beside it is sound and is kept as it is.
TEST_F(StoreTest, GarbageLogBesideASoundStoreIsIgnored) {
    make_store(db(), 3);
    write_bytes(db().string() + "-wal", random_bytes(1000, 6));
    // The capture starts after the sound store has been made, so it holds only what opening it
    // beside the bad log writes.
    LogCapture log;
    ProgressStore s(db());
    EXPECT_TRUE(s.is_persistent());
    EXPECT_EQ(s.get_string("key2"), std::string(100, 'x'));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(aside_files(dir.path()).empty());
}

// Root reads through any permission, but no one opens a link that leads back to itself.
TEST_F(StoreTest, LinkLoopIsMovedAsideAndAFreshStoreWorks) {
    fs::create_symlink(db(), db());
    LogCapture log;
    {
        ProgressStore s(db());
        EXPECT_TRUE(s.is_persistent());
        s.set_int("a", 2);
    }
    const auto aside = aside_files(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // is_symlink looks at the link itself and does not follow it, so it works on a link that leads
    // nowhere.
    EXPECT_TRUE(fs::is_symlink(aside[0]));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("warning: ")) << lines[0];
    EXPECT_EQ(raw_int(db(), "a"), 2);
}

TEST_F(StoreTest, LogWithoutItsStoreIsMovedAside) {
    const std::string wal = random_bytes(1000, 5);
    write_bytes(db().string() + "-wal", wal);
    LogCapture log;
    ProgressStore s(db());
    EXPECT_TRUE(s.is_persistent());
    EXPECT_EQ(log.starting_with("warning: ").size(), 1u);
    std::vector<std::string> moved;
    // aside_files does not count logs, so the folder is searched directly for the moved one.
    for (const auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("progress.db.damaged-")) moved.push_back(name);
    }
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(moved[0].ends_with("-wal"));
    EXPECT_EQ(read_bytes(dir.path() / moved[0]), wal);
}

TEST_F(StoreTest, UnreadableRowsAreSkippedAndNamedOnce) {
    make_store(db(), 1);
    // Both rows go in by raw SQL because set_int could not write them: one holds text, the other
    // 1099511627776, which is 2 to the power 40 and does not fit a 32-bit int.
    raw_exec(db(),
             "INSERT INTO progress VALUES('text_as_int', 0, 'abc');"
             "INSERT INTO progress VALUES('too_big', 0, 1099511627776);");
    LogCapture log;
    ProgressStore s(db());
    EXPECT_EQ(s.get_string("key0"), std::string(100, 'x'));
    EXPECT_EQ(s.get_int("text_as_int"), 0);
    EXPECT_EQ(s.get_int("too_big"), 0);
    const auto warnings = log.starting_with("warning: ");
    ASSERT_EQ(warnings.size(), 1u);
    // Two bad rows give one warning with their count, and the good row still loads: a bad row does
    // not condemn the whole file.
    EXPECT_NE(warnings[0].find("ignored 2"), std::string::npos) << warnings[0];
    EXPECT_TRUE(aside_files(dir.path()).empty());
}

struct NoFileCase {
    const char* name;
    bool needs_non_root;
    std::function<fs::path(const fs::path& dir)> setup;  // returns the store path
};
void PrintTo(const NoFileCase& c, std::ostream* os) {
    *os << c.name;
}

class NoFileTest : public StoreTest, public ::testing::WithParamInterface<NoFileCase> {};

TEST_P(NoFileTest, RunsInMemoryWithOneError) {
    const NoFileCase& c = GetParam();
    // Root ignores folder permissions, so the store would get its file and the case would fail.
    // The skip comes before setup, so nothing is made.
    if (c.needs_non_root && geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    const fs::path p = c.setup(dir.path());
    LogCapture log;
    ProgressStore s(p);
    EXPECT_FALSE(s.is_persistent());
    // The store still reports the path it was asked for, though it has no file there.
    EXPECT_EQ(s.path(), p);
    s.set_int("a", 4);
    s.commit();
    s.flush();
    EXPECT_EQ(s.get_int("a"), 4);
    const auto lines = log.lines();
    // The error comes once. The set, commit and flush above must not add a line each, or a game
    // committing every frame would flood the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("error: ")) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Store, NoFileTest,
                         ::testing::Values(NoFileCase{"parent_is_a_file", false,
                                                      [](const fs::path& d) {
                                                          // "plain" is an ordinary file, so no folder of that
                                                          // name can be made and nothing can be opened below
                                                          // it. This holds for root too, so the case needs no
                                                          // skip.
                                                          write_bytes(d / "plain", "x");
                                                          return d / "plain" / "progress.db";
                                                      }},
                                           NoFileCase{"folder_not_writable", true,
                                                      [](const fs::path& d) {
                                                          fs::create_directory(d / "ro");
                                                          fs::permissions(
                                                              d / "ro", fs::perms::owner_read |
                                                                            fs::perms::owner_exec);
                                                          return d / "ro" / "progress.db";
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, CreatesMissingParentFolders) {
    // Neither "a" nor "b" exists yet, so more than one level has to be created.
    const fs::path p = dir.path() / "a" / "b" / "progress.db";
    { ProgressStore(p).set_int("a", 1); }
    EXPECT_EQ(raw_int(p, "a"), 1);
}

// --- default path -------------------------------------------------------------------

// Sets or unsets an environment variable for one scope.
class EnvVar {
public:
    // The old value is copied into a string, since the pointer from getenv may become invalid once
    // setenv changes the variable. A null value means unset. The name is kept as a pointer and
    // must outlive the object, as the string literals used here do.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        // An empty optional means the variable did not exist before, which differs from existing
        // with an empty value, so it is removed rather than set to "".
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultPath, FollowsXdgDataHomeOrFallsBackToHome) {
    struct Case {
        const char* xdg;
        const char* want;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values all fall back to
    // .local/share under HOME, as the XDG base directory rules ask.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/police-chase/progress.db"},
        {nullptr, "/home/tester/.local/share/police-chase/progress.db"},
        {"", "/home/tester/.local/share/police-chase/progress.db"},
        {"relative/dir", "/home/tester/.local/share/police-chase/progress.db"},
    };
    EnvVar home("HOME", "/home/tester");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        // This object lives for one pass of the loop, so each case starts from the variable's
        // original state.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(ProgressStore::default_path(), fs::path(c.want));
    }
}

// --- the game's store ---------------------------------------------------------------

TEST_F(StoreTest, GameStoreStartsInMemoryAndCommitsTheOneItReplaces) {
    // The shared store outlives single tests, so it is reset first. Running in memory is the
    // normal start here, not a failure, and must log nothing.
    engine::set_store(nullptr);
    LogCapture log;
    EXPECT_FALSE(engine::store().is_persistent());
    EXPECT_TRUE(log.lines().empty());

    engine::set_store(std::make_unique<ProgressStore>(db()));
    engine::store().set_int(game::keys::mode, 2);
    EXPECT_EQ(engine::store().get_int(game::keys::mode), 2);
    // Replacing the store has to commit the pending mode value of the old one, as no commit is
    // called here. The raw read finds 2 in the file, while the new store starts empty and returns
    // 0.
    engine::set_store(ProgressStore::in_memory());
    EXPECT_EQ(raw_int(db(), std::string(game::keys::mode)), 2);
    EXPECT_EQ(engine::store().get_int(game::keys::mode), 0);
    // The reset leaves later tests in this process with the same starting store.
    engine::set_store(nullptr);
}

}  // namespace
