#pragma once
// Message codes the SDK itself sends to or takes from the host: start-up, missing orders, the resume splash,
// online configuration, analytics, ads, purchases, local push and the plugin storage.

struct QivInternalCode {
    static constexpr int INIT = 0;

    static constexpr int EV_CATCH_MISSING_ORDER = 275;
    static constexpr int EV_CATCH_SUBSCRIPED = 276;
    static constexpr int EV_RESUME_SPLASH = 277;

    static constexpr int UT_GET_ONLINE_CONFIG = 768;

    static constexpr int GA_EVENT = 1024;
    static constexpr int GA_ADJUST_EVENT = 1026;

    static constexpr int AD_B_SHOW = 1280;
    static constexpr int AD_N_HAS = 1281;
    static constexpr int AD_N_SHOW = 1282;
    static constexpr int AD_V_HAS = 1283;
    static constexpr int AD_V_SHOW = 1284;
    static constexpr int AD_SPLASH_SHOW = 1285;

    static constexpr int IAP_BUY = 1537;
    static constexpr int IAP_RESTORE = 1538;

    static constexpr int PUSH_CHECK_NOTIFIC = 2048;
    static constexpr int PUSH_REQUEST_PERMISSION = 2049;
    static constexpr int PUSH_ADD_NOTICE = 2050;
    static constexpr int PUSH_REMOVE_ONE_NOTICE = 2051;
    static constexpr int PUSH_REMOVE_ALL_NOTICE = 2052;
    static constexpr int PUSH_GOTO_SETTING = 2053;

    static constexpr int UT_GET_PLUGIN_DATA = 12288;
};
