// The Trivia question bank (TriviaAlgorithm) and the question screen (TriviaGame) with its shipped template,
// driven headless through the real hub: the file format, the picks, answering right and wrong, the lives-out
// offer and revive, the answer buttons' colours, whole runs on the shipped questions, and the shipped file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Input.h"
#include "meta/UI_OpenChest.h"
#include "minigames/trivia/TriviaAlgorithm.h"
#include "minigames/trivia/UI_MiniGameTrivia_Main.h"
#include "minigames/trivia/UI_TriviaGame.h"
#include "support/MiniGameHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using WordInfo = TriviaAlgorithm::WordInfo;

// A bank on a scene object of its own, filled from the text.
struct Bank {
    // Members are initialised in declaration order, so the object must stay above the component
    // that is added to it. Destroying the object in the destructor ends the component's use too.
    GameObject* object = GameObject::Create("Bank");
    TriviaAlgorithm* bank = object->AddComponent<TriviaAlgorithm>();
    explicit Bank(const std::string& text) { bank->Load(text); }
    ~Bank() { GameObject::Destroy(object); }
};

// The brackets make empty answers and stray characters visible: b, an empty string and c become
// "[b],[],[c]".
std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) out += (out.empty() ? "" : ",") + ("[" + s + "]");
    return out;
}

// The real question screen over the real hub, started from the hub's start button.
struct Quiz : MiniGameHarness {
    UI_TriviaGame* game = nullptr;
    explicit Quiz(const std::string& bank = "") {
        h.Mount(E_UIType::TriviaGame);
        game = Screen<UI_TriviaGame>(E_UIType::TriviaGame);
        // woken once, so the shipped file is read before a test's bank replaces it
        game->gameObject()->SetActive(true);
        game->gameObject()->SetActive(false);
        // An empty text skips the Load and leaves the shipped questions in place.
        if (!bank.empty()) game->triviaAlgorithmScript->Load(bank);
        h.Manager().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {false, 1});
        h.Run(0.3f);
        // Calls and log lines from opening the hub are dropped, so tests can compare the log for
        // equality with what their own steps caused.
        host->ClearCalls();
        h.TakeLog();
    }
    void Start() {
        ASSERT_TRUE(h.Tap("Canvas_MiniGameTrivia_Main(Clone)/Content/StartGamePanel/UBtn_Start"));
        h.Frames(2);
    }
    Item_TriviaGame* Button(int i) { return game->item_TriviaGames[static_cast<std::size_t>(i)].get(); }
    // Returns the first button still clickable whose answer is right or wrong as asked. Tried
    // buttons are skipped, so repeated calls with false walk through the wrong answers; null means
    // none is left, and Tap reports that as a failure.
    Item_TriviaGame* ButtonWith(bool right) {
        for (int i = 0; i < 4; ++i)
            if ((Button(i)->GetAnswerStr() == game->wordInfo.rightAnswer) == right &&
                Button(i)->IsClickable())
                return Button(i);
        return nullptr;
    }
    void Tap(Item_TriviaGame* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(Input::Tap(b->gameObject()));
        h.Frames(2);
    }
    // Sorted, so the result does not depend on which button got which answer.
    std::string Answers() {
        std::vector<std::string> a;
        for (int i = 0; i < 4; ++i) a.push_back(Button(i)->GetAnswerStr());
        std::sort(a.begin(), a.end());
        return Join(a);
    }
    // Only the part of the state name after the prefix is kept, so "heartbroke_red" reads "red". A
    // state name shorter than the prefix would make substr throw.
    std::string Hearts() {
        std::string out;
        for (auto& heart : game->miniGameTemplateScript->heartbrokes)
            out += (out.empty() ? "" : " ") + heart->currentState().substr(std::string("heartbroke_").size());
        return out;
    }
    // A right answer and the whole celebration, back at the hub with its advance played.
    void WinLevel() {
        Start();
        Tap(ButtonWith(true));
        // The first part outlasts the 2.75 s the win is held, the second the hub's advance. A
        // shorter run would leave input blocked for the next Start.
        h.Run(2.8f + 1.4f);
    }
};

