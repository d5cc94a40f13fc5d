// Level records through the parser and its checks, as the level loader reads an asset (main line and theme
// pack). A record that passes holds only what the checks allow; one that fails says why.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Text.h"
#include "framework/Tool_Data.h"
#include "framework/Tool_Load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qivfuzz::Round round;
    const std::string text(qivfuzz::Text(data, size));

    std::string error;
    auto level = Tool_Data::ParsingLevelDataStr(text, &error);
    QIV_FUZZ_CHECK(level.has_value() == error.empty());
    if (level) {
        // Letters are characters: a record that passes holds well-formed UTF-8 in its word and board.
        QIV_FUZZ_CHECK(qiv::IsValidUtf8(level->m_Str_Word) && qiv::IsValidUtf8(level->m_Str_CharsPan));
        QIV_FUZZ_CHECK(qiv::Utf8Length(level->m_Str_CharsPan) <= Tool_Data::kMaxBoardLetters);
        const std::size_t steps = level->m_GameModel == GameModel::Picture
                                      ? Tool_Data::Split(level->m_Str_Word, '|').size()
                                      : qiv::Utf8Length(level->m_Str_Word);
        QIV_FUZZ_CHECK(level->m_Array_GetWordStep.size() == steps);
        for (const GetWordStep& step : level->m_Array_GetWordStep) {
            QIV_FUZZ_CHECK(step.m_Array_PropType.size() == step.m_Array_PropStr.size());
            const std::size_t checked = std::min<std::size_t>(step.m_Array_PropType.size(), 4);
            for (std::size_t p = 0; p < checked; ++p)
                QIV_FUZZ_CHECK(!Tool_Data::GetPropName(step.m_Array_PropType[p]).empty());
        }
        for (int t = -1; t <= static_cast<int>(E_PropType::End); ++t)
            level->HasProp(static_cast<E_PropType>(t));
    }
    auto mainLine = Tool_Load::ParseAsset(text, "Fuzz/1-1", true);
    auto pack = Tool_Load::ParseAsset(text, "Fuzz/P1-1", false);
    QIV_FUZZ_CHECK(!mainLine || pack);
    // The loader reads the record without a leading byte-order mark and without the line ending an editor
    // leaves at the end of the file.
    std::string_view record = text;
    if (record.starts_with("\xEF\xBB\xBF")) record.remove_prefix(3);
    while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.remove_suffix(1);
    QIV_FUZZ_CHECK(Tool_Data::ParsingLevelDataStr(record).has_value() == (pack != nullptr));
    return 0;
}
