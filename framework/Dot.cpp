#include "framework/Dot.h"

#include "framework/Qiv_LocalData.h"
#include "sdk/QivDEvent.h"

std::optional<QivCResType> Dot::GetResKind(E_ResType type) {
    switch (type) {
        case E_ResType::Gem:
            return QivCResType::coin;
        case E_ResType::Hint:
            return QivCResType::hint;
        case E_ResType::LuckyCard:
            return QivCResType::lucky;
        default:
            return std::nullopt;
    }
}

void Dot::ResGet(E_ResType type, int count, QivCResGetFrom reason) {
    std::optional<QivCResType> kind = GetResKind(type);
    if (!kind) return;
    QivDEvent::Instance().resGet(reason, *kind, count, Qiv_LocalData::GetInstance().GetResCount(type));
}

void Dot::ResUse(E_ResType type, int count, QivCResUseTo reason) {
    std::optional<QivCResType> kind = GetResKind(type);
    if (!kind) return;
    QivDEvent::Instance().resUse(reason, *kind, count, Qiv_LocalData::GetInstance().GetResCount(type));
}