constexpr const char* kBankOfTen =
    "Q0|a0|b@c@d\nQ1|a1|b@c@d\nQ2|a2|b@c@d\nQ3|a3|b@c@d\nQ4|a4|b@c@d\nQ5|a5|b@c@d\nQ6|a6|b@c@d\nQ7|a7|b@c@d\n"
    "Q8|a8|b@c@d\nQ9|a9|b@c@d";

}  // namespace

TEST(TriviaAlgorithm, ReadsTheQuestionFile) {
    struct Case {
        const char* text;
        const char* bank;  // "question=right:wrong,wrong;..." of every question kept
    };
    // The cases fix the format: fields split at |, wrong answers at @, and fields after the third
    // are ignored. Only \n ends a line, so a \r stays in the last answer. A blank line ends the
    // reading, so the question after it is lost, while a final newline adds nothing. A question
    // with two wrong answers is still kept; the picks, not the reader, pass over it.
    const Case cases[] = {
        {"q|a|b@c@d@e", "q=a:[b],[c],[d],[e]"},
        {"q|a|b@@c", "q=a:[b],[],[c]"},
        {"q|a|b@c@d|more|and more", "q=a:[b],[c],[d]"},
        {"q|a|b@c@d\r\nr|x|y@z@w", "q=a:[b],[c],[d\r];r=x:[y],[z],[w]"},
        {"q|a|b@c@d\n\nr|x|y@z@w", "q=a:[b],[c],[d]"},
        {"q|a|b@c@d\nr|x|y@z@w\n", "q=a:[b],[c],[d];r=x:[y],[z],[w]"},
        {"q|a|b@c\nr|x", "q=a:[b],[c]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture log;
        Bank b(c.text);
        std::string out;
        for (const WordInfo& w : b.bank->wordInfos)
            out += (out.empty() ? "" : ";") + w.questions + "=" + w.rightAnswer + ":" + Join(w.errorAnswers);
        EXPECT_EQ(out, c.bank);
    }
}

TEST(TriviaAlgorithm, PicksOnlyAskableQuestionsUniformly) {
    // A question needs at least three wrong answers to be asked. B and G have two and D has one,
    // while the two separators of F give three empty answers, which count. That leaves ids 0, 2,
    // 4, 5 and 7.
    Bank b("A|a|1@2@3\nB|b|1@2\nC|c|1@2@3@4\nD|d|1\nE|e|1@2@3\nF|f|@@\nG|g|x@y\nH|h|1@2@3");
    Random::Seed(1234);
    std::map<int, int> counts;
    for (int i = 0; i < 10000; ++i) {
        // A fresh list for each pick keeps the draws independent, so each of the five ids is
        // expected 10000 / 5 = 2000 times. Drawing among all eight and stepping on from an
        // unaskable one would give C its own share plus B's, about 2500, outside the tolerance.
        std::vector<int> asked;
        ++counts[b.bank->GetWordInfoId(asked)];
    }
    // Checked before the loop below, because counts[id] would insert a missing id.
    EXPECT_EQ(counts.size(), 5u);
    for (int id : {0, 2, 4, 5, 7}) {
        SCOPED_TRACE(id);
        EXPECT_NEAR(counts[id], 2000, 200);
    }
}

TEST(TriviaAlgorithm, ARunNeverRepeatsAndAnExhaustedBankStartsAgain) {
    Bank b(kBankOfTen);
    Random::Seed(7);
    std::vector<int> asked;
    // The bank only reads the list to avoid repeats; adding the picked id is the caller's job.
    for (int i = 0; i < 10; ++i) asked.push_back(b.bank->GetWordInfoId(asked));
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 10u);  // ten picks, ten questions

    LogCapture log;
    // With all ten ids listed nothing new is left, so the call empties the caller's list, logs
    // once and still returns a question. The returned id is not added to the list, which is why it
    // is empty afterwards.
    const int again = b.bank->GetWordInfoId(asked);
    EXPECT_GE(again, 0);
    EXPECT_TRUE(asked.empty());  // every one was asked: the list starts over
    EXPECT_EQ(log.Count("every question was asked"), 1);

    // The capture is set up before the bank because the message comes while the bank loads in its
    // constructor.
    LogCapture none;
    Bank empty("q|a|b@c\nr|s|t");
    EXPECT_EQ(none.Count("no question with three wrong answers"), 1);
    std::vector<int> noAsked;
    // -1 stands for no question, and GetWordInfo answers it with a blank entry, so a caller may
    // pass the id on unchecked.
    EXPECT_EQ(empty.bank->GetWordInfoId(noAsked), -1);
    EXPECT_TRUE(empty.bank->GetWordInfo(-1).questions.empty());
}

