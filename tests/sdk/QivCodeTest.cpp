/*
 * Pins the host protocol's codes to fixed numbers, since both ends of the bridge must agree on
 * them. A macro turns a row of the table into a printable name, the value from the sdk headers and
 * the number typed here. One test compares the two numbers row by row; the other looks for repeats
 * and checks the size of the table. A new code therefore needs a row and a higher total in the
 * second test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sdk/QivCode.h"
#include "sdk/QivInternalCode.h"

namespace {

// One row: the bare code name for failure messages, the value the headers give it and the number
// it must have. Rows are brace-initialised, so both numbers have to fit an int without narrowing.
struct CodeCase {
    const char* name;
    int actual;
    int expected;
};

// The constant is named once and used twice, so label and value cannot drift apart: C(QivCode,
// OP_RATE, 517) becomes CodeCase{"OP_RATE", QivCode::OP_RATE, 517}. The holder is left out of the
// text, so a name may not occur in both holders.
#define C(holder, name, value)     \
    CodeCase {                     \
#name, holder::name, value \
    }

// Every code of the host protocol, with the number the host expects.
const CodeCase kCodes[] = {
    C(QivInternalCode, INIT, 0),
    C(QivInternalCode, EV_CATCH_MISSING_ORDER, 275),
    C(QivInternalCode, EV_CATCH_SUBSCRIPED, 276),
    C(QivInternalCode, EV_RESUME_SPLASH, 277),
    C(QivInternalCode, UT_GET_ONLINE_CONFIG, 768),
    C(QivInternalCode, GA_EVENT, 1024),
    C(QivInternalCode, GA_ADJUST_EVENT, 1026),
    C(QivInternalCode, AD_B_SHOW, 1280),
    C(QivInternalCode, AD_N_HAS, 1281),
    C(QivInternalCode, AD_N_SHOW, 1282),
    C(QivInternalCode, AD_V_HAS, 1283),
    C(QivInternalCode, AD_V_SHOW, 1284),
    C(QivInternalCode, AD_SPLASH_SHOW, 1285),
    C(QivInternalCode, IAP_BUY, 1537),
    C(QivInternalCode, IAP_RESTORE, 1538),
    C(QivInternalCode, PUSH_CHECK_NOTIFIC, 2048),
    C(QivInternalCode, PUSH_REQUEST_PERMISSION, 2049),
    C(QivInternalCode, PUSH_ADD_NOTICE, 2050),
    C(QivInternalCode, PUSH_REMOVE_ONE_NOTICE, 2051),
    C(QivInternalCode, PUSH_REMOVE_ALL_NOTICE, 2052),
    C(QivInternalCode, PUSH_GOTO_SETTING, 2053),
    C(QivInternalCode, UT_GET_PLUGIN_DATA, 12288),

    C(QivCode, EV_KEY_HOME, 256),
    C(QivCode, EV_KEY_HOME_RESUME, 257),
    C(QivCode, EV_IAP_DONE, 258),
    C(QivCode, EV_STORAGE_CONFLICT, 259),
    C(QivCode, EV_OFFLINE_TIME, 260),
    C(QivCode, EV_NETWORK_TIME, 261),
    C(QivCode, EV_SPEECH_REC_DONE, 262),
    C(QivCode, EV_FB_GET_USER_INFO_DONE, 263),
    C(QivCode, EV_FB_GET_FRIEND_INFO_DONE, 264),
    C(QivCode, EV_SOCIAL_BIND_DONE, 265),
    C(QivCode, EV_AUTO_STORAGE_CONFLICT, 272),
    C(QivCode, EV_VIDEO_START, 273),
    C(QivCode, EV_VIDEO_COMPLTE, 274),
    C(QivCode, OP_FB_FOLLOW, 512),
    C(QivCode, OP_TW_FOLLOW, 513),
    C(QivCode, OP_FB_SHARE, 514),
    C(QivCode, OP_TW_SHARE, 515),
    C(QivCode, OP_SHARE, 516),
    C(QivCode, OP_RATE, 517),
    C(QivCode, OP_RATE_IN_GAME, 518),
    C(QivCode, OP_MAIL, 519),
    C(QivCode, OP_OPEN_URL, 520),
    C(QivCode, OP_OPEN_URL_IN_GAME, 521),
    C(QivCode, OP_OPEN_PRIVACY, 528),
    C(QivCode, OP_OPEN_TERMS, 529),
    C(QivCode, UT_GET_SERVER_DATA, 769),
    C(QivCode, UT_GET_IS_CTL, 770),
    C(QivCode, UT_GET_LANGUAGE, 771),
    C(QivCode, UT_GET_APP_URL, 772),
    C(QivCode, UT_GET_CLIP_TEXT, 773),
    C(QivCode, UT_GET_PLATFORM_INFO, 774),
    C(QivCode, UT_GET_APP_VERSION, 775),
    C(QivCode, UT_GET_IS_DARK_MODE, 777),
    C(QivCode, UT_VIBRATE, 784),
    C(QivCode, UT_SCREEN_TOAST, 785),
    C(QivCode, UT_COPY_TO_CLIP, 786),
    C(QivCode, UT_GET_SYSTEM_VERTSION, 787),
    C(QivCode, UT_TAKE_PHOTO, 788),
    C(QivCode, UT_OPEN_PHOTO_ALBUM, 789),
    C(QivCode, UT_GET_UTC_TIME, 790),
    C(QivCode, UT_GET_LOCAL_TIME, 791),
    C(QivCode, UT_GET_GAME_DEBUG, 792),
    C(QivCode, UT_GET_GAME_LANGUAGE, 793),
    C(QivCode, ACCOUNT_GET_DATA, 2304),
    C(QivCode, ACCOUNT_SET_DATA, 2305),
    C(QivCode, ACCOUNT_GET_CONFLICT_DATA, 2306),
    C(QivCode, ACCOUNT_CHOOSE_DATA, 2307),
    C(QivCode, ACCOUNT_AUTO_LOGIN, 2308),
    C(QivCode, ACCOUNT_GET_USER_ID, 2309),
    C(QivCode, ACCOUNT_UPDATE_USER_INFO, 2310),
    C(QivCode, ACCOUNT_CHECK_STORAGE_STATUS, 2311),
    C(QivCode, APPLE_LOGIN, 4096),
    C(QivCode, APPLE_LOGIN_IS_CAN_USE, 4097),
    C(QivCode, FB_LOGIN, 4352),
    C(QivCode, FB_GET_USER_INFO, 4353),
    C(QivCode, FB_GET_FRIEND_INFO, 4354),
    C(QivCode, RANK_CHECK_ACTIVE, 4608),
    C(QivCode, RANK_UPLOAD_USER_BOARD_DATA, 4609),
    C(QivCode, RANK_GET_USER_BORAD_DATA, 4610),
    C(QivCode, RANK_GET_RANGE_BOARD_DATA, 4611),
    C(QivCode, RANK_GET_OFFSET_BOARD_DATA, 4612),
    C(QivCode, RANK_FETCH_HISTORICAL_INDEX, 4613),
    C(QivCode, SPEECH_REC_START, 4864),
    C(QivCode, SPEECH_REC_STOP, 4865),
    C(QivCode, CUS_SERVICE_DIALOG, 5120),
    C(QivCode, CUS_SERVICE_QA, 5121),
    C(QivCode, WORD_DIC_QUERY, 5376),
    C(QivCode, EV_DL_CODE_LISTENER, 5632),
    C(QivCode, DL_SHARE_SESSION, 5633),
    C(QivCode, DL_SHARE, 5634),
    C(QivCode, DL_SENDER_GET_TASK_STATUS, 5635),
    C(QivCode, DL_RECIPIENT_GET_TASK_INFO, 5636),
    C(QivCode, DL_RECIPIENT_UPDATE_TASK, 5637),
    C(QivCode, AILV_ENABLE, 5888),
    C(QivCode, AILV_EVENT, 5889),
    C(QivCode, AILV_GET_DIF, 5890),
    C(QivCode, AILV_GA_EVENT, 5891),
    C(QivCode, FIR_P_HIGH_PURCHASE, 6400),
    C(QivCode, FIR_P_LOW_PURCHASE, 6401),
    C(QivCode, AB_GET_NODE, 8192),
    C(QivCode, AB_REMOVE_NODE, 8193),
    C(QivCode, VORDA_GET_IS_LEISURE_GAME, 8448),
    C(QivCode, VORDA_LEISURE_GAME_SUBJECT, 8449),
    C(QivCode, VORDA_GET_IS_MARKET, 8450),
    C(QivCode, VORDA_GOTO_MARKET, 8451),
    C(QivCode, VORDA_GET_IS_PAY, 8452),
    C(QivCode, VORDA_PAY, 8453),
    C(QivCode, VORDA_EV_PAY, 8454),
    C(QivCode, VORDA_GET_IS_CUSTOMER_SERVICE, 8455),
    C(QivCode, VORDA_GET_REMOVE_AD_PRICE, 8456),
};

#undef C

// EXPECT_EQ carries on after a mismatch, so one run lists every code that moved, by name.
TEST(QivCodeTest, EveryCodeHasItsProtocolNumber) {
    for (const auto& c : kCodes) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Both holders share one number space: 768 belongs to QivInternalCode and 769 to QivCode.
// insert().second is false when the value is already in the set, so a repeat is reported at its
// second row.
TEST(QivCodeTest, NamesAndNumbersAreUnique) {
    std::set<std::string> names;
    std::set<int> numbers;
    for (const auto& c : kCodes) {
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
        EXPECT_TRUE(numbers.insert(c.actual).second) << c.name << " shares " << c.actual;
    }
    // Counts distinct names, so a dropped row lowers the total and a repeated one does not raise
    // it. Change this number together with the table.
    EXPECT_EQ(names.size(), 112u);
}

}  // namespace
