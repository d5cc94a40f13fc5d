/*
 * Builds the tagged log lines and passes them to the engine log when two gates, a local flag and a
 * host query, are both open.
 */
#include "sdk/QivLog.h"

#include "engine/core/Log.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"

std::string QivLog::Prefix() {
    return std::string("Lumen-") + ENGINE_NAME + "-";
}

void QivLog::Log(std::string_view tag, std::string_view str) {
    Write(false, tag, str);
}

void QivLog::LogWarning(std::string_view tag, std::string_view str) {
    Write(true, tag, str);
}

void QivLog::Write(bool warning, std::string_view tag, std::string_view str) {
    // Tested first, so a cleared flag also saves the host call.
    if (!m_IsDebug) return;
    if (QivGameSDK::Invoke(QivCode::UT_GET_GAME_DEBUG, "") != "true") return;
    std::string line = Prefix();
    line.append(tag).append(" : ").append(str);
    if (warning)
        qiv::LogWarning(line);
    else
        qiv::LogInfo(line);
}
