// Words Association: the word list and pair draw (AssociationAlgorithm) and the board through the real ladder
// with the shipped template (AssociationGame): sizes, lengths, thin lists, judging taps, the revive and the
// win.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Input.h"
#include "minigames/association/AssociationGame.h"
#include "minigames/hub/MiniGame_Main.h"
#include "support/WordBoardHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using Model = SubUI_Main_PersonalData_GameModel;

// Without a text the shipped list is used; otherwise the lines given here, each holding a word, a
// synonym and an antonym.
struct Algorithm : WordListObject<AssociationAlgorithm> {
    explicit Algorithm(const std::string& text = "") : WordListObject("MiniGames/AssociationWords", text) {}
};

// The real board over the real ladder, started from the ladder's start button.
struct Board : WordBoardHarness<AssociationGame> {
    // The hook holds the list by reference, and the default argument lives only until the
    // constructor call ends, so the hook must run during construction.
    explicit Board(const std::string& list = "")
        : WordBoardHarness(E_UIType::AssociationGame, Model::Association, [&list](AssociationGame* g) {
              // An empty list leaves the shipped words in place.
              if (!list.empty()) g->associationAlgorithm->Load(list);
          }) {}
    std::string Counter() { return game->progressTx->text(); }
    // A chip can be tapped only while its text is a raycast target; a matched chip loses that.
    bool Tappable(Item_AssociationGame_Text* c) { return c->text->raycastTarget(); }
};

}  // namespace

TEST(AssociationAlgorithm, DrawsPairsOfUsableWordsOverManySeeds) {
    Algorithm al;
    ASSERT_GE(al.a->wordInfos.size(), 150u);
    for (std::uint32_t seed = 1; seed <= 1000; ++seed) {
        // Seeding makes the draw repeatable, and the size check prints the seed so that a failure
        // can be replayed.
        Random::Seed(seed);
        // Two chips make a pair and an odd count rounds up: 13 chips ask for 7 pairs.
        for (auto [chips, pairs] :
             {std::pair{12, 6}, std::pair{18, 9}, std::pair{24, 12}, std::pair{13, 7}}) {
            const auto drawn = al.a->GetWords(chips);
            ASSERT_EQ(static_cast<int>(drawn.size()), pairs) << seed;
            std::set<std::string> keys;
            for (const auto& [word, partner] : drawn) {
                // No word may head two pairs, since the insert fails on a repeat.
                EXPECT_TRUE(keys.insert(word).second) << word;
                EXPECT_FALSE(al.a->IsBeyondLength(word)) << word;
                EXPECT_FALSE(al.a->IsBeyondLength(partner)) << partner;
            }
            // Fails only for a word paired with itself; a partner that also heads another pair is
            // allowed.
            for (const auto& p : drawn) EXPECT_FALSE(keys.count(p.second) && p.second == p.first);
        }
    }
    EXPECT_TRUE(al.a->GetWords(0).empty());
}

TEST(AssociationAlgorithm, LengthsDecideThePartnerAndThinListsStop) {
    // INEXPENSIVE has 11 letters and is too long, which leaves COSTLY as the only partner for
    // CHEAP. The AB and LONGWORDS rows load but cannot be drawn, being too short and too long.
    // EXTRA, a fourth field, is never a partner.
    Algorithm al("CHEAP,INEXPENSIVE,COSTLY\nAB,CD,EF\nLONGWORDS,BIG,SMALL\nGOOD,FINE,BAD,EXTRA\nA,B");
    ASSERT_EQ(al.a->wordInfos.size(), 4u);  // "A,B" has two fields, below minLength 3
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Random::Seed(seed);
        // A new capture for each seed, so the count of 1 below means one message per draw.
        LogCapture log;
        // Twelve chips ask for 6 pairs, but the list can give only 2; the draw must stop instead
        // of looking for more.
        const auto drawn = al.a->GetWords(12);
        // only CHEAP (always with COSTLY) and GOOD can be drawn; the list then runs dry
        std::map<std::string, std::string> pairs(drawn.begin(), drawn.end());
        ASSERT_EQ(pairs.size(), 2u);
        EXPECT_EQ(pairs["CHEAP"], "COSTLY");
        EXPECT_TRUE(pairs["GOOD"] == "FINE" || pairs["GOOD"] == "BAD");
        EXPECT_EQ(log.Count("gives only 2 pairs"), 1);
    }
}

