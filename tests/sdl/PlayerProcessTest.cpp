// The player program itself, run as a child process: its flags, one game per data folder, stop signals.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "sdk/QivDUserData.h"
#include "support/TempDir.h"

namespace {

const std::string kPlayer = std::string(QIV_BINARY_DIR) + "/qivwords";

// A running player with its standard error read through a pipe.
class Child {
  public:
    explicit Child(std::vector<std::string> args) {
        int err[2];
        if (pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(err[1], 2);
            close(err[0]);
            close(err[1]);
            std::vector<char*> argv;
            argv.push_back(const_cast<char*>(kPlayer.c_str()));
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(kPlayer.c_str(), argv.data());
            _exit(127);
        }
        close(err[1]);
        err_ = err[0];
    }
    ~Child() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            Wait(5);
        }
        if (err_ >= 0) close(err_);
    }

    // Reads standard error until it holds text (true) or the time is up.
    bool WaitFor(const std::string& text, double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (output_.find(text) == std::string::npos) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
        }
        return true;
    }
    // The exit code once the process ends within the time, else -1 (or -2 for a signal).
    int Wait(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                while (ReadSome(0)) {
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
            }
            ReadSome(20);
        }
        return -1;
    }
    void Signal(int sig) { kill(pid_, sig); }
    const std::string& output() const { return output_; }

  private:
    bool ReadSome(int ms) {
        pollfd p{err_, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char buf[4096];
        ssize_t n = read(err_, buf, sizeof buf);
        if (n <= 0) return false;
        output_.append(buf, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int err_ = -1;
    bool exited_ = false;
    std::string output_;
};

}  // namespace

TEST(PlayerProgram, RefusesEmptyAndNonNumberValues) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--data-dir", ""},
        {"--headless", "--assets", ""},
        {"--headless", "--screenshot", ""},
        {"--headless", "--tap", "nan,nan@1"},
        {"--headless", "--tap", "inf,3@1"},
    };
    for (const auto& args : cases) {
        Child c(args);
        EXPECT_EQ(c.Wait(20), 2) << args[1] << " '" << args[2] << "'";
        EXPECT_NE(c.output().find("usage: qivwords"), std::string::npos) << c.output();
    }
}

// A long headless run ends on SIGTERM or Ctrl-C as a closed window does, saving on the way out; meanwhile a
// second game on the same data folder is refused in one line and touches nothing.
TEST(PlayerProgram, StopSignalsEndAHeadlessRunAndASecondGameIsRefused) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        qiv::test::TempDir data;
        Child first({"--headless", "--frames", "100000000", "--data-dir", data.path()});
        ASSERT_TRUE(first.WaitFor("placement nd_splash", 30)) << first.output();

        Child second({"--headless", "--frames", "1", "--data-dir", data.path()});
        EXPECT_EQ(second.Wait(30), 1);
        EXPECT_EQ(second.output(), "qivwords: " + data.path() +
                                       " is in use by another running qivwords; not starting a second one\n");

        first.Signal(sig);
        ASSERT_EQ(first.Wait(30), 0) << first.output();
        EXPECT_NE(first.output().find("qivwords: ran "), std::string::npos) << first.output();
        EXPECT_EQ(first.output().find("ran 100000000 frames"), std::string::npos);

        ASSERT_TRUE(qiv::Prefs::Open(data.path()));
        auto profile = QivDUserData::Parse(qiv::Prefs::Instance().GetString(QivDUserData::STR_SAVE_KEY));
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->m_Int_OpenTimes, 1);  // the first game's, saved on its way out
        qiv::Prefs::OpenInMemory();
    }
}

// The level editor's run: its scene on the editor platform, no preference and no host request; the editor
// flags refused in one line where they do not apply.
TEST(PlayerProgram, TheEditorRunsItsOwnSceneWithoutPreferencesOrHost) {
    namespace fs = std::filesystem;
    qiv::test::TempDir home, out;
    const char* oldHome = std::getenv("HOME");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string keepHome = oldHome ? oldHome : "", keepXdg = oldXdg ? oldXdg : "";
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home.path() + "/data").c_str(), 1);
    const std::string shot = out.path() + "/editor.png";
    Child editor({"--editor", "--headless", "--frames", "30", "--screenshot", shot});
    const int code = editor.Wait(60);
    oldHome ? setenv("HOME", keepHome.c_str(), 1) : unsetenv("HOME");
    oldXdg ? setenv("XDG_DATA_HOME", keepXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    ASSERT_EQ(code, 0) << editor.output();
    EXPECT_TRUE(fs::is_regular_file(shot));
    EXPECT_NE(editor.output().find("qivwords: editor ran 30 frames"), std::string::npos) << editor.output();
    EXPECT_TRUE(fs::is_empty(home.path())) << "no preferences or data written";
    // The SDK is not started, so no placement is asked for and nothing goes to a host.
    EXPECT_EQ(editor.output().find("placement"), std::string::npos) << editor.output();
    EXPECT_EQ(editor.output().find("host"), std::string::npos) << editor.output();

    const std::vector<std::vector<std::string>> refused = {
        {"--editor", "--headless", "--platform", "android"},
        {"--editor-mode", "pack", "--headless"},
        {"--editor", "--editor-mode", "levels"},
        {"--editor", "--data-dir", out.path()},
    };
    for (const auto& args : refused) {
        Child c(args);
        EXPECT_EQ(c.Wait(20), 2) << args[0] << " " << args[1];
        EXPECT_EQ(std::count(c.output().begin(), c.output().end(), '\n') >= 1, true) << c.output();
    }
}
