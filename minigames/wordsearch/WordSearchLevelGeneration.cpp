/*
 * Builds letter grids that contain a given list of words, and finds words again in a finished
 * grid. Words go in longest first, each at a random pick among the locations that fit, by default
 * those sharing the most letters with words already placed; when a word finds no place the grid is
 * started over, and after enough failures it grows. Locations come from one of two searches that
 * give the same list in the same order: bit masks for grids of up to 128 cells, and a
 * start-by-start scan for the rest. The orientation list is shared static state: generating
 * without an explicit list reshuffles it, and solving reads it in its current order.
 */
#include "minigames/wordsearch/WordSearchLevelGeneration.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using Orientation = WordSearchLevelGeneration::Orientation;

// Indexed by the numeric value of Orientation, as is kSteps below, so the enum, both tables and
// kValidCount must change together.
constexpr std::string_view kNames[] = {"horizontal", "horizontalBack", "vertical",     "verticalUp",
                                       "diagonal",   "diagonalUp",     "diagonalBack", "diagonalUpBack"};
constexpr int kValidCount = 8;

struct Step {
    int dx;
    int dy;
};
// dx counts columns and dy counts rows, with row 0 at the top of the printed grid: {1, -1},
// diagonalUp, runs right and up.
constexpr Step kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Guards the table lookups; Orientation::invalid must be numbered kValidCount or higher to be
// turned away here.
bool IsValid(Orientation o) {
    return static_cast<int>(o) < kValidCount;
}

// The engine's random source as a standard bit generator.
struct RandomBits {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    // std::shuffle relies on min and max to describe the whole range of values the call operator
    // returns.
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return qiv::Random::NextUInt(); }
};

std::vector<Orientation> Parse(const std::vector<std::string>& names) {
    std::vector<Orientation> out;
    out.reserve(names.size());
    // An unknown name stays in the list as Orientation::invalid; newPuzzle refuses a list only
    // when nothing in it is valid.
    for (const std::string& name : names) out.push_back(WordSearchLevelGeneration::parseOrientation(name));
    return out;
}

// Rows and columns to add before a word of length l fits anywhere in the grid along one of the orientations.
// Below that every attempt fails without a random draw, so those sizes may be passed over at once.
int GrowthBeforeFit(const WordSearchLevelGeneration::Options& options, int l) {
    l = std::max(l, 1);
    int best = std::numeric_limits<int>::max();
    for (Orientation o : options.orientations) {
        if (!IsValid(o)) continue;
        Step s = kSteps[static_cast<int>(o)];
        int needW = s.dx ? l : 1;
        int needH = s.dy ? l : 1;
        // Width and height grow together, so one orientation needs the larger of its two
        // shortfalls, and the cheapest orientation wins. For 7 letters in a grid 5 wide and 4
        // high, horizontal needs 2 and vertical needs 3, so the result is 2. Without a valid
        // orientation it stays at the int maximum, which newPuzzle rules out beforehand because
        // adding it to the size would overflow.
        best = std::min(best, std::max({0, needW - options.width, needH - options.height}));
    }
    return best;
}

using Bits = unsigned __int128;
constexpr int kBoardCells = 128;

int PopCount64(std::uint64_t v) {
    // Adds neighbouring bits into 2-bit sums, those into 4-bit sums, then into bytes; the
    // multiplication gathers all eight bytes in the top one. The total is at most 64, so it fits
    // there.
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((v * 0x0101010101010101ull) >> 56);
}

int PopCount(Bits b) {
    return PopCount64(static_cast<std::uint64_t>(b)) + PopCount64(static_cast<std::uint64_t>(b >> 64));
}

// b must not be zero, since __builtin_ctzll is undefined for 0. At and AppendAll call it only
// while a start is left.
int LowestBit(Bits b) {
    auto low = static_cast<std::uint64_t>(b);
    return low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(b >> 64));
}

