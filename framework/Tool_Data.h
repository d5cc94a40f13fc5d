#pragma once
// The game-wide enumerations (their numbers are stored in level records, the save record and configuration,
// so they never change) and the resource amount used by every prize, reward and price list.

enum class E_ResType : int {
    Gem = 0,        // coins
    Hint = 1,       // hints
    LuckyCard = 2,  // lucky-letter cards
    End = 3,        // count of resource kinds
};

enum class E_PropType : int {
    LuckyLetter = 0,
    Synonym = 1,
    Antonym = 2,
    Homonym = 3,
    Mirror = 4,
    Rotate = 5,
    Separate = 6,
    Combine = 7,
    Love = 8,
    Hate = 9,
    StrongSynonym = 10,
    StrongAntonym = 11,
    Need = 12,
    End = 13,  // count of card kinds
};

// Play model of a level.
enum class GameModel : int {
    Words = 0,    // one puzzle word
    Picture = 1,  // several target words joined by "|"
};

// How the level screen was entered.
enum class GameEntrance : int {
    Normal = 0,    // a main-line level from the map
    LevelBag = 1,  // a theme-pack level
};

// The reward icon the map shows on a level; the card icons are the E_PropType value plus 2.
enum class MapLevelResIconType : int {
    Normal = 0,
    Key = 1,
    LuckyLetter = 2,
    Synonym = 3,
    Antonym = 4,
    Homonym = 5,
    Mirror = 6,
    Rotate = 7,
    Separate = 8,
    Combine = 9,
    Love = 10,
    Hate = 11,
    StrongSynonym = 12,
    StrongAntonym = 13,
    Need = 14,
};

// An amount of one resource, copied by value.
struct ResInfo {
    E_ResType m_E_ResType = E_ResType::Gem;
    int m_Int_ResCount = 0;

    ResInfo() = default;
    ResInfo(E_ResType type, int count) : m_E_ResType(type), m_Int_ResCount(count) {}
};
