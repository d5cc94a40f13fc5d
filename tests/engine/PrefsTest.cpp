/*
 * Exercises the Prefs store: typed values, saving and reopening, damaged or foreign files, and
 * folders that are unwritable, full or claimed by another process. Prefs::Open points the shared
 * Prefs::Instance() at a folder, setters and deletes change it in memory, and Save carries the
 * changes to prefs.sqlite, so persistence is checked by opening the same folder again. Three tests
 * fork a child that writes, or reads without privilege, and reports through pipes or its exit code
 * while the parent judges the files left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "support/TempDir.h"

using namespace qiv;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, since callers compare whole files. A file that
// cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives bare file names without the folder, so callers join them to dir again. The rfind call with
// position 0 is a starts-with test.
std::vector<std::string> BrokenFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite.broken-", 0) == 0)
            out.push_back(e.path().filename().string());
    return out;
}

}  // namespace

// A key holds one value of one type. A getter of another type acts as if the key were missing and
// returns the caller's default, with no conversion.
TEST(Prefs, TypesStayApart) {
    Prefs& p = Prefs::Instance();
    p.SetInt("n", 7);
    p.SetFloat("f", 0.5f);
    p.SetString("s", "text");
    EXPECT_EQ(p.GetInt("n"), 7);
    EXPECT_EQ(p.GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(p.GetString("n", "d"), "d");
    EXPECT_EQ(p.GetInt("f", -1), -1);
    EXPECT_EQ(p.GetFloat("f"), 0.5f);
    EXPECT_EQ(p.GetInt("s", -1), -1);
    EXPECT_EQ(p.GetString("missing", "d"), "d");
    EXPECT_TRUE(p.HasKey("s"));
    // A new type replaces the old value.
    p.SetString("n", "now text");
    EXPECT_EQ(p.GetInt("n", -1), -1);
    EXPECT_EQ(p.GetString("n"), "now text");
    p.DeleteKey("n");
    EXPECT_FALSE(p.HasKey("n"));
    p.DeleteAll();
    EXPECT_FALSE(p.HasKey("f"));
    EXPECT_FALSE(p.HasKey("s"));
    EXPECT_TRUE(p.Save());
}

TEST(Prefs, AwkwardKeysAndValuesSurviveAReopen) {
    // The store sits one folder down, so that a key escaping it would show up beside it.
    test::TempDir top;
    const std::string store = top / "store";
    std::filesystem::create_directories(store);
    // Keys that would go wrong if they were pasted into SQL, used as a path, matched as a pattern
    // or cut at a NUL. The explicit length 10 keeps the NUL and the text after it; built from the
    // bare literal, the string would end at "nul".
    const std::vector<std::string> keys = {
        "plain",
        "",
        "it's",
        "a\"b",
        "x/y",
        "../x",
        "../../etc/passwd",
        "'; DROP TABLE prefs; --",
        "%_*?",
        "key with spaces",
        "\xE5\xAD\x97\xE6\xAF\x8D",
        std::string("nul\0inside", 10),
        "a0",
    };
    ASSERT_TRUE(Prefs::Open(store));
    Prefs& p = Prefs::Instance();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        p.SetString(keys[i], "v:" + keys[i]);
        // Gives each text key an integer neighbour, with values from -5 to 7 over the 13 keys, so
        // that two keys mixed up or cut short would show as a wrong number.
        p.SetInt(keys[i] + "#i", static_cast<int>(i) - 5);
    }
    p.SetInt("min", INT_MIN);
    p.SetInt("max", INT_MAX);
    p.SetFloat("f", 0.99f);
    p.SetFloat("tiny", 1e-30f);
    p.SetString("empty", "");
    ASSERT_TRUE(p.Save());

    // The same folder is opened again so that the values below come from the file, and they are
    // read through a freshly fetched instance.
    ASSERT_TRUE(Prefs::Open(store));
    Prefs& q = Prefs::Instance();
    EXPECT_EQ(q.path(), store + "/prefs.sqlite");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(q.GetString(keys[i], "?"), "v:" + keys[i]) << i;
        EXPECT_EQ(q.GetInt(keys[i] + "#i", 99), static_cast<int>(i) - 5) << i;
    }
    EXPECT_EQ(q.GetInt("min"), INT_MIN);
    EXPECT_EQ(q.GetInt("max"), INT_MAX);
    // Compared exactly: a float has to survive storage without rounding, and 1e-30 must not turn
    // into 0.
    EXPECT_EQ(q.GetFloat("f"), 0.99f);
    EXPECT_EQ(q.GetFloat("tiny"), 1e-30f);
    EXPECT_TRUE(q.HasKey("empty"));
    EXPECT_EQ(q.GetString("empty", "d"), "");
    EXPECT_EQ(q.GetString("f", "d"), "d");  // types stay apart after a reopen too
    // No key became a file.
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(store)) files.push_back(e.path().filename().string());
    // The database may keep side files next to it, and those share its name as a prefix, so the
    // start of the name is what counts.
    for (auto& f : files) EXPECT_EQ(f.rfind("prefs.sqlite", 0), 0u) << f;
    EXPECT_FALSE(fs::exists(top / "x"));
}

TEST(Prefs, OnlySavedChangesPersist) {
    test::TempDir dir;
    ASSERT_TRUE(Prefs::Open(dir.path()));
    Prefs::Instance().SetInt("kept", 1);
    Prefs::Instance().SetInt("gone", 2);
    Prefs::Instance().Save();
    Prefs::Instance().DeleteKey("gone");
    Prefs::Instance().SetInt("unsaved", 3);
    EXPECT_TRUE(Prefs::Instance().dirty());

    ASSERT_TRUE(Prefs::Open(dir.path()));  // the unsaved delete and write are dropped
    EXPECT_EQ(Prefs::Instance().GetInt("kept"), 1);
    EXPECT_EQ(Prefs::Instance().GetInt("gone"), 2);
    EXPECT_FALSE(Prefs::Instance().HasKey("unsaved"));

    Prefs::Instance().DeleteKey("gone");
    Prefs::Instance().Save();
    Prefs::Instance().DeleteAll();
    Prefs::Instance().SetString("after", "x");  // written after the clear, in the same save
    Prefs::Instance().Save();
    ASSERT_TRUE(Prefs::Open(dir.path()));
    // "kept" was stored before DeleteAll and must be gone, while "after" must remain. A save that
    // applied the clear last would leave 0 entries, and one that forgot the clear would leave 2.
    EXPECT_EQ(Prefs::Instance().size(), 1u);
    EXPECT_EQ(Prefs::Instance().GetString("after"), "x");
}

TEST(Prefs, GarbageFileIsMovedAsideAndANewStoreStarts) {
    // Short text, 5000 equal bytes, and a file that opens with the 16-byte SQLite signature and
    // continues as junk, so that looking at the signature alone is not enough to accept it.
    for (std::string garbage :
         {std::string("this is not a database, just text\n"), std::string(5000, '\x7f'),
          std::string("SQLite format 3") + std::string(1, '\0') + std::string(300, 'z')}) {
        test::TempDir dir;
        dir.Write("prefs.sqlite", garbage);
        LogCapture log;
        EXPECT_TRUE(Prefs::Open(dir.path()));
        EXPECT_TRUE(Prefs::Instance().persistent());
        EXPECT_TRUE(log.Contains("moved to")) << garbage.size();
        auto broken = BrokenFiles(dir.path());
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(ReadAll(dir / broken[0]), garbage);
        EXPECT_EQ(Prefs::Instance().size(), 0u);

        Prefs::Instance().SetInt("level", 12);
        EXPECT_TRUE(Prefs::Instance().Save());
        ASSERT_TRUE(Prefs::Open(dir.path()));
        EXPECT_EQ(Prefs::Instance().GetInt("level"), 12);
        // Still one: the store started in place of the garbage opens normally and is not moved
        // aside itself.
        EXPECT_EQ(BrokenFiles(dir.path()).size(), 1u);
    }
}

TEST(Prefs, UnusableFolderFallsBackToMemory) {
    test::TempDir dir;
    dir.Write("file", "x");
    LogCapture log;
    // "file" is a plain file, so no folder can be made beneath it, whatever privileges the test
    // runs with.
    EXPECT_FALSE(Prefs::Open(dir / "file/sub"));
    EXPECT_TRUE(log.Contains("memory"));
    Prefs& p = Prefs::Instance();
    EXPECT_FALSE(p.persistent());
    p.SetInt("a", 1);
    EXPECT_FALSE(p.Save());  // kept in memory, never taken for stored
    EXPECT_TRUE(log.Contains("save failed"));
    EXPECT_EQ(p.GetInt("a"), 1);
}

// The child saves numbered generations in a loop, giving all 200 keys the same number, and reports
// each number once its save has returned. The parent kills it and must find one whole generation
// in the store.
TEST(Prefs, KilledWriterLeavesTheLastCompleteSave) {
    constexpr int kKeys = 200;
    for (int round = 0; round < 3; ++round) {
        test::TempDir dir;
        int pipefd[2];
        ASSERT_EQ(pipe(pipefd), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipefd[0]);
            SetLogHandler([](LogLevel, const std::string&) {});
            if (!Prefs::Open(dir.path())) _exit(3);
            for (int gen = 1;; ++gen) {
                Prefs& p = Prefs::Instance();
                for (int k = 0; k < kKeys; ++k) p.SetInt("k" + std::to_string(k), gen);
                p.SetString("gen", std::to_string(gen));
                // Makes saves alternate between removing a key and adding it, so the set of keys
                // also tells which generation was stored.
                if (gen % 2)
                    p.DeleteKey("odd");
                else
                    p.SetInt("odd", gen);
                if (!p.Save()) _exit(4);
                // Sent after Save has returned true, so a number in the pipe stands for a
                // completed save.
                if (write(pipefd[1], &gen, sizeof gen) != sizeof gen) _exit(5);
            }
        }
        // The parent's copy of the write end has to go, or the second read loop would wait forever
        // instead of meeting end of file after the child's death.
        close(pipefd[1]);
        // The rounds wait for 5, 12 and 19 confirmed saves, so the kill meets stores of different
        // ages.
        int confirmed = 0, gen = 0;
        while (confirmed < 5 + round * 7 && read(pipefd[0], &gen, sizeof gen) == sizeof gen) confirmed = gen;
        usleep(500 * round);  // land the kill at different points of a save
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped it can write no more, and the loop that follows drains the
        // numbers still in the pipe. Without that, confirmed would lag and the upper bound below
        // could fail.
        waitpid(child, &status, 0);
        while (read(pipefd[0], &gen, sizeof gen) == sizeof gen) confirmed = gen;
        close(pipefd[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        LogCapture log;
        ASSERT_TRUE(Prefs::Open(dir.path()));
        EXPECT_TRUE(BrokenFiles(dir.path()).empty());
        Prefs& p = Prefs::Instance();
        int saved = std::stoi(p.GetString("gen", "0"));
        // The kill can fall between a finished save and its report, so the store may be one
        // generation ahead: with 12 confirmed, 12 or 13 is right.
        EXPECT_GE(saved, confirmed);
        EXPECT_LE(saved, confirmed + 1);
        // A single key with another number would mean that part of a save had reached the store.
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(p.GetInt("k" + std::to_string(k)), saved) << k;
        EXPECT_EQ(p.HasKey("odd"), saved % 2 == 0);
    }
}

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
    // The size test comes first because the unsigned subtraction would wrap around when s is
    // shorter than end.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Every file of a folder with its bytes. The shared-memory index and an empty write-ahead log are left
// out: they hold no stored data.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        std::string bytes = ReadAll(e.path().string());
        if (EndsWith(name, "-shm") || (EndsWith(name, "-wal") && bytes.empty())) continue;
        out[name] = std::move(bytes);
    }
    return out;
}

// The names of files that differ between two snapshots ("" when none).
std::string Changed(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
    // The first loop finds files that vanished or changed, the second those that are new in b, so
    // a name is listed once.
    std::string names;
    for (const auto& [name, bytes] : a)
        if (!b.count(name) || b.at(name) != bytes) names += name + " ";
    for (const auto& [name, bytes] : b)
        if (!a.count(name)) names += name + " ";
    return names;
}

// Runs body in a child process that cannot write where only the owner may (as root, it becomes "nobody");
// its test failures are printed there and fail the test here.
void InChildWithoutPrivilege(const std::function<void()>& body) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first, since after setuid the process no longer has the right to do
        // it. Exit code 90 sets a failed change of user apart from failed checks, which give 1.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        body();
        // _exit skips the exit handlers and static destructors copied from the parent. A failure
        // recorded before the fork was copied too and would count here.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failures in the child are printed above";
}

}  // namespace

// The game started twice on one data folder: the second finds the folder claimed, writes nothing, and the
// first goes on saving into an intact record.
TEST(Prefs, ASecondProcessOnTheSameFolderIsRefused) {
    test::TempDir dir;
    // The two pipes fix the order: "ready" says the child's first save is done, and "go" lets it
    // make the second. The parent's attempt to open falls between them, while the child still
    // holds the folder.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        SetLogHandler([](LogLevel, const std::string&) {});
        if (!Prefs::Open(dir.path())) _exit(3);
        Prefs::Instance().SetString("owner", "first");
        Prefs::Instance().SetInt("saves", 1);
        if (!Prefs::Instance().Save()) _exit(4);
        char c = 1;
        if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(5);
        Prefs::Instance().SetInt("saves", 2);
        // The exit code names the step that failed: 3 opening, 4 the first save, 5 the pipes, 6
        // the second save.
        _exit(Prefs::Instance().Save() ? 0 : 6);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    {
        LogCapture log;
        EXPECT_FALSE(Prefs::Open(dir.path()));
        EXPECT_TRUE(Prefs::Instance().claimedElsewhere());
        EXPECT_EQ(Prefs::Instance().size(), 0u);
        // This value must stay in memory; at the end the folder still has to say "first".
        Prefs::Instance().SetString("owner", "second");
        EXPECT_FALSE(Prefs::Instance().Save());
    }
    ASSERT_EQ(write(go[1], &c, 1), 1);
    int status = 0;
    waitpid(first, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);

    // Once the first has gone the folder is free again, with the first's record.
    ASSERT_TRUE(Prefs::Open(dir.path()));
    EXPECT_FALSE(Prefs::Instance().claimedElsewhere());
    EXPECT_EQ(Prefs::Instance().GetString("owner"), "first");
    EXPECT_EQ(Prefs::Instance().GetInt("saves"), 2);
}

// A store that can be read but not written is played from, and no save claims to have reached it.
TEST(Prefs, AReadOnlyStoreIsReadAndEverySaveFails) {
    struct Case {
        const char* what;
        bool folder;  // the folder read-only too, not only the file
    };
    for (const Case& c : {Case{"read-only file", false}, Case{"read-only folder after a clean close", true}}) {
        SCOPED_TRACE(c.what);
        test::TempDir top;
        const std::string dir = top / "store";
        ASSERT_TRUE(Prefs::Open(dir));
        Prefs::Instance().SetInt("level", 37);
        Prefs::Instance().SetString("record", "{\"coins\":120}");
        ASSERT_TRUE(Prefs::Instance().Save());
        Prefs::OpenInMemory();  // a clean close
        const auto before = Snapshot(dir);
        fs::permissions(dir + "/prefs.sqlite", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // Others get the right to pass through the outer folder, or the unprivileged child could
        // not reach the store at all.
        fs::permissions(top.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        // With a writable folder the file's own mode is what blocks writing. With a read-only one,
        // no side file can be created next to the database either.
        fs::permissions(dir, c.folder ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                            fs::perms::others_exec
                                      : fs::perms::all);

        InChildWithoutPrivilege([&] {
            LogCapture log;
            EXPECT_TRUE(Prefs::Open(dir));
            Prefs& p = Prefs::Instance();
            EXPECT_TRUE(p.readOnly());
            EXPECT_TRUE(log.Contains("cannot be written"));
            EXPECT_EQ(p.GetInt("level"), 37);
            EXPECT_EQ(p.GetString("record"), "{\"coins\":120}");
            for (int level = 38; level < 41; ++level) {
                p.SetInt("level", level);
                EXPECT_FALSE(p.Save()) << level;
            }
            // Three saves failed but one message was logged: a run of failures is reported once.
            EXPECT_EQ(log.Count("save failed"), 1);
            EXPECT_TRUE(p.dirty());
            // A failed save keeps the newest value in memory, still marked as unsaved.
            EXPECT_EQ(p.GetInt("level"), 40);
        });
        // The folder needs its write permission back before the files in it can be removed.
        fs::permissions(dir, fs::perms::all);
        fs::permissions(dir + "/prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(Changed(Snapshot(dir), before), "");
    }
}

// A full disk (here: a file size limit of zero) fails each save until there is room again, changing nothing
// on disk meanwhile; the next save after that writes everything.
TEST(Prefs, AFullDiskFailsSavesUntilThereIsRoom) {
    test::TempDir dir;
    ASSERT_TRUE(Prefs::Open(dir.path()));
    Prefs& p = Prefs::Instance();
    p.SetInt("level", 5);
    ASSERT_TRUE(p.Save());
    const auto before = Snapshot(dir.path());

    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is ignored
    // the write fails with an error instead, and Save can report it.
    auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without privilege.
    struct rlimit full = old;
    full.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    LogCapture log;
    for (int level = 6; level < 9; ++level) {
        p.SetInt("level", level);
        p.SetString("note", std::string(20000, 'n'));
        EXPECT_FALSE(p.Save()) << level;
    }
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(log.Count("save failed"), 1);
    EXPECT_EQ(Changed(Snapshot(dir.path()), before), "");

    // Nothing is set again before this save: it has to carry the changes left over from the failed
    // ones, of which level 8 is the last.
    EXPECT_TRUE(p.Save());
    EXPECT_TRUE(log.Contains("saved again"));
    ASSERT_TRUE(Prefs::Open(dir.path()));
    EXPECT_EQ(Prefs::Instance().GetInt("level"), 8);
    EXPECT_EQ(Prefs::Instance().GetString("note").size(), 20000u);
}

// A valid database whose "prefs" table is someone else's is kept aside as it was and a new store started.
TEST(Prefs, AForeignPrefsTableIsKeptAsideAndANewStoreStarts) {
    // One table has the columns name and v, the other key, kind and value with no key constraint;
    // both must be judged foreign.
    for (const char* schema : {"CREATE TABLE prefs(name TEXT, v INTEGER); INSERT INTO prefs VALUES('a', 1);",
                               "CREATE TABLE prefs(key TEXT, kind INTEGER, value); INSERT INTO prefs VALUES('a', 0, 1);"}) {
        SCOPED_TRACE(schema);
        test::TempDir dir;
        const std::string file = dir / "prefs.sqlite";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the bytes are read, so that the copy is complete and this connection no
        // longer holds the file when the store opens it.
        sqlite3_close(db);
        const std::string original = ReadAll(file);

        LogCapture log;
        ASSERT_TRUE(Prefs::Open(dir.path()));
        EXPECT_TRUE(log.Contains("not ours"));
        auto broken = BrokenFiles(dir.path());
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(ReadAll(dir / broken[0]), original);
        EXPECT_EQ(Prefs::Instance().size(), 0u);
        Prefs::Instance().SetInt("level", 3);
        ASSERT_TRUE(Prefs::Instance().Save());
        ASSERT_TRUE(Prefs::Open(dir.path()));
        EXPECT_EQ(Prefs::Instance().GetInt("level"), 3);
    }
}