// Bit s of the result is bit s + amount of the board.
Bits Shift(Bits board, int amount) {
    // Shifting a 128-bit value by 128 or more is undefined in C++, and no cell lies that far away,
    // so the answer is an empty mask. Backward orientations pass negative amounts.
    if (amount >= kBoardCells || amount <= -kBoardCells) return 0;
    return amount >= 0 ? board >> amount : board << -amount;
}

}  // namespace

// A grid of at most 128 cells as bit masks: bit y * width + x stands for the cell (x, y), so the bits of a
// set of starts ascend in the scan's row-then-column order. One mask of the empty cells and one per letter.
struct WordSearchLevelGeneration::BitBoard {
    static bool Fits(const Puzzle& puzzle) {
        // Both sides are bounded before they are multiplied, so the product cannot overflow int.
        return puzzle.width >= 1 && puzzle.height >= 1 && puzzle.width <= kBoardCells &&
               puzzle.height <= kBoardCells && puzzle.width * puzzle.height <= kBoardCells;
    }

    explicit BitBoard(const Puzzle& puzzle) : width(puzzle.width), height(puzzle.height) {
        // For a grid that does not fit, the letter masks and rowStarts stay unset. fillPuzzle
        // constructs the board first and then passes a null pointer instead of it in that case.
        if (!Fits(puzzle)) return;
        std::fill(std::begin(byLetter), std::end(byLetter), Bits{0});
        rowStarts[0] = 0;
        // With width 4, rowStarts[3] has bits 0, 4 and 8. The XOR of two entries gives the first
        // cells of the rows between them, which Starts uses.
        for (int y = 0; y < height; ++y) rowStarts[y + 1] = rowStarts[y] | Bits{1} << (y * width);
        for (int b = 0; b < width * height; ++b) {
            // The cast keeps the index within 0 to 255 where char is signed.
            auto c = static_cast<unsigned char>(puzzle.cells[static_cast<std::size_t>(b)]);
            (c ? byLetter[c] : empty) |= Bits{1} << b;
        }
    }

    // Keeps the masks in step with placeWord; call before the word is written.
    void Place(const Puzzle& puzzle, std::string_view word, int x, int y, Orientation orientation) {
        if (!IsValid(orientation)) return;
        const Step s = kSteps[static_cast<int>(orientation)];
        for (char letter : word) {
            if (puzzle.contains(y, x)) {
                const int b = y * width + x;
                const Bits bit = Bits{1} << b;
                // The old content is read from the puzzle, which is why the word may not be
                // written yet. Clearing its bit first keeps every cell in exactly one mask; a
                // shared letter is cleared and set again.
                auto old = static_cast<unsigned char>(puzzle.cells[static_cast<std::size_t>(b)]);
                (old ? byLetter[old] : empty) &= ~bit;
                auto c = static_cast<unsigned char>(letter);
                (c ? byLetter[c] : empty) |= bit;
            }
            x += s.dx;
            y += s.dy;
        }
    }

    int width;
    int height;
    Bits empty = 0;
    Bits byLetter[256];
    Bits rowStarts[kBoardCells + 1];  // [n]: the first cell of each of rows 0 to n - 1
};

namespace {

using BitBoard = WordSearchLevelGeneration::BitBoard;

// findBestLocations on a bit board: for each orientation of the list, the starts where the word fits without
// a clash, and the overlap of each as a bit-sliced counter. The same locations in the same order as the
// start-by-start scan.
class BoardScan {
  public:
    static constexpr std::size_t kMaxOrientations = 16;
    static constexpr int kPlanes = 8;  // overlaps up to 255; a word that fits has at most 128 letters

    static bool Applies(const WordSearchLevelGeneration::Puzzle& puzzle,
                        const WordSearchLevelGeneration::Options& options, std::string_view word) {
        // The masks are laid out by the puzzle's size while the scan walks the size in options, so
        // the two must agree. The orientation limit protects the fixed entries_ array.
        return !word.empty() && word.size() <= kBoardCells && options.width == puzzle.width &&
               options.height == puzzle.height && BitBoard::Fits(puzzle) &&
               options.orientations.size() <= kMaxOrientations;
    }

