#pragma once
// Word-search grids: places answer words along eight straight orientations, preferring places that share
// letters already on the grid, enlarges the grid when the words do not fit, fills the rest with random
// letters, and finds words in a finished grid. All draws come from qiv::Random.
//
// A grid is indexed [y, x]: `height` rows, `width` columns. Each cell is one byte, 0 when empty.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WordSearchLevelGeneration {
  public:
    enum class Orientation : std::uint8_t {
        horizontal,
        horizontalBack,
        vertical,
        verticalUp,
        diagonal,
        diagonalUp,
        diagonalBack,
        diagonalUpBack,
        invalid,  // a name outside the eight: never fits
    };

    struct WordPos {
        int x = 0;
        int y = 0;
    };

    struct Puzzle {
        int height = 0;
        int width = 0;
        std::vector<char> cells;  // row by row

        char at(int y, int x) const { return cells[static_cast<std::size_t>(y * width + x)]; }
        char& at(int y, int x) { return cells[static_cast<std::size_t>(y * width + x)]; }
        bool contains(int y, int x) const { return y >= 0 && y < height && x >= 0 && x < width; }
        // The cell as text: "" when empty, else its one character.
        std::string cell(int y, int x) const;
    };

    struct Location {
        int x = 0;
        int y = 0;
        Orientation orientation = Orientation::horizontal;
        int overlap = 0;   // letters of the word already on the grid there
        std::string word;  // set on the records of solve and the placements of newPuzzle
    };

    // What a caller may set; every key may be absent.
    struct Settings {
        std::optional<int> width{};                              // default: length of the longest word
        std::optional<int> height{};                             // default: length of the longest word
        std::optional<std::vector<std::string>> orientations{};  // default: allOrientations itself
        std::optional<bool> fillBlanks{};                        // default true
        std::optional<int> maxAttempts{};                        // default 3, attempts per grid size
        std::optional<bool> preferOverlap{};                     // default true
    };

    // The options one generation runs with.
    struct Options {
        int width = 0;
        int height = 0;
        std::vector<Orientation> orientations;
        bool fillBlanks = true;
        int maxAttempts = 3;
        bool preferOverlap = true;
    };

    // The 23 fill letters (no Q, X or Z).
    static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPRSTUVWY";
    // The shared orientation list; reordered by every generation that uses it, read by solve.
    static std::vector<std::string> allOrientations;
    static const std::vector<std::string>& startingOrientations();

    static const char* orientationName(Orientation orientation);
    static Orientation parseOrientation(std::string_view name);

    // A complete grid, at least the asked size. Nothing (after an error line naming the cause) when the
    // input could never give one: no valid orientation, maxAttempts below 1, or no words without both a
    // width and a height. `placements`, when given, receives where each word went, in placement order.
    static std::optional<Puzzle> newPuzzle(const std::vector<std::string>& words, const Settings& settings,
                                           std::vector<Location>* placements = nullptr);
    static std::optional<Puzzle> newPuzzle(const std::vector<std::string>& words);
    // One record per word found, in the order of `words`; a word not found is logged and left out.
    static void solve(const Puzzle& puzzle, const std::vector<std::string>& words,
                      std::vector<Location>& found);
    // Every empty cell gets a random letter of `letters`, row by row.
    static void fillBlanks(Puzzle& puzzle);
    // One line per row, every cell followed by " ", an empty cell shown as " "; also logged.
    std::string print(const Puzzle& puzzle) const;

    // The steps of a generation. `scratch` is a reused location buffer.
    static bool fillPuzzle(const std::vector<std::string_view>& words, const Options& options, Puzzle& puzzle,
                           std::vector<Location>& scratch, std::vector<Location>* placements = nullptr);
    // `board`, when given, is the grid's bit masks, kept in step with it.
    struct BitBoard;
    static bool placeWordInPuzzle(Puzzle& puzzle, const Options& options, std::string_view word,
                                  std::vector<Location>& scratch, Location* placed = nullptr,
                                  BitBoard* board = nullptr);
    // Every start of the largest overlap (or, without preferOverlap, every start that fits without a
    // clash), in orientation, row, column order; into `locations`, which is cleared first.
    static void findBestLocations(const Puzzle& puzzle, const Options& options, std::string_view word,
                                  std::vector<Location>& locations);
    // Letters of the word already in place, or -1 when it clashes with the grid or leaves it.
    static int calcOverlap(std::string_view word, const Puzzle& puzzle, int x, int y,
                           Orientation orientation);
    // Keeps the records whose overlap is at least `overlap`, in their order.
    static void pruneLocations(std::vector<Location>& locations, int overlap);
    static void placeWord(Puzzle& puzzle, std::string_view word, int x, int y, Orientation orientation);
    // The cell of letter i of a word starting at (x, y).
    static WordPos calcOrientations(Orientation orientation, int x, int y, int i);
    // Whether a word of length l starting at (x, y) fits a grid of height h and width w.
    static bool checkOrientations(Orientation orientation, int x, int y, int h, int w, int l);
    // The next start to try after (x, y) does not fit.
    static WordPos skipOrientations(Orientation orientation, int x, int y, int l);
};
