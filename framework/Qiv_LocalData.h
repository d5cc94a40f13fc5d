#pragma once
// The player's save record: balances, progress, chests, lucky letters, hidden words, daily reward, aimer,
// purchases, settings and tutorial flags. One instance for the process, loaded on first use and changed in
// place by every screen; written (to preferences, and on the iPhone player offered to the host's cloud)
// only by Save.
//
//   Qiv_LocalData& data = Qiv_LocalData::GetInstance();
//   if (!data.AddResCount(E_ResType::Gem, -100, QivCResUseTo::unlockPack)) OpenShop();
//   data.Save();
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "framework/Tool_Data.h"
#include "sdk/QivCResGetFrom.h"
#include "sdk/QivCResUseTo.h"

class Qiv_LocalData {
  public:
    // Preference key of the record (and the cloud-save key).
    static constexpr const char* STR_SAVE_KEY = "a0";
    // Where an unreadable stored record is kept before a new record replaces it.
    static constexpr const char* STR_BAD_SAVE_KEY = "a0_bad";
    // The host's answer for "no record".
    static constexpr const char* STR_HOST_NO_DATA = "#DEFAULT#";
    // Entries of m_Array_IsGuideNewCard once it has been written (one per card kind).
    static constexpr int GUIDE_NEW_CARD_COUNT = 13;

    // Progress in one theme pack.
    struct LevelBag {
        int m_Int_LevelIndex = 0;  // levels of the pack completed
        int m_Int_LevelId = 0;     // pack id
        bool m_Bool_IsBuy = false;
        std::int64_t freeEnterTimeByEveryDay = 0;  // seconds of the last daily free entry

        LevelBag() = default;
        LevelBag(int id, int index) : m_Int_LevelIndex(index), m_Int_LevelId(id) {}
        // The daily free entry is used up now.
        void UpdateEnterTimeByEveryDay();
    };

    // The lucky letter fixed for one main-line level.
    struct LuckyLetterInfo {
        int m_Int_LevelIndex = 0;
        char16_t m_Char_LuckyLetter = 0;
    };

    // The hidden words found in one level.
    struct LevelHideWords {
        int m_Int_LevelIndex = 0;
        std::vector<std::string> m_List_HideWords;
    };

    // The game configuration's numbers the record's rules use; the configuration registers itself.
    class ConfigSource {
      public:
        virtual ~ConfigSource() = default;
        virtual int GetLevelCount() const = 0;     // main-line levels
        virtual int GetMaxWordsChest() const = 0;  // hidden words that fill the words chest
    };

    // The stored fields, in their stored order; the values are those of a new record.
    std::vector<int> m_List_ResCount{0, 0, 3};  // balances by E_ResType
    int m_Int_LuckyCard = 8;
    int coinsReserveCount = 0;
    int m_Int_DailyPrizeIndex = 1;
    std::vector<int> m_DailyPrizeLastTime{0, 0, 0};  // year, month, day of the last claim
    int m_WordSearchLevelCount = 0;
    int m_WordSearchChestCount = 0;
    int m_ThemeCount = 0;
    int m_ChallengeCount = 0;
    std::vector<std::int64_t> m_EventUnlockTimes;  // parallel to m_EventUnlockId
    std::vector<int> m_EventUnlockId;
    int m_Int_CurLevel = 0;
    std::vector<LevelBag> m_List_PackLevel;
    char16_t m_Char_LuckyLetter = u'A';
    std::string m_Str_AppleId;
    bool m_Bool_IsPlayMusic = true;
    bool m_Bool_IsPlaySound = true;
    bool m_Bool_IsPlayVibration = true;
    bool m_Bool_IosIsLogin = false;
    bool m_Bool_IsBuyStarterPack = false;
    bool m_Bool_IsBuyRemoveAds = false;
    bool m_Bool_IsBuyChristmas = false;
    bool m_Bool_NewEvent = false;
    bool m_Bool_IsGuideMainEvent = false;
    int m_Int_AimerCount = 3;
    std::int64_t m_Int_AimerEndTime = 0;  // Unix seconds
    int m_Int_VersionNumber = 1;          // 0 in records written before versions were kept
    int m_Int_WordsChestCount = 0;
    int m_Int_LevelChestIndex = 0;
    std::vector<int> m_List_LevelBagChestId;
    bool m_Bool_GuideHiddenWords = false;
    bool m_Bool_GuideUseHint = false;
    bool m_Bool_IsFirstLogin = true;
    std::int64_t m_AssociationStartTime = 0;
    std::vector<LuckyLetterInfo> m_Array_LuckyLetterInfo;
    bool m_Bool_IsGetLuckyCard = false;
    std::vector<bool> m_Array_IsGuideNewCard{false, false, true, false, false, false, false, false, false};
    int m_Int_MapLevelKeyCount = 0;
    std::vector<std::string> m_List_HideWords;
    std::vector<LevelHideWords> m_List_LevelHideWords;
    int m_Int_CompleteLevelCountByLucyLetterCard = 0;

    // The single record, loaded on first use: the host's account data, else the preferences, else a new
    // record (whose starting balances are reported as gains).
    static Qiv_LocalData& GetInstance();
    // Replaces the single record in place (references to the record stay valid).
    static void SetInstance(Qiv_LocalData record);

    // A record from its JSON text (keys = field names; missing keys keep a new record's values, except the
    // version, which reads as 0; short fixed-size lists are padded, unpaired unlock entries dropped and a
    // lucky letter of code 0 reads as 'A', each with a warning); nothing when the text is not a JSON object.
    static std::optional<Qiv_LocalData> ReadJson(std::string_view text);
    std::string ToJson() const;