    BoardScan(const BitBoard& board, const WordSearchLevelGeneration::Options& options, std::string_view word)
        : width_(board.width), prefer_(options.preferOverlap) {
        // Enough binary digits are taken to count to l: for 5 letters the loop below stops at 3
        // planes, which hold values up to 7.
        const int l = static_cast<int>(word.size());
        while ((1 << planes_) <= l) ++planes_;
        for (Orientation o : options.orientations) {
            Entry& e = entries_[count_++];
            e.orientation = o;
            // Set before the early exits below, so that for an orientation without starts Kept
            // returns nothing and does not read the unset top and overlap.
            e.valid = 0;
            if (!IsValid(o)) {
                // Logged as the scan would meet it at its first start.
                WordSearchLevelGeneration::checkOrientations(o, 0, 0, board.height, board.width, l);
                WordSearchLevelGeneration::skipOrientations(o, 0, 0, l);
                continue;
            }
            const Step s = kSteps[static_cast<int>(o)];
            // Distance in bits from one letter to the next. In a grid 10 wide, diagonalBack steps
            // by 9 and diagonalUp by -9.
            const int d = s.dy * board.width + s.dx;
            // Limiting the starts to this rectangle first matters, because bit positions know no
            // row ends: a horizontal word begun in the last column would otherwise run on into the
            // next row. The loop below then drops each start at which some letter meets a
            // different one.
            Bits valid = Starts(board, s, l);
            if (!valid) continue;
            for (int i = 0; i < l && valid; ++i)
                valid &= Shift(board.empty | board.byLetter[static_cast<unsigned char>(word[i])], i * d);
            if (!valid) continue;
            // Overlap counters: add, for every letter, the starts where it is already in place.
            for (int p = 0; p < planes_; ++p) e.planes[p] = 0;
            for (int i = 0; i < l; ++i) {
                // Adds 1 to the counters of many starts at once, with planes[p] holding binary
                // digit p. For a start whose count is 3, planes 0 and 1 flip to 0 and the carry
                // sets plane 2, giving 4.
                Bits carry = Shift(board.byLetter[static_cast<unsigned char>(word[i])], i * d) & valid;
                for (int p = 0; p < planes_ && carry; ++p) {
                    Bits next = e.planes[p] & carry;
                    e.planes[p] ^= carry;
                    carry = next;
                }
            }
            // The starts of the largest overlap along this orientation.
            Bits top = valid;
            // Works down from the highest digit, narrowing to the starts that have it whenever
            // there are some. For overlaps 5, 4 and 3, plane 2 leaves 5 and 4, plane 1 changes
            // nothing, and plane 0 leaves 5.
            int overlap = 0;
            for (int p = planes_ - 1; p >= 0; --p) {
                if (Bits with = top & e.planes[p]) {
                    top = with;
                    overlap |= 1 << p;
                }
            }
            e.valid = valid;
            e.top = top;
            e.overlap = overlap;
            // Only orientations with at least one start get here, so best_ stays -1 when the word
            // fits nowhere.
            best_ = std::max(best_, overlap);
        }
    }

    // The starts the scan keeps for one entry of the list.
    Bits Kept(std::size_t entry) const {
        const Entry& e = entries_[entry];
        // Without the preference each fitting start counts equally; with it, an orientation
        // contributes only when its own maximum equals the best over the whole list.
        if (!prefer_) return e.valid;
        return e.valid && e.overlap == best_ ? e.top : Bits{0};
    }

    // The size the location list would have, obtained without building it. An orientation named
    // twice in the list counts twice, as in the scan.
    int Count() const {
        int n = 0;
        for (std::size_t i = 0; i < count_; ++i) n += PopCount(Kept(i));
        return n;
    }

