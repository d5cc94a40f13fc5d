#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "support/TempDir.h"

using namespace qiv;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> BrokenFiles(const std::string& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.sqlite.broken-", 0) == 0)
            out.push_back(e.path().filename().string());
    return out;
}

}  // namespace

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
        p.SetInt(keys[i] + "#i", static_cast<int>(i) - 5);
    }
    p.SetInt("min", INT_MIN);
    p.SetInt("max", INT_MAX);
    p.SetFloat("f", 0.99f);
    p.SetFloat("tiny", 1e-30f);
    p.SetString("empty", "");
    ASSERT_TRUE(p.Save());

    ASSERT_TRUE(Prefs::Open(store));
    Prefs& q = Prefs::Instance();
    EXPECT_EQ(q.path(), store + "/prefs.sqlite");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(q.GetString(keys[i], "?"), "v:" + keys[i]) << i;
        EXPECT_EQ(q.GetInt(keys[i] + "#i", 99), static_cast<int>(i) - 5) << i;
    }
    EXPECT_EQ(q.GetInt("min"), INT_MIN);
    EXPECT_EQ(q.GetInt("max"), INT_MAX);
    EXPECT_EQ(q.GetFloat("f"), 0.99f);
    EXPECT_EQ(q.GetFloat("tiny"), 1e-30f);
    EXPECT_TRUE(q.HasKey("empty"));
    EXPECT_EQ(q.GetString("empty", "d"), "");
    EXPECT_EQ(q.GetString("f", "d"), "d");  // types stay apart after a reopen too
    // No key became a file.
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(store)) files.push_back(e.path().filename().string());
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
    EXPECT_EQ(Prefs::Instance().size(), 1u);
    EXPECT_EQ(Prefs::Instance().GetString("after"), "x");
}

TEST(Prefs, GarbageFileIsMovedAsideAndANewStoreStarts) {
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
        EXPECT_EQ(BrokenFiles(dir.path()).size(), 1u);
    }
}

TEST(Prefs, UnusableFolderFallsBackToMemory) {
    test::TempDir dir;
    dir.Write("file", "x");
    LogCapture log;
    EXPECT_FALSE(Prefs::Open(dir / "file/sub"));
    EXPECT_TRUE(log.Contains("memory"));
    Prefs& p = Prefs::Instance();
    EXPECT_FALSE(p.persistent());
    p.SetInt("a", 1);
    EXPECT_TRUE(p.Save());
    EXPECT_EQ(p.GetInt("a"), 1);
}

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
                if (gen % 2)
                    p.DeleteKey("odd");
                else
                    p.SetInt("odd", gen);
                if (!p.Save()) _exit(4);
                if (write(pipefd[1], &gen, sizeof gen) != sizeof gen) _exit(5);
            }
        }
        close(pipefd[1]);
        int confirmed = 0, gen = 0;
        while (confirmed < 5 + round * 7 && read(pipefd[0], &gen, sizeof gen) == sizeof gen) confirmed = gen;
        usleep(500 * round);  // land the kill at different points of a save
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        while (read(pipefd[0], &gen, sizeof gen) == sizeof gen) confirmed = gen;
        close(pipefd[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        LogCapture log;
        ASSERT_TRUE(Prefs::Open(dir.path()));
        EXPECT_TRUE(BrokenFiles(dir.path()).empty());
        Prefs& p = Prefs::Instance();
        int saved = std::stoi(p.GetString("gen", "0"));
        EXPECT_GE(saved, confirmed);
        EXPECT_LE(saved, confirmed + 1);
        for (int k = 0; k < kKeys; ++k) ASSERT_EQ(p.GetInt("k" + std::to_string(k)), saved) << k;
        EXPECT_EQ(p.HasKey("odd"), saved % 2 == 0);
    }
}
