// The progress store when the machine is in the way: a full or failing disk, a read-only
// file system, a file the user may not open, another copy of the game on the same store, a
// device where the store should be. None of these is damage: the file stays where and as it
// is, its values are read where they can be, one line says what is wrong, and not_saved()
// tells the program at exit that progress did not reach the file.
//
// The disk faults come from a test VFS (fault_vfs.hpp), so they run as root as well.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/progress_store.hpp"
#include "fault_vfs.hpp"
#include "game/core/Keys.hpp"
#include "store_test_support.hpp"

namespace fs = std::filesystem;
using engine::ProgressStore;

namespace {

using namespace store_test;

// A store holding cash 15000 and a name, closed cleanly (no log beside it).
void make_sound_store(const fs::path& p) {
    ProgressStore s(p);
    ASSERT_TRUE(s.is_persistent());
    s.set_int(game::keys::TotalCash, 15000);
    s.set_string("name", "Ann");
    s.flush();
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Everything in `dir` but the lock file the store keeps beside its file.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (!name.ends_with(".lock")) out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class StoreFaultTest : public StoreTest {
protected:
    // Opens the store under `faults` and checks what every fault at start must give: the file
    // where and as it was, nothing moved aside, exactly one line saying what is wrong.
    void expect_left_alone(unsigned faults, const std::string& words) {
        const std::string before = read_bytes(db());
        const auto names_before = names_in(dir.path());
        {
            vfs.set(faults);
            LogCapture log;
            ProgressStore s(db());
            EXPECT_FALSE(s.is_persistent());
            const auto lines = log.lines();
            ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
            EXPECT_TRUE(lines[0].starts_with("error: progress store: ")) << lines[0];
            EXPECT_TRUE(contains(lines[0], db().string())) << lines[0];
            EXPECT_TRUE(contains(lines[0], words)) << lines[0];
            EXPECT_EQ(lines[0].find('\n'), std::string::npos) << lines[0];
            EXPECT_EQ(s.not_saved(), "");  // nothing written yet, nothing lost
            s.set_int(game::keys::TotalCash, 1);
            s.flush();
            EXPECT_TRUE(contains(s.not_saved(), db().string())) << s.not_saved();
            last_values_ = {s.get_int(game::keys::TotalCash), s.get_string("name")};
        }
        vfs.set(FaultVfs::none);
        EXPECT_TRUE(aside_files(dir.path()).empty());
        EXPECT_EQ(read_bytes(db()), before);
        EXPECT_EQ(names_in(dir.path()), names_before);
    }

    // The next run with the machine well again finds the store as it was.
    void expect_store_as_made() {
        LogCapture log;
        ProgressStore s(db());
        EXPECT_TRUE(s.is_persistent());
        EXPECT_EQ(s.get_int(game::keys::TotalCash), 15000);
        EXPECT_EQ(s.get_string("name"), "Ann");
        EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
        EXPECT_TRUE(aside_files(dir.path()).empty());
    }

    FaultVfs vfs;
    std::pair<int, std::string> last_values_;
};

// --- faults at start ---------------------------------------------------------------

TEST_F(StoreFaultTest, FullDiskAtStartReadsTheStoreAndMovesNothing) {
    make_sound_store(db());
    for (int run = 0; run < 3; ++run) {  // each retry used to move one more copy aside
        SCOPED_TRACE("run " + std::to_string(run));
        expect_left_alone(FaultVfs::full_disk, "progress will not be saved");
        EXPECT_EQ(last_values_.second, "Ann");  // read from the file, then written in memory
    }
    expect_store_as_made();
}

TEST_F(StoreFaultTest, FullDiskAtStartNamesTheFullDisk) {
    make_sound_store(db());
    expect_left_alone(FaultVfs::full_disk, "No space left on device");
    expect_store_as_made();
}

// Read without the shared memory, the file is named by a file: URI: odd names still work.
TEST_F(StoreFaultTest, FullDiskAtStartReadsAStoreWithAnOddName) {
    const fs::path odd = dir.path() / "a ?#%41 b" / "progress.db";
    make_sound_store(odd);
    vfs.set(FaultVfs::full_disk);
    ProgressStore s(odd);
    EXPECT_EQ(s.get_int(game::keys::TotalCash), 15000);
    EXPECT_EQ(s.get_string("name"), "Ann");
}

TEST_F(StoreFaultTest, FullDiskAtStartReadsWhatTheLogHolds) {
    make_sound_store(db());
    // A run killed after a commit: its last frames are only in the log.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ProgressStore s(db());
        s.set_int(game::keys::TotalCash, 20000);
        s.commit();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(fs::file_size(db().string() + "-wal") > 0);

    vfs.set(FaultVfs::full_disk);
    const std::string main_before = read_bytes(db());
    const std::string log_before = read_bytes(db().string() + "-wal");
    {
        LogCapture log;
        ProgressStore s(db());
        EXPECT_EQ(s.get_int(game::keys::TotalCash), 20000);
        EXPECT_EQ(s.get_string("name"), "Ann");
        s.set_int(game::keys::TotalCash, 25000);
        s.flush();
        EXPECT_NE(s.not_saved(), "");
        for (const auto& line : log.lines()) EXPECT_FALSE(contains(line, "damaged")) << line;
    }
    vfs.set(FaultVfs::none);
    EXPECT_TRUE(aside_files(dir.path()).empty());
    EXPECT_EQ(read_bytes(db()), main_before);
    EXPECT_EQ(read_bytes(db().string() + "-wal"), log_before);
    ProgressStore again(db());
    EXPECT_EQ(again.get_int(game::keys::TotalCash), 20000);
}

TEST_F(StoreFaultTest, WriteErrorAtStartIsNotDamage) {
    make_sound_store(db());
    expect_left_alone(FaultVfs::write_error, "Input/output error");
    EXPECT_EQ(last_values_.second, "Ann");
    expect_store_as_made();
}

TEST_F(StoreFaultTest, ReadErrorAtStartLeavesTheFileAndRunsInMemory) {
    make_sound_store(db());
    expect_left_alone(FaultVfs::read_error, "Input/output error");
    EXPECT_EQ(last_values_.second, "");  // nothing could be read
    expect_store_as_made();
}

TEST_F(StoreFaultTest, ReadOnlyFileSystemReadsTheStoreAndWritesNothing) {
    make_sound_store(db());
    const auto mtime = fs::last_write_time(db());
    expect_left_alone(FaultVfs::read_only, "progress will not be saved");
    EXPECT_EQ(last_values_.second, "Ann");
    EXPECT_EQ(fs::last_write_time(db()), mtime);
    expect_store_as_made();
}

TEST_F(StoreFaultTest, ReadOnlyFileSystemWithoutAStoreRunsInMemory) {
    vfs.set(FaultVfs::read_only);
    LogCapture log;
    {
        ProgressStore s(db());
        EXPECT_FALSE(s.is_persistent());
        s.set_int("a", 4);
        EXPECT_EQ(s.get_int("a"), 4);
        EXPECT_TRUE(contains(s.not_saved(), "cannot create " + db().string())) << s.not_saved();
    }
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].starts_with("error: progress store: cannot create ")) << lines[0];
    vfs.set(FaultVfs::none);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{});  // no empty file left behind
}