    // The k-th location in scan order.
    WordSearchLevelGeneration::Location At(int k) const {
        for (std::size_t i = 0; i < count_; ++i) {
            Bits kept = Kept(i);
            int n = PopCount(kept);
            // k must lie in 0 to Count() - 1. Whole orientations are skipped by their number of
            // starts: with 4 and 6 starts, k = 5 becomes k = 1 in the second.
            if (k >= n) {
                k -= n;
                continue;
            }
            // kept & (kept - 1) clears the lowest set bit, so k rounds leave the wanted start
            // lowest.
            for (; k > 0; --k) kept &= kept - 1;
            return Make(i, LowestBit(kept));
        }
        return {};
    }

    void AppendAll(std::vector<WordSearchLevelGeneration::Location>& out) const {
        for (std::size_t i = 0; i < count_; ++i)
            for (Bits kept = Kept(i); kept; kept &= kept - 1) out.push_back(Make(i, LowestBit(kept)));
    }

  private:
    struct Entry {
        Orientation orientation;
        Bits valid;
        Bits top;
        int overlap;
        // Bit b of planes[p] is binary digit p of the overlap at start b; meaningful only where
        // valid is not empty.
        Bits planes[kPlanes];
    };

    // The starts at which the orientation's fit test holds: a rectangle of the grid.
    static Bits Starts(const BitBoard& board, Step s, int l) {
        const int w = board.width, h = board.height;
        // These bounds state the same rule as checkOrientations, and the two must stay in step.
        // For 3 letters along diagonalBack in a grid 6 wide and 4 high, x runs from 2 to 5 and y
        // from 0 to 1.
        int x0 = s.dx < 0 ? l - 1 : 0, x1 = s.dx > 0 ? w - l : w - 1;
        int y0 = s.dy < 0 ? l - 1 : 0, y1 = s.dy > 0 ? h - l : h - 1;
        if (x0 > x1 || y0 > y1) return 0;
        const int span = x1 - x0 + 1;
        // In that example span is 4 and the row has bits 2 to 5; multiplying by the row starts 0
        // and 6 adds bits 8 to 11. A span of 128 is handled apart because shifting by 128 is
        // undefined.
        Bits row = (span >= kBoardCells ? ~Bits{0} : (Bits{1} << span) - 1) << x0;
        // One copy of the row per grid row y0..y1; the copies do not overlap, so the product has no carries.
        return row * (board.rowStarts[y1 + 1] ^ board.rowStarts[y0]);
    }

    // Turns a bit back into a cell: bit 17 in a grid 5 wide is column 2, row 3. The word is left
    // for the caller to fill in.
    WordSearchLevelGeneration::Location Make(std::size_t entry, int bit) const {
        const Entry& e = entries_[entry];
        WordSearchLevelGeneration::Location at;
        at.x = bit % width_;
        at.y = bit / width_;
        at.orientation = e.orientation;
        at.overlap = 0;
        for (int p = 0; p < planes_; ++p)
            if ((e.planes[p] >> bit) & 1) at.overlap |= 1 << p;
        return at;
    }

    int width_;
    bool prefer_;
    int planes_ = 0;
    int best_ = -1;
    Entry entries_[kMaxOrientations];
    std::size_t count_ = 0;
};

}  // namespace

// Changeable shared state: newPuzzle shuffles it in place, so each such call starts from the order
// the last one left. startingOrientations keeps the unshuffled order.
std::vector<std::string> WordSearchLevelGeneration::allOrientations = startingOrientations();

const std::vector<std::string>& WordSearchLevelGeneration::startingOrientations() {
    static const std::vector<std::string> order(std::begin(kNames), std::end(kNames));
    return order;
}

const char* WordSearchLevelGeneration::orientationName(Orientation orientation) {
    // data() can serve as a C string because the views in kNames cover whole string literals.
    return IsValid(orientation) ? kNames[static_cast<int>(orientation)].data() : "";
}

