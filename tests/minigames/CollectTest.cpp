// Words Collect: the group draw and unrelated words (CollectAlgorithm) and the board through the real ladder
// with the shipped template (CollectGame): sizes, target labels, judging taps, the flight and its trail, the
// Debug model's win, the revive and the win.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_Config.h"
#include "minigames/collect/CollectGame.h"
#include "minigames/hub/MiniGame_Main.h"
#include "support/WordBoardHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Model = SubUI_Main_PersonalData_GameModel;

// The text goes through WordListObject together with the list's asset name. Tests that pass their
// own text know each line of it, while those that pass none work on a list of at least 40 lines.
struct Algorithm : WordListObject<CollectAlgorithm> {
    explicit Algorithm(const std::string& text = "") : WordListObject("MiniGames/CollectWords", text) {}
};

// The line number of every text of the list.
std::map<std::string, int> LineOf(const CollectAlgorithm& a) {
    std::map<std::string, int> out;
    for (std::size_t i = 0; i < a.wordInfoArr.size(); ++i)
        for (std::string_view f : qiv::Split(a.wordInfoArr[i], ',')) out.emplace(std::string(f), static_cast<int>(i));
    return out;
}

// The real board over the real ladder, started from the ladder's start button at that many levels won.
struct Board : WordBoardHarness<CollectGame> {
    // The callback puts the given words into the game's algorithm and sets the levels won before
    // play starts. It holds the list by reference, so the harness must call it while the
    // constructor runs and not keep it for later.
    explicit Board(const std::string& list = "", int progress = 0)
        : WordBoardHarness(E_UIType::CollectGame, Model::Collect, [&list, progress](CollectGame* g) {
              if (!list.empty()) g->collectAlgorithm->Load(list);
              RAMData::Get().MiniGameProgress = progress;
          }) {}
    // The first chip that is (or is not) a related word on the board.
    Item_AssociationGame_Text* Related(bool related) {
        // A chip counts as related when its word is a key of the game's dict. Chips that no longer
        // take taps are passed over, so after a right tap the next call gives another chip, and
        // null once none is left. A wrong chip stays tappable and can come back again.
        for (auto* c : Chips())
            if (c->text->raycastTarget() && (game->dict.count(c->GetText()) != 0) == related) return c;
        return nullptr;
    }
    Text* Label(int i) { return game->targetTxMPs[static_cast<std::size_t>(i)].get(); }
    std::vector<GameObject*> TrailObjects() {
        // rfind with position 0 is a prefix test, so a name with something after
        // "CollectGame_Trail" matches too. The pointers are raw and hold only as long as the
        // trails live; a test that runs time on needs weak references instead.
        std::vector<GameObject*> out;
        GameObject* screen = game->gameObject();
        for (std::size_t i = 0; i < screen->childCount(); ++i)
            if (screen->GetChild(i)->name().rfind("CollectGame_Trail", 0) == 0) out.push_back(screen->GetChild(i));
        return out;
    }
    int Trails() { return static_cast<int>(TrailObjects().size()); }
};

}  // namespace

TEST(CollectAlgorithm, DrawsGroupsFromDistinctLinesOverManySeeds) {
    Algorithm al;
    ASSERT_GE(al.a->wordInfoArr.size(), 40u);
    // at() throws for a text that is not in the list, so a drawn word that was made up or cut
    // wrongly fails the test too.
    const std::map<std::string, int> line = LineOf(*al.a);
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        Random::Seed(seed);
        // Groups, related words per group, chips on the board. Full groups give 1 x 3 = 3, 2 x 4 =
        // 8 and 3 x 4 = 12 related words, which leaves 6, 7 and 9 places for unrelated ones.
        for (auto [groups, related, chips] : {std::tuple{1, 3, 9}, std::tuple{2, 4, 15}, std::tuple{3, 4, 21}}) {
            const auto drawn = al.a->GetWords(groups, related);
            ASSERT_EQ(static_cast<int>(drawn.size()), groups) << seed;
            std::set<int> lines;
            std::set<std::string> texts;
            std::vector<std::string> board;
            for (const auto& g : drawn) {
                // The first text is the group's head and the rest are its related words. A group
                // of one would have nothing to find, and the copy from begin() + 1 below needs the
                // head to exist.
                ASSERT_GE(g.size(), 2u);
                EXPECT_LE(static_cast<int>(g.size()), related + 1);
                // insert reports false for a line already seen, so two groups from the same line
                // fail here.
                EXPECT_TRUE(lines.insert(line.at(g[0])).second) << g[0];
                for (const std::string& t : g) {
                    EXPECT_TRUE(texts.insert(t).second) << t;
                    EXPECT_EQ(line.at(t), line.at(g[0])) << t;
                }
                // The head stays off the board, since it is the target's label and not a chip.
                board.insert(board.end(), g.begin() + 1, g.end());
            }
            // The second argument is how many words to add, not the final size. With groups
            // shorter than asked for, more unrelated words make up the difference.
            al.a->IncreaseConfusionWord(board, chips - static_cast<int>(board.size()));
            ASSERT_EQ(static_cast<int>(board.size()), chips);
            EXPECT_EQ(std::set<std::string>(board.begin(), board.end()).size(), board.size());
        }
    }
    // The lower edges: no groups asked for gives an empty draw, and no words asked for leaves the
    // board as it was.
    EXPECT_TRUE(al.a->GetWords(0, 4).empty());
    std::vector<std::string> words{"APPLE"};
    al.a->IncreaseConfusionWord(words, 0);
    EXPECT_EQ(words.size(), 1u);
}

