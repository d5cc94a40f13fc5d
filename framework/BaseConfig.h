#pragma once
// Packaged configuration tables: one JSON asset per table under "ExcelConfigs/", an array of rows keyed by
// field name, in row order. A table gives its rows by position and by id; the id map is built on first use
// and reports duplicate and missing ids in the error log.
//
//   struct FooConfigData : BaseConfigData { std::string Name; };
//   QIV_JSON_RECORD(FooConfigData, id, Name)
//   class FooConfig : public BaseConfig<FooConfigData> {
//     public:
//       FooConfig() : BaseConfig("FooConfig") {}
//       static FooConfig* Instance() { return LoadInstance<FooConfig>(); }   // null while the asset is
//       missing
//   };
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"

// The base of every row.
struct BaseConfigData {
    std::int32_t id = 0;
};

namespace config_detail {
void LogDuplicateId(const std::string& table, std::int32_t id);
void LogMissingId(const std::string& table, std::int32_t id);
void LogMissingIndex(const std::string& table, int index, std::size_t count);
// The rows array of the asset "ExcelConfigs/<table>"; nullopt (logged) when missing or malformed.
std::optional<qiv::Json> LoadRows(const std::string& table);

// Holds one loaded table for the engine's lifetime (Engine::Reset drops it).
template <class Table>
struct Slot : qiv::EngineSystem {
    std::unique_ptr<Table> instance;
};
}  // namespace config_detail

template <class T>
class BaseConfig {
  public:
    using Row = T;

    // The rows in the order of the asset.
    std::vector<T> dataArray;

    const std::string& TableName() const { return name_; }

    // Id -> position in dataArray; built on first use, and again on every use while it is empty. The first
    // row of a repeated id wins; the later ones are logged.
    const std::unordered_map<std::int32_t, std::size_t>& DataDic() {
        if (!dataDic.empty()) return dataDic;
        for (std::size_t i = 0; i < dataArray.size(); ++i) {
            std::int32_t id = dataArray[i].id;
            if (!dataDic.emplace(id, i).second) config_detail::LogDuplicateId(name_, id);
        }
        return dataDic;
    }

    // The row with that id, or null after an error line.
    const T* GetDataByID(std::int32_t id) {
        const auto& dic = DataDic();
        auto it = dic.find(id);
        if (it == dic.end() || it->second >= dataArray.size()) {
            config_detail::LogMissingId(name_, id);
            return nullptr;
        }
        return &dataArray[it->second];
    }

    // The row at a position, or null after an error line.
    const T* GetDataByIndex(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= dataArray.size()) {
            config_detail::LogMissingIndex(name_, index, dataArray.size());
            return nullptr;
        }
        return &dataArray[static_cast<std::size_t>(index)];
    }

    // Replaces the rows with those of a JSON array (fields by name; absent or mistyped fields keep their
    // defaults). False, rows untouched, when the JSON is not an array.
    bool SetRows(const qiv::Json& rows) {
        if (!rows.is_array()) return false;
        std::vector<T> parsed;
        if (!qiv::FromJson(rows, parsed)) return false;
        dataArray = std::move(parsed);
        dataDic.clear();
        return true;
    }

  protected:
    explicit BaseConfig(std::string name) : name_(std::move(name)) {}

    // The table loaded from "ExcelConfigs/<name>" on first use and kept; null while the asset is missing or
    // malformed (the next use tries again).
    template <class Table>
    static Table* LoadInstance() {
        auto& slot = qiv::Engine::Instance().System<config_detail::Slot<Table>>();
        if (!slot.instance) {
            auto table = std::make_unique<Table>();
            auto rows = config_detail::LoadRows(table->TableName());
            if (!rows || !table->SetRows(*rows)) return nullptr;
            slot.instance = std::move(table);
        }
        return slot.instance.get();
    }

  private:
    std::string name_;
    std::unordered_map<std::int32_t, std::size_t> dataDic;
};
