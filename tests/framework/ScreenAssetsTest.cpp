// The stub screens' asset root lays its links only inside a folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/ScreenHarness.h"
#include "support/TempDir.h"

using namespace qiv::test;
namespace fs = std::filesystem;

// No temporary folder to be had (as on a full disk): the working folder is left as it was.
TEST(ScreenAssets, WithoutAFolderOfItsOwnWritesNothing) {
    TempDir work;
    ASSERT_FALSE(work.path().empty());
    const fs::path cwd = fs::current_path();
    const char* old = std::getenv("TMPDIR");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    fs::current_path(work.path());
    setenv("TMPDIR", "/proc/self", 1);  // a folder where no folder can be made
    std::string root = "unset";
    {
        ScreenAssets assets;
        root = assets.root();
    }
    if (saved) setenv("TMPDIR", saved->c_str(), 1);
    else unsetenv("TMPDIR");
    fs::current_path(cwd);
    EXPECT_EQ(root, "");
    EXPECT_TRUE(fs::is_empty(work.path()));
}