TEST(CollectAlgorithm, ShortLinesSharedTextsAndThinLists) {
    // A has more related words than the four asked for, B has a single one, and C shares A1 and A2
    // with A. Three groups from three lines means every draw holds all of them, and only their
    // order and words change with the seed.
    Algorithm al("A,A1,A2,A3,A4,A5\nB,B1\nC,A1,A2,C1");
    const std::map<std::string, int> line = LineOf(*al.a);
    bool sawShared = false;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Random::Seed(seed);
        const auto drawn = al.a->GetWords(3, 4);
        ASSERT_EQ(drawn.size(), 3u);
        std::set<std::string> texts;
        for (const auto& g : drawn) {
            for (const std::string& t : g) EXPECT_TRUE(texts.insert(t).second) << t;
            if (g[0] == "B") {
                EXPECT_EQ(g, (CollectAlgorithm::Group{"B", "B1"}));  // a short line: a target of 1
            }
            EXPECT_LE(g.size(), 5u);
        }
        // A1 and A2 stay with whichever of A and C was drawn first
        for (const auto& g : drawn)
            if (g[0] == "C" && g.size() < 4) sawShared = true;
    }
    // C alone would give its head and three related words, four texts. When A comes first and
    // takes four of its five words, at most one of A1 and A2 is left, so C falls to two or three
    // texts. The flag proves that some seed reached this case.
    EXPECT_TRUE(sawShared);
    {
        LogCapture log;
        Random::Seed(1);
        // More groups than lines gives what there is, three, and one log entry instead of a
        // failure.
        EXPECT_EQ(al.a->GetWords(4, 4).size(), 3u);
        EXPECT_EQ(log.Count("has only 3 lines"), 1);
    }
    {
        LogCapture log;
        std::vector<std::string> words{"A", "A1"};
        al.a->IncreaseConfusionWord(words, 20);
        // Six texts in A's line, two in B's and only C and C1 new in the third make 10. Two were
        // on the board already, so 8 are added although 20 were asked for.
        EXPECT_EQ(words.size(), 10u);  // every text of the list once
        EXPECT_EQ(log.Count("has only 10 texts"), 1);
    }
    {
        LogCapture log;
        Algorithm bad("A,A1\n\nB\nC,C1\n");
        EXPECT_EQ(bad.a->wordInfoArr, (std::vector<std::string>{"A,A1", "C,C1"}));
        // The empty line, the lone B and the empty piece after the last line break are each
        // reported and dropped, which makes three.
        EXPECT_EQ(log.Count("has no related word"), 3);
    }
}

TEST(CollectAlgorithm, ShippedListDrawsLevelThreeBoardsWithoutAnError) {
    // The capture starts before the list is loaded, so a complaint about a bad line would be
    // counted as well as one from a draw.
    LogCapture log;
    Algorithm al;
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        Random::Seed(seed);
        auto groups = al.a->GetWords(3, 4);
        std::vector<std::string> board;
        for (const auto& g : groups) board.insert(board.end(), g.begin() + 1, g.end());
        al.a->IncreaseConfusionWord(board, 21 - static_cast<int>(board.size()));
        EXPECT_EQ(board.size(), 21u);
    }
    EXPECT_EQ(log.lines().size(), 0u);
    const std::string text = *Assets::LoadText("MiniGames/CollectWords");
    // The raw text is checked because a carriage return would stick to the last word of a line,
    // and a line break at the end would make an empty last line, which loading reports.
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.back(), '\n');
    // each text once over the whole list, capitals only, three or four related words a line
    std::set<std::string> texts;
    for (const std::string& l : al.a->wordInfoArr) {
        const auto fields = qiv::Split(l, ',');
        EXPECT_TRUE(fields.size() == 4u || fields.size() == 5u) << l;
        for (std::string_view f : fields) {
            EXPECT_TRUE(texts.insert(std::string(f)).second) << f;
            for (char ch : f) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << f;
        }
    }
}

