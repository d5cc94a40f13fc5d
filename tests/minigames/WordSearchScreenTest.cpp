// The Word Search screen from its shipped template, driven headless through pointer events at cell centres:
// grid geometry, drag selection and its sounds, the release rules, the hint, the answer chips and whole
// shipped levels to the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Assets.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Tool.h"
#include "minigames/wordsearch/WordSearch.h"
#include "support/WordSearchHarness.h"

using qiv::test::WordSearchHarness;
using Puzzle = WordSearchLevelGeneration::Puzzle;
using E_UIType = Qiv_UIHelper::E_UIType;

namespace {

// A grid given as screen columns, each read from the top row down.
Puzzle Columns(const std::vector<std::string>& columns) {
    // The generator's grid lies on its side here: its height is the number of screen columns and
    // its width the number of screen rows. Appending the columns one after another therefore gives
    // its row-major cells. At least one column is needed, all of the same length.
    Puzzle p;
    p.height = static_cast<int>(columns.size());
    p.width = static_cast<int>(columns.front().size());
    for (const std::string& c : columns) p.cells.insert(p.cells.end(), c.begin(), c.end());
    return p;
}

// A board of one repeated letter cannot spell the answer ABC that the geometry tests pass, so no
// drag on it completes a word.
Puzzle Filled(int columns, int rows, char c = 'Q') {
    return Columns(std::vector<std::string>(static_cast<std::size_t>(columns),
                                            std::string(static_cast<std::size_t>(rows), c)));
}

// Returns the name in the last "sound:" entry, or an empty string if there is none. Entries are
// separated by spaces: "sound:p1 sound:p5" gives "p5". The 6 skips the prefix, and an entry at the
// end of the log has no space after it.
std::string LastSound(const std::string& log) {
    const auto at = log.rfind("sound:");
    if (at == std::string::npos) return "";
    const auto end = log.find(' ', at);
    return log.substr(at + 6, end == std::string::npos ? std::string::npos : end - at - 6);
}

// The added spaces make the match cover a whole entry, even at either end of the log, so asking
// for "p1" is not satisfied by "p14".
bool Has(const std::string& log, const std::string& sound) {
    return (" " + log + " ").find(" sound:" + sound + " ") != std::string::npos;
}

// Length of the selection under way, with the pressed cell included.
int Selected(WordSearch* s) {
    return static_cast<int>(s->puzzleWords.size());
}

// Each test gets its own harness, and so a fresh screen, opened on the first shipped level. Tests
// that need known letters then replace the grid through PlayGrid.
class WordSearchScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(w.screen, nullptr);
        w.Open(0);
    }
    WordSearchHarness w;
};

}  // namespace

// ---- geometry --------------------------------------------------------------------------------------------

TEST_F(WordSearchScreen, GridOfSixColumnsAndEightRowsAtThePitchCentred) {
    w.screen->PlayGrid({"ABC"}, Filled(6, 8));
    WordSearch_GameContent& c = w.Content();
    ASSERT_EQ(c.GetColumns(), 6);
    ASSERT_EQ(c.GetRows(), 8);
    const qiv::Vec2 size = c.transform().rect().size();
    // The pitch is the smaller of the two fits, after 40 units of margin across and 50 down. A
    // board of 1000 by 850 would give min(960 / 6, 800 / 8) = 100.
    const float b = std::min((size.x - 40) / 6, (size.y - 50) / 8);
    EXPECT_FLOAT_EQ(c.GetPitch(), b);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 8; ++j) {
            WordSearch_PuzzleWord* cell = w.Cell(i, j);
            ASSERT_NE(cell, nullptr);
            // Cells are centred on the board: columns run from -2.5 to 2.5 pitches, and rows from
            // 3.5 down to -3.5, since y grows upwards while j counts downwards.
            EXPECT_NEAR(cell->transform().anchoredPosition().x, b * i - b * 2.5f, 1e-3);
            EXPECT_NEAR(cell->transform().anchoredPosition().y, b * 3.5f - b * j, 1e-3);
            EXPECT_NEAR(cell->transform().localScale().x, b / 240, 1e-5);
            EXPECT_EQ(cell->GetX(), i);
            EXPECT_EQ(cell->GetY(), j);
        }
    // The limits are the centres of the outermost cells, not the edges of the board.
    EXPECT_FLOAT_EQ(c.GetMinW(), -2.5f * b);
    EXPECT_FLOAT_EQ(c.GetMaxW(), 2.5f * b);
    EXPECT_FLOAT_EQ(c.GetMinH(), -3.5f * b);
    EXPECT_FLOAT_EQ(c.GetMaxH(), 3.5f * b);
    // An index off the grid gives null, on either side of the range.
    EXPECT_EQ(c.GetPuzzleWord(6, 0), nullptr);
    EXPECT_EQ(c.GetPuzzleWord(0, -1), nullptr);
    // A level of W*H asks the generator for W screen columns and H screen rows.
    w.screen->GameStart(0);
    EXPECT_EQ(w.Content().GetColumns(), w.screen->levelInfo.w);
    EXPECT_EQ(w.Content().GetRows(), w.screen->levelInfo.h);
}