WordSearchLevelGeneration::Orientation WordSearchLevelGeneration::parseOrientation(std::string_view name) {
    for (int i = 0; i < kValidCount; ++i)
        if (name == kNames[i]) return static_cast<Orientation>(i);
    return Orientation::invalid;
}

std::string WordSearchLevelGeneration::Puzzle::cell(int y, int x) const {
    char c = at(y, x);
    // An empty cell holds 0 and gives an empty string, not a string containing a NUL character.
    return c ? std::string(1, c) : std::string();
}

std::optional<WordSearchLevelGeneration::Puzzle> WordSearchLevelGeneration::newPuzzle(
    const std::vector<std::string>& words) {
    return newPuzzle(words, Settings{});
}

std::optional<WordSearchLevelGeneration::Puzzle> WordSearchLevelGeneration::newPuzzle(
    const std::vector<std::string>& words, const Settings& settings, std::vector<Location>* placements) {
    // Views into words, used only during this call. Longest first gives the hardest words the
    // emptiest grid, and the stable sort keeps equal lengths in the given order. Placements follow
    // this order too: CAT, HORSE, DOG is reported as HORSE, CAT, DOG.
    std::vector<std::string_view> sorted(words.begin(), words.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](std::string_view a, std::string_view b) { return a.size() > b.size(); });

    const bool shared = !settings.orientations;
    const std::vector<std::string>& names = shared ? allOrientations : *settings.orientations;
    Options options;
    options.orientations = Parse(names);
    // Without a valid orientation no word could ever be placed and the growth loop below would not
    // end. The checks come before the first shuffle, so a refused call leaves the shared list as
    // it was.
    if (std::none_of(options.orientations.begin(), options.orientations.end(), IsValid)) {
        qiv::LogError(names.empty() ? "newPuzzle error: the orientation list is empty"
                                    : "newPuzzle error: the orientation list names no valid orientation");
        return std::nullopt;
    }
    options.maxAttempts = settings.maxAttempts.value_or(3);
    // With no attempts at all, the loop below would only enlarge the grid and never return.
    if (options.maxAttempts < 1) {
        qiv::LogError("newPuzzle error: maxAttempts is " + std::to_string(options.maxAttempts) + ", below 1");
        return std::nullopt;
    }
    // The default size is the longest word's length, which an empty list cannot supply.
    if (sorted.empty() && !(settings.width && settings.height)) {
        qiv::LogError("newPuzzle error: an empty word list needs both a width and a height");
        return std::nullopt;
    }
    const int longest = sorted.empty() ? 0 : static_cast<int>(sorted.front().size());
    options.width = settings.width.value_or(longest);
    options.height = settings.height.value_or(longest);
    options.fillBlanks = settings.fillBlanks.value_or(true);
    options.preferOverlap = settings.preferOverlap.value_or(true);

    if (shared) {
        std::shuffle(allOrientations.begin(), allOrientations.end(), RandomBits{});
        // Parsed again so that the options follow the new order of the shared list; the order
        // decides which location a random index refers to.
        options.orientations = Parse(allOrientations);
    } else {
        std::shuffle(options.orientations.begin(), options.orientations.end(), RandomBits{});
    }

    Puzzle puzzle;
    std::vector<Location> scratch;
    for (;;) {
        // The size from the settings is therefore a starting size, not a limit. After the first
        // pass this is 0, as the grid only gets larger.
        int grow = GrowthBeforeFit(options, longest);
        options.width += grow;
        options.height += grow;
        for (int attempt = 0; attempt < options.maxAttempts; ++attempt) {
            if (fillPuzzle(sorted, options, puzzle, scratch, placements)) {
                // Done only once every word is in place, since random letters would block words
                // still to come.
                if (options.fillBlanks) fillBlanks(puzzle);
                return puzzle;
            }
        }
        // With 3 attempts, a 5 by 5 grid that fails three times is tried next as 6 by 6.
        options.width += 1;
        options.height += 1;
    }
}

