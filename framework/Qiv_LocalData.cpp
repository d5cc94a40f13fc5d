/*
 * Keeps the player's save record in memory, loads it on first use and changes it through
 * operations that raise game events and analytics where needed. The record, the configuration
 * source and the host function sit in one system owned by the engine. GetInstance tries the host,
 * then the preferences, then a new record, and text from either source passes through ReadJson,
 * which also repairs damaged fields. The operations change memory only; Save writes the result
 * out. A host function set after the first GetInstance comes too late for that load.
 */
#include "framework/Qiv_LocalData.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "engine/platform/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "framework/Dot.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool.h"
#include "sdk/QivCode.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivGameSDK.h"

namespace {

using E_EventId = Qiv_EventHelper::E_EventId;

// The record and what it talks to, owned by the running engine.
class LocalDataSystem : public qiv::EngineSystem {
  public:
    // Null until the first GetInstance or SetInstance.
    std::unique_ptr<Qiv_LocalData> instance;
    // Not owned: whoever sets it must set it back to null before the source is destroyed.
    const Qiv_LocalData::ConfigSource* config = nullptr;
    // When null, CallHost goes to the SDK directly.
    Qiv_LocalData::HostInvoke invoke = nullptr;
};

LocalDataSystem& System() {
    return qiv::Engine::Instance().System<LocalDataSystem>();
}

std::string CallHost(int type, const std::string& msg) {
    Qiv_LocalData::HostInvoke invoke = System().invoke;
    return invoke ? invoke(type, msg) : QivGameSDK::Invoke(type, msg);
}

// Stamps are made from the device's local civil time, so compare them with stamps made the same
// way.
std::int64_t NowStamp() {
    return Tool::GetTimeStamp(qiv::DeviceClock::ToCivil(qiv::DeviceClock::LocalNowSeconds()));
}

void Fire(E_EventId id, qiv::ValueList args = {}) {
    Qiv_Manager_Event::GetInstance().Fire(id, std::move(args));
}

// Guards every index into the balances. The code sizes that list to 3 and has three change events,
// so End must not grow past 3 without changing both.
bool IsBalance(E_ResType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(E_ResType::End);
}

// Loads the record as the game starts: host, then preferences, then a new record. Sets newPlayer when
// neither held one and the preferences had no text at all.
Qiv_LocalData Load(bool& newPlayer) {
    newPlayer = false;
    std::optional<Qiv_LocalData> record;
    const std::string answer = CallHost(QivCode::ACCOUNT_GET_DATA, Qiv_LocalData::STR_SAVE_KEY);
    if (!answer.empty() && answer != Qiv_LocalData::STR_HOST_NO_DATA) {
        record = Qiv_LocalData::ReadJson(answer);
        if (!record)
            qiv::LogWarning("Qiv_LocalData: the host's account data is not a record; using preferences");
    }
    if (!record) {
        qiv::Prefs& prefs = qiv::Prefs::Instance();
        const std::string text = prefs.GetString(Qiv_LocalData::STR_SAVE_KEY, "");
        // Unreadable text is not a new player: the record starts afresh, but the starting balances
        // are not reported as gains again.
        if (text.empty()) {
            newPlayer = true;
        } else {
            record = Qiv_LocalData::ReadJson(text);
            if (!record) {
                qiv::LogWarning(std::string("Qiv_LocalData: the stored record is unreadable; kept under \"") +
                                Qiv_LocalData::STR_BAD_SAVE_KEY + "\", starting a new record");
                // Keeps the raw text under its own key, because the next Save overwrites the main
                // one.
                prefs.SetString(Qiv_LocalData::STR_BAD_SAVE_KEY, text);
            }
        }
    }
    Qiv_LocalData out = record ? std::move(*record) : Qiv_LocalData();
    // Records of the first version stopped one level short at level index 79.
    if (out.m_Int_VersionNumber == 0 && out.m_Int_CurLevel == 79) out.m_Int_CurLevel = 80;
    return out;
}

// Mends what a damaged stored record would make the operations misread: fixed-size lists that came back
// short, unlock lists of unequal length (a later unlock would take another pack's time) and a lucky letter
// of code 0 (which reads as "none" and would be fixed again on every load of a level).
void RepairDamage(Qiv_LocalData& record) {
    auto warn = [](const std::string& what) { qiv::LogWarning("Qiv_LocalData: stored record: " + what); };
    if (record.m_List_ResCount.size() < 3) {
        warn("fewer than 3 balances; the missing ones read as 0");
        // Existing values stay in place: {50} becomes {50, 0, 0}.
        record.m_List_ResCount.resize(3, 0);
    }
    if (record.m_DailyPrizeLastTime.size() < 3) {
        warn("daily reward date is incomplete; the missing parts read as 0");
        record.m_DailyPrizeLastTime.resize(3, 0);
    }
    // An id and its time are matched by index, so both lists are cut to the shorter length: three
    // ids with two times leave two of each.
    const std::size_t unlocks = std::min(record.m_EventUnlockId.size(), record.m_EventUnlockTimes.size());
    if (record.m_EventUnlockId.size() != unlocks || record.m_EventUnlockTimes.size() != unlocks) {
        warn("pack unlock ids and times differ in number; the unpaired entries are dropped");
        record.m_EventUnlockId.resize(unlocks);
        record.m_EventUnlockTimes.resize(unlocks);
    }
    if (record.m_Char_LuckyLetter == 0) {
        warn("no lucky letter; 'A' is used");
        record.m_Char_LuckyLetter = u'A';
    }
}

// List is deduced as const or not, so the same helper serves the const lookups and those that
// return an element to change.
template <class List, class Pred>
auto FindFirst(List& list, Pred pred) {
    return std::find_if(list.begin(), list.end(), pred);
}

}  // namespace