TEST_F(StoreFaultTest, FileThatMayNotBeOpenedIsLeftWhereItIs) {
    make_sound_store(db());
    expect_left_alone(FaultVfs::no_access, "Permission denied");
    EXPECT_EQ(last_values_.second, "");
    expect_store_as_made();
}

// The same with real permissions; root reads through them.
TEST_F(StoreFaultTest, UnreadableFileIsLeftWhereItIs) {
    if (geteuid() == 0)
        GTEST_SKIP()
            << "root can read a file of mode 0000; FileThatMayNotBeOpenedIsLeftWhereItIs covers it";
    make_sound_store(db());
    fs::permissions(db(), fs::perms::none);
    expect_left_alone(FaultVfs::none, "Permission denied");
    fs::permissions(db(), fs::perms::owner_read | fs::perms::owner_write);
    expect_store_as_made();
}

TEST_F(StoreFaultTest, FileOfMode0444IsReadAndLeftAlone) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes a file of mode 0444; "
                        "ReadOnlyFileSystemReadsTheStoreAndWritesNothing covers it";
    make_sound_store(db());
    fs::permissions(db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    expect_left_alone(FaultVfs::none, "progress will not be saved");
    EXPECT_EQ(last_values_.second, "Ann");
    fs::permissions(db(), fs::perms::owner_read | fs::perms::owner_write);
    expect_store_as_made();
}

