// The SDK utilities' notations and numbers: {key=value} entries, (name op value) terms, IAP item texts,
// whole and decimal numbers, and the weighted pick over parsed entries.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "sdk/QivUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qivfuzz::Round round;
    const std::string_view text = qivfuzz::Text(data, size);

    QivUtil::StrDic dic = QivUtil::ParseDic(text);
    QivUtil::MathDic terms = QivUtil::ParseMathDic(text);
    for (const auto& [name, term] : terms) {
        static const char* const kSymbols[] = {">=", "<=", "!=", ">", "<", "="};
        bool known = false;
        for (const char* s : kSymbols) known = known || term.SYMBOL == s;
        QIV_FUZZ_CHECK(known);
    }
    QivUtil::ParseIAPItems(text);

    int i = 0;
    std::int64_t l = 0;
    float f = 0;
    if (QivUtil::TryParseInt(text, i)) QIV_FUZZ_CHECK(QivUtil::ParseInt(text) == i);
    if (QivUtil::TryParseLong(text, l)) QIV_FUZZ_CHECK(QivUtil::ParseLong(text) == l);
    if (QivUtil::TryParseFloat(text, f)) {
        float again = QivUtil::ParseFloat(text);
        QIV_FUZZ_CHECK(again == f || (std::isnan(again) && std::isnan(f)));
    }
    QivUtil::ParseInt(text);
    QivUtil::ParseLong(text);
    QivUtil::ParseFloat(text);
    QivUtil::Trim(text);

    // The weighted pick: every draw below the total finds a key with a positive weight, none beyond it.
    std::int64_t total = 0;
    for (const auto& [key, value] : dic) {
        int w = QivUtil::ParseInt(value);
        if (w > 0) total += w;
        QivUtil::GetItemCount(dic, key, -1);
    }
    QivUtil::GetItemCount(dic, "", 7);
    QivUtil::GetItemCount(dic, "no such key", 7);
    if (total > 0) {
        for (std::int64_t r : {std::int64_t{0}, total / 2, total - 1}) {
            auto it = dic.find(QivUtil::WeightItemAt(dic, r));
            QIV_FUZZ_CHECK(it != dic.end() && QivUtil::ParseInt(it->second) > 0);
        }
        auto it = dic.find(QivUtil::Instance().getWeightItem(dic));
        QIV_FUZZ_CHECK(it != dic.end() && QivUtil::ParseInt(it->second) > 0);
    }
    QIV_FUZZ_CHECK(QivUtil::WeightItemAt(dic, total).empty());
    QIV_FUZZ_CHECK(QivUtil::WeightItemAt(dic, -1).empty() || total > 0);
    return 0;
}