// One attempt from an empty grid. It stops at the first word without a location, leaving puzzle
// and placements partly filled; the next attempt clears both and reuses their storage.
bool WordSearchLevelGeneration::fillPuzzle(const std::vector<std::string_view>& words, const Options& options,
                                           Puzzle& puzzle, std::vector<Location>& scratch,
                                           std::vector<Location>* placements) {
    if (placements) placements->clear();
    // Checked before the casts below, which would turn a negative side into a huge cell count.
    if (options.width < 1 || options.height < 1) return false;
    puzzle.width = options.width;
    puzzle.height = options.height;
    puzzle.cells.assign(static_cast<std::size_t>(options.width) * static_cast<std::size_t>(options.height),
                        0);
    BitBoard board(puzzle);
    BitBoard* bits = BitBoard::Fits(puzzle) ? &board : nullptr;
    Location placed;
    for (std::string_view word : words) {
        if (!placeWordInPuzzle(puzzle, options, word, scratch, placements ? &placed : nullptr, bits))
            return false;
        if (placements) placements->push_back(placed);
    }
    return true;
}

// Makes one random draw if the word fits and none if it does not. Both branches number the
// locations alike, so the same draw picks the same place whichever search is used.
bool WordSearchLevelGeneration::placeWordInPuzzle(Puzzle& puzzle, const Options& options,
                                                  std::string_view word, std::vector<Location>& scratch,
                                                  Location* placed, BitBoard* board) {
    Location at;
    if (BoardScan::Applies(puzzle, options, word)) {
        // A caller without a board gets a temporary one; the second call has it and does not
        // recurse again.
        if (!board) {
            BitBoard own(puzzle);
            return placeWordInPuzzle(puzzle, options, word, scratch, placed, &own);
        }
        BoardScan scan(*board, options, word);
        int count = scan.Count();
        if (count == 0) return false;
        at = scan.At(qiv::Random::Range(0, count));
    } else {
        findBestLocations(puzzle, options, word, scratch);
        if (scratch.empty()) return false;
        at = scratch[static_cast<std::size_t>(qiv::Random::Range(0, static_cast<int>(scratch.size())))];
    }
    // Must come before placeWord, because Place reads the letters that the word is about to
    // overwrite.
    if (board) board->Place(puzzle, word, at.x, at.y, at.orientation);
    placeWord(puzzle, word, at.x, at.y, at.orientation);
    if (placed) {
        *placed = at;
        placed->word = std::string(word);
    }
    return true;
}

void WordSearchLevelGeneration::findBestLocations(const Puzzle& puzzle, const Options& options,
                                                  std::string_view word, std::vector<Location>& locations) {
    locations.clear();
    if (BoardScan::Applies(puzzle, options, word)) {
        BoardScan(BitBoard(puzzle), options, word).AppendAll(locations);
        return;
    }
    // The plain scan serves larger grids, empty words, longer orientation lists and sizes that
    // differ from the puzzle's. It sets the order that BoardScan reproduces.
    const int l = static_cast<int>(word.size());
    const int w = options.width;
    const int h = options.height;
    int maxOverlap = 0;
    for (Orientation o : options.orientations) {
        int x = 0;
        int y = 0;
        while (y < h) {
            if (checkOrientations(o, x, y, h, w, l)) {
                int overlap = calcOverlap(word, puzzle, x, y, o);
                // maxOverlap starts at 0, so a clash, reported as -1, is never kept. Overlaps 0,
                // 1, 0, 2 keep the first, second and fourth, and the pruning at the end leaves
                // only the last.
                if (overlap >= maxOverlap || (!options.preferOverlap && overlap >= 0)) {
                    Location& kept = locations.emplace_back();
                    kept.x = x;
                    kept.y = y;
                    kept.orientation = o;
                    kept.overlap = overlap;
                    maxOverlap = overlap;
                }
                if (++x >= w) {
                    x = 0;
                    ++y;
                }
            } else {
                // Jumps past starts that would fail as well. The new position may lie outside the
                // grid, which the loop condition or calcOverlap then catches.
                WordPos next = skipOrientations(o, x, y, l);
                x = next.x;
                y = next.y;
            }
        }
    }
    if (options.preferOverlap) pruneLocations(locations, maxOverlap);
}