// ---- instance

Qiv_LocalData& Qiv_LocalData::GetInstance() {
    LocalDataSystem& sys = System();
    if (!sys.instance) {
        bool newPlayer = false;
        // The record is in place before the gains are reported, so a GetInstance call made while
        // reporting finds it instead of loading again.
        sys.instance = std::make_unique<Qiv_LocalData>(Load(newPlayer));
        if (newPlayer) {
            // The starting balances count as gains of a new player.
            for (E_ResType type : {E_ResType::Gem, E_ResType::Hint, E_ResType::LuckyCard})
                Dot::ResGet(type, sys.instance->GetResCount(type), QivCResGetFrom::init);
        }
    }
    return *sys.instance;
}

void Qiv_LocalData::SetInstance(Qiv_LocalData record) {
    LocalDataSystem& sys = System();
    // An existing record is assigned in place, so references from GetInstance stay valid;
    // references to elements inside its lists may not.
    if (sys.instance)
        *sys.instance = std::move(record);
    else
        sys.instance = std::make_unique<Qiv_LocalData>(std::move(record));
}

bool Qiv_LocalData::TakeCloudCopyIfNewer(const std::string& answer) {
    if (answer.empty() || answer == STR_HOST_NO_DATA) return false;
    // A record always carries its level and balances; an object without them is not one.
    std::optional<qiv::Json> json = qiv::ParseJson(answer, "cloud save record");
    std::optional<Qiv_LocalData> cloud;
    if (json && json->is_object() && json->contains("m_Int_CurLevel") && json->contains("m_List_ResCount"))
        cloud = ReadJson(answer);
    if (!cloud) {
        qiv::LogWarning("Qiv_LocalData: the cloud copy is not a save record; the local record stays");
        return false;
    }
    // Refers to the live record, which SetInstance overwrites below, so the comparison has to be
    // finished first. With level 12 and 300 gems stored here, a cloud copy at level 12 with 350
    // gems wins and one at level 11 with 900 does not; a full tie keeps the local record.
    const Qiv_LocalData& local = GetInstance();
    // Stored level against stored level: a local record past the last level is not outranked by a cloud
    // copy at the last level.
    const bool newer = cloud->m_Int_CurLevel > local.m_Int_CurLevel ||
                       (cloud->m_Int_CurLevel == local.m_Int_CurLevel &&
                        cloud->GetResCount(E_ResType::Gem) > local.GetResCount(E_ResType::Gem));
    if (newer) SetInstance(std::move(*cloud));
    return newer;
}

void Qiv_LocalData::SetConfigSource(const ConfigSource* source) {
    System().config = source;
}

void Qiv_LocalData::SetHostInvoke(HostInvoke invoke) {
    System().invoke = invoke;
}

// ---- JSON

std::optional<Qiv_LocalData> Qiv_LocalData::ReadJson(std::string_view text) {
    Qiv_LocalData record;
    record.m_Int_VersionNumber = 0;  // absent in records written before versions were kept
    if (!qiv::FromJsonText(text, record, "save record")) return std::nullopt;
    // Repairing here covers host, preference and cloud text alike, so the operations can count on
    // paired unlock lists.
    RepairDamage(record);
    return record;
}

std::string Qiv_LocalData::ToJson() const {
    return qiv::ToJsonText(*this);
}

void Qiv_LocalData::Save() {
    // The same text goes to both places. For the host it is wrapped as a string inside a second
    // JSON object together with its key; the preferences take it bare, on every platform.
    const std::string json = GetInstance().ToJson();
    if (qiv::Platform::Current() == qiv::RuntimePlatform::IPhonePlayer)
        CallHost(QivCode::ACCOUNT_SET_DATA, qiv::ToJsonText(CloudSaveItem{STR_SAVE_KEY, json}));
    qiv::Prefs& prefs = qiv::Prefs::Instance();
    prefs.SetString(STR_SAVE_KEY, json);
    if (!prefs.Save()) qiv::LogError("Qiv_LocalData: the record could not be written to storage");
}

