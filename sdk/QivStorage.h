#pragma once
// Thin wrapper over the persistent preferences. Writes with a missing or empty key store nothing.
#include <string>

class QivStorage {
  public:
    static QivStorage& Instance();

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    int GetInt(const std::string& key, int defualtValue = 0) const;
    float GetFloat(const std::string& key, float defualtValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defualtValue = "") const;
};
