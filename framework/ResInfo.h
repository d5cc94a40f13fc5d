#pragma once
// Resource kinds and the resource amount that every prize, reward and price list holds.
#include <cstdint>

#include "engine/core/Json.h"

enum class E_ResType : std::int32_t {
    Gem = 0,        // coins
    Hint = 1,       // hints
    LuckyCard = 2,  // lucky-letter cards
    End = 3,        // count of resource kinds
};

struct ResInfo {
    E_ResType m_E_ResType = E_ResType::Gem;
    std::int32_t m_Int_ResCount = 0;

    ResInfo() = default;
    ResInfo(E_ResType type, std::int32_t count) : m_E_ResType(type), m_Int_ResCount(count) {}

    friend bool operator==(const ResInfo&, const ResInfo&) = default;
};
QIV_JSON_RECORD(ResInfo, m_E_ResType, m_Int_ResCount)
