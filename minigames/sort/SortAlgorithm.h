#pragma once
// The word groups of Words Sort and its board generator. Every text asset of the folder "SortGameConfig" is
// one group, one word per line. A board has three or four rows of six words, each row from its own group;
// one or two words of each row start home, the others are scattered over the other rows.
//
// A folder that cannot give a board is a data error: the board comes back empty and LastError() names the
// folder and the cause (too few groups with six usable words, or no scatter after kMaxStarts fresh starts).
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"

class SortAlgorithm : public qiv::Component {
    QIV_COMPONENT(SortAlgorithm)

  public:
    static constexpr const char* kFolder = "SortGameConfig";
    static constexpr int kRowLength = 6;
    static constexpr int kMaxLetters = 8;
    static constexpr int kMaxStarts = 1000;

    struct SortWordInfo {
        std::string word;
        int id = 0;  // the row the word belongs to
        bool operator==(const SortWordInfo&) const = default;
    };
    using Board = std::vector<std::vector<SortWordInfo>>;

    // Rows and words that start home by difficulty (1 to 3).
    struct Difficulty {
        int rows;
        int home;
    };
    static Difficulty GetDifficulty(int difficulty);

    std::vector<std::vector<std::string>> wordArrs;

    void Awake() override;
    // Reads every group of a folder (the shipped one when the component is created).
    void Load(std::string_view folder);

    // `count` words of the group with the given row id, drawn among its usable words (at most kMaxLetters
    // characters, not on the board yet); none when fewer remain. The words drawn join wFindTable.
    std::vector<SortWordInfo> RandomGetWords(const std::vector<std::string>& words, int count, int id,
                                             std::set<std::string>& wFindTable) const;
    // A board for difficulty 1 to 3, or none (with LastError set) when the groups cannot give one.
    Board GetSortWordInfoArrs(int difficulty);
    const std::string& LastError() const { return lastError_; }

  private:
    static int Usable(const std::vector<std::string>& words, const std::set<std::string>& onBoard);
    Board Fail(std::string cause);
    std::string folder_ = kFolder;
    std::string lastError_;
};