// The angle starts at left and runs through down, right and up. Each direction owns a 45 degree
// sector centred on its own angle, and the ends of the left sector, 22.5 and 337.5, both belong to
// left. An angle just below zero counts as left too.
TEST(WordSearchDrag, DirectionOfAnAngle) {
    using D = Tool::Dir;
    struct Case {
        float angle;
        D dir;
    };
    for (const Case& c : std::vector<Case>{{22.5f, D::left},
                                           {22.6f, D::leftDown},
                                           {337.5f, D::left},
                                           {-10, D::left},
                                           {90, D::down},
                                           {180, D::right},
                                           {270, D::up},
                                           {45, D::leftDown},
                                           {135, D::rightDown},
                                           {225, D::rightUp},
                                           {315, D::leftUp}})
        EXPECT_EQ(Tool::GetDir(c.angle), c.dir) << c.angle;
}

// Along an axis a cell joins 0.375 of a pitch before its centre; on a diagonal the reach follows the whole
// pointer distance; past the edge the selection stops at the edge cell, whose centre ends the bar.
TEST_F(WordSearchScreen, ReachAlongAxesAndDiagonalsAndTheEdge) {
    w.screen->PlayGrid({"ABC"}, Filled(9, 9));
    WordSearch_PuzzleWord* first = w.Cell(4, 4);
    const qiv::Vec2 f = first->transform().anchoredPosition();
    const float b = w.Content().GetPitch();
    // The scale is the pitch over 240, so 90 * s below is 0.375 of a pitch at any board size.
    const float s = first->GetScale();
    struct Case {
        const char* name;
        qiv::Vec2 unit;  // pointer direction, screen axes
        float cellDistance;
    };
    const float r2 = std::sqrt(2.0f);
    for (const Case& c :
         {Case{"right", {1, 0}, b}, Case{"up", {0, 1}, b}, Case{"left", {-1, 0}, b},
          Case{"rightDown", {1 / r2, -1 / r2}, b * r2}, Case{"leftUp", {-1 / r2, 1 / r2}, b * r2}}) {
        // From the middle of a 9 by 9 board there are four cells to each side, so k covers the
        // reach up to the edge.
        for (int k = 1; k <= 4; ++k)
            for (float eps : {-1.0f, 1.0f}) {
                // One unit short of the threshold and one unit past it. With a pitch of 100, the
                // second cell joins at 100 - 37.5 = 62.5 along an axis: 61.5 still selects one
                // cell and 63.5 selects two. On a diagonal the threshold is about 141.4 - 37.5 =
                // 103.9.
                const float t = k * c.cellDistance - 90 * s + eps;
                w.Press(w.PointOf(first));
                w.MoveTo(w.ScreenOf({f.x + c.unit.x * t, f.y + c.unit.y * t}));
                EXPECT_EQ(Selected(w.screen), eps > 0 ? k + 1 : k) << c.name << " k=" << k << " eps=" << eps;
                // Ends the drag so that the next distance starts from a fresh press.
                w.Release(w.PointOf(first));
            }
    }
    // Far past the right edge: columns 4..8, the bar ending on the edge cell's centre.
    w.Press(w.PointOf(first));
    w.MoveTo(w.ScreenOf({f.x + 2000, f.y}));
    ASSERT_EQ(Selected(w.screen), 5);
    EXPECT_EQ(w.screen->puzzleWords.back().get(), w.Cell(8, 4));
    WordSearch_Line* bar = w.screen->line.get();
    ASSERT_NE(bar, nullptr);
    // The bar is sized in units before scaling, where a pitch is 240: four steps make 960, and the
    // 201 of a one-cell dot brings it to 1161.
    EXPECT_NEAR(bar->transform().sizeDelta().x, 4 * b / s + 201, 0.05);
    // The bar is placed by its middle, halfway between columns 4 and 8, which is two pitches from
    // the first cell.
    EXPECT_NEAR(bar->transform().anchoredPosition().x, f.x + 2 * b, 0.01);
    w.Release(w.PointOf(first));
}