// Returns how many letters already stand in place, or -1 when the word cannot go there. CAT over
// C, empty, T gives 2; over C, O, T it gives -1. An empty word gives 0 everywhere.
int WordSearchLevelGeneration::calcOverlap(std::string_view word, const Puzzle& puzzle, int x, int y,
                                           Orientation orientation) {
    if (word.empty()) return 0;
    if (!IsValid(orientation)) {
        qiv::LogError("calcOrientations error, 方向不正确，请检查!!!");
        return -1;
    }
    // A straight line lies inside the grid when both its ends do.
    const int last = static_cast<int>(word.size()) - 1;
    const Step s = kSteps[static_cast<int>(orientation)];
    // Needed even after checkOrientations passes: for 7 letters backwards in a grid 5 wide, the
    // scan jumps to x = 6, which passes that test but is no cell. Note that contains takes the row
    // first.
    if (!puzzle.contains(y, x) || !puzzle.contains(y + s.dy * last, x + s.dx * last)) return -1;
    const char* cell = puzzle.cells.data() + (static_cast<std::ptrdiff_t>(y) * puzzle.width + x);
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(s.dy) * puzzle.width + s.dx;
    int overlap = 0;
    for (char letter : word) {
        if (char c = *cell) {
            if (c != letter) return -1;
            ++overlap;
        }
        cell += stride;
    }
    return overlap;
}

// Keeps the order of the remaining locations, on which the random pick and solve depend.
void WordSearchLevelGeneration::pruneLocations(std::vector<Location>& locations, int overlap) {
    std::erase_if(locations, [overlap](const Location& l) { return l.overlap < overlap; });
}

void WordSearchLevelGeneration::placeWord(Puzzle& puzzle, std::string_view word, int x, int y,
                                          Orientation orientation) {
    for (int i = 0; i < static_cast<int>(word.size()); ++i) {
        WordPos p = calcOrientations(orientation, x, y, i);
        // Stands after the call above so that an invalid orientation is logged once and nothing is
        // written.
        if (!IsValid(orientation)) return;
        puzzle.at(p.y, p.x) = word[static_cast<std::size_t>(i)];
    }
}

WordSearchLevelGeneration::WordPos WordSearchLevelGeneration::calcOrientations(Orientation orientation, int x,
                                                                               int y, int i) {
    if (!IsValid(orientation)) {
        qiv::LogError("calcOrientations error, 方向不正确，请检查!!!");
        return {x, y};
    }
    Step s = kSteps[static_cast<int>(orientation)];
    // Letter 2 of a word starting at x 5, y 4 along diagonalUpBack lands at x 3, y 2.
    return {x + s.dx * i, y + s.dy * i};
}

// Tests only the edges the word runs towards; h comes before w in the parameters. With w = 5 and l
// = 3, horizontal passes for x from 0 to 2.
bool WordSearchLevelGeneration::checkOrientations(Orientation orientation, int x, int y, int h, int w,
                                                  int l) {
    switch (orientation) {
        case Orientation::horizontal:
            return x + l <= w;
        case Orientation::horizontalBack:
            return x + 1 >= l;
        case Orientation::vertical:
            return y + l <= h;
        case Orientation::verticalUp:
            return y + 1 >= l;
        case Orientation::diagonal:
            return x + l <= w && y + l <= h;
        case Orientation::diagonalBack:
            return x + 1 >= l && y + l <= h;
        case Orientation::diagonalUp:
            return x + l <= w && y + 1 >= l;
        case Orientation::diagonalUpBack:
            return x + 1 >= l && y + 1 >= l;
        case Orientation::invalid:
            break;
    }
    qiv::LogError("checkOrientations error, orientation is not right, please check!!!");
    return false;
}

