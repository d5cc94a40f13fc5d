/*
 * Gives the messages exchanged with the host their fixed integers; it holds constants only and no
 * behaviour. Codes are grouped in blocks that start at or just after a multiple of 256, and the
 * last two hex digits count in decimal style: 265 is 0x109 and the next code, 272, is 0x110. The
 * compiler does not object to two equal constants here, so a new code has to be checked against
 * all blocks; QivDEvent::CallBack, for one, tells callbacks apart by value alone.
 */
#pragma once
// Message codes of the host protocol: the host's callbacks, operations, utilities, accounts and sign-in, and
// the codes that are only defined. The SDK's own codes are in QivInternalCode.
//
// A yes/no answer is "true" for yes; the empty answer means no, none or not available. A callback under a
// request's code is that request's result.

struct QivCode {
    // Callbacks from the host (256 and 257 are raised by the bridge itself).
    static constexpr int EV_KEY_HOME = 256;
    // Closes the interval opened by EV_KEY_HOME: QivDEvent adds the time between the two to the
    // gap it takes off a level's duration.
    static constexpr int EV_KEY_HOME_RESUME = 257;
    static constexpr int EV_IAP_DONE = 258;
    static constexpr int EV_STORAGE_CONFLICT = 259;
    static constexpr int EV_OFFLINE_TIME = 260;
    static constexpr int EV_NETWORK_TIME = 261;
    static constexpr int EV_SPEECH_REC_DONE = 262;
    static constexpr int EV_FB_GET_USER_INFO_DONE = 263;
    static constexpr int EV_FB_GET_FRIEND_INFO_DONE = 264;
    static constexpr int EV_SOCIAL_BIND_DONE = 265;
    // Follows 265 directly in the block's counting, 0x109 then 0x110; the values 266 to 271 are
    // unused here.
    static constexpr int EV_AUTO_STORAGE_CONFLICT = 272;
    // Starts the interval that EV_VIDEO_COMPLTE ends; QivDEvent leaves that time out of a level's
    // cost_time.
    static constexpr int EV_VIDEO_START = 273;
    // QivDEvent ignores this code when no EV_VIDEO_START came before it. The spelling is the
    // identifier its switch uses, so a rename has to reach there too.
    static constexpr int EV_VIDEO_COMPLTE = 274;

    // Operations.
    static constexpr int OP_FB_FOLLOW = 512;
    static constexpr int OP_TW_FOLLOW = 513;
    static constexpr int OP_FB_SHARE = 514;
    static constexpr int OP_TW_SHARE = 515;
    static constexpr int OP_SHARE = 516;
    static constexpr int OP_RATE = 517;
    static constexpr int OP_RATE_IN_GAME = 518;
    static constexpr int OP_MAIL = 519;
    static constexpr int OP_OPEN_URL = 520;
    static constexpr int OP_OPEN_URL_IN_GAME = 521;
    // This is 0x210, the successor of 521 (0x209) in this counting; 522 to 527 are unused.
    static constexpr int OP_OPEN_PRIVACY = 528;
    static constexpr int OP_OPEN_TERMS = 529;

    // Utilities.
    static constexpr int UT_GET_SERVER_DATA = 769;
    static constexpr int UT_GET_IS_CTL = 770;
    static constexpr int UT_GET_LANGUAGE = 771;
    static constexpr int UT_GET_APP_URL = 772;
    static constexpr int UT_GET_CLIP_TEXT = 773;
    static constexpr int UT_GET_PLATFORM_INFO = 774;
    static constexpr int UT_GET_APP_VERSION = 775;
    // The value 776 is skipped: the block goes from 775 straight to 777.
    static constexpr int UT_GET_IS_DARK_MODE = 777;
    static constexpr int UT_VIBRATE = 784;
    static constexpr int UT_SCREEN_TOAST = 785;
    static constexpr int UT_COPY_TO_CLIP = 786;
    static constexpr int UT_GET_SYSTEM_VERTSION = 787;
    static constexpr int UT_TAKE_PHOTO = 788;
    static constexpr int UT_OPEN_PHOTO_ALBUM = 789;
    static constexpr int UT_GET_UTC_TIME = 790;
    static constexpr int UT_GET_LOCAL_TIME = 791;
    static constexpr int UT_GET_GAME_DEBUG = 792;
    static constexpr int UT_GET_GAME_LANGUAGE = 793;