// The sound's number follows the number of selected cells in both directions, so shrinking from
// five cells to two plays p2. Only the newest cell of the selection is enlarged, and a cell that
// drops out gets its plain colour and size back.
TEST_F(WordSearchScreen, MovingBackShrinksTheSelectionDownToP1) {
    w.screen->PlayGrid({"ABC"}, Filled(9, 9));
    WordSearch_PuzzleWord* first = w.Cell(2, 4);
    w.Press(w.PointOf(first));
    EXPECT_EQ(LastSound(w.h->TakeLog()), "p1");
    EXPECT_TRUE(first->IsEnlarged());
    w.MoveTo(w.PointOf(w.Cell(6, 4)));
    EXPECT_EQ(Selected(w.screen), 5);
    EXPECT_EQ(LastSound(w.h->TakeLog()), "p5");
    EXPECT_TRUE(w.Cell(6, 4)->IsEnlarged());
    EXPECT_FALSE(first->IsEnlarged());
    // The tip box shows the letters selected so far, here five of the filler letter.
    EXPECT_EQ(w.screen->tipBox->GetText(), "QQQQQ");
    // One jump back by three columns has to drop every cell after column 3, not just the last one.
    w.MoveTo(w.PointOf(w.Cell(3, 4)));
    EXPECT_EQ(Selected(w.screen), 2);
    EXPECT_EQ(LastSound(w.h->TakeLog()), "p2");
    EXPECT_FALSE(w.Cell(6, 4)->IsEnlarged());
    EXPECT_EQ(w.Cell(5, 4)->txMP->color(), w.Cell(5, 4)->unSelectColor);
    EXPECT_EQ(w.Cell(3, 4)->txMP->color(), w.Cell(3, 4)->selectColor);
    w.MoveTo(w.PointOf(first));
    EXPECT_EQ(Selected(w.screen), 1);
    EXPECT_EQ(LastSound(w.h->TakeLog()), "p1");
    w.Release(w.PointOf(first));
    // p14 is the highest clip: a 15-cell row plays p14 at its end.
    w.screen->PlayGrid({"ABC"}, Filled(15, 3));
    w.Press(w.PointOf(w.Cell(0, 1)));
    w.MoveTo(w.PointOf(w.Cell(14, 1)));
    EXPECT_EQ(Selected(w.screen), 15);
    EXPECT_EQ(LastSound(w.h->TakeLog()), "p14");
    w.Release(w.PointOf(w.Cell(14, 1)));
}

// Colours are drawn from a pool without putting them back, so nine kept bars use nine different
// ones.
TEST_F(WordSearchScreen, NineBarsInNineColoursThenANewCycle) {
    WordSearch_LineManager& lines = w.Lines();
    qiv::GameObject* parent = w.Content().gameObject();
    std::set<std::string> seen;
    for (int i = 0; i < 9; ++i) {
        // The cast gives the null pointer a type, so that the call selects the overload taking a
        // cell.
        WordSearch_Line* bar = lines.GetLine(parent, static_cast<WordSearch_PuzzleWord*>(nullptr));
        ASSERT_NE(bar, nullptr);
        const qiv::Color c = bar->GetColor();
        // The colour is turned into text to serve as a set key; its alpha is left out.
        seen.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
        // Keeps the bar, as after a found word, so its colour does not go back to the pool.
        lines.InLine(bar);
    }
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_TRUE(lines.randColorPool.empty());
    lines.GetLine(parent, static_cast<WordSearch_PuzzleWord*>(nullptr));
    // The tenth bar finds the pool empty, refills it with nine colours and takes one, which leaves
    // eight.
    EXPECT_EQ(lines.randColorPool.size(), 8u);
    // A new level returns every bar and starts a fresh cycle.
    lines.Init();
    EXPECT_TRUE(lines.lines.empty());
    EXPECT_TRUE(lines.randColorPool.empty());
}

// ---- release ---------------------------------------------------------------------------------------------

namespace {
// CAT runs down the first column and COW along the top row, both from the top-left cell.
const std::vector<std::string> kCatCow = {"CATZZZ", "OZZZZZ", "WZZZZZ", "ZZZZZZ", "ZZZZZZ", "ZZZZZZ"};
}  // namespace

