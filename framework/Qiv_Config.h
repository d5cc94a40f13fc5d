#pragma once
// The game's configuration for the whole process: scene values (prices, prizes, reward tables, shop rows,
// letter tables, the build model), the letter maps of the Mirror, Rotate, Separate and Combine cards, and
// the ordered main-line level list built from the packaged folder "LevelConfig".
//
// Created: sets the instance, builds the letter maps and the level list. Before its first frame: applies the
// build model to the save record. The scene values carry their defaults here until the start scene sets them.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/template/Fields.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_LocalData.h"
#include "framework/ResInfo.h"
#include "framework/Tool_Data.h"

// A Mirror or Rotate pair; each letter maps to the other.
struct MirrorWords {
    char WordA = 0;
    char WordB = 0;
};
using RotateWords = MirrorWords;

// A Separate and Combine triple: CombineWord splits into SeparateWordA then SeparateWordB, and the two join
// into CombineWord.
struct SeparateAndCombineWords {
    char CombineWord = 0;
    char SeparateWordA = 0;
    char SeparateWordB = 0;
};

class Qiv_Config : public qiv::Component, public Qiv_LocalData::ConfigSource {
    QIV_COMPONENT(Qiv_Config)

  public:
    enum class E_GameModel : std::int32_t { Debug = 0, Release = 1, Video = 2 };

    // The Combine lookup key: the unordered pair of letters.
    using CombineKey = std::pair<char, char>;
    static CombineKey MakeCombineKey(char a, char b) { return a <= b ? CombineKey{a, b} : CombineKey{b, a}; }

    // Scene values.
    E_GameModel m_E_GameModel = E_GameModel::Release;
    std::int32_t m_E_LevelIndex = 0;  // start level of the Debug model in the editor
    std::int32_t m_Int_AssociationContinueCoin = 100;
    std::int32_t m_Int_MapLevelKeyMaxCount = 3;
    std::int32_t m_Int_InviteFriendGemCount = 100;
    std::int32_t m_Int_MaxWordsChest = 10;
    PopUI_BuyMoreHints_HintGemPrice m_Config_HintGemPrice{3, 100};
    SubUI_Main_Shop_ShopInfo m_Config_Shop = DefaultShop();
    LevelChestConfig m_Config_LevelChest{10, {{E_ResType::Gem, 50}, {E_ResType::Hint, 1}}};
    std::vector<ResInfo> m_Config_WordsChestPrize{{E_ResType::Gem, 30}, {E_ResType::Hint, 1}};
    std::vector<ResInfo> m_Config_AssociationChestPrize{{E_ResType::Gem, 40}, {E_ResType::Hint, 1}};
    std::vector<ResInfo> m_Config_CollectChestPrize{{E_ResType::Gem, 40}, {E_ResType::Hint, 1}};
    std::vector<ResInfo> m_Config_TriviaBronzeChestPrize{{E_ResType::Gem, 20}};
    std::vector<ResInfo> m_Config_TriviaGoldChestPrize{{E_ResType::Gem, 60}, {E_ResType::Hint, 2}};
    std::vector<ResInfo> m_Config_WordSearchChestPrize{{E_ResType::Gem, 40}, {E_ResType::Hint, 1}};
    UI_DailyReward_DailyRewardInfo m_Config_DailyReward = DefaultDailyReward();
    std::vector<MirrorWords> m_Config_MirrorWords = DefaultMirrorWords();
    std::vector<RotateWords> m_Config_RotateWords = DefaultRotateWords();
    std::vector<SeparateAndCombineWords> m_Config_SeparateAndCombineWords = DefaultSeparateAndCombineWords();

    // Built when created.
    std::unordered_map<char, char> m_Dict_MirrorWords;
    std::unordered_map<char, char> m_Dict_RotateWords;
    std::unordered_map<char, std::string> m_Dict_SeparateWords;
    std::map<CombineKey, char> m_Dict_CombineWords;
    std::vector<LevelInfo> m_List_LevelInfoTemplate;
    std::vector<LevelInfo> m_List_LevelInfo;
    std::int32_t m_Int_LevelCount = 0;
    std::vector<std::int32_t> m_List_MapLevelChapter;

    // The instance, or null until the scene object is created.
    static Qiv_Config* GetInstance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // What the save record reads of the configuration.
    int GetLevelCount() const override { return m_Int_LevelCount; }
    int GetMaxWordsChest() const override { return m_Int_MaxWordsChest; }

    // The four letter maps from the scene lists (Algorithm: each list first to last, later entries win).
    void BuildLetterMaps();
    // The level list from the text assets of a folder ("LevelConfig"). A name that does not read as
    // chapter-level[-letters] is logged and left out.
    void BuildLevelList(std::string_view folder = "LevelConfig");
    // The same from assets already read, in the order given.
    void BuildLevelList(std::vector<qiv::Assets::Entry> entries, std::string_view folder);
    // The build model's start values on the save record.
    void ApplyGameModel();

    // Letter lookups; 0 or the empty text when the map has none.
    char GetMirrorWord(char letter) const;
    char GetRotateWord(char letter) const;
    std::string GetSeparateWords(char letter) const;
    char GetCombineWord(char a, char b) const;

    static SubUI_Main_Shop_ShopInfo DefaultShop();
    static UI_DailyReward_DailyRewardInfo DefaultDailyReward();
    static std::vector<MirrorWords> DefaultMirrorWords();
    static std::vector<RotateWords> DefaultRotateWords();
    static std::vector<SeparateAndCombineWords> DefaultSeparateAndCombineWords();

    QIV_FIELDS(Qiv_Config, m_E_GameModel, m_E_LevelIndex, m_Int_AssociationContinueCoin,
               m_Int_MapLevelKeyMaxCount, m_Int_InviteFriendGemCount, m_Int_MaxWordsChest,
               m_Config_HintGemPrice, m_Config_Shop, m_Config_LevelChest, m_Config_WordsChestPrize,
               m_Config_AssociationChestPrize, m_Config_CollectChestPrize, m_Config_TriviaBronzeChestPrize,
               m_Config_TriviaGoldChestPrize, m_Config_WordSearchChestPrize, m_Config_DailyReward,
               m_Config_MirrorWords, m_Config_RotateWords, m_Config_SeparateAndCombineWords)
};

QIV_ENUM_NAMES(Qiv_Config::E_GameModel, Debug, Release, Video)

QIV_JSON_RECORD(MirrorWords, WordA, WordB)
QIV_JSON_RECORD(SeparateAndCombineWords, CombineWord, SeparateWordA, SeparateWordB)
QIV_JSON_RECORD(LevelChestConfig, m_Int_LevelCount, m_List_ResInfo)