// ---- operations

int Qiv_LocalData::GetCurLevel() const {
    const ConfigSource* config = System().config;
    const int count = config ? config->GetLevelCount() : 0;
    if (count <= 0) return m_Int_CurLevel;  // no level list (yet): nothing to limit by
    // The stored level is limited only in the answer, not in the record: with 80 levels a stored
    // 80 reads as 79, and reads as 80 once the list has grown.
    return m_Int_CurLevel < count ? m_Int_CurLevel : count - 1;
}

int Qiv_LocalData::GetResCount(E_ResType type) const {
    if (!IsBalance(type)) return 0;
    auto i = static_cast<std::size_t>(type);
    return i < m_List_ResCount.size() ? m_List_ResCount[i] : 0;
}

// A false answer means that nothing was changed, fired or reported. A count of 0 succeeds, also
// without an event.
bool Qiv_LocalData::AddResCount(E_ResType type, int count, int reason) {
    if (!IsBalance(type)) {
        qiv::LogWarning("Qiv_LocalData: resource type " + std::to_string(static_cast<int>(type)) +
                        " has no balance");
        return false;
    }
    if (count == 0) return true;
    // Added in 64 bits, so a sum beyond the int range can be seen and refused instead of
    // overflowing.
    const std::int64_t balance = static_cast<std::int64_t>(GetResCount(type)) + count;
    // Spending more than is there is refused as a whole: 3 with a change of -4 leaves 3.
    if (balance < 0) return false;
    if (balance > std::numeric_limits<int>::max()) {
        qiv::LogWarning("Qiv_LocalData: balance of resource " + std::to_string(static_cast<int>(type)) +
                        " would overflow; change refused");
        return false;
    }
    // The list may still be short, and the write below needs the slot to exist.
    if (m_List_ResCount.size() < 3) m_List_ResCount.resize(3, 0);
    m_List_ResCount[static_cast<std::size_t>(type)] = static_cast<int>(balance);

    static constexpr E_EventId kEvents[] = {E_EventId::GemChange, E_EventId::HintChange,
                                            E_EventId::LuckyLetterChange};
    // Fired after the new balance is stored, so listeners read the new value. The argument is true
    // for a gain and false for a use; the table follows the numeric order of the resource types.
    Fire(kEvents[static_cast<int>(type)], {count > 0});
    // The sign also decides how reason is read: as a use code for a negative count, as a gain code
    // for a positive one. ResUse receives the count still negative.
    if (count < 0)
        Dot::ResUse(type, count, static_cast<QivCResUseTo>(reason));
    else
        Dot::ResGet(type, count, static_cast<QivCResGetFrom>(reason));
    return true;
}

// A chest is earned every 15 levels, and an unopened one shows as a full 15. With 32 levels two
// are earned: one opened gives 15, two opened give 32 % 15 = 2.
int Qiv_LocalData::GetWordSearchChestProgress() const {
    const int levels = m_WordSearchLevelCount;
    if (levels == 0) return 0;
    if (m_WordSearchChestCount < levels / 15) return 15;
    return levels % 15;
}

// Answers -1 for a pack without an unlock. If an id was added twice, the first entry, and so the
// earlier unlock, is the one read.
std::int64_t Qiv_LocalData::GetEventUnlockTime(int id) const {
    auto it = std::find(m_EventUnlockId.begin(), m_EventUnlockId.end(), id);
    if (it == m_EventUnlockId.end()) return -1;
    auto i = static_cast<std::size_t>(it - m_EventUnlockId.begin());
    if (i >= m_EventUnlockTimes.size()) {
        qiv::LogWarning("Qiv_LocalData: no unlock time stored for pack " + std::to_string(id));
        return -1;
    }
    return m_EventUnlockTimes[i];
}

// Both lists must grow together, because GetEventUnlockTime pairs them by index. It does not check
// whether the pack is already listed.
std::int64_t Qiv_LocalData::AddEventUnlockTime(int id) {
    const std::int64_t now = NowStamp();
    m_EventUnlockId.push_back(id);
    m_EventUnlockTimes.push_back(now);
    return now;
}

void Qiv_LocalData::LevelBag::UpdateEnterTimeByEveryDay() {
    freeEnterTimeByEveryDay = NowStamp();
}

// A pack that is not listed is added with a second value of 0, so even a plain read can grow the
// record. Don't hold the reference while other packs are being added, since the list may move its
// elements.
Qiv_LocalData::LevelBag& Qiv_LocalData::GetLevelBag(int id) {
    auto it = FindFirst(m_List_PackLevel, [id](const LevelBag& b) { return b.m_Int_LevelId == id; });
    if (it != m_List_PackLevel.end()) return *it;
    return m_List_PackLevel.emplace_back(id, 0);
}

