#pragma once
// Constants shared across the SDK.

struct QivDConstant {
    // Online-configuration key under which the strategy configuration is asked for.
    static constexpr const char* ONLINE_NAME_OPS = "_Config_QivO_NEW";
};
