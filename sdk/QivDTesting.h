#pragma once
// A/B levels: at a configured level a player is assigned either to a test variant of the level set or to the
// local one, and the assignment is remembered in preferences. The table is the packaged "config/ABLevel".
//
//   QivDTesting::Instance().getLocalABLevel();
//   ABlevelObject a = QivDTesting::Instance().getABTestLevel(curLevel);  // a.ID is a variant or "LOCAL"
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"

// One test variant and the level at which it starts.
struct ABLevel {
    std::string ID;
    std::string START;  // a number as text
    std::string RES_PATH;
};
QIV_JSON_RECORD(ABLevel, ID, START, RES_PATH)

struct ABLevels {
    std::vector<::ABLevel> ABLevel;
};
QIV_JSON_RECORD(ABLevels, ABLevel)

// An assignment: the variant (or "LOCAL" / "UNDIFIND") and the level's position within the variant.
struct ABlevelObject {
    std::string ID;
    std::string Data;
    int INDEX = 0;
};

class QivDTesting : public qiv::EngineSystem {
  public:
    static constexpr const char* LOCAL = "LOCAL";
    static constexpr const char* UNDIFIND = "UNDIFIND";
    static constexpr const char* USEDATE_ABLVID = "USEDATE_ABLVID";
    static constexpr const char* ASSET_PATH = "config/ABLevel";

    // The module of the running engine, created on first use.
    static QivDTesting& Instance();

    bool Test = false;
    std::optional<ABLevels> abLevelConfigs;
    std::vector<ABLevel> levelArr;
    // The draw from 1 to 100 that decides a variant; replaceable for tests.
    std::function<int()> m_Roll;

    // Loads the packaged table; a missing or unreadable asset leaves the table as it was.
    void getLocalABLevel();
    ABlevelObject getABTestLevel(int curLevel);
    // Position of the first entry with this ID, or -1.
    int getABLevelIndexByID(const std::string& id) const;
    // Stores "LOCAL" and answers it.
    ABlevelObject resetABTestLevel();
    void SetTest(bool test) { Test = test; }

    // The entry's START as a whole number (truncated); nothing when it is not a number.
    static std::optional<int> StartLevel(const ABLevel& entry);

  private:
    int Roll();
};
