/*
 * Feeds level records to Tool_Data::ParsingLevelDataStr and compares the resulting LevelData, or
 * the reason given when a record is refused. In a record, commas separate the fields, "&" the
 * entries within a field, "|" the parts of an entry, and "*" a target's type from its text. The
 * first six fields are required, while difficulty, map icon and play model may be left off the
 * end. The last tests cover the prop names and the level of the next chest, which can also come
 * from the configuration and the save record.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "framework/LocalDataAccess.h"
#include "framework/Qiv_Config.h"
#include "framework/Tool_Data.h"

namespace {

// For records that must parse. A failure is reported with the record and the parser's reason, and
// the caller goes on with a default LevelData; an ASSERT is not possible here because the function
// returns a value.
LevelData Parse(const std::string& text) {
    std::string error;
    auto level = Tool_Data::ParsingLevelDataStr(text, &error);
    EXPECT_TRUE(level.has_value()) << text << ": " << error;
    return level.value_or(LevelData{});
}

}  // namespace

TEST(Tool_Data, SixFieldsReadTheOptionalOnesAsZero) {
    // The word CAT needs three steps, one for each letter. A step holds its letters, then at least
    // two targets.
    LevelData level = Parse("CAT,CATS,,0|1,,C|0*|0*&A|0*|0*&T|0*|0*");
    EXPECT_EQ(level.m_Str_Word, "CAT");
    EXPECT_EQ(level.m_Str_CharsPan, "CATS");
    EXPECT_EQ(level.m_Int_Difficult, 0);
    EXPECT_EQ(level.m_Int_ResIndex, MapLevelResIconType::Normal);
    EXPECT_EQ(level.m_GameModel, GameModel::Words);
    EXPECT_TRUE(level.m_Dict_WordsInfo.empty());
    EXPECT_EQ(level.hideWordCount, 0);
    ASSERT_EQ(level.m_Array_GetWordStep.size(), 3u);
    EXPECT_EQ(level.m_Array_GetWordStep[1].m_Str_Words, "A");
}

TEST(Tool_Data, DictionaryKeepsUnsetRelationsApartFromEmptyOnes) {
    // An entry reads hidden flag, word, synonym, antonym, homonym, love, hate, need. SEA stops
    // after five parts, so its last three stay unset; the TEA entries have seven parts, so love
    // and hate are present but empty and only need is unset.
    LevelData level =
        Parse("SEA,SEAL,,1,1|SEA|OCEAN|LAND|SEE&0|TEA|||||&1|TEA|CHAI||||,S|0*|0*&E|0*|0*&A|0*|0*");
    const WordsInfo& sea = level.m_Dict_WordsInfo.at("SEA");
    EXPECT_TRUE(sea.m_Bool_IsHideWords);
    EXPECT_EQ(sea.m_Str_Synonym, "OCEAN");
    EXPECT_EQ(sea.m_Str_Antonym, "LAND");
    EXPECT_EQ(sea.m_Str_Homonym, "SEE");
    EXPECT_FALSE(sea.m_Str_Love.has_value());
    EXPECT_FALSE(sea.m_Str_Hate.has_value());
    EXPECT_FALSE(sea.m_Str_Need.has_value());

    // The later TEA replaced the earlier; both hidden ones counted, SEA too.
    const WordsInfo& tea = level.m_Dict_WordsInfo.at("TEA");
    EXPECT_TRUE(tea.m_Bool_IsHideWords);
    EXPECT_EQ(tea.m_Str_Synonym, "CHAI");
    EXPECT_EQ(tea.m_Str_Love, std::optional<std::string>(""));
    EXPECT_EQ(tea.m_Str_Hate, std::optional<std::string>(""));
    EXPECT_FALSE(tea.m_Str_Need.has_value());
    EXPECT_EQ(level.hideWordCount, 2);

    LevelData empties = Parse("A,A,,1,0|SEA|||||,A|0*|0*");
    const WordsInfo& e = empties.m_Dict_WordsInfo.at("SEA");
    EXPECT_FALSE(e.m_Bool_IsHideWords);
    EXPECT_EQ(e.m_Str_Love, std::optional<std::string>(""));
    EXPECT_FALSE(e.m_Str_Need.has_value());
}

TEST(Tool_Data, CardFlagsAreOnOnlyForExactlyOne) {
    struct Case {
        const char* flags;
        std::vector<int> on;
    };
    // Anything other than the exact text 1, such as "true" or a 1 with a space beside it, counts
    // as off and does not reject the record.
    const Case cases[] = {
        {"1|0|1", {0, 2}},
        {"true|1| 1|1 ", {1}},
        {"0|0|0|0|0|0|0|0|0|0|0|0|1", {12}},
        {"", {}},
    };
    for (const auto& c : cases) {
        LevelData level = Parse(std::string("A,A,,") + c.flags + ",,A|0*|0*");
        // Checks all 13 slots, so flags missing from a short list are shown to be off.
        for (int i = 0; i < 13; ++i) {
            bool expected = std::find(c.on.begin(), c.on.end(), i) != c.on.end();
            EXPECT_EQ(level.m_Array_PropState[static_cast<std::size_t>(i)], expected)
                << c.flags << " flag " << i;
        }
    }
}

TEST(Tool_Data, StepsAndTargets) {
    // The step text need not match the letter at its position: the first step spells CAT. The
    // number after "|" is the prop type, so 1*DOG is Synonym with the text DOG, and a bare 0 is
    // LuckyLetter without text.
    LevelData level = Parse("CAT,CATDOG,,1,,CAT|1*DOG|0&A|4*B|5*C|6*D|7*E|8*F&T|4|0*,0,0,0");
    ASSERT_EQ(level.m_Array_GetWordStep.size(), 3u);
    const GetWordStep& first = level.m_Array_GetWordStep[0];
    EXPECT_EQ(first.m_Str_Words, "CAT");
    EXPECT_EQ(first.m_Array_PropType,
              (std::vector<E_PropType>{E_PropType::Synonym, E_PropType::LuckyLetter}));
    EXPECT_EQ(first.m_Array_PropStr, (std::vector<std::string>{"DOG", ""}));

    // Five slots: four parsed, the fifth keeps type 0 and no text.
    const GetWordStep& second = level.m_Array_GetWordStep[1];
    EXPECT_EQ(second.m_Array_PropType,
              (std::vector<E_PropType>{E_PropType::Mirror, E_PropType::Rotate, E_PropType::Separate,
                                       E_PropType::Combine, E_PropType::LuckyLetter}));
    EXPECT_EQ(second.m_Array_PropStr, (std::vector<std::string>{"B", "C", "D", "E", ""}));

    // A target without "*" gets the empty text.
    const GetWordStep& third = level.m_Array_GetWordStep[2];
    EXPECT_EQ(third.m_Array_PropType[0], E_PropType::Mirror);
    EXPECT_EQ(third.m_Array_PropStr[0], "");
}

TEST(Tool_Data, PlayModelIsReadFirstAndSetsTheStepCount) {
    // The ninth field changes how the first is counted: with play model 1 the two words split by
    // "|" need two steps, while play model 0 would count characters. It must therefore be known
    // before the steps are checked.
    LevelData picture = Parse("SUN|MOON,SUNMO,,0,,SUN|0*|0*&MOON|0*|0*,1,1,1");
    EXPECT_EQ(picture.m_GameModel, GameModel::Picture);
    EXPECT_EQ(picture.m_Array_GetWordStep.size(), 2u);
    EXPECT_EQ(picture.m_Int_Difficult, 1);
    EXPECT_EQ(picture.m_Int_ResIndex, MapLevelResIconType::Key);

    // With seven fields only the difficulty is given, and the icon falls back to Normal.
    LevelData seven = Parse("AB,AB,,0,,A|0*|0*&B|0*|0*,2");
    EXPECT_EQ(seven.m_Int_Difficult, 2);
    EXPECT_EQ(seven.m_Int_ResIndex, MapLevelResIconType::Normal);
    LevelData eight = Parse("AB,AB,,0,,A|0*|0*&B|0*|0*,0,14");
    EXPECT_EQ(eight.m_Int_ResIndex, MapLevelResIconType::Need);
    // Fields beyond the ninth are ignored.
    EXPECT_EQ(Parse("AB,AB,,0,,A|0*|0*&B|0*|0*,0,0,0,junk").m_GameModel, GameModel::Words);
}

TEST(Tool_Data, RecordsThatBreakTheGrammarAreRejectedWithAReason) {
    struct Case {
        const char* record;
        const char* reason;
    };
    // A record is matched to a fragment of its reason, so failing on another rule does not pass.
    // Leaving a trailing field out means 0, but a field that is present and empty is an error, as
    // in the row that expects "map icon". Numbers take no spaces either, so " 1" is no valid play
    // model.
    const Case cases[] = {
        {"CAT,CAT,,0,", "at least 6"},
        {"CAT,CAT,,0,,C|0*|0*&A|0*|0*", "needs 3"},
        {"CAT,CAT,,0,,C|0*|0*&A|0*|0*&T|0*|0*&S|0*|0*", "needs 3"},
        {"SUN|MOON,SUNMO,,0,,SUN|0*|0*,0,0,1", "needs 2"},
        {"A,A,,0,,A|0*", "fewer than 3 parts"},
        {"A,A,,0,0|SEA|OCEAN|LAND,A|0*|0*", "fewer than 5 parts"},
        {"A,A,,0|0|0|0|0|0|0|0|0|0|0|0|0|0,,A|0*|0*", "at most 13"},
        {"A,ABCDEFGHIJK,,0,,A|0*|0*", "more than 10"},
        {"A,A,,0,,A|13*|0*", "outside 0..12"},
        {"A,A,,0,,A|-1*|0*", "outside 0..12"},
        {"A,A,,0,,A|x*B|0*", "not a decimal integer"},
        {"A,A,,0,,A||0*", "not a decimal integer"},
        {"A,A,,0,,A|0*|0*,one", "difficulty"},
        {"A,A,,0,,A|0*|0*,0,", "map icon"},
        {"A,A,,0,,A|0*|0*,0,0,2", "neither 0 nor 1"},
        {"A,A,,0,,A|0*|0*,0,0, 1", "play model"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Tool_Data::ParsingLevelDataStr(c.record, &error).has_value()) << c.record;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.record << ": " << error;
    }
}

// The step count and the board limit count characters, not UTF-8 bytes.
TEST(Tool_Data, AccentedLettersCountAsOneCharacterEach) {
    // CAFÉ is 4 characters in 5 bytes, and the board is exactly at the limit of 10 characters in
    // 16 bytes. A byte count would ask for 5 steps and refuse the board.
    LevelData cafe = Parse("CAFÉ,CAFÉSÉÈÊËÀ,,0,,C|0*|0*&A|0*|0*&F|0*|0*&É|5*É|0*");
    ASSERT_EQ(cafe.m_Array_GetWordStep.size(), 4u);
    EXPECT_EQ(cafe.m_Array_GetWordStep[3].m_Str_Words, "É");
    EXPECT_EQ(cafe.m_Array_GetWordStep[3].m_Array_PropStr[0], "É");

    std::string error;
    EXPECT_FALSE(Tool_Data::ParsingLevelDataStr("CAFÉ,CAFÉ,,0,,C|0*|0*&A|0*|0*&F|0*|0*", &error));
    EXPECT_NE(error.find("needs 4"), std::string::npos) << error;
    EXPECT_FALSE(Tool_Data::ParsingLevelDataStr("É,ÉÉÉÉÉÉÉÉÉÉÉ,,0,,É|0*|0*", &error));
    EXPECT_NE(error.find("more than 10"), std::string::npos) << error;
}

// A stray continuation byte counts as no character: such a word or board is refused, never read with a step
// count that disagrees with its letters.
TEST(Tool_Data, WordsAndBoardsThatAreNotUtf8AreRejected) {
    // Binary mode hands the bytes over unchanged.
    std::ifstream in(std::string(QIV_FIXTURES) + "/levels/broken/invalid-utf8.csv", std::ios::binary);
    const std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A fixture that cannot be opened reads as empty text; stopping here keeps that from looking
    // like a parser fault.
    ASSERT_FALSE(found.empty());
    // The literal after \x82 is split because the A of ATS is a hex digit and would join the
    // escape. The third record has a lead byte with nothing after it, and the last encodes a
    // surrogate, which UTF-8 forbids.
    const std::string records[] = {
        found,
        "CAT,C\x82" "ATS,,0,,C|0*|0*&A|0*|0*&T|0*|0*",
        "CA\xC3,CATS,,0,,C|0*|0*&A|0*|0*&T|0*|0*",
        "C\xED\xA0\x80,CATS,,0,,C|0*|0*&A|0*|0*",
    };
    for (const auto& record : records) {
        std::string error;
        EXPECT_FALSE(Tool_Data::ParsingLevelDataStr(record, &error).has_value()) << record;
        EXPECT_NE(error.find("not valid UTF-8"), std::string::npos) << record << ": " << error;
    }
}

TEST(Tool_Data, PropNames) {
    const char* names[] = {"Lucky",        "Similar",       "Opposite", "Homonym", "Mirror",
                           "Rotate",       "Separate",      "Combine",  "Love",    "Hate",
                           "Hard Similar", "Hard Opposite", "Need"};
    // The array order mirrors the numeric values of E_PropType, so a new or moved enumerator needs
    // the same change here. Values outside 0..12 give an empty name.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(Tool_Data::GetPropName(static_cast<E_PropType>(i)), names[i]);
    EXPECT_EQ(Tool_Data::GetPropName(static_cast<E_PropType>(13)), "");
    EXPECT_EQ(Tool_Data::GetPropName(static_cast<E_PropType>(-1)), "");
}

TEST(Tool_Data, NextLevelChest) {
    // The next chest is at 20 * (2 + 1) = 60. A chest exactly on the last level still counts, 20 *
    // 5 = 100, while 20 * 6 = 120 lies beyond it and gives -1.
    EXPECT_EQ(Tool_Data::GetTargetLevelChest(20, 2, 100), 60);
    EXPECT_EQ(Tool_Data::GetTargetLevelChest(20, 4, 100), 100);
    EXPECT_EQ(Tool_Data::GetTargetLevelChest(20, 5, 100), -1);

    // From the configuration and the save record; -1 without a configuration.
    int taken = 1;
    // Captured by reference, so assigning to taken below changes what the save record reports.
    LocalDataAccess::Get().GetLevelChestIndex = [&] { return taken; };
    EXPECT_EQ(Tool_Data::GetTargetLevelChest(), -1);
    auto* config = qiv::GameObject::Create("Config")->AddComponent<Qiv_Config>();
    config->m_Config_LevelChest.m_Int_LevelCount = 10;
    config->m_Int_LevelCount = 30;
    // 10 * (1 + 1) = 20 fits into 30 levels; with three taken, 10 * 4 = 40 does not.
    EXPECT_EQ(Tool_Data::GetTargetLevelChest(), 20);
    taken = 3;
    EXPECT_EQ(Tool_Data::GetTargetLevelChest(), -1);
}