TEST(TriviaGame, ALevelShowsTheQuestionWithItsFirstThreeWrongAnswers) {
    // The fourth wrong answer, e, must not appear on a button. Several runs are made so that one
    // lucky draw cannot hide it.
    Quiz q("q|a|b@c@d@e");
    for (int run = 0; run < 5; ++run) {
        q.Start();
        EXPECT_EQ(q.TakeLevelEvents(), "lvStart 1 triviaQuiz");
        EXPECT_EQ(q.TextAt(q.Root(E_UIType::TriviaGame), "Content/QuestionPanel/UTxMP_Question"), "q");
        EXPECT_EQ(q.Answers(), "[a],[b],[c],[d]");
        EXPECT_EQ(
            q.TextAt(q.Root(E_UIType::TriviaGame), "Content/MiniGameTemplate/Top/LevelPlate/UTxMP_Level"),
            "Level 1");
        EXPECT_EQ(q.Hearts(), "red red red");
        EXPECT_NE(q.h.TakeLog().find("sound:lovewinter"), std::string::npos);
        // Returning to the hub without an answer completes no level, so the next start is level 1
        // again with full hearts.
        q.h.Manager().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI);
        q.h.Run(0.2f);
    }
}

TEST(TriviaGame, ARightAnswerCompletesTheLevelAndTheHubAdvances) {
    Quiz q(kBankOfTen);
    q.WinLevel();
    q.WinLevel();
    // Drops the events of the two won levels, so the next check sees only the start of level 3.
    q.TakeLevelEvents();
    q.Start();
    EXPECT_EQ(q.TakeLevelEvents(), "lvStart 3 triviaQuiz");
    q.h.TakeLog();
    Item_TriviaGame* right = q.ButtonWith(true);
    q.Tap(right);
    // TakeLog also empties the log, so this check sees only the tap's sound and the next one only
    // the sounds of the celebration.
    EXPECT_EQ(q.h.TakeLog(), "sound:PairRight");
    EXPECT_TRUE(MiniGameHarness::Blocked());
    q.h.Run(0.25f);
    EXPECT_EQ(q.h.TakeLog(), "sound:Completed sound:Fireworks sound:Clap");
    EXPECT_TRUE(q.ActiveAt(q.Root(E_UIType::TriviaGame), "Content/MiniGameTemplate/Win/EndTitle"));
    // 0.25 + 2.45 = 2.70 s after the tap the screen is still held; the next 0.1 s passes the 2.75
    // s mark, and completion is reported and the screen closed.
    q.h.Run(2.45f);
    EXPECT_EQ(q.h.Chain(), "TriviaGame<MiniGameTrivia_Main<Main");
    EXPECT_TRUE(MiniGameHarness::Blocked());  // held 2.75 s
    q.h.Run(0.1f);
    EXPECT_EQ(q.TakeLevelEvents(), "lvComplete 3 triviaQuiz");
    EXPECT_EQ(q.h.Chain(), "MiniGameTrivia_Main<Main");
    EXPECT_EQ(q.State().MiniGameProgress, 3);
    // The hub's labels are read only after its advance has played and input is free again.
    q.h.Run(1.4f);
    EXPECT_EQ(
        q.TextAt(q.Root(E_UIType::MiniGameTrivia_Main), "Content/Board/ProgressContent/Tag/UTxMP_Progress"),
        "3");
    EXPECT_EQ(q.TextAt(q.Root(E_UIType::MiniGameTrivia_Main), "Content/LevelCount/UTxMP_Level"), "Level 4");
    EXPECT_FALSE(MiniGameHarness::Blocked());
}

