// The stored SDK profile: the text under "QivCLocalData", read on first use after an engine reset. What
// loads must save and load again to the same profile.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "sdk/QivDUserData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qivfuzz::Round round;
    const std::string text(qivfuzz::Text(data, size));
    qiv::Prefs::Instance().SetString(QivDUserData::STR_SAVE_KEY, text);
    qiv::Engine::Reset();

    QivDUserData& profile = QivDUserData::GetInstance();
    profile.GetEffectiveTime("piggyBank");
    profile.Save();
    const std::string saved = qiv::Prefs::Instance().GetString(QivDUserData::STR_SAVE_KEY);
    auto again = QivDUserData::Parse(saved);
    QIV_FUZZ_CHECK(again.has_value());
    QIV_FUZZ_CHECK(again->m_Dic_MissingOrder == profile.m_Dic_MissingOrder);
    // The two travel lists of the pending purchases are only filled around a save or a load.
    QivDUserData live = profile;
    for (QivDUserData* p : {&live, &*again}) {
        p->m_Dic_MissingOrder_Key.clear();
        p->m_Dic_MissingOrder_Value.clear();
    }
    QIV_FUZZ_CHECK(again->ToJson() == live.ToJson());
    return 0;
}