// A damaged file stays damaged on a read-only disk: it cannot be moved, and is not.
TEST_F(StoreFaultTest, DamagedFileOnAReadOnlyFileSystemStaysAsItIs) {
    write_bytes(db(), random_bytes(8192, 4));
    const std::string before = read_bytes(db());
    vfs.set(FaultVfs::read_only);
    LogCapture log;
    {
        ProgressStore s(db());
        EXPECT_FALSE(s.is_persistent());
    }
    vfs.set(FaultVfs::none);
    EXPECT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    EXPECT_EQ(read_bytes(db()), before);
}

// --- faults while running --------------------------------------------------------------

TEST_F(StoreFaultTest, DiskFillingDuringTheRunIsReportedAtTheEnd) {
    LogCapture log;
    {
        ProgressStore s(db());
        ASSERT_TRUE(s.is_persistent());
        s.set_int("a", 1);
        s.commit();
        vfs.set(FaultVfs::full_disk);
        s.set_int("a", 2);
        s.commit();
        s.set_int("b", 3);
        s.commit();
        s.flush();
        EXPECT_TRUE(contains(s.not_saved(), "cannot save to " + db().string())) << s.not_saved();
        EXPECT_TRUE(contains(s.not_saved(), "full")) << s.not_saved();
    }
    vfs.set(FaultVfs::none);
    const auto errors = log.starting_with("error: ");
    EXPECT_EQ(errors.size(), 1u) << testing::PrintToString(log.lines());  // once, not per frame
    ProgressStore again(db());
    EXPECT_EQ(again.get_int("a"), 1);
    EXPECT_EQ(again.get_int("b"), 0);
}

TEST_F(StoreFaultTest, DiskThatRecoversBeforeTheEndSavesEverything) {
    ProgressStore s(db());
    s.set_int("a", 1);
    vfs.set(FaultVfs::full_disk);
    s.commit();
    EXPECT_EQ(s.pending_count(), 1u);
    vfs.set(FaultVfs::none);
    s.commit();
    s.flush();
    EXPECT_EQ(s.not_saved(), "");
    EXPECT_EQ(raw_int(db(), "a"), 1);
}

TEST_F(StoreFaultTest, NothingIsLostWhenNothingDifferentWasWritten) {
    make_sound_store(db());
    vfs.set(FaultVfs::read_only);
    ProgressStore s(db());
    ASSERT_FALSE(s.is_persistent());
    s.set_int(game::keys::TotalCash, 15000);  // what the file holds already
    s.set_string("name", "Ann");
    s.set_int("never_written", 0);  // reads as it would without the write
    EXPECT_EQ(s.not_saved(), "");
    s.set_int(game::keys::TotalCash, 15001);
    EXPECT_NE(s.not_saved(), "");
}

TEST_F(StoreFaultTest, StoreInMemoryByDesignHasNothingToSave) {
    auto s = ProgressStore::in_memory();
    s->set_int("a", 1);
    s->flush();
    EXPECT_EQ(s->not_saved(), "");
}

// --- one writer ------------------------------------------------------------------------

TEST_F(StoreFaultTest, SecondStoreOnTheSameFileReadsButNeverWrites) {
    ProgressStore first(db());
    first.set_int(game::keys::TotalCash, 100);
    first.commit();
    {
        LogCapture log;
        ProgressStore second(db());
        EXPECT_FALSE(second.is_persistent());
        EXPECT_EQ(second.get_int(game::keys::TotalCash), 100);
        const auto lines = log.lines();
        ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
        EXPECT_TRUE(contains(lines[0], "in use by another copy of the game")) << lines[0];
        second.set_int(game::keys::TotalCash, 999);
        second.flush();
        EXPECT_TRUE(contains(second.not_saved(), "in use by another copy of the game"));
    }
    EXPECT_EQ(raw_int(db(), std::string(game::keys::TotalCash)), 100);
    first.set_int(game::keys::TotalCash, 200);
    first.commit();
    EXPECT_EQ(raw_int(db(), std::string(game::keys::TotalCash)), 200);
    EXPECT_EQ(first.not_saved(), "");
}

