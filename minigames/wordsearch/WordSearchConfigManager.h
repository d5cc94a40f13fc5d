#pragma once
// The Word Search level table: the packaged text "searchconfig", one level per CR LF separated line,
//
//   W*H/Title/ANSWER,ANSWER,...
//
// W columns and H rows (blanks around the numbers allowed, parts after a second "*" ignored), the title and
// the answers as written (nothing trimmed), fields after the third "/" ignored. A malformed line is reported
// with its line number while the table loads and left out of play.
#include <string>
#include <string_view>
#include <vector>

class WordSearchConfigManager {
  public:
    // One level of the table, handed out as a copy.
    struct LevelInfo {
        int w = 0;  // columns the level starts with
        int h = 0;  // rows the level starts with
        std::string titleStr;
        std::vector<std::string> answers;  // as written, in table order, repeats included

        // Each distinct answer once, in table order, first occurrence kept; compared exactly.
        std::vector<std::string> GetAnswers() const;
    };

    // The levels in table order.
    std::vector<LevelInfo> levelInfos;

    // The manager of the running engine; the first call reads the table.
    static WordSearchConfigManager& GetInstance();

    // A copy of the level at a 0-based index; an empty record (logged) outside the table.
    LevelInfo GetLevelInfo(int levelIndex) const;
    int GetLevelCount() const { return static_cast<int>(levelInfos.size()); }

    // Parses a whole table; every malformed line is logged as an error naming `source` and left out.
    static std::vector<LevelInfo> Parse(std::string_view text, std::string_view source = "searchconfig");

    static constexpr const char* kAssetPath = "searchconfig";

  private:
    void Load();
};
