/*
 * Reads a table's JSON asset into an array of rows and writes the error lines for the table
 * template. LoadRows gives up at the first failed step: no text, unparsable JSON, or a value that
 * is not an array. The template calls the log helpers while building its id map and when a lookup
 * fails.
 */
#include "framework/BaseConfig.h"

#include "engine/platform/Assets.h"
#include "engine/core/Log.h"

namespace config_detail {

void LogDuplicateId(const std::string& table, std::int32_t id) {
    qiv::LogError(table + " 数据表id重复, id " + std::to_string(id));
}

void LogMissingId(const std::string& table, std::int32_t id) {
    qiv::LogError(table + " 数据表找不到id为 " + std::to_string(id) + " 的数据!");
}

void LogMissingIndex(const std::string& table, int index, std::size_t count) {
    qiv::LogError(table + ": no row at position " + std::to_string(index) + " (" + std::to_string(count) +
                  " rows)");
}

std::optional<qiv::Json> LoadRows(const std::string& table) {
    const std::string path = "ExcelConfigs/" + table;
    auto text = qiv::Assets::LoadText(path);
    if (!text) {
        qiv::LogError(table + ": table asset " + path + " is missing");
        return std::nullopt;
    }
    auto json = qiv::ParseJson(*text, path);
    if (!json) return std::nullopt;
    if (!json->is_array()) {
        qiv::LogError(table + ": table asset " + path + " is not an array of rows");
        return std::nullopt;
    }
    // A row that is not an object is reported but kept, so the rows after it hold their positions.
    for (std::size_t i = 0; i < json->size(); ++i)
        if (!(*json)[i].is_object())
            qiv::LogError(table + ": row " + std::to_string(i) + " of " + path + " is not an object");
    return json;
}

}  // namespace config_detail