TEST_F(WordSearchScreen, ReleaseRules) {
    WordSearch* s = w.screen;
    s->PlayGrid({"CAT", "COW"}, Columns(kCatCow));
    WordSearch_LineManager& lines = w.Lines();
    WordSearch_PuzzleWord* c00 = w.Cell(0, 0);

    // A one-cell tap: the error sound, the bar and its colour back to the pool.
    w.Press(w.PointOf(c00));
    WordSearch_Line* bar = s->line.get();
    ASSERT_NE(bar, nullptr);
    // Counted after the press, while the bar holds a colour, so the release must bring the count
    // up by exactly one.
    const std::size_t colours = lines.randColorPool.size();
    // Discards the sounds of the press, so that the check below sees what the release played.
    w.h->TakeLog();
    w.Release(w.PointOf(c00));
    EXPECT_TRUE(Has(w.h->TakeLog(), "wordFoundError"));
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(lines.randColorPool.size(), colours + 1);
    EXPECT_TRUE(s->puzzleWords.empty());

    // Backwards: TAC is no answer.
    w.DragCells(w.Cell(0, 2), c00);
    EXPECT_TRUE(Has(w.h->TakeLog(), "wordFoundError"));
    EXPECT_TRUE(s->completeDict.empty());
    // A failed drag must not leave its bar among the kept ones.
    EXPECT_TRUE(lines.lines.empty());

    // Right: the bar spans the word at alpha 0.5, the letters fly in, the chip turns grey-blue 0.9 s later.
    w.DragCells(c00, w.Cell(0, 2));
    EXPECT_TRUE(Has(w.h->TakeLog(), "SearchWord"));
    ASSERT_EQ(lines.lines.size(), 1u);
    WordSearch_Line* kept = lines.lines[0].get();
    EXPECT_NEAR(kept->GetAlpha(), 0.5f, 1e-4);
    const float b = w.Content().GetPitch();
    // Three letters span two steps: 2 * 240 + 201 = 681 in the bar's own units.
    EXPECT_NEAR(kept->transform().sizeDelta().x, 2 * b / c00->GetScale() + 201, 0.05);
    // The word runs down the screen. A bar looks the same turned by 90 or by -90 degrees, so the
    // sign is left open.
    EXPECT_NEAR(std::fabs(kept->transform().localRotationZ()), 90, 1e-3);
    WordSearch_AnswerTxMP* chip = w.Box().GetAnswerTxMP("CAT");
    ASSERT_NE(chip, nullptr);
    // The flying letters are children of the chip, one for each letter of CAT, and are gone once
    // they have landed.
    EXPECT_EQ(chip->gameObject()->childCount(), 3u);
    w.h->Run(0.95f);
    EXPECT_EQ(chip->gameObject()->childCount(), 0u);
    EXPECT_EQ(chip->txMP->color(), Tool::ParseHtmlString("#99ADC4"));
    EXPECT_TRUE(s->completeDict.contains("CAT"));

    // The found answer again: the error, its kept bar stays.
    w.DragCells(c00, w.Cell(0, 2));
    EXPECT_TRUE(Has(w.h->TakeLog(), "wordFoundError"));
    ASSERT_EQ(lines.lines.size(), 1u);
    EXPECT_TRUE(kept->gameObject()->activeSelf());
    // Finding an answer again must not count twice, or the level could be won with words missing.
    EXPECT_EQ(s->completeDict.size(), 1u);
}