    // Cloud storage and accounts.
    static constexpr int ACCOUNT_GET_DATA = 2304;
    static constexpr int ACCOUNT_SET_DATA = 2305;
    static constexpr int ACCOUNT_GET_CONFLICT_DATA = 2306;
    static constexpr int ACCOUNT_CHOOSE_DATA = 2307;
    static constexpr int ACCOUNT_AUTO_LOGIN = 2308;
    static constexpr int ACCOUNT_GET_USER_ID = 2309;
    static constexpr int ACCOUNT_UPDATE_USER_INFO = 2310;
    static constexpr int ACCOUNT_CHECK_STORAGE_STATUS = 2311;

    // Sign-in.
    static constexpr int APPLE_LOGIN = 4096;
    static constexpr int APPLE_LOGIN_IS_CAN_USE = 4097;
    // The FB_ codes open a block of their own at 0x1100, although they share a heading with the
    // APPLE_ codes at 0x1000.
    static constexpr int FB_LOGIN = 4352;
    static constexpr int FB_GET_USER_INFO = 4353;
    static constexpr int FB_GET_FRIEND_INFO = 4354;

    // Ranking, speech, customer service, dictionary.
    static constexpr int RANK_CHECK_ACTIVE = 4608;
    static constexpr int RANK_UPLOAD_USER_BOARD_DATA = 4609;
    static constexpr int RANK_GET_USER_BORAD_DATA = 4610;
    static constexpr int RANK_GET_RANGE_BOARD_DATA = 4611;
    static constexpr int RANK_GET_OFFSET_BOARD_DATA = 4612;
    static constexpr int RANK_FETCH_HISTORICAL_INDEX = 4613;
    static constexpr int SPEECH_REC_START = 4864;
    static constexpr int SPEECH_REC_STOP = 4865;
    static constexpr int CUS_SERVICE_DIALOG = 5120;
    static constexpr int CUS_SERVICE_QA = 5121;
    static constexpr int WORD_DIC_QUERY = 5376;

    // Deep links.
    static constexpr int EV_DL_CODE_LISTENER = 5632;
    static constexpr int DL_SHARE_SESSION = 5633;
    static constexpr int DL_SHARE = 5634;
    static constexpr int DL_SENDER_GET_TASK_STATUS = 5635;
    static constexpr int DL_RECIPIENT_GET_TASK_INFO = 5636;
    static constexpr int DL_RECIPIENT_UPDATE_TASK = 5637;

    // Adaptive levels, purchase tiers, A/B nodes, store variants.
    static constexpr int AILV_ENABLE = 5888;
    static constexpr int AILV_EVENT = 5889;
    static constexpr int AILV_GET_DIF = 5890;
    static constexpr int AILV_GA_EVENT = 5891;
    // This block starts at 0x1900; no code here lies in the 0x1800 block between the AILV_ codes
    // and these.
    static constexpr int FIR_P_HIGH_PURCHASE = 6400;
    static constexpr int FIR_P_LOW_PURCHASE = 6401;
    static constexpr int AB_GET_NODE = 8192;
    static constexpr int AB_REMOVE_NODE = 8193;
    static constexpr int VORDA_GET_IS_LEISURE_GAME = 8448;
    static constexpr int VORDA_LEISURE_GAME_SUBJECT = 8449;
    static constexpr int VORDA_GET_IS_MARKET = 8450;
    static constexpr int VORDA_GOTO_MARKET = 8451;
    static constexpr int VORDA_GET_IS_PAY = 8452;
    static constexpr int VORDA_PAY = 8453;
    // An EV_ code placed among the VORDA_ codes, so the first block is not the full list of EV_
    // names; EV_DL_CODE_LISTENER is another outside it.
    static constexpr int VORDA_EV_PAY = 8454;
    static constexpr int VORDA_GET_IS_CUSTOMER_SERVICE = 8455;
    static constexpr int VORDA_GET_REMOVE_AD_PRICE = 8456;
};
