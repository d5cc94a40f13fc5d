/*
 * Exercises the game configuration component in two ways: started by the engine on a fixture
 * folder of levels, and as a bare object whose building methods are called by hand. The engine
 * tests go through MakeConfig and, where the game model matters, run one frame, because the model
 * is applied before the first frame and not at creation. That step writes into the save record, a
 * singleton shared by the tests, so the model tests reset the engine and fetch the record again
 * before they compare values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "sdk/QivDUserData.h"
#include "support/TempDir.h"

namespace {

const std::string kLevels = std::string(QIV_FIXTURES) + "/levels";

// The object stays inactive until the model is stored, so whatever the component does on
// activation already sees the chosen model. The engine holds the object; callers keep the pointer
// only to read or adjust the component.
Qiv_Config* MakeConfig(Qiv_Config::E_GameModel model = Qiv_Config::E_GameModel::Release) {
    auto* object = qiv::GameObject::Create("Config");
    object->SetActive(false);
    auto* config = object->AddComponent<Qiv_Config>();
    config->m_E_GameModel = model;
    object->SetActive(true);
    return config;
}

// Keeps the order of the list, so a comparison checks the sorting as well as the content.
std::vector<std::string> Names(const std::vector<LevelInfo>& list) {
    std::vector<std::string> out;
    for (const auto& info : list) out.push_back(info.m_Str_AssetName);
    return out;
}

}  // namespace

TEST(Qiv_Config, LevelListFromTheFolderWithVariantsAndChapters) {
    qiv::Assets::SetRoot(kLevels);
    Qiv_Config* config = MakeConfig();
    EXPECT_EQ(Qiv_Config::GetInstance(), config);

    EXPECT_EQ(config->m_Int_LevelCount, 3);
    // The chapter list is a running total of levels, not a count per chapter: chapter 1 has two
    // levels and chapter 2 adds one, which gives {2, 3}.
    EXPECT_EQ(config->m_List_MapLevelChapter, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(Names(config->m_List_LevelInfo),
              (std::vector<std::string>{"LevelConfig/1-1", "LevelConfig/1-2", "LevelConfig/2-1"}));
    // The template list also holds the variant 1-1-AEU, which the playable list leaves out, hence
    // four entries against three. The assertion stops the test before element 1 is read from a
    // list that is too short.
    ASSERT_EQ(config->m_List_LevelInfoTemplate.size(), 4u);
    const LevelInfo& variant = config->m_List_LevelInfoTemplate[1];
    EXPECT_EQ(variant.m_Str_AssetName, "LevelConfig/1-1-AEU");
    EXPECT_EQ(variant.m_Int_Id, 1);
    EXPECT_EQ(variant.m_Str_LuckyLetters, std::optional<std::string>("AEU"));
    EXPECT_FALSE(config->m_List_LevelInfo[0].m_Str_LuckyLetters.has_value());
    EXPECT_EQ(config->m_List_LevelInfo[2].m_Int_ChapterIndex, 2);
    // 2-1 is the third playable level, and its id 2 matches its zero-based place in that list
    // rather than its number within the chapter.
    EXPECT_EQ(config->m_List_LevelInfo[2].m_Int_Id, 2);
    EXPECT_EQ(config->m_List_LevelInfo[2].m_Str_LevelConfig.substr(0, 8), "DOG,DOGS");

    // The save record reads the level count through the configuration.
    EXPECT_EQ(config->GetLevelCount(), 3);
}

TEST(Qiv_Config, PlainRecordSortsFirstEvenWhenListedLast) {
    Qiv_Config config;
    config.BuildLevelList({{"2-1", "d"}, {"1-1-S", "s"}, {"1-1-AE", "ae"}, {"1-1", "plain"}, {"10-1", "t"}},
                          "LevelConfig");
    // Chapters compare as numbers, so 10-1 comes after 2-1. The plain record leads its variants,
    // and S stays ahead of AE, which alphabetical order would reverse.
    EXPECT_EQ(Names(config.m_List_LevelInfoTemplate),
              (std::vector<std::string>{"LevelConfig/1-1", "LevelConfig/1-1-S", "LevelConfig/1-1-AE",
                                        "LevelConfig/2-1", "LevelConfig/10-1"}));
    // The playable entry takes the text of the plain record, although two variants of the same
    // level were listed before it.
    EXPECT_EQ(config.m_List_LevelInfo[0].m_Str_LevelConfig, "plain");
    // Both variants carry id 1 while standing at template positions 1 and 2, so the id does not
    // follow the template index.
    EXPECT_EQ(config.m_List_LevelInfoTemplate[1].m_Int_Id, 1);
    EXPECT_EQ(config.m_List_LevelInfoTemplate[2].m_Int_Id, 1);
    // Chapters 1, 2 and 10 have one level each. The gap between 2 and 10 adds no entries.
    EXPECT_EQ(config.m_List_MapLevelChapter, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(Qiv_Config, EmptyFolderAndBadNames) {
    Qiv_Config config;
    config.BuildLevelList({}, "LevelConfig");
    EXPECT_EQ(config.m_Int_LevelCount, 0);
    // With no levels the running total still has one entry, 0, so the chapter list is not empty.
    EXPECT_EQ(config.m_List_MapLevelChapter, (std::vector<std::int32_t>{0}));

    qiv::LogCapture log;
    // The bad names cover a chapter that is no number, a missing level part and a level that is no
    // number. Each is logged and skipped without stopping the build, so 1-1 still counts.
    config.BuildLevelList({{"1-1", "a"}, {"one-2", "b"}, {"1", "c"}, {"1-x", "d"}}, "LevelConfig");
    EXPECT_EQ(config.m_Int_LevelCount, 1);
    EXPECT_TRUE(log.Contains("LevelConfig/one-2"));
    EXPECT_TRUE(log.Contains("LevelConfig/1-x"));
    EXPECT_EQ(log.Count("left out"), 3);
}

TEST(Qiv_Config, LetterMaps) {
    Qiv_Config config;
    config.m_Config_MirrorWords = {{'b', 'd'}, {'d', 'p'}};
    config.m_Config_RotateWords = {{'M', 'W'}, {'O', 'O'}};
    // A x T and F x N have equal code products; they are still two pairs. The later triple of one pair wins.
    config.m_Config_SeparateAndCombineWords = {
        {'X', 'A', 'T'}, {'Y', 'F', 'N'}, {'W', 'V', 'V'}, {'Z', 'T', 'A'}};
    // The tables were filled by hand on a bare object, so the lookup maps have to be built before
    // the getters can answer from them.
    config.BuildLetterMaps();

    EXPECT_EQ(config.GetMirrorWord('b'), 'd');
    // A letter's own entry goes before the reverse of another: 'd' gives 'p' from {d, p}, not 'b'
    // from {b, d}. 'p' has no entry of its own and is answered in reverse, and an unknown letter
    // gives 0.
    EXPECT_EQ(config.GetMirrorWord('d'), 'p');
    EXPECT_EQ(config.GetMirrorWord('p'), 'd');
    EXPECT_EQ(config.GetMirrorWord('q'), 0);
    EXPECT_EQ(config.GetRotateWord('W'), 'M');
    EXPECT_EQ(config.GetRotateWord('O'), 'O');
    EXPECT_EQ(config.GetSeparateWords('X'), "AT");
    EXPECT_EQ(config.GetSeparateWords('Z'), "TA");
    EXPECT_EQ(config.GetSeparateWords('Q'), "");
    EXPECT_EQ(config.GetCombineWord('A', 'T'), 'Z');
    EXPECT_EQ(config.GetCombineWord('T', 'A'), 'Z');
    // 'A' (65) times 'T' (84) and 'F' (70) times 'N' (78) both make 5460. A map keyed by that
    // product would answer 'Z' here, because the {Z, T, A} triple comes last.
    EXPECT_EQ(config.GetCombineWord('N', 'F'), 'Y');
    EXPECT_EQ(config.GetCombineWord('V', 'V'), 'W');
    EXPECT_EQ(config.GetCombineWord('V', 'A'), 0);
}

TEST(Qiv_Config, DebugModelSeedsTestValuesOnlyInTheWindowsEditor) {
    for (auto platform : {qiv::RuntimePlatform::WindowsEditor, qiv::RuntimePlatform::Android,
                          qiv::RuntimePlatform::OSXEditor}) {
        // The reset drops the record of the previous pass, and the empty preferences keep its
        // values from being loaded again. Both come before GetInstance, which loads the record.
        qiv::Engine::Reset();
        qiv::Prefs::OpenInMemory();
        qiv::Platform::Set(platform);
        qiv::Assets::SetRoot(kLevels);
        // An unrelated key shows whether the whole preference store is wiped or just the game's
        // own entry.
        qiv::Prefs::Instance().SetString("other", "kept?");
        Qiv_LocalData& data = Qiv_LocalData::GetInstance();
        data.m_Int_CurLevel = 2;
        const int gems = data.GetResCount(E_ResType::Gem);

        Qiv_Config* config = MakeConfig(Qiv_Config::E_GameModel::Debug);
        // Setting the level after MakeConfig is still in time, because the model is applied by the
        // frame that follows.
        config->m_E_LevelIndex = 1;
        qiv::Engine::Instance().RunFrames(1);

        const bool editor = platform == qiv::RuntimePlatform::WindowsEditor;
        SCOPED_TRACE(qiv::Platform::Name(platform));
        EXPECT_EQ(qiv::Prefs::Instance().HasKey("other"), !editor);
        EXPECT_EQ(data.m_Int_CurLevel, editor ? 1 : 2);
        EXPECT_EQ(data.GetResCount(E_ResType::Gem), editor ? gems + 200 : gems);
        EXPECT_EQ(data.GetResCount(E_ResType::Hint), 0);  // -4 refused on an empty balance
        EXPECT_EQ(data.m_Char_LuckyLetter, editor ? u'U' : u'A');
        EXPECT_EQ(data.coinsReserveCount, editor ? 200 : 0);
        EXPECT_EQ(data.m_WordSearchChestCount, editor ? 50 : 0);
        EXPECT_EQ(data.m_WordSearchLevelCount, editor ? 50 : 0);
        EXPECT_EQ(data.m_List_PackLevel.size(), editor ? 1u : 0u);
        EXPECT_EQ(QivDUserData::GetInstance().USER_I_MAX_LV, editor ? 30 : 0);
    }
}

TEST(Qiv_Config, VideoModelStartsAtLevelFortyAndPackZeroIndexEight) {
    qiv::Assets::SetRoot(kLevels);
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    MakeConfig(Qiv_Config::E_GameModel::Video);
    EXPECT_EQ(data.m_Int_CurLevel, 0);  // applied before the first frame, not at creation
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_EQ(data.m_Int_CurLevel, 40);
    EXPECT_EQ(data.GetLevelBag(0).m_Int_LevelIndex, 8);

    // Release changes nothing.
    qiv::Engine::Reset();
    Qiv_LocalData& fresh = Qiv_LocalData::GetInstance();
    MakeConfig(Qiv_Config::E_GameModel::Release);
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_EQ(fresh.m_Int_CurLevel, 0);
    // The list is read directly, since GetLevelBag(0) would create the pack that must be absent.
    EXPECT_TRUE(fresh.m_List_PackLevel.empty());
}

TEST(Qiv_Config, InstanceGoesWithItsObject) {
    qiv::Assets::SetRoot(kLevels);
    Qiv_Config* config = MakeConfig();
    ASSERT_EQ(Qiv_Config::GetInstance(), config);
    qiv::GameObject::Destroy(config->gameObject());
    // The frame lets the engine carry out a destruction that it may put off, so the instance
    // pointer is checked after the component has gone.
    qiv::Engine::Instance().RunFrames(1);
    EXPECT_EQ(Qiv_Config::GetInstance(), nullptr);
}
