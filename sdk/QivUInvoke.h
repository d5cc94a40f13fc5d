#pragma once
// Host calls with an editor behaviour: analytics, ads, purchases and the online configuration. In the
// engine's editors ads answer "show" then "success", a purchase "true", a restore the empty text and ad-ready
// queries true, all through the bridge multicast before the call returns; analytics only go to the log.
#include <string>

class QivUInvoke {
  public:
    static QivUInvoke& Instance();

    void _GaEvent(const std::string& msg);
    void _GaAdjustEvent(const std::string& msg);
    bool _HasNAd(const std::string& node);
    bool _HasVideoAd(const std::string& node);
    void _AdNgsShow(const std::string& node);
    void _AdVideoShow(const std::string& node);
    void _AdSplashShow(const std::string& node);
    void _IapBuy(const std::string& msg);
    void _IapRestore();
    std::string GetOnlineConfig(const std::string& key);

    // The value under key of the online configuration text under config ({key=value} entries); defaultV
    // when config or key is empty, the key is missing or (float) the value is not a number.
    std::string GetOnLineString(const std::string& config, const std::string& key,
                                const std::string& defaultV);
    float GetOnLineFloat(const std::string& config, const std::string& key, float defaultV);
};