TEST(TriviaGame, ThreeWrongAnswersOpenLivesOutAndARevivePlaysOn) {
    Quiz q("q|a|b@c@d");
    q.Start();
    // Hearts are lost from the last to the first while the vitality goes 2, 1, 0.
    const std::vector<const char*> hearts = {"red red An", "red An An", "An An An"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Item_TriviaGame* wrong = q.ButtonWith(false);
        q.Tap(wrong);
        // A tried button goes off, so the next ButtonWith(false) finds another one; three rounds
        // use up all the wrong answers.
        EXPECT_FALSE(wrong->IsClickable());
        EXPECT_EQ(q.State().MiniGameVitality, 2 - i);
        EXPECT_EQ(q.Hearts(), hearts[static_cast<std::size_t>(i)]);
        // Lets the button reach its error colour. After the third answer it also covers the short
        // delay before LivesOut opens, which the chain check after the loop relies on.
        q.h.Run(0.2f);
        EXPECT_EQ(wrong->backgroundImg->color(), wrong->errorColor);
    }
    EXPECT_EQ(q.h.Chain(), "LivesOut<TriviaGame<MiniGameTrivia_Main<Main");
    EXPECT_TRUE(MiniGameHarness::Blocked());  // until the pop-up's in-animation has ended
    q.h.Run(0.4f);
    EXPECT_FALSE(MiniGameHarness::Blocked());

    q.h.Data().m_List_ResCount[0] = 150;
    ASSERT_TRUE(q.h.Tap("Canvas_LivesOut(Clone)/Panel/UBtn_Buy"));
    q.h.Run(0.5f);
    EXPECT_EQ(q.h.Chain(), "TriviaGame<MiniGameTrivia_Main<Main");
    // The revive gives back one life, not three.
    EXPECT_EQ(q.Hearts(), "red black black");
    int clickable = 0;
    for (int i = 0; i < 4; ++i) clickable += q.Button(i)->IsClickable() ? 1 : 0;
    // The question stays the same after the revive: three of the four buttons were tried, so only
    // the right answer is left.
    EXPECT_EQ(clickable, 1);  // the tried buttons stay off
    q.Tap(q.ButtonWith(true));
    q.h.Run(3.0f);
    EXPECT_EQ(q.State().MiniGameProgress, 1);
}

TEST(TriviaGame, LivesOutOpensATenthOfASecondAfterTheLastHeart) {
    Quiz q("q|a|b@c@d");
    q.Start();
    // With one life left, a single wrong answer is enough to run out.
    q.State().MiniGameVitality = 1;
    q.Tap(q.ButtonWith(false));
    EXPECT_TRUE(MiniGameHarness::Blocked());
    // Brackets the delay of 0.1 s: closed after 0.05 s, open after 0.05 + 0.07 = 0.12 s.
    q.h.Run(0.05f);
    EXPECT_FALSE(q.h.Shown(E_UIType::LivesOut));
    q.h.Run(0.07f);
    EXPECT_TRUE(q.h.Shown(E_UIType::LivesOut));
}

TEST(TriviaGame, APressThenACancelRestoresTheColour) {
    Quiz q("q|a|b@c@d");
    q.Start();
    Item_TriviaGame* b = q.Button(0);
    b->OnClick_Cancel();  // no press: nothing
    q.h.Run(0.2f);
    EXPECT_EQ(b->backgroundImg->color(), b->normalColor);
    // A press only colours the button and sets isClick; the answer is not judged yet. That is why
    // cancelling costs no heart and leaves the screen open, whichever answer button 0 holds.
    b->OnClick_PointerDown();
    q.h.Run(0.2f);
    EXPECT_EQ(b->backgroundImg->color(), b->selectColor);
    EXPECT_TRUE(b->isClick);
    b->OnClick_Cancel();
    q.h.Run(0.2f);
    EXPECT_EQ(b->backgroundImg->color(), b->normalColor);
    EXPECT_FALSE(b->isClick);
    EXPECT_EQ(q.State().MiniGameVitality, 3);
    EXPECT_EQ(q.h.Chain(), "TriviaGame<MiniGameTrivia_Main<Main");
}

TEST(TriviaGame, AnEmptyBankShowsNoQuestionAndBackStillWorks) {
    LogCapture log;
    // The question is read but has only two wrong answers, so there is nothing to ask. All four
    // answer buttons must then be hidden while the way out keeps working.
    Quiz q("q|a|b@c");
    q.Start();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(q.Button(i)->gameObject()->activeSelf());
    ASSERT_TRUE(q.h.Tap("Canvas_TriviaGame(Clone)/Content/UBtn_Back"));
    q.h.Run(0.5f);
    EXPECT_EQ(q.h.Chain(), "QuitAndFail<TriviaGame<MiniGameTrivia_Main<Main");
}

