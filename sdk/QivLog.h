#pragma once
// The SDK's tagged log. A line prints only while m_IsDebug is set and the host answers exactly "true" to the
// game-debug query, which is asked for every line (printed or not).
#include <string>
#include <string_view>

class QivLog {
  public:
    // The engine named in the fixed prefix of every line.
    static constexpr const char* ENGINE_NAME = "QivEngine";
    // "Lumen-QivEngine-": the prefix before the tag.
    static std::string Prefix();

    static inline bool m_IsDebug = true;
    static inline bool m_IsTest = false;

    static void Log(std::string_view tag, std::string_view str);
    static void LogWarning(std::string_view tag, std::string_view str);

    static void Log_Event(std::string_view str) { Log("Event", str); }
    static void Log_Strategy(std::string_view str) { Log("Strategy", str); }
    static void Log_Strategy_Test(std::string_view str) {
        if (m_IsTest) Log("Strategy", str);
    }
    static void Log_Test(std::string_view str) { Log("Test", str); }
    static void Log_Warning(std::string_view str) { LogWarning("Warning", str); }

  private:
    static void Write(bool warning, std::string_view tag, std::string_view str);
};