TEST(AssociationAlgorithm, LookAlikeTableKeepsTheLaterRow) {
    Algorithm al("AAA,BBB,CCC");
    ASSERT_FALSE(al.a->SimilarWordDict.empty());
    EXPECT_EQ(al.a->SimilarWordDict["O"], (std::vector<std::string>{"0", "Q", "D"}));
    std::vector<std::string> words{"MOON"};
    // A count of 0 adds nothing. The next call, with 1, appends one altered word to the caller's
    // own list, at index 1.
    EXPECT_EQ(al.a->AddConfuseWords(words, 0).size(), 1u);
    Random::Seed(3);
    al.a->AddConfuseWords(words, 1);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_NE(words[1], "MOON");
    EXPECT_LE(words[1].size(), 8u);
}

TEST(AssociationAlgorithm, ShippedListDrawsLevelThreeBoardsWithoutAnError) {
    Algorithm al;
    LogCapture log;
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        Random::Seed(seed);
        // Twenty-four chips need 12 pairs. A draw that ran dry would also leave a line in the log,
        // which must stay empty over all 500 seeds.
        EXPECT_EQ(al.a->GetWords(24).size(), 12u);
    }
    EXPECT_EQ(log.lines().size(), 0u);
    // The file is held to plain line feeds with none after the last row, and its words to the
    // capitals A to Z.
    const std::string text = *Assets::LoadText("MiniGames/AssociationWords");
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.back(), '\n');
    for (const auto& w : al.a->wordInfos)
        for (const std::string& s : {w.word, w.synonym, w.antonym})
            for (char ch : s) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << s;
}

TEST(AssociationGame, BoardSizesByLevel) {
    Board b;
    // The counter's total is half the chip count, and the chip count follows MiniGameProgress 0, 1
    // and 2.
    for (auto [chips, counter] : {std::pair{12u, "0/6"}, std::pair{18u, "0/9"}, std::pair{24u, "0/12"}}) {
        SCOPED_TRACE(counter);
        EXPECT_EQ(b.Chips().size(), chips);
        EXPECT_EQ(b.Counter(), counter);
        EXPECT_EQ(b.game->wordsCount, static_cast<int>(chips));
        // the board frame takes the chips' height; the counter sits 65 above it
        const float frame = b.game->gameBoxImg->gameObject()->transform().sizeDelta().y;
        EXPECT_FLOAT_EQ(frame, b.game->content->transform().sizeDelta().y);
        // Progress 2 is the third and last size checked, so the loop leaves before it would start
        // a fourth board.
        if (b.State().MiniGameProgress == 2) break;
        // Progress is raised by hand in place of a win. The board takes its size when it starts,
        // so the ladder is opened again and its start button used.
        b.State().MiniGameProgress += 1;
        b.h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI);
        b.h.Run(2.0f);
        b.Start();
    }
}