TEST(TriviaGame, TenRightAnswersOnTheShippedSetWinTheGoldChestFiveTheBronze) {
    {
        Quiz q;
        std::set<std::string> asked;
        for (int i = 0; i < 10; ++i) {
            // After five wins the hub offers to stop or go on. Continue starts the sixth level
            // itself, so this round must not press the hub's start button.
            if (i == 5) {
                ASSERT_EQ(q.h.Chain(), "TriviaContinue<MiniGameTrivia_Main<Main");
                q.h.Run(0.5f);
                ASSERT_TRUE(q.h.Tap("Canvas_TriviaContinue(Clone)/Panel/UBtn_Continue"));
                q.h.Frames(2);
                asked.insert(q.game->wordInfo.questions);
                q.Tap(q.ButtonWith(true));
                q.h.Run(4.2f);
                continue;
            }
            q.Start();
            asked.insert(q.game->wordInfo.questions);
            q.Tap(q.ButtonWith(true));
            q.h.Run(4.2f);
        }
        // A set drops repeats, so ten entries mean that no question came twice, even across the
        // continue offer.
        EXPECT_EQ(asked.size(), 10u);
        EXPECT_EQ(q.h.Chain(), "OpenChest<MiniGameTrivia_Main<Main");
        EXPECT_EQ(q.Screen<UI_OpenChest>(E_UIType::OpenChest)->m_E_ChestType,
                  UI_OpenChest::E_ChestType::TriviaGoldChest);
        q.h.Run(2.2f);
        ASSERT_TRUE(q.h.Tap("Canvas_OpenChest(Clone)/Panel/UBtn_Claim"));
        q.h.Run(1.0f);
        // Claiming the chest ends the run and closes the hub as well.
        EXPECT_EQ(q.h.Chain(), "Main");
    }
    {
        // A new screen and hub, so the ten wins above do not count towards this run.
        Quiz q;
        for (int i = 0; i < 5; ++i) q.WinLevel();
        ASSERT_EQ(q.h.Chain(), "TriviaContinue<MiniGameTrivia_Main<Main");
        q.h.Run(0.5f);
        ASSERT_TRUE(q.h.Tap("Canvas_TriviaContinue(Clone)/Panel/UBtn_Quit"));
        q.h.Run(2.2f);
        EXPECT_EQ(q.Screen<UI_OpenChest>(E_UIType::OpenChest)->m_E_ChestType,
                  UI_OpenChest::E_ChestType::TriviaBronzeChest);
    }
}

TEST(TriviaGame, TheShippedQuestionsAreWellFormed) {
    const std::optional<std::string> text = Assets::LoadText("MiniGames/TriviaQuestions");
    ASSERT_TRUE(text);
    // The reader splits at \n only, so a \r would end up in the last answer of its line.
    EXPECT_EQ(text->find('\r'), std::string::npos);
    ASSERT_FALSE(text->empty());
    // The line count below is newlines plus one: two lines with one newline between them give 2. A
    // final newline would make it one too high.
    EXPECT_NE(text->back(), '\n');
    const std::size_t lines = static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n')) + 1;
    LogCapture log;
    Bank b(*text);
    EXPECT_EQ(log.Count("TriviaAlgorithm: the question file"), 0);
    // Reading stops at a blank line, so comparing the counts also catches questions lost behind
    // one.
    EXPECT_EQ(b.bank->wordInfos.size(), lines);  // every line read
    EXPECT_GE(lines, 100u);
    std::set<std::string> questions;
    for (const WordInfo& w : b.bank->wordInfos) {
        SCOPED_TRACE(w.questions);
        EXPECT_TRUE(questions.insert(w.questions).second);
        ASSERT_EQ(w.errorAnswers.size(), 3u);
        std::set<std::string> answers(w.errorAnswers.begin(), w.errorAnswers.end());
        answers.insert(w.rightAnswer);
        // Equal answers collapse in the set: a right answer repeated among the wrong ones gives 3.
        // Buttons are told apart by their text, so such a question would show two right ones.
        EXPECT_EQ(answers.size(), 4u);
        for (const std::string& a : answers) EXPECT_FALSE(a.empty());
    }
}
