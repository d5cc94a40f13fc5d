// The save record as the game loads it: the host's account answer (code 2304) when the first byte is odd,
// the preference text "a0" otherwise. The record that loads is used, saved, and must read back the same.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "framework/Qiv_LocalData.h"
#include "sdk/QivCode.h"

namespace {

// Host takes its reply from here: each run fills it before the record is first asked for, and a
// preference run empties it so that no earlier text comes back.
std::string g_answer;

std::string Host(int type, const std::string&) {
    return type == QivCode::ACCOUNT_GET_DATA ? g_answer : std::string();
}

class Config : public Qiv_LocalData::ConfigSource {
  public:
    int GetLevelCount() const override { return 300; }
    int GetMaxWordsChest() const override { return 10; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    qivfuzz::Round round;
    // Static because its address is handed to Qiv_LocalData and must stay valid after this run
    // returns.
    static const Config config;
    // Bit 0 picks the source and the remaining bytes are the text: a first byte of 0x31 goes
    // through the host, 0x30 through the preference.
    const bool fromHost = data[0] & 1;
    const std::string text(qivfuzz::Text(data + 1, size - 1));
    g_answer = fromHost ? text : std::string();
    if (!fromHost) qiv::Prefs::Instance().SetString(Qiv_LocalData::STR_SAVE_KEY, text);
    Qiv_LocalData::SetHostInvoke(&Host);
    Qiv_LocalData::SetConfigSource(&config);

    Qiv_LocalData& record = Qiv_LocalData::GetInstance();
    record.GetCurLevel();
    // Starts at -1, so a negative resource index is asked for too.
    for (int t = -1; t <= 3; ++t) record.GetResCount(static_cast<E_ResType>(t));
    record.AddResCount(E_ResType::Gem, 5, QivCResGetFrom::init);
    record.GetWordSearchChestProgress();
    record.ReceiveWordsChest();
    record.IncLevelChestIndex();
    for (int id : {0, 1, 7}) {
        record.GetEventUnlockTime(id);
        record.GetLevelBag(id);
        record.IsHaveLevelBagChestId(id);
    }
    for (int i = 0; i < Qiv_LocalData::GUIDE_NEW_CARD_COUNT; ++i) record.GetIsGuideNewCard(i);
    record.SetIsGuideNewCard(12, true);
    for (int level : {0, 1, record.m_Int_CurLevel}) {
        record.GetLuckyLetter(level);
        record.GetLevelHideWords(level);
    }
    record.AddtLuckyLetter(record.m_Int_CurLevel);
    record.AddLevelHideWord(record.m_Int_CurLevel, "WORD");

    record.Save();
    // The input is not compared with the saved text; what counts is that the record's own output
    // parses and writes out identically a second time.
    const std::string saved = record.ToJson();
    auto again = Qiv_LocalData::ReadJson(saved);
    QIV_FUZZ_CHECK(again.has_value());
    QIV_FUZZ_CHECK(again->ToJson() == saved);
    return 0;
}
