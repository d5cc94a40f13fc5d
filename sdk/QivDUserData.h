#pragma once
// The SDK's own profile of the player: dates, counters, statuses, operations tags, item time windows
// and pending purchases. One object per run, loaded from preferences on first use and written back as
// one JSON text under "QivCLocalData".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

// Time window of one operations item (or of the "piggyBank" cooldown).
class QivOPSLoopModel {
  public:
    std::string id;
    std::int64_t startTime = 0;  // seconds since 1970-01-01 UTC
    bool isFilter = false;       // used up, never offered again

    bool operator==(const QivOPSLoopModel&) const = default;
};

class QivDUserData {
  public:
    // Pending purchases keep the order they were added in.
    using OrderDictionary = nlohmann::ordered_map<std::string, std::string>;

    static constexpr const char* STR_SAVE_KEY = "QivCLocalData";
    // Where a stored text that cannot be read is set aside before the profile starts afresh.
    static constexpr const char* STR_BAD_SAVE_KEY = "QivCLocalData_bad";

    // Stored fields, in stored order.
    std::string S_PROMOTION_SHOWTIMES;
    std::string PROMOTION_S_NOW;
    std::string PROMOTION_I_LASTBUY;
    std::string S_CONFIG_AILV;
    int m_Int_DayGapOpen = 0;
    int m_Int_DayGapInstall = 0;
    int m_Int_DayN = 0;
    int m_Int_OpenTimes = 0;
    int USER_I_DAY_INSTALL = 0;   // yyyymmdd
    int USER_I_DAY_LASTOPEN = 0;  // yyyymmdd
    int USER_I_STATUS_SUB = 0;
    int USER_I_STATUS_REMOVEADS = 0;
    int USER_I_STATUS_RATE = 0;
    int USER_I_STATUS_FB_FOLLOW = 0;
    int USER_I_STATUS_TW_FOLLOW = 0;
    int USER_I_STATUS_LOGIN = 0;
    int USER_I_TIMES_OPENDAY = 0;
    int USER_I_TIMES_OPEN = 0;
    int USER_I_TIMES_SHARE = 0;
    int USER_I_TIMES_PLAY = 0;
    int USER_I_TIMES_IAP = 0;
    int USER_I_TIMES_VIDEO = 0;
    int USER_I_TIMES_NGS = 0;
    float USER_F_AMOUNT_IAP = 0;
    int USER_I_AILV_EXE_VERSION = 0;
    int USER_I_AILV_SOCRE = 0;
    int USER_I_AILV_CONFIG_TYPE = 0;
    int USER_I_OFFLINE_TIME = 0;
    int USER_I_REAL_LEVEL = 0;
    std::string USER_S_INSTANCE_VERSION;
    int USER_I_LV = 0;
    int USER_I_MAX_LV = 0;
    int USER_I_GAP_NGS = 0;    // millisecond tick
    int USER_I_GAP_VIDEO = 0;  // millisecond tick
    std::string USER_S_TOPIC;
    std::string USER_S_EVENT_ID;
    bool m_Bool_FirstMigrate = true;
    std::vector<QivOPSLoopModel> m_List_EffectiveTime;
    std::vector<std::string> m_List_TAG;
    // Not stored itself: travels through the two lists below, which are only filled around save and load.
    OrderDictionary m_Dic_MissingOrder;
    std::vector<std::string> m_Dic_MissingOrder_Key;
    std::vector<std::string> m_Dic_MissingOrder_Value;

    // The profile of this run, loaded on the first call. Lives on the engine, so Engine::Reset starts afresh.
    static QivDUserData& GetInstance();

    // Writes the whole profile to preferences.
    void Save();

    // First window record with exactly this id, or null. The pointer is valid until the list changes.
    QivOPSLoopModel* GetEffectiveTime(std::string_view id);

    // The stored form: every stored field in order.
    qiv::Json ToJson() const;
    // Reads a stored text into a new profile (absent keys and values of the wrong kind keep defaults,
    // unknown keys are ignored) and rebuilds the pending purchases. The empty text gives the defaults; a
    // text that is not a JSON object gives nothing.
    static std::optional<QivDUserData> Parse(const std::string& text);
};

QIV_JSON_RECORD(QivOPSLoopModel, id, startTime, isFilter)

// Stored fields in stored order; m_Dic_MissingOrder travels through its two lists.
QIV_JSON_RECORD(QivDUserData, S_PROMOTION_SHOWTIMES, PROMOTION_S_NOW, PROMOTION_I_LASTBUY, S_CONFIG_AILV,
                m_Int_DayGapOpen, m_Int_DayGapInstall, m_Int_DayN, m_Int_OpenTimes, USER_I_DAY_INSTALL,
                USER_I_DAY_LASTOPEN, USER_I_STATUS_SUB, USER_I_STATUS_REMOVEADS, USER_I_STATUS_RATE,
                USER_I_STATUS_FB_FOLLOW, USER_I_STATUS_TW_FOLLOW, USER_I_STATUS_LOGIN, USER_I_TIMES_OPENDAY,
                USER_I_TIMES_OPEN, USER_I_TIMES_SHARE, USER_I_TIMES_PLAY, USER_I_TIMES_IAP,
                USER_I_TIMES_VIDEO, USER_I_TIMES_NGS, USER_F_AMOUNT_IAP, USER_I_AILV_EXE_VERSION,
                USER_I_AILV_SOCRE, USER_I_AILV_CONFIG_TYPE, USER_I_OFFLINE_TIME, USER_I_REAL_LEVEL,
                USER_S_INSTANCE_VERSION, USER_I_LV, USER_I_MAX_LV, USER_I_GAP_NGS, USER_I_GAP_VIDEO,
                USER_S_TOPIC, USER_S_EVENT_ID, m_Bool_FirstMigrate, m_List_EffectiveTime, m_List_TAG,
                m_Dic_MissingOrder_Key, m_Dic_MissingOrder_Value)