TEST(AssociationGame, JudgingTaps) {
    // Six rows fill the 12 chips of the first board exactly, and no text occurs twice, so a chip
    // can be found by its text.
    Board b("HAPPY,GLAD,SAD\nFAST,QUICK,SLOW\nBIG,LARGE,SMALL\nHOT,WARM,COLD\nOLD,AGED,NEW\nWET,DAMP,DRY");
    // at() throws for a text that is not a key, so the chip passed in must carry a word the
    // dictionary holds.
    auto partner = [&](const std::string& w) { return b.game->levelWordsDict.at(w); };
    Item_AssociationGame_Text* a = b.Chips()[0];
    // tapped again: deselected at no cost
    b.Tap(a);
    EXPECT_TRUE(a->IsBackgroundShown());
    b.Tap(a);
    // The background is checked a moment after the second tap, once it has had time to go.
    b.h.Run(0.2f);
    EXPECT_FALSE(a->IsBackgroundShown());
    EXPECT_EQ(b.State().MiniGameVitality, 3);
    // a right pair, partner first
    Item_AssociationGame_Text* p = b.Chip(partner(a->GetText()));
    b.Tap(p);
    b.Tap(a);
    EXPECT_EQ(b.Counter(), "1/6");
    EXPECT_FALSE(b.Tappable(a));
    EXPECT_FALSE(b.Tappable(p));
    EXPECT_TRUE(b.h.TakeLog().find("sound:PairRight") != std::string::npos);
    // a wrong pair: a heart, both stay tappable
    std::vector<Item_AssociationGame_Text*> open;
    // Matched chips no longer take taps, so the next pairs are picked from those still open.
    for (auto* c : b.Chips())
        if (b.Tappable(c)) open.push_back(c);
    Item_AssociationGame_Text* x = open[0];
    Item_AssociationGame_Text* y = nullptr;
    // Keeps the last chip that does not belong to x; any such chip gives a wrong pair.
    for (auto* c : open)
        if (c != x && c->GetText() != partner(x->GetText())) y = c;
    b.Tap(x);
    b.Tap(y);
    // One wrong pair costs one heart, from 3 to 2, and leaves the counter alone.
    EXPECT_EQ(b.State().MiniGameVitality, 2);
    EXPECT_TRUE(b.Tappable(x));
    EXPECT_TRUE(b.Tappable(y));
    EXPECT_EQ(b.Counter(), "1/6");
    // a right pair, word first
    b.h.Run(0.5f);
    b.Tap(x);
    b.Tap(b.Chip(partner(x->GetText())));
    EXPECT_EQ(b.Counter(), "2/6");
}

// A partner drawn again as a later pair's word shows on two chips; each pair is right in both orders.
TEST(AssociationGame, ATextOnTwoChipsIsRightWithEitherPair) {
    // Synonym and antonym are the same in each row, which fixes the partners: AAA with BBB, and
    // BBB with CCC. The four chips then show BBB twice.
    Board b("AAA,BBB,BBB\nBBB,CCC,CCC");
    for (const auto& order : {std::vector<std::string>{"BBB", "AAA", "CCC", "BBB"},
                              std::vector<std::string>{"CCC", "BBB", "BBB", "AAA"}}) {
        // The first order ends in a win, which changes the progress, so both values are set back
        // before the second.
        b.State().MiniGameProgress = 0;
        b.State().MiniGameVitality = 3;
        // The win also closes the board, so the second order has to open it again.
        if (!b.h.Shown(E_UIType::AssociationGame)) b.h.Manager().OpenUI(E_UIType::AssociationGame, E_UIKinds::UI);
        {
            // the list holds both pairs only when AAA is drawn first; BBB first leaves it dry
            LogCapture thin;
            for (std::uint32_t seed = 1; seed < 50; ++seed) {
                Random::Seed(seed);
                ValueList none;
                // Builds a new board in place for each seed until the draw gives both pairs.
                b.game->ReadyInUI(none);
                if (b.Chips().size() == 4u) break;
            }
        }
        // Stops the test if none of the seeds gave four chips, since the taps below need both
        // pairs.
        ASSERT_EQ(b.Chips().size(), 4u);
        b.h.Run(0.3f);
        std::map<std::string, int> used;
        // The counter per text picks the next chip with that text: the first BBB tapped is chip 0,
        // the second chip 1. Neither is tied to the pair it was laid out for.
        for (const std::string& t : order) b.Tap(b.Chip(t, used[t]++));
        EXPECT_EQ(b.State().MiniGameVitality, 3);
        EXPECT_EQ(b.Counter(), "2/2");
        // Lets the win play out and the board close before the next order begins.
        b.h.Run(4.0f);
    }
}