TEST(CollectGame, BoardSizesAndLayoutByLevel) {
    Board b;
    // One round per level, with the chips and targets expected. The end of each round moves on to
    // the next level, so the rounds depend on their order.
    for (auto [chips, targets] : {std::pair{9u, 1u}, std::pair{15u, 2u}, std::pair{21u, 3u}}) {
        SCOPED_TRACE(chips);
        EXPECT_EQ(b.Chips().size(), chips);
        ASSERT_EQ(b.game->targetWords.size(), targets);
        int related = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            // The screen has three labels at every level, and those beyond the level's targets
            // must be hidden.
            EXPECT_EQ(b.Label(static_cast<int>(i))->gameObject()->activeSelf(), i < targets);
            if (i < targets) related += b.game->targetWords[i].count;
        }
        // The dict has one entry per related word. Its size equals the sum of the targets' counts
        // only if no word belongs to two targets.
        EXPECT_EQ(static_cast<int>(b.game->dict.size()), related);
        EXPECT_LE(related, targets == 1 ? 3 : 4 * static_cast<int>(targets));
        // the frame takes the chips' height; the targets and the frame, 60 apart, centred together
        const Transform& frame = b.game->gameBoxImg->gameObject()->transform();
        const Transform& top = b.game->targetContent->transform();
        EXPECT_FLOAT_EQ(frame.sizeDelta().y, b.game->content->transform().sizeDelta().y);
        // The positions are centres, so half the height is added or taken away to get an edge.
        // With heights of 100 and 500 the block is 660 high: the edges lie at 330 and -330 and add
        // up to 0, and the gap runs from 230 down to 170, which is 60.
        const float upper = top.anchoredPosition().y + top.sizeDelta().y / 2;
        const float lower = frame.anchoredPosition().y - frame.sizeDelta().y / 2;
        EXPECT_NEAR(upper + lower, 0, 0.01);
        EXPECT_NEAR(top.anchoredPosition().y - top.sizeDelta().y / 2 -
                        (frame.anchoredPosition().y + frame.sizeDelta().y / 2),
                    60, 0.01);
        if (b.State().MiniGameProgress == 2) break;
        // The progress is raised by hand instead of by a win, and the ladder is opened again so
        // that Start can begin the next board from its button.
        b.State().MiniGameProgress += 1;
        b.h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI);
        b.h.Run(2.0f);
        // Drops what the way back to the ladder logged, so the music found below comes from
        // starting the level.
        b.h.TakeLog();
        b.Start();
        // the level's row of the table gives the music
        EXPECT_NE(b.h.TakeLog().find(b.State().MiniGameProgress == 1 ? "sound:BGM_Game3" : "sound:BGM_Game1"),
                  std::string::npos);
    }
}

TEST(CollectGame, TargetLabelsFlightAndTrail) {
    // Each line has at least three related words, so the target is 3 whichever line is drawn. The
    // head is therefore read from the game and not fixed here.
    Board b("FRUIT,APPLE,PEAR,PLUM\nCOLOR,RED,BLUE,GREEN,PINK\nPET,DOG,CAT,FISH");
    ASSERT_EQ(b.game->targetWords.size(), 1u);
    const std::string head = b.game->targetWords[0].word;
    EXPECT_EQ(b.Label(0)->text(), head + " (0/<color=#F8B500>3</color>)");
    EXPECT_EQ(b.Label(0)->color().a, 1.0f);
    for (int found = 1; found <= 3; ++found) {
        Item_AssociationGame_Text* c = b.Related(true);
        b.Tap(c);
        EXPECT_FALSE(c->text->raycastTarget());
        // The count rises with the tap itself, and only the label waits for the flight.
        EXPECT_EQ(b.game->targetWords[0].progress, found);
        // the label shows the count when the flight lands, 0.3 s after the tap
        b.h.Run(0.25f);
        // Looks for the new count before the slash. On the third tap the old label is "(2/" and a
        // coloured 3, but that 3 is followed by "<", so "3/" is not found by mistake.
        EXPECT_EQ(b.Label(0)->text().find(std::to_string(found) + "/"), std::string::npos);
        b.h.Run(0.1f);
        if (found < 3) {
            EXPECT_EQ(b.Label(0)->text(),
                      head + " (" + std::to_string(found) + "/<color=#F8B500>3</color>)");
            EXPECT_EQ(b.Trails(), 1);
            // 0.25 + 0.1 + 0.9 makes 1.25 s since the tap, just past the trail's 1.2 s.
            b.h.Run(0.9f);
            EXPECT_EQ(b.Trails(), 0);
        }
    }
    // A complete target has the whole label in the colour, where an open one colours the total
    // alone.
    EXPECT_EQ(b.Label(0)->text(), "<color=#F8B500>" + head + " (3/3)</color>");
    b.h.Run(0.3f);
    EXPECT_NEAR(b.Label(0)->color().a, 0.7f, 0.01f);
    EXPECT_EQ(b.State().MiniGameVitality, 3);
    EXPECT_TRUE(MiniGameHarness::Blocked());
}