// The cell shared by both answers may carry a hint dot while drags start from it. The drag
// stretches the dot itself into its bar, so the release has to restore it after a failure, or
// leave a new one behind when the bar is kept.
TEST_F(WordSearchScreen, AHintedCellKeepsItsDot) {
    WordSearch* s = w.screen;
    // Stocks the hints directly in the saved data, so the click below spends one instead of
    // opening the purchase popup.
    w.h->Data().m_List_ResCount[static_cast<int>(E_ResType::Hint)] = 3;
    s->PlayGrid({"CAT", "COW"}, Columns(kCatCow));
    WordSearch_PuzzleWord* c00 = w.Cell(0, 0);
    s->OnClick_Hint();
    ASSERT_EQ(s->hintDict.size(), 1u);
    // Either answer may be picked, so the test reads which one it was and works out both drags
    // from that.
    const std::string hinted = s->hintDict.begin()->first;
    const std::string other = hinted == "CAT" ? "COW" : "CAT";
    // Both answers start at the top-left cell. CAT ends two rows down, and COW ends two columns to
    // the right.
    WordSearch_PuzzleWord* hintEnd = hinted == "CAT" ? w.Cell(0, 2) : w.Cell(2, 0);
    WordSearch_PuzzleWord* otherEnd = hinted == "CAT" ? w.Cell(2, 0) : w.Cell(0, 2);
    WordSearch_Line* dot = w.Lines().BoundLine(c00);
    ASSERT_NE(dot, nullptr);
    const qiv::Color hint = dot->GetColor();

    // A failed drag from the hinted cell: the dot stays in its colour.
    w.DragCells(c00, w.Cell(1, 1));
    EXPECT_EQ(w.Lines().BoundLine(c00), dot);
    EXPECT_TRUE(dot->gameObject()->activeSelf());
    // A dot is a bar with no steps: 0 * 240 + 201.
    EXPECT_NEAR(dot->transform().sizeDelta().x, 201, 1e-3);
    EXPECT_EQ(dot->transform().anchoredPosition(), c00->transform().anchoredPosition());
    EXPECT_EQ(dot->GetColor(), hint);

    // The other answer from the hinted cell: its bar is kept for it, a new dot in the hint's colour stays.
    w.DragCells(c00, otherEnd);
    ASSERT_TRUE(s->completeDict.contains(other));
    ASSERT_EQ(w.Lines().lines.size(), 1u);
    // The stretched dot became the kept bar, so the line bound to the cell must now be another
    // object in the hint's colour.
    EXPECT_EQ(w.Lines().lines[0].get(), dot);
    WordSearch_Line* again = w.Lines().BoundLine(c00);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, dot);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(again->GetColor(), hint);
    EXPECT_NEAR(again->transform().sizeDelta().x, 201, 1e-3);
    EXPECT_TRUE(s->hintDict.contains(hinted));

    // A failed drag now still leaves the dot; the hinted answer unbinds it and takes its background away.
    w.DragCells(c00, w.Cell(1, 1));
    EXPECT_EQ(w.Lines().BoundLine(c00), again);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    // Gives the trail, which takes 0.3 s, time to reach the chip. Without the wait there would be
    // no background whose removal could be checked.
    w.h->Run(0.5f);
    ASSERT_NE(w.Box().GetAnswerBg(w.Box().GetAnswerTxMP(hinted)), nullptr);
    w.DragCells(c00, hintEnd);
    // With the hinted answer found, the cell has no further use for a dot, and both words now have
    // kept bars.
    EXPECT_EQ(w.Lines().BoundLine(c00), nullptr);
    EXPECT_TRUE(s->hintDict.empty());
    EXPECT_EQ(w.Box().GetAnswerBg(w.Box().GetAnswerTxMP(hinted)), nullptr);
    EXPECT_EQ(w.Lines().lines.size(), 2u);
}

// ---- hint ------------------------------------------------------------------------------------------------

TEST_F(WordSearchScreen, HintSpendsOneAndMarksAnAnswer) {
    WordSearch* s = w.screen;
    // A reference into the saved data, so the value read after a click is the one the screen has
    // changed.
    auto& hints = w.h->Data().m_List_ResCount[static_cast<int>(E_ResType::Hint)];
    hints = 2;
    // The stock was written behind the screen's back, so the badge has to be refreshed by hand.
    s->UpdateHintCount();
    w.h->TakeLog();
    s->OnClick_Hint();
    EXPECT_EQ(hints, 1);
    EXPECT_TRUE(Has(w.h->TakeLog(), "hint"));
    EXPECT_EQ(s->redPointGObj->FindChild("UTxMP_HintCount")->GetComponent<qiv::Text>()->text(), "1");
    ASSERT_EQ(s->hintDict.size(), 1u);
    const auto use = w.Events("resUse");
    ASSERT_FALSE(use.empty());
    EXPECT_EQ(use.back().dump().find("levels") != std::string::npos, true) << use.back().dump();
    const std::string hinted = s->hintDict.begin()->first;
    WordSearch_AnswerTxMP* chip = w.Box().GetAnswerTxMP(hinted);
    ASSERT_NE(chip, nullptr);
    // The dot sits on the answer's first cell.
    WordSearch_PuzzleWord* start =
        w.AnswerCells(static_cast<std::size_t>(std::find(s->answers.begin(), s->answers.end(), hinted) -
                                               s->answers.begin()))
            .front();
    // The dot is looked up by the answer's first cell, to which it must be bound, not merely drawn
    // at the same place.
    WordSearch_Line* dot = w.Lines().BoundLine(start);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->transform().anchoredPosition(), start->transform().anchoredPosition());
    // The trail reaches the chip in 0.3 s, then the chip gets its background in the dot's colour.
    auto trails = [&] {
        int n = 0;
        for (std::size_t i = 0; i < s->gameObject()->childCount(); ++i)
            n += s->gameObject()->GetChild(i)->name().starts_with("WordSearch_TuoWei") ? 1 : 0;
        return n;
    };
    EXPECT_EQ(trails(), 1);
    // At 0.25 s the trail is still under way; the next 0.1 s takes the clock past 0.3 s, and the
    // background must then be there.
    w.h->Run(0.25f);
    EXPECT_EQ(w.Box().GetAnswerBg(chip), nullptr);
    w.h->Run(0.1f);
    qiv::GameObject* bg = w.Box().GetAnswerBg(chip);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetComponent<qiv::Image>()->color(), dot->GetColor());
    EXPECT_EQ(chip->txMP->color(), (qiv::Color{1, 1, 1, 1}));
    // Removed at 1.2 s, by the frame manager.
    w.h->Run(0.8f);
    EXPECT_EQ(trails(), 1);
    w.h->Run(0.1f);
    EXPECT_EQ(trails(), 0);

    // Every unfound answer hinted: nothing more is spent.
    hints = 50;
    // Clicks more often than there are answers left. One answer already has its hint, so the
    // number spent must stop at the answer count minus one, although the stock would allow more.
    for (std::size_t i = 0; i < 20; ++i) s->OnClick_Hint();
    EXPECT_EQ(static_cast<std::size_t>(50 - hints), s->answers.size() - 1);
    const int left = hints;
    s->OnClick_Hint();
    EXPECT_EQ(hints, left);
}

