/*
 * Checks how level records are looked up, parsed, cached and refused, and which icon paths are
 * returned. SetUp creates a config object holding the main-line level list, and some tests
 * overwrite its record strings before the first load to feed the parser odd input. Lookups go
 * through static methods of Tool_Load, which give a shared record or null, with the reason for a
 * failure read from the captured log. The chosen letter and the letter fixed per level live in the
 * Qiv_LocalData singleton, so the order of loads within a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/LocalDataAccess.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool_Load.h"

namespace {

const std::string kLevels = std::string(QIV_FIXTURES) + "/levels";

// The fixture: level 0 is 1-1 (lucky flag, variant 1-1-AEU), level 1 is 1-2, level 2 is 2-1.
class Tool_LoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qiv::Assets::SetRoot(kLevels);
        config = qiv::GameObject::Create("Config")->AddComponent<Qiv_Config>();
    }
    Qiv_Config* config = nullptr;
};

}  // namespace

TEST_F(Tool_LoadTest, MapGetsThePlainRecordAndTheGameTheVariantForTheLetter) {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    data.m_Char_LuckyLetter = u'E';

    // The map loads level 0 before the game does, because after the Game load below the letter is
    // fixed and a zero could no longer be seen.
    auto plain = Tool_Load::GetLevelData(0, Qiv_UIHelper::E_UIType::Main);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->m_Str_Word, "CAT");
    EXPECT_EQ(data.GetLuckyLetter(0), 0);  // the map fixes no letter

    auto game = Tool_Load::GetLevelData(0, Qiv_UIHelper::E_UIType::Game);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_Str_Word, "BEE");
    EXPECT_EQ(data.GetLuckyLetter(0), u'E');

    // Cached and shared: the same objects every time.
    EXPECT_EQ(Tool_Load::GetLevelData(0, Qiv_UIHelper::E_UIType::Main), plain);
    EXPECT_EQ(Tool_Load::GetLevelData(0, Qiv_UIHelper::E_UIType::Game), game);

    // The letter stays fixed for the level after the player chooses another.
    data.m_Char_LuckyLetter = u'S';
    // S has no variant, so if the letter were read anew here the result would be the plain CAT
    // record instead of BEE.
    EXPECT_EQ(Tool_Load::GetLevelData(0, Qiv_UIHelper::E_UIType::Game), game);

    // A level without the lucky flag is the plain record for every caller.
    EXPECT_EQ(Tool_Load::GetLevelData(1, Qiv_UIHelper::E_UIType::Game),
              Tool_Load::GetLevelData(1, Qiv_UIHelper::E_UIType::Main));
}

TEST_F(Tool_LoadTest, NoVariantForTheLetterPlaysThePlainRecord) {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    data.m_Char_LuckyLetter = u'S';
    auto game = Tool_Load::GetLevelData(0, Qiv_UIHelper::E_UIType::Game);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_Str_Word, "CAT");
    EXPECT_EQ(game, Tool_Load::GetLevelData(0, Qiv_UIHelper::E_UIType::Main));
    // The letter is fixed for the level even though the search for its variant fell back on the
    // plain record.
    EXPECT_EQ(data.GetLuckyLetter(0), u'S');
}

TEST_F(Tool_LoadTest, IndexOutsideTheListIsAnErrorNotACrash) {
    qiv::LogCapture log;
    // With three entries, 0 to 2 are valid: 3 is the first index past the end and -1 the first
    // below it. Each call logs one line.
    EXPECT_EQ(Tool_Load::GetLevelData(3, Qiv_UIHelper::E_UIType::Game), nullptr);
    EXPECT_EQ(Tool_Load::GetLevelData(-1, Qiv_UIHelper::E_UIType::Main), nullptr);
    EXPECT_EQ(log.Count("outside the level list"), 2);
}

TEST_F(Tool_LoadTest, InvalidRecordsAreDataErrorsNamingTheAsset) {
    // Fields are split at commas and counted from 0, so field 5 is SUN|0*|0*. Steps in it are
    // joined by &, which makes one step here, while the three letters of SUN need three.
    config->m_List_LevelInfo[1].m_Str_LevelConfig = "SUN,SUNS,,0,,SUN|0*|0*";
    config->m_List_LevelInfo[2].m_Str_LevelConfig = "SUN|MOON,SUNMO,,0,,SUN|0*|0*&MOON|0*|0*,0,0,1";
    qiv::LogCapture log;
    EXPECT_EQ(Tool_Load::GetLevelData(1, Qiv_UIHelper::E_UIType::Main), nullptr);
    EXPECT_TRUE(log.Contains("level record LevelConfig/1-2: field 5 has 1 steps"));
    EXPECT_EQ(Tool_Load::GetLevelData(2, Qiv_UIHelper::E_UIType::Main), nullptr);
    EXPECT_TRUE(log.Contains("LevelConfig/2-1: a main-line level must be a Words level"));

    // Pack and level indices start at 0 and the key is one higher in both parts, so (4, 0) is
    // reported as 5-1.
    EXPECT_EQ(Tool_Load::GetLevelBagData(4, 0), nullptr);
    EXPECT_TRUE(log.Contains("PacksConfig/5-1"));
}

TEST_F(Tool_LoadTest, RecordEndingInALineBreakLoads) {
    const std::string record = "SUN,SUNS,,0|1,0|SUN||MOON|SON||||,SUN|0*|0*&SUN|0*|0*&SUN|0*|0*,1,4,0";
    // The break follows the last field and would become part of it; the loader drops trailing \n
    // and \r characters before it parses.
    config->m_List_LevelInfo[1].m_Str_LevelConfig = record + "\n";
    config->m_List_LevelInfo[2].m_Str_LevelConfig = record + "\r\n";
    for (int index : {1, 2}) {
        auto level = Tool_Load::GetLevelData(index, Qiv_UIHelper::E_UIType::Main);
        ASSERT_TRUE(level) << index;
        EXPECT_EQ(level->m_GameModel, GameModel::Words);
        EXPECT_EQ(level->m_Int_ResIndex, MapLevelResIconType::Antonym);
        EXPECT_EQ(level->m_Array_GetWordStep.back().m_Array_PropStr.back(), "");
    }
}

TEST_F(Tool_LoadTest, RecordStartingWithAByteOrderMarkLoads) {
    // Left in place, the mark would count as a letter: four characters in the word against three
    // steps, and the record would be refused. In the literal, \xBF ends before S because S is not
    // a hex digit; a word starting with A to F would be swallowed by the escape.
    config->m_List_LevelInfo[1].m_Str_LevelConfig = "\xEF\xBB\xBFSUN,SUNS,,0,,S|0*|0*&U|0*|0*&N|0*|0*\r\n";
    auto level = Tool_Load::GetLevelData(1, Qiv_UIHelper::E_UIType::Main);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->m_Str_Word, "SUN");
}

TEST_F(Tool_LoadTest, LuckyVariantOutsideTheListChangesNothing) {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    const std::string before = data.ToJson();
    qiv::LogCapture log;
    for (int index : {3, 40, -1}) EXPECT_EQ(Tool_Load::GetLuckyLevelData(index), nullptr) << index;
    EXPECT_EQ(log.Count("outside the level list"), 3);
    EXPECT_EQ(data.ToJson(), before);
    for (int index : {3, 40, -1}) EXPECT_EQ(data.GetLuckyLetter(index), 0) << index;
}

TEST_F(Tool_LoadTest, PackSixReadsPackThreesRecord) {
    EXPECT_EQ(Tool_Load::LevelBagKey(3, 0), "4-1");
    // Pack 6 shares pack 3's key, 4-1, instead of getting 7-1, so both reach the same cached
    // record below.
    EXPECT_EQ(Tool_Load::LevelBagKey(6, 0), "4-1");
    EXPECT_EQ(Tool_Load::LevelBagKey(0, 7), "1-8");
    auto three = Tool_Load::GetLevelBagData(3, 0);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->m_GameModel, GameModel::Picture);
    EXPECT_EQ(three->m_Str_CharsPan, "SNOWICE");
    EXPECT_EQ(Tool_Load::GetLevelBagData(6, 0), three);

    auto first = Tool_Load::GetLevelBagData(0, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->m_Str_CharsPan, "SNOWIC");
    EXPECT_EQ(Tool_Load::GetLevelBagData(0, 1)->m_Array_GetWordStep.size(), 1u);
}

TEST_F(Tool_LoadTest, VideoModelReadsPackRecordsFromTheVideoFolder) {
    config->m_E_GameModel = Qiv_Config::E_GameModel::Video;
    auto level = Tool_Load::GetLevelBagData(0, 7);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->m_Str_Word, "SKI");
    qiv::LogCapture log;
    // The same indices load in the pack test above, where the model is left alone, so null here
    // shows that Video does not fall back on the ordinary folder.
    EXPECT_EQ(Tool_Load::GetLevelBagData(0, 0), nullptr);  // no Video/1-1
    EXPECT_TRUE(log.Contains("Video/1-1"));
}

TEST_F(Tool_LoadTest, Icons) {
    EXPECT_EQ(Tool_Load::LoadMapLevelCardIcon(MapLevelResIconType::Normal), "");
    EXPECT_EQ(Tool_Load::LoadMapLevelCardIcon(MapLevelResIconType::Key), "ResIcon/lock_key_s");
    EXPECT_EQ(Tool_Load::LoadMapLevelCardIcon(MapLevelResIconType::Need), "ResIcon/Need");
    EXPECT_EQ(Tool_Load::LoadMapLevelCardIcon(MapLevelResIconType::LuckyLetter), "ResIcon/Lucky Letter");
    EXPECT_EQ(Tool_Load::LoadMapLevelCardIcon(static_cast<MapLevelResIconType>(15)), "");
    EXPECT_EQ(Tool_Load::LoadPropIcon(static_cast<E_PropType>(13)), "");
    EXPECT_EQ(Tool_Load::LoadPropIcon(E_PropType::Synonym), "");  // no such picture in the fixture
    EXPECT_EQ(Tool_Load::PropIconPath(E_PropType::StrongSynonym), "ResIcon/Similar_hard");
    EXPECT_EQ(Tool_Load::PropIconPath(E_PropType::StrongAntonym), "ResIcon/Opposite_hard");
    EXPECT_EQ(Tool_Load::LoadResIcon(E_ResType::Gem), "ResIcon/coin_L");
    EXPECT_EQ(Tool_Load::LoadResIcon(E_ResType::Hint), "ResIcon/btn_Hints_Chest");
    EXPECT_EQ(Tool_Load::LoadResIcon(E_ResType::LuckyCard), "");
    EXPECT_EQ(Tool_Load::LoadLuckyLetterPropIcon(u'E'), "LuckyLetterIcon/Lucky-Letter_E");
    EXPECT_EQ(Tool_Load::LoadLuckyLetterPropIcon(u'Q'), "");
}
