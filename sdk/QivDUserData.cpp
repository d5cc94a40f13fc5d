/*
 * Loads the player profile from preferences once per engine run, hands out that single object and
 * writes it back as JSON. Pending purchases live in an ordered map in memory but are stored as two
 * parallel lists, so Parse turns the lists into the map and Save turns the map back into lists.
 * Changes made through GetInstance stay in memory until Save is called.
 */
#include "sdk/QivDUserData.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace {

// Owns the run's profile; cleared with the engine.
struct ProfileHolder : qiv::EngineSystem {
    // Null until the first GetInstance call.
    std::unique_ptr<QivDUserData> profile;
};

}  // namespace

QivDUserData& QivDUserData::GetInstance() {
    auto& holder = qiv::Engine::Instance().System<ProfileHolder>();
    if (!holder.profile) {
        auto& prefs = qiv::Prefs::Instance();
        std::string text = prefs.GetString(STR_SAVE_KEY, "");
        auto parsed = Parse(text);
        if (!parsed) {
            qiv::LogWarning(std::string("QivDUserData: the stored profile is not readable; kept under \"") +
                            STR_BAD_SAVE_KEY + "\", starting from defaults");
            // The unreadable text is copied to its own key first, because the next Save overwrites
            // the main one.
            prefs.SetString(STR_BAD_SAVE_KEY, text);
            parsed.emplace();
        }
        holder.profile = std::make_unique<QivDUserData>(std::move(*parsed));
    }
    return *holder.profile;
}

std::optional<QivDUserData> QivDUserData::Parse(const std::string& text) {
    QivDUserData d;
    if (text.empty()) return d;
    qiv::Json j;
    if (!qiv::ParseJson(text, j, "QivDUserData") || !j.is_object()) return std::nullopt;
    qiv::FromJson(j, d);

    // Keys and values are paired by position, so lists of different lengths cannot be matched and
    // the map stays empty.
    if (d.m_Dic_MissingOrder_Key.size() == d.m_Dic_MissingOrder_Value.size()) {
        for (std::size_t i = 0; i < d.m_Dic_MissingOrder_Key.size(); ++i) {
            // A damaged record may repeat a product id: the first pair wins.
            const auto& key = d.m_Dic_MissingOrder_Key[i];
            if (d.m_Dic_MissingOrder.find(key) == d.m_Dic_MissingOrder.end())
                d.m_Dic_MissingOrder[key] = d.m_Dic_MissingOrder_Value[i];
            else
                qiv::LogWarning("QivDUserData: pending purchase \"" + d.m_Dic_MissingOrder_Key[i] +
                                "\" is stored twice; keeping the first");
        }
        // From here on the map holds the pending purchases.
        d.m_Dic_MissingOrder_Key.clear();
        d.m_Dic_MissingOrder_Value.clear();
    }
    return d;
}

// Writes the two purchase lists as they stand; a change in the map shows up after Save has copied
// it over.
qiv::Json QivDUserData::ToJson() const {
    return qiv::ToJson(*this);
}

void QivDUserData::Save() {
    // The lists still hold the pairs of an earlier save, which would otherwise be written again
    // beside the current ones.
    m_Dic_MissingOrder_Key.clear();
    m_Dic_MissingOrder_Value.clear();
    for (const auto& [key, value] : m_Dic_MissingOrder) {
        m_Dic_MissingOrder_Key.push_back(key);
        m_Dic_MissingOrder_Value.push_back(value);
    }
    auto& prefs = qiv::Prefs::Instance();
    prefs.SetString(STR_SAVE_KEY, qiv::DumpJson(ToJson()));
    prefs.Save();
}

QivOPSLoopModel* QivDUserData::GetEffectiveTime(std::string_view id) {
    for (auto& m : m_List_EffectiveTime)
        if (m.id == id) return &m;
    return nullptr;
}