// With an empty stock the badge gives way to the add button, and the click opens the popup without
// marking an answer or binding a dot.
TEST_F(WordSearchScreen, NoHintLeftOpensTheBuyPopup) {
    WordSearch* s = w.screen;
    w.h->Data().m_List_ResCount[static_cast<int>(E_ResType::Hint)] = 0;
    s->UpdateHintCount();
    EXPECT_FALSE(s->redPointGObj->activeSelf());
    EXPECT_TRUE(s->addGObj->activeSelf());
    w.h->TakeLog();
    s->OnClick_Hint();
    EXPECT_NE(w.h->TakeLog().find("BuyMoreHints[]"), std::string::npos);
    EXPECT_TRUE(s->hintDict.empty());
    EXPECT_TRUE(w.Lines().lineDict.empty());
}

// ---- answer chips ----------------------------------------------------------------------------------------

TEST(WordSearchAnswers, RowsAndScales) {
    const float W = 980, H = 300;
    // Writes the row sizes as text, so five chips above two read as "5+2".
    auto rows = [](const InGallonsOrLitersBox::Layout& l) {
        std::string out;
        for (auto& r : l.rows) out += (out.empty() ? "" : "+") + std::to_string(r.size());
        return out;
    };
    struct Case {
        const char* name;
        std::vector<float> widths;
        float scale;
        std::string rows;
    };
    const std::vector<float> narrow(11, 100);
    auto first = [&](std::size_t n) {
        return std::vector<float>(narrow.begin(), narrow.begin() + static_cast<long>(n));
    };
    // Seven narrow chips and one of 1000, which is 850 wide at the scale of 0.85.
    std::vector<float> eight = first(7);
    eight.push_back(1000);
    // The chip count sets the scale: up to four keep 1, five to eight take 0.85, and from nine on
    // it is 0.65. Six split 4+2 rather than 5+1, and eleven 5+4+2 rather than 5+5+1, so no narrow
    // chip ends up alone. With the wide chip, three in a row would need 85 + 40 + 85 + 40 + 850 =
    // 1100, over 980, while two take 975, hence 5+1+2.
    for (const Case& c : std::vector<Case>{{"four", first(4), 1.0f, "4"},
                                           {"five", first(5), 0.85f, "5"},
                                           {"six narrow", first(6), 0.85f, "4+2"},
                                           {"seven narrow", first(7), 0.85f, "5+2"},
                                           {"eight", first(8), 0.85f, "5+3"},
                                           {"nine", first(9), 0.65f, "5+4"},
                                           {"eleven", first(11), 0.65f, "5+4+2"},
                                           {"eight, the last too wide", eight, 0.85f, "5+1+2"},
                                           {"one", {300}, 1.0f, "1"}}) {
        auto l = InGallonsOrLitersBox::LayOut(c.widths, W, H);
        ASSERT_TRUE(l) << c.name;
        EXPECT_NEAR(l->scale, c.scale, 1e-4) << c.name;
        EXPECT_EQ(rows(*l), c.rows) << c.name;
    }
    // Rows centred on their own, the block centred vertically.
    auto l = InGallonsOrLitersBox::LayOut(first(6), W, H);
    const float s = 0.85f, sw = 85;
    // Height of the block: two rows of 84 * 0.85 = 71.4 and one gap of 10 make 152.8.
    const float B = 10 + 84 * s * 2;
    // Four chips of 85 with gaps of 40 are 460 wide, so the first centre lies at -230 + 42.5 =
    // -187.5. The second row is 210 wide and starts at -62.5. The two rows lie at 40.7 and -40.7.
    EXPECT_NEAR(l->positions[0].x, -(4 * (sw + 40) - 40) / 2 + sw / 2, 1e-3);
    EXPECT_NEAR(l->positions[0].y, B / 2 - 84 * s * 0.5f, 1e-3);
    EXPECT_NEAR(l->positions[4].x, -(2 * (sw + 40) - 40) / 2 + sw / 2, 1e-3);
    EXPECT_NEAR(l->positions[4].y, B / 2 - 84 * s * 1.5f - 10, 1e-3);
    // A block taller than the box shrinks by 0.05 until it fits; gaps do not shrink.
    auto tall = InGallonsOrLitersBox::LayOut(first(11), W, 150);
    ASSERT_TRUE(tall);
    // Three rows with two gaps need 252 * s + 20. That is 158.6 at 0.55 and 146 at 0.5, so 0.5 is
    // the first step from 0.65 that fits in 150.
    EXPECT_NEAR(tall->scale, 0.5f, 1e-3);
    // A chip wider than the box lowers the scale until it fits; a last chip beside a lone chip gets its own
    // row.
    auto wide = InGallonsOrLitersBox::LayOut({1500}, W, H);
    ASSERT_TRUE(wide);
    EXPECT_LE(wide->scale * 1500, W);
    // At 0.85 the two wide chips would need 2 * 765 + 40 = 1570 side by side, so each stands
    // alone.
    auto lone = InGallonsOrLitersBox::LayOut({100, 100, 100, 100, 100, 900, 900}, W, H);
    ASSERT_TRUE(lone);
    EXPECT_EQ(rows(*lone), "5+1+1");
    // No scale makes a row fit into a height of 1, and the result is then empty instead of a
    // layout that spills over.
    EXPECT_FALSE(InGallonsOrLitersBox::LayOut(first(5), W, 1));
}