TEST(AssociationGame, TheLastHeartOffersTheReviveAndTheLastPairWins) {
    Board b("HAPPY,GLAD,SAD\nFAST,QUICK,SLOW\nBIG,LARGE,SMALL\nHOT,WARM,COLD\nOLD,AGED,NEW\nWET,DAMP,DRY");
    auto partner = [&](const std::string& w) { return b.game->levelWordsDict.at(w); };
    // Nothing is matched in these rounds, so the first chip stays usable, and three wrong pairs
    // take the hearts from 3 to 0.
    for (int i = 0; i < 3; ++i) {
        auto chips = b.Chips();
        Item_AssociationGame_Text* x = chips[0];
        Item_AssociationGame_Text* y = nullptr;
        for (auto* c : chips)
            if (c != x && c->GetText() != partner(x->GetText())) y = c;
        b.Tap(x);
        b.Tap(y);
        b.h.Run(0.5f);
    }
    EXPECT_EQ(b.State().MiniGameVitality, 0);
    EXPECT_TRUE(MiniGameHarness::Blocked());
    // With the 0.5 s from the loop this makes 1.4 s, when the revive must not show yet; 0.2 s
    // later it must. Input is already blocked during the wait.
    b.h.Run(0.9f);
    EXPECT_FALSE(b.h.Shown(E_UIType::Continue));
    b.h.Run(0.2f);
    EXPECT_EQ(b.h.Chain(), "Continue<AssociationGame<MiniGame_Main<Main");
    b.h.Run(0.5f);
    // Gives the player enough coins to buy the revive, which returns one heart and keeps the board
    // open.
    b.h.Data().m_List_ResCount[0] = 100;
    ASSERT_TRUE(b.h.Tap("Canvas_Continue(Clone)/Panel/UBtn_Buy"));
    b.h.Run(0.5f);
    EXPECT_EQ(b.State().MiniGameVitality, 1);
    EXPECT_EQ(b.h.Chain(), "AssociationGame<MiniGame_Main<Main");

    // Drops the level events gathered so far, so the check at the end sees only those of the win.
    b.TakeLevelEvents();
    // Remembers the chips already used. Both chips of a pair are marked before the taps, so each
    // of the twelve is tapped only once.
    std::set<Item_AssociationGame_Text*> done;
    for (auto* c : b.Chips()) {
        if (done.count(c)) continue;
        Item_AssociationGame_Text* p = nullptr;
        for (auto* d : b.Chips())
            if (d != c && !done.count(d) && d->GetText() == partner(c->GetText())) p = d;
        done.insert(c);
        done.insert(p);
        b.Tap(c);
        b.Tap(p);
    }
    EXPECT_EQ(b.Counter(), "6/6");
    b.h.Run(3.5f);
    // The win is not booked at once: progress is still 0 after 3.5 s and 1 after 3.6 s, when the
    // ladder is back on top.
    EXPECT_EQ(b.State().MiniGameProgress, 0);
    b.h.Run(0.1f);
    EXPECT_EQ(b.State().MiniGameProgress, 1);
    EXPECT_EQ(b.TakeLevelEvents(), "lvComplete 1 association");
    EXPECT_EQ(b.h.Chain(), "MiniGame_Main<Main");
    // The ladder needs time to move on. Progress counts from 0, so a value of 1 shows as Level 2,
    // and input must be free again by then.
    b.h.Run(1.8f);
    EXPECT_EQ(b.TextAt(b.Root(E_UIType::MiniGame_Main), "Content/StartGamePanel/UBtn_Start/UTxMP_Level"),
              "Level 2");
    EXPECT_FALSE(MiniGameHarness::Blocked());
}