bool Qiv_LocalData::ReceiveWordsChest() {
    const ConfigSource* config = System().config;
    if (!config) {
        qiv::LogWarning("Qiv_LocalData: no game configuration; the words chest stays closed");
        return false;
    }
    const int max = config->GetMaxWordsChest();
    if (m_Int_WordsChestCount < max) return false;
    // Subtracts the price instead of resetting, so extra words carry over: 13 with a maximum of 10
    // leaves 3.
    m_Int_WordsChestCount -= max;
    Fire(E_EventId::ReceiveWordLevel);
    return true;
}

void Qiv_LocalData::IncLevelChestIndex() {
    ++m_Int_LevelChestIndex;
    Fire(E_EventId::ReceiveLevelChest);
}

void Qiv_LocalData::AddLevelBagChestId(int id) {
    // A repeated id ends here, so the rewards event fires once for each pack.
    if (IsHaveLevelBagChestId(id)) return;
    m_List_LevelBagChestId.push_back(id);
    Fire(E_EventId::ReceiveLevelBagRewards, {id});
}

bool Qiv_LocalData::IsHaveLevelBagChestId(int id) const {
    return std::find(m_List_LevelBagChestId.begin(), m_List_LevelBagChestId.end(), id) !=
           m_List_LevelBagChestId.end();
}

char16_t Qiv_LocalData::GetLuckyLetter(int level) const {
    auto it = FindFirst(m_Array_LuckyLetterInfo,
                        [level](const LuckyLetterInfo& info) { return info.m_Int_LevelIndex == level; });
    return it != m_Array_LuckyLetterInfo.end() ? it->m_Char_LuckyLetter : char16_t{0};
}

// Fixes the current lucky letter to a level. Check with GetLuckyLetter first: it returns the first
// match, so a second entry for the same level would not be read.
char16_t Qiv_LocalData::AddtLuckyLetter(int level) {
    m_Array_LuckyLetterInfo.push_back({level, m_Char_LuckyLetter});
    return m_Char_LuckyLetter;
}

// An index outside the stored list reads as false, which also covers a list shorter than the full
// set of flags.
bool Qiv_LocalData::GetIsGuideNewCard(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_Array_IsGuideNewCard.size()) return false;
    return m_Array_IsGuideNewCard[static_cast<std::size_t>(index)];
}

void Qiv_LocalData::SetIsGuideNewCard(int index, bool flag) {
    if (index < 0 || index >= GUIDE_NEW_CARD_COUNT) {
        qiv::LogWarning("Qiv_LocalData: card guide flag " + std::to_string(index) + " ignored");
        return;
    }
    // Grown to full length before the write, with the new flags false.
    if (m_Array_IsGuideNewCard.size() < GUIDE_NEW_CARD_COUNT)
        m_Array_IsGuideNewCard.resize(GUIDE_NEW_CARD_COUNT, false);
    m_Array_IsGuideNewCard[static_cast<std::size_t>(index)] = flag;
}

// Asking for a level that has no list yet adds an empty one to the record, so the result can be
// filled directly.
std::vector<std::string>& Qiv_LocalData::GetLevelHideWords(int level) {
    auto it = FindFirst(m_List_LevelHideWords,
                        [level](const LevelHideWords& w) { return w.m_Int_LevelIndex == level; });
    if (it != m_List_LevelHideWords.end()) return it->m_List_HideWords;
    return m_List_LevelHideWords.emplace_back(LevelHideWords{level, {}}).m_List_HideWords;
}

// The chest counter rises once for each new word of a level, so the same word found in two levels
// counts twice. A repeat within one level changes nothing and returns false.
bool Qiv_LocalData::AddLevelHideWord(int level, const std::string& word) {
    std::vector<std::string>& words = GetLevelHideWords(level);
    if (std::find(words.begin(), words.end(), word) != words.end()) return false;
    words.push_back(word);
    // This overall list holds each added word once, whatever the number of levels it was found in.
    if (std::find(m_List_HideWords.begin(), m_List_HideWords.end(), word) == m_List_HideWords.end())
        m_List_HideWords.push_back(word);
    ++m_Int_WordsChestCount;
    QivDEvent::Instance().processOn("findHiddenWord", word);
    return true;
}

// Gives pack levels negative numbers, apart from the main-line indices, which start at 0. Pack 0,
// level 0 gives -1001 and pack 2, level 4 gives -3005. Results stay unique for level indices 0 to
// 999: pack 0 ends at -2000 and pack 1 begins at -2001.
int Qiv_LocalData::GetLevelBagHideWordsLevel(int packId, int levelIndex) {
    return -(1000 * (packId + 1) + levelIndex + 1);
}