    // The cloud-conflict rule, for the automatic conflict at start-up and the save-progress pop-up: reads
    // the host's cloud copy (its answer to ACCOUNT_GET_CONFLICT_DATA) and installs it as the single record
    // when its stored level is higher than the local record's stored level, or equal with more coins.
    // "#DEFAULT#", the empty text and a text that is no record (warned about) leave the local record.
    // Answers whether the cloud copy was installed; saves nothing.
    static bool TakeCloudCopyIfNewer(const std::string& answer);

    // Registers the game configuration (null to remove it).
    static void SetConfigSource(const ConfigSource* source);

    // Writes the single record (whichever record it is called on).
    void Save();

    // m_Int_CurLevel, limited to the last level of the game configuration.
    int GetCurLevel() const;

    int GetResCount(E_ResType type) const;
    // Changes a balance: 0 does nothing and answers true; a change leaving the balance below 0 or beyond
    // 32 bits, or a type that is no balance, is refused with false. Otherwise fires GemChange, HintChange or
    // LuckyLetterChange with [gained] and reports the change with the new balance. Never saves. The reason
    // is a QivCResGetFrom value for a gain and a QivCResUseTo value for a spend.
    bool AddResCount(E_ResType type, int count, int reason);
    bool AddResCount(E_ResType type, int count, QivCResGetFrom reason) {
        return AddResCount(type, count, static_cast<int>(reason));
    }
    bool AddResCount(E_ResType type, int count, QivCResUseTo reason) {
        return AddResCount(type, count, static_cast<int>(reason));
    }

    // Word Search chest progress out of 15 (15: a full chest is waiting).
    int GetWordSearchChestProgress() const;

    // The unlock time recorded first for the pack, or -1.
    std::int64_t GetEventUnlockTime(int id) const;
    // Records now as the pack's unlock time and returns it.
    std::int64_t AddEventUnlockTime(int id);

    // The pack's progress record, created when missing. The reference is valid until another pack's
    // record is created or the record is replaced (SetInstance).
    LevelBag& GetLevelBag(int id);

    // Takes the words chest when it is full (the surplus carries over) and fires ReceiveWordLevel.
    bool ReceiveWordsChest();
    void IncLevelChestIndex();
    // Records the pack chest as taken (once) and fires ReceiveLevelBagRewards with [id].
    void AddLevelBagChestId(int id);
    bool IsHaveLevelBagChestId(int id) const;

    // The lucky letter fixed for a level, or 0 when none is.
    char16_t GetLuckyLetter(int level) const;
    // Fixes the player's current lucky letter for the level and returns it.
    char16_t AddtLuckyLetter(int level);

    bool GetIsGuideNewCard(int index) const;
    // Index 0 to 12; the list grows to 13 entries on the first write.
    void SetIsGuideNewCard(int index, bool flag);

    // Records a hidden word found in a level; false when the level already has it.
    bool AddLevelHideWord(int level, const std::string& word);
    // The level's found words, created empty when missing. The reference is valid until another level's
    // list is created or the record is replaced (SetInstance).
    std::vector<std::string>& GetLevelHideWords(int level);
    // The level key under which a theme-pack level keeps its hidden words, apart from the main line.
    static int GetLevelBagHideWordsLevel(int packId, int levelIndex);

    // The host call the record uses (tests replace it; null restores the bridge).
    using HostInvoke = std::string (*)(int type, const std::string& msg);
    static void SetHostInvoke(HostInvoke invoke);
};

QIV_JSON_RECORD(Qiv_LocalData::LevelBag, m_Int_LevelIndex, m_Int_LevelId, m_Bool_IsBuy,
                freeEnterTimeByEveryDay)
QIV_JSON_RECORD(Qiv_LocalData::LuckyLetterInfo, m_Int_LevelIndex, m_Char_LuckyLetter)
QIV_JSON_RECORD(Qiv_LocalData::LevelHideWords, m_Int_LevelIndex, m_List_HideWords)
QIV_JSON_RECORD(Qiv_LocalData, m_List_ResCount, m_Int_LuckyCard, coinsReserveCount, m_Int_DailyPrizeIndex,
                m_DailyPrizeLastTime, m_WordSearchLevelCount, m_WordSearchChestCount, m_ThemeCount,
                m_ChallengeCount, m_EventUnlockTimes, m_EventUnlockId, m_Int_CurLevel, m_List_PackLevel,
                m_Char_LuckyLetter, m_Str_AppleId, m_Bool_IsPlayMusic, m_Bool_IsPlaySound,
                m_Bool_IsPlayVibration, m_Bool_IosIsLogin, m_Bool_IsBuyStarterPack, m_Bool_IsBuyRemoveAds,
                m_Bool_IsBuyChristmas, m_Bool_NewEvent, m_Bool_IsGuideMainEvent, m_Int_AimerCount,
                m_Int_AimerEndTime, m_Int_VersionNumber, m_Int_WordsChestCount, m_Int_LevelChestIndex,
                m_List_LevelBagChestId, m_Bool_GuideHiddenWords, m_Bool_GuideUseHint, m_Bool_IsFirstLogin,
                m_AssociationStartTime, m_Array_LuckyLetterInfo, m_Bool_IsGetLuckyCard,
                m_Array_IsGuideNewCard, m_Int_MapLevelKeyCount, m_List_HideWords, m_List_LevelHideWords,
                m_Int_CompleteLevelCountByLucyLetterCard)