TEST_F(WordSearchScreen, ChipsOfTheLevelAndANewLevelMidFlight) {
    WordSearch* s = w.screen;
    ASSERT_EQ(w.Box().answers.size(), s->answers.size());
    for (std::size_t k = 0; k < s->answers.size(); ++k) {
        WordSearch_AnswerTxMP* chip = w.Box().GetAnswerTxMP(s->answers[k]);
        ASSERT_NE(chip, nullptr);
        EXPECT_GT(chip->GetWidth(), 0);
        // A reversed answer must find no chip, unless the reversed word is itself in the list.
        std::string reversed(s->answers[k].rbegin(), s->answers[k].rend());
        if (std::find(s->answers.begin(), s->answers.end(), reversed) == s->answers.end()) {
            EXPECT_EQ(w.Box().GetAnswerTxMP(reversed), nullptr);
        }
    }
    EXPECT_EQ(w.Box().GetAnswerTxMP("apple"), nullptr);  // case-sensitive
    w.DragAnswer(0);
    WordSearch_AnswerTxMP* chip = w.Box().GetAnswerTxMP(s->answers[0]);
    ASSERT_GT(chip->gameObject()->childCount(), 0u);
    // Starts another level while letters are still flying to a chip of the old one.
    s->GameStart(1);
    w.h->Frames(1);
    for (auto& c : w.Box().answers) EXPECT_EQ(c->gameObject()->childCount(), 0u);
    // Runs past the 0.9 s at which the old flight would have coloured its chip. Black chips show
    // that nothing left from the old level touches the new ones.
    w.h->Run(1.0f);
    for (auto& c : w.Box().answers) EXPECT_EQ(c->txMP->color(), (qiv::Color{0, 0, 0, 1}));
}

// ---- whole levels ----------------------------------------------------------------------------------------