// Called only where checkOrientations has failed, and names the next start worth testing. Each
// result must move forward in the scan, or findBestLocations would loop forever.
WordSearchLevelGeneration::WordPos WordSearchLevelGeneration::skipOrientations(Orientation orientation, int x,
                                                                               int y, int l) {
    switch (orientation) {
        case Orientation::horizontal:
            return {0, y + 1};
        case Orientation::horizontalBack:
            return {l - 1, y};
        case Orientation::vertical:
            // Once a vertical word is too low, all later rows fail too. If rows remain after the
            // jump, the test fails there again and the scan jumps on.
            return {0, y + 100};
        case Orientation::verticalUp:
            return {0, l - 1};
        case Orientation::diagonal:
            return {0, y + 1};
        case Orientation::diagonalBack:
            return x >= l - 1 ? WordPos{l - 1, y + 1} : WordPos{l - 1, y};
        case Orientation::diagonalUp:
            return y >= l - 1 ? WordPos{0, y + 1} : WordPos{0, l - 1};
        case Orientation::diagonalUpBack:
            // A column of l - 1 or more means the row was at fault, so go one row down. With l = 4
            // the scan moves from (0, 0) to (3, 0), then down to (3, 3), which fits.
            return x >= l - 1 ? WordPos{l - 1, y + 1} : WordPos{l - 1, y};
        case Orientation::invalid:
            break;
    }
    qiv::LogError("skipOrientations error, orientation is not right, please check!!!");
    // A row beyond any grid height ends the scan for this orientation after one failed test.
    return {0, std::numeric_limits<int>::max()};
}

void WordSearchLevelGeneration::solve(const Puzzle& puzzle, const std::vector<std::string>& words,
                                      std::vector<Location>& found) {
    Options options;
    options.height = puzzle.height;
    options.width = puzzle.width;
    options.orientations = Parse(allOrientations);
    options.preferOverlap = true;
    found.clear();
    std::vector<Location> locations;
    for (const std::string& word : words) {
        findBestLocations(puzzle, options, word, locations);
        // After pruning all locations share one overlap, so the front one speaks for all. It must
        // equal the word's length, because on a grid with empty cells a word can fit without being
        // there.
        if (!locations.empty() && locations.front().overlap == static_cast<int>(word.size())) {
            // The first match in the current order of allOrientations is taken. Words not found
            // add no record, so match records by their word and not by index.
            Location& record = found.emplace_back(locations.front());
            record.word = word;
        } else {
            qiv::LogError("错误");
        }
    }
}

void WordSearchLevelGeneration::fillBlanks(Puzzle& puzzle) {
    // Goes through the cells row by row with one random draw for each empty one; placed letters
    // stay untouched.
    for (char& c : puzzle.cells)
        if (!c)
            c = letters[static_cast<std::size_t>(qiv::Random::Range(0, static_cast<int>(letters.size())))];
}

std::string WordSearchLevelGeneration::print(const Puzzle& puzzle) const {
    std::string text;
    // Each cell takes a character and a space, and each row a line break: 7 characters for a row
    // of 3 cells.
    text.reserve(static_cast<std::size_t>(puzzle.height) * (static_cast<std::size_t>(puzzle.width) * 2 + 1));
    for (int y = 0; y < puzzle.height; ++y) {
        for (int x = 0; x < puzzle.width; ++x) {
            char c = puzzle.at(y, x);
            text += c ? c : ' ';
            text += ' ';
        }
        text += '\n';
    }
    qiv::LogInfo(text);
    return text;
}