// Two processes: the second reads the values as they stand and writes nothing.
TEST_F(StoreFaultTest, AnotherProcessHoldingTheStoreKeepsItsProgress) {
    int to_child[2], to_parent[2];
    ASSERT_EQ(pipe(to_child), 0);
    ASSERT_EQ(pipe(to_parent), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ProgressStore s(db());
        s.set_int(game::keys::TotalCash, 7);
        s.commit();
        char c = 1;
        if (write(to_parent[1], &c, 1) != 1) _exit(2);
        if (read(to_child[0], &c, 1) != 1) _exit(3);  // holds the store until told
        s.set_int(game::keys::TotalCash, 8);
        s.commit();
        _exit(s.is_persistent() ? 0 : 4);
    }
    char c = 0;
    ASSERT_EQ(read(to_parent[0], &c, 1), 1);
    {
        LogCapture log;
        ProgressStore second(db());
        EXPECT_FALSE(second.is_persistent());
        EXPECT_EQ(second.get_int(game::keys::TotalCash), 7);
        second.set_int(game::keys::TotalCash, 5000);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(contains(log.lines()[0], "in use by another copy of the game"));
    }
    ASSERT_EQ(write(to_child[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(raw_int(db(), std::string(game::keys::TotalCash)), 8);
}

// The kernel drops a killed holder's lock: the store is not locked for good.
TEST_F(StoreFaultTest, KilledHolderLeavesTheStoreFree) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ProgressStore s(db());
        s.set_int(game::keys::TotalCash, 9);
        s.commit();
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    LogCapture log;
    ProgressStore s(db());
    EXPECT_TRUE(s.is_persistent());
    EXPECT_EQ(s.get_int(game::keys::TotalCash), 9);
    EXPECT_TRUE(log.lines().empty()) << testing::PrintToString(log.lines());
}

// --- what is not a file ----------------------------------------------------------------

TEST_F(StoreFaultTest, NamedPipeIsNeitherOpenedNorMoved) {
    ASSERT_EQ(mkfifo(db().c_str(), 0644), 0);
    LogCapture log;
    {
        ProgressStore s(db());  // opening a pipe would wait for a writer for ever
        EXPECT_FALSE(s.is_persistent());
        s.set_int("a", 1);
        EXPECT_TRUE(contains(s.not_saved(), "is a named pipe")) << s.not_saved();
    }
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_TRUE(contains(lines[0], db().string() + " is a named pipe")) << lines[0];
    EXPECT_TRUE(fs::is_fifo(db()));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"progress.db"});
    EXPECT_FALSE(fs::exists(db().string() + ".lock"));
}

// A link to /dev/null, so that a mistake renames the link, never the device.
TEST_F(StoreFaultTest, CharacterDeviceIsNeitherOpenedNorMoved) {
    fs::create_symlink("/dev/null", db());
    LogCapture log;
    {
        ProgressStore s(db());
        EXPECT_FALSE(s.is_persistent());
    }
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_TRUE(contains(lines[0], "is a character device")) << lines[0];
    EXPECT_EQ(fs::read_symlink(db()), fs::path("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"progress.db"});
}

// --- one line ---------------------------------------------------------------------------

TEST_F(StoreFaultTest, TornPageWarningIsOneLine) {
    {
        ProgressStore s(db());
        for (int i = 0; i < 300; ++i)
            s.set_string("key" + std::to_string(i), std::string(100, 'x'));
        s.flush();
    }
    std::string bytes = read_bytes(db());
    ASSERT_GT(bytes.size(), 4u * 4096);
    bytes.replace(2 * 4096, 4096, random_bytes(4096, 9));
    write_bytes(db(), bytes);
    LogCapture log;
    ProgressStore s(db());
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    // SQLite says "*** in database main ***\nPage 3: ..."; the line keeps both parts.
    EXPECT_TRUE(contains(lines[0], "integrity check failed: *** in database main ***; Page "))
        << lines[0];
    EXPECT_EQ(lines[0].find_first_of("\r\n"), std::string::npos) << lines[0];
}

}  // namespace