TEST_F(WordSearchScreen, FirstThreeShippedLevelsWonByDrags) {
    Qiv_LocalData& data = w.h->Data();
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        // The fixture has already opened the first level; opening it again would raise another
        // start event and upset the count at the end.
        if (level > 0) w.Open(level);
        WordSearch* s = w.screen;
        EXPECT_EQ(s->levelCountTxMP->text(), "level " + std::to_string(level + 1));
        ASSERT_EQ(s->wordStartIndexess.size(), s->answers.size());
        for (std::size_t k = 0; k < s->answers.size(); ++k) {
            w.DragAnswer(k);
            EXPECT_TRUE(s->completeDict.contains(s->answers[k])) << s->answers[k];
        }
        // Clears the log after the last drag, so the sounds checked below belong to the win.
        w.h->TakeLog();
        w.h->Run(0.85f);
        // At 0.85 s the win is not booked yet. By 1.05 s its sounds and animation have started,
        // and by 3.65 s the level counts as won and the level map is back.
        EXPECT_EQ(data.m_WordSearchLevelCount, level);
        w.h->Run(0.2f);
        const std::string log = w.h->TakeLog();
        EXPECT_TRUE(Has(log, "Completed") && Has(log, "Fireworks") && Has(log, "Clap")) << log;
        EXPECT_TRUE(s->paiShouSkeGra->gameObject()->activeSelf());
        w.h->Run(2.6f);
        EXPECT_EQ(data.m_WordSearchLevelCount, level + 1);
        const auto complete = w.Events("lvComplete");
        // The events gather over the whole test, so the list grows by one with each level won.
        ASSERT_EQ(complete.size(), static_cast<std::size_t>(level + 1));
        EXPECT_EQ(complete.back().value("text_2", ""), "wordSearch");
        EXPECT_EQ(complete.back().value("lv", ""), std::to_string(level + 1));
        EXPECT_EQ(w.h->Chain(), "WordSearchDetails");
        EXPECT_FALSE(s->paiShouSkeGra->gameObject()->activeSelf());
    }
    // A replay of a won level raises nothing.
    w.Open(0);
    for (std::size_t k = 0; k < w.screen->answers.size(); ++k) w.DragAnswer(k);
    w.h->Run(4.0f);
    // Progress stays at 3 when an earlier level is won again, so a replay can neither raise nor
    // lower it.
    EXPECT_EQ(data.m_WordSearchLevelCount, 3);
    // Three levels and one replay were opened, and each of them reports its start.
    EXPECT_EQ(w.Events("lvStart").size(), 4u);
}

TEST_F(WordSearchScreen, OpensWithItsLevelMusicAndBanner) {
    WordSearch* s = w.screen;
    EXPECT_EQ(s->titleTxMp->text(), "FRUITS");
    const auto start = w.Events("lvStart");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].value("text_2", ""), "wordSearch");
    EXPECT_EQ(start[0].value("lv", ""), "1");
    // While the screen is open, the pause seam must point to this very object.
    EXPECT_EQ(WordSearch_PauseSeam::GetInstance(), s);
    EXPECT_NE(s->backgroundEffect.get(), nullptr);
    // The background effect is replaced, never duplicated.
    s->GameStart(0);
    // Lets a frame pass before counting, so that an effect marked for removal has left the child
    // list.
    w.h->Frames(1);
    int effects = 0;
    for (std::size_t i = 0; i < s->gameObject()->childCount(); ++i)
        effects += s->gameObject()->GetChild(i)->name().starts_with("effect_beij_2") ? 1 : 0;
    EXPECT_EQ(effects, 1);
}

// Every clip and template the screen names in code is shipped.
TEST(WordSearchAssets, ClipsAndEffectResolve) {
    std::vector<std::string> clips = {"hint",      "wordFoundError", "SearchWord", "Completed",
                                      "Fireworks", "Clap",           "BGM_Play",   "BGM_Menu"};
    // The fourteen selection sounds; longer selections stay at p14, so no higher clip is needed.
    for (int i = 1; i <= 14; ++i) clips.push_back("p" + std::to_string(i));
    for (const std::string& c : clips)
        EXPECT_TRUE(qiv::Assets::ResolveClip("AudioCilp/" + c).has_value()) << c;
    EXPECT_TRUE(qiv::Assets::ResolveTemplate(WordSearch::kBackgroundEffect).has_value());
    for (const char* s : {"WordSearch/bar", "WordSearch/chip_bg", "WordSearch/tip_box", "WordSearch/board"})
        EXPECT_TRUE(qiv::Assets::ResolveSprite(s).has_value()) << s;
}

// Hidden in the middle of its win (the map returned to by other means), the screen gives the input back and
// books nothing.
TEST_F(WordSearchScreen, HiddenMidWinGivesTheInputBack) {
    for (std::size_t k = 0; k < w.screen->answers.size(); ++k) w.DragAnswer(k);
    ASSERT_TRUE(w.screen->IsComplete());
    // Reads whether the frame manager's mask is blocking input for an animation.
    auto animation = [] {
        return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(Canvas_Mask::E_MaskType::Animation);
    };
    // Stops in the middle of the win, after its animation has begun and before the level is
    // booked.
    w.h->Run(1.5f);
    ASSERT_TRUE(animation());
    w.h->Manager().OpenUI(E_UIType::WordSearchDetails, Qiv_Manager_UI::E_UIKinds::UI);
    w.h->Frames(2);
    EXPECT_FALSE(w.h->Shown(E_UIType::WordSearch));
    EXPECT_FALSE(animation());
    // Runs beyond the time at which the win would have booked the level, so a step still pending
    // after the hide would show in the count.
    w.h->Run(3.0f);
    EXPECT_EQ(w.h->Data().m_WordSearchLevelCount, 0);
}
