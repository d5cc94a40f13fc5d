/*
 * Checks how asset paths without an extension are resolved to files under a root folder, and which
 * requests count as missing or refused. The root is state shared by the whole process: fixture
 * tests begin at the fixture tree, and tests that need special files point it at a temporary
 * directory. Loads return an optional, so a missing file and an empty one stay distinct.
 * Asynchronous loads advance only while engine frames run, and report their result through a
 * request object.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

using namespace qiv;

namespace {
class AssetsTest : public ::testing::Test {
  protected:
    // Runs before each fixture test, so a root moved to a temporary directory by one test does not
    // carry over into the next.
    void SetUp() override { Assets::SetRoot(QIV_FIXTURES "/assets"); }
};
}  // namespace

TEST_F(AssetsTest, MissingAndEmptyAreDifferentAnswers) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    const std::vector<Case> cases = {
        {"Texts/a", "alpha"},       {"Texts/empty", ""},          {"Texts/missing", std::nullopt},
        {"Texts/b", "{\"k\":1}"},   {"Texts/c", "x,y\n1,2\n"},    {"Texts/d", "bin"},
        {"Texts/both", "txt wins"},  // .txt comes before .json
        {"Texts/e", std::nullopt},   // a picture is not a text
        {"Texts/a.txt", "alpha"},    // a path that carries its extension
        {"Texts/sub/n", "nested"},  {"LevelConfig/1-1", "1,2,3"}, {"Texts", std::nullopt},  // a folder
    };
    for (const auto& c : cases) EXPECT_EQ(Assets::LoadText(c.path), c.text) << c.path;
    // Templates come from .json alone. For the same path LoadText gives the .txt content, and
    // Texts/a, which has no .json, is no template.
    EXPECT_EQ(Assets::LoadTemplate("Texts/both"), "\"json loses\"");
    EXPECT_EQ(Assets::LoadTemplate("Texts/a"), std::nullopt);
}

TEST_F(AssetsTest, SpritesClipsAndExistence) {
    // The result is a full file path with the extension that was found, not the asset path that
    // was passed in.
    EXPECT_EQ(Assets::ResolveSprite("Pics/star"), Assets::Root() + "/Pics/star.png");
    EXPECT_EQ(Assets::ResolveSprite("Pics/none"), std::nullopt);
    EXPECT_EQ(Assets::ResolveSprite("Pics/drawn"), Assets::Root() + "/Pics/drawn.svg");
    EXPECT_EQ(Assets::ResolveSprite("Pics/badge"), Assets::Root() + "/Pics/badge.svg");  // before its .png
    // Listed names carry no extension and come sorted. Pics/badge appears once although it exists
    // in two formats.
    EXPECT_EQ(Assets::ListFolder("Pics", AssetKind::Sprite),
              (std::vector<std::string>{"Pics/badge", "Pics/drawn", "Pics/star"}));
    EXPECT_EQ(Assets::ResolveClip("Sounds/click"), Assets::Root() + "/Sounds/click.wav");
    EXPECT_EQ(Assets::ResolveClip("Sounds/music"), Assets::Root() + "/Sounds/music.ogg");
    // The file exists, but the asset kind decides which extensions are tried, and a picture does
    // not resolve as a clip.
    EXPECT_EQ(Assets::ResolveClip("Pics/star"), std::nullopt);
    // Existence does not depend on the kind of asset, and an empty file counts as present. Folders
    // do not.
    for (const char* p : {"Texts/a", "Texts/empty", "Pics/star", "Sounds/music"})
        EXPECT_TRUE(Assets::Exists(p)) << p;
    for (const char* p : {"Texts/zzz", "Pics", "Texts/sub"}) EXPECT_FALSE(Assets::Exists(p)) << p;
}

TEST_F(AssetsTest, PathsOutsideTheRootAreRefused) {
    test::TempDir dir;
    dir.Write("assets/in.txt", "in");
    // This file really exists beside the root, so "../secret" would find it if the dots were
    // followed. A nullopt below therefore comes from the refusal and not from a missing file.
    dir.Write("secret.txt", "secret");
    Assets::SetRoot(dir / "assets");
    // Proves that the new root works; without this, the empty results below would say nothing.
    ASSERT_EQ(Assets::LoadText("in"), "in");
    // Refusal goes by the form of the path: "./in" would lead to a file inside the root and is
    // still turned down.
    for (const char* bad :
         {"../secret", "a/../../secret", "..", "/etc/hostname", "./in", "a//in", "in/", "..\\secret", ""}) {
        // A new capture for each path ties the "refused" message to that path alone.
        LogCapture log;
        EXPECT_EQ(Assets::LoadText(bad), std::nullopt) << bad;
        EXPECT_FALSE(Assets::Exists(bad)) << bad;
        EXPECT_FALSE(Assets::ResolveSprite(bad).has_value()) << bad;
        // For the empty path the second operand is true, so this check sets no rule for what
        // LoadFolder returns there.
        EXPECT_TRUE(Assets::LoadFolder(bad).empty() || std::string(bad).empty()) << bad;
        EXPECT_TRUE(log.Contains("refused")) << bad;
    }
    EXPECT_EQ(Assets::LoadText(dir / "secret"), std::nullopt);
}

TEST_F(AssetsTest, FolderLoadsInNameOrder) {
    auto entries = Assets::LoadFolder("Texts");
    std::vector<std::string> names;
    for (auto& e : entries) names.push_back(e.name);
    // "both" is listed once although it has two files, and the picture "e" and the folder "sub"
    // are left out.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "both", "c", "d", "empty"}));
    EXPECT_EQ(entries[2].content, "txt wins");
    EXPECT_EQ(entries[5].content, "");
    EXPECT_EQ(Assets::ListFolder("Sounds", AssetKind::Clip),
              (std::vector<std::string>{"Sounds/click", "Sounds/music"}));
    EXPECT_TRUE(Assets::LoadFolder("Nothing").empty());
}

TEST_F(AssetsTest, AsyncLoadProgressesOverFramesToOne) {
    test::TempDir dir;
    // Three full frame budgets plus 100 bytes need a fourth frame, which is where the four
    // progress values below come from.
    std::string big(3 * Assets::kAsyncBytesPerFrame + 100, 'x');
    dir.Write("Canvas_UI/Canvas_Big.json", big);
    dir.Write("Canvas_UI/Canvas_Small.json", "{}");
    Assets::SetRoot(dir.path());

    auto bigReq = Assets::LoadTemplateAsync("Canvas_UI/Canvas_Big");
    auto smallReq = Assets::LoadTemplateAsync("Canvas_UI/Canvas_Small");
    auto missing = Assets::LoadTextAsync("Canvas_UI/None");
    int doneCalls = 0;
    bigReq->OnDone([&](const AssetRequest& r) {
        ++doneCalls;
        EXPECT_EQ(r.progress(), 1.0f);
    });
    EXPECT_FALSE(bigReq->isDone());
    EXPECT_EQ(bigReq->progress(), 0.0f);

    std::vector<float> seen;
    // The limit of 10 frames ends the loop even if the request never finishes.
    for (int frame = 0; frame < 10 && !bigReq->isDone(); ++frame) {
        Engine::Instance().RunFrames(1);
        seen.push_back(bigReq->progress());
    }
    ASSERT_TRUE(bigReq->isDone());
    EXPECT_EQ(seen.size(), 4u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_EQ(bigReq->text(), big);
    EXPECT_EQ(doneCalls, 1);

    EXPECT_TRUE(smallReq->isDone());
    EXPECT_EQ(smallReq->text(), "{}");
    // Done means only that the work is over. A missing file also ends with progress 1, and text()
    // tells the difference.
    EXPECT_TRUE(missing->isDone());
    EXPECT_EQ(missing->progress(), 1.0f);
    EXPECT_EQ(missing->text(), std::nullopt);

    // More frames after completion must not call the callback again.
    Engine::Instance().RunFrames(2);
    EXPECT_EQ(doneCalls, 1);
    int late = 0;
    bigReq->OnDone([&](const AssetRequest&) { ++late; });  // already done: called at once
    EXPECT_EQ(late, 1);
}

// What stands at an asset's path is outside input too: anything but a regular file is missing at once
// (a named pipe would block a plain open for ever), and a text far too big is refused before it is read.
TEST(Assets, PipesAndHugeTextsAreNotRead) {
    test::TempDir dir;
    Assets::SetRoot(dir.path());
    std::filesystem::create_directories(dir / "QivConfig");
    ASSERT_EQ(mkfifo((dir / "QivConfig/OP_STRATEGY.json").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "Scenes.json").c_str(), 0600), 0);
    // The file is created empty and then stretched to one byte above the limit. Its neighbour gets
    // exactly the limit, which must still load, so the two pin the boundary.
    const std::string huge = dir.Write("Texts/huge.json", "");
    std::filesystem::resize_file(huge, Assets::kMaxTextBytes + 1);  // sparse: costs no disk
    dir.Write("Texts/limit.txt", "");
    std::filesystem::resize_file(dir / "Texts/limit.txt", Assets::kMaxTextBytes);

    LogCapture log;
    EXPECT_EQ(Assets::LoadText("QivConfig/OP_STRATEGY"), std::nullopt);
    EXPECT_EQ(Assets::LoadTemplate("Scenes"), std::nullopt);
    EXPECT_FALSE(Assets::Exists("QivConfig/OP_STRATEGY"));
    EXPECT_EQ(Assets::LoadText("Texts/huge"), std::nullopt);
    // The count is taken before the asynchronous load of the same file further down, so it covers
    // one refusal.
    EXPECT_EQ(log.Count("more than a text asset may"), 1);
    EXPECT_EQ(Assets::LoadText("Texts/limit")->size(), Assets::kMaxTextBytes);

    auto pipe = Assets::LoadTextAsync("QivConfig/OP_STRATEGY");
    auto big = Assets::LoadTextAsync("Texts/huge");
    // One frame must settle both requests, since neither file's content is to be read.
    Engine::Instance().RunFrames(1);
    EXPECT_TRUE(pipe->isDone());
    EXPECT_EQ(pipe->text(), std::nullopt);
    EXPECT_TRUE(big->isDone());
    EXPECT_EQ(big->text(), std::nullopt);
}

TEST(Assets, DefaultRootIsTheSourceTreesAssets) {
    // Reads the root before setting one, so the default must be in force when this test starts.
    EXPECT_EQ(Assets::Root(), QIV_SOURCE_ASSETS);
    Assets::SetRoot("/elsewhere");
    EXPECT_EQ(Assets::Root(), "/elsewhere");
    Assets::Reset();
    EXPECT_EQ(Assets::Root(), QIV_SOURCE_ASSETS);
}