// The trail goes 1.2 s after the tap even when the screen is hidden meanwhile.
TEST(CollectGame, TrailGoesWithTheScreenHidden) {
    Board b;
    b.Tap(b.Related(true));
    EXPECT_EQ(b.Trails(), 1);
    // The raw pointers would dangle once the trails are destroyed. The weak references turn false
    // instead, which also tells a destroyed trail from one that merely left the screen.
    std::vector<WeakRef<GameObject>> trails;
    for (GameObject* g : b.TrailObjects()) trails.emplace_back(g);
    ASSERT_EQ(trails.size(), 1u);
    b.game->gameObject()->SetActive(false);
    b.h.Run(1.0f);
    EXPECT_TRUE(trails[0]);
    b.h.Run(0.25f);
    EXPECT_FALSE(trails[0]);
}

TEST(CollectGame, WrongChipsCostHeartsTheLastOffersTheReviveAndAllTargetsWin) {
    Board b;
    Item_AssociationGame_Text* wrong = b.Related(false);
    b.Tap(wrong);
    EXPECT_EQ(b.State().MiniGameVitality, 2);
    EXPECT_TRUE(b.h.TakeLog().find("sound:PairError") != std::string::npos);
    b.h.Run(0.5f);
    b.Tap(wrong);  // still tappable, and it costs again
    EXPECT_EQ(b.State().MiniGameVitality, 1);
    b.h.Run(0.5f);
    b.Tap(b.Related(false));
    EXPECT_EQ(b.State().MiniGameVitality, 0);
    EXPECT_TRUE(MiniGameHarness::Blocked());
    // The offer comes between 1.4 s and 1.6 s after the last heart is lost, and input stays
    // blocked as the wait begins.
    b.h.Run(1.4f);
    EXPECT_FALSE(b.h.Shown(E_UIType::Continue));
    b.h.Run(0.2f);
    EXPECT_EQ(b.h.Chain(), "Continue<CollectGame<MiniGame_Main<Main");
    b.h.Run(0.5f);
    // Exactly the price of one revive, which gives back one heart and not all three.
    b.h.Data().m_List_ResCount[0] = 100;
    ASSERT_TRUE(b.h.Tap("Canvas_Continue(Clone)/Panel/UBtn_Buy"));
    b.h.Run(0.5f);
    EXPECT_EQ(b.State().MiniGameVitality, 1);
    EXPECT_EQ(b.h.Chain(), "CollectGame<MiniGame_Main<Main");

    // Empties the record, so that the check after the win sees the win's own event only. The loop
    // that follows ends because a right chip stops taking taps.
    b.TakeLevelEvents();
    while (Item_AssociationGame_Text* c = b.Related(true)) b.Tap(c);
    EXPECT_TRUE(b.game->targetWords[0].IsComplete());
    // The win is counted between 3.5 s and 3.6 s after the last tap. Until then the progress must
    // not move.
    b.h.Run(3.5f);
    EXPECT_EQ(b.State().MiniGameProgress, 0);
    b.h.Run(0.1f);
    EXPECT_EQ(b.State().MiniGameProgress, 1);
    EXPECT_EQ(b.TakeLevelEvents(), "lvComplete 1 collect");
    EXPECT_EQ(b.h.Chain(), "MiniGame_Main<Main");
    b.h.Run(1.8f);
    EXPECT_EQ(b.TextAt(b.Root(E_UIType::MiniGame_Main), "Content/StartGamePanel/UBtn_Start/UTxMP_Level"),
              "Level 2");
    EXPECT_FALSE(MiniGameHarness::Blocked());
}

TEST(CollectGame, InTheDebugModelOneTapWins) {
    Board b;
    Qiv_Config* config = Qiv_Config::GetInstance();
    // The config is a single shared object, so the model is put back for the tests that follow.
    // Keep to EXPECT between the change and the restore: a failed ASSERT would leave the test with
    // Debug still set.
    const auto model = config->m_E_GameModel;
    config->m_E_GameModel = Qiv_Config::E_GameModel::Debug;
    // A wrong chip is tapped on purpose, as a right one would not show that the Debug model skips
    // the judging. No heart is lost.
    b.Tap(b.Related(false));
    EXPECT_EQ(b.State().MiniGameVitality, 3);
    b.h.Run(3.6f);
    config->m_E_GameModel = model;
    EXPECT_EQ(b.State().MiniGameProgress, 1);
    EXPECT_EQ(b.h.Chain(), "MiniGame_Main<Main");
}
