/*
 * Turns the scene's configuration values and the packaged level assets into lookup tables, and
 * makes the live component reachable from the rest of the program. Awake registers the instance,
 * hands it to the save record as its source of level count and words-chest size, and then builds
 * the letter maps and the level list. Start comes later and puts the build model's start values
 * into the save record. The letter lookups only read the finished maps, so changed letter lists
 * take effect after BuildLetterMaps runs again.
 */
#include "framework/Qiv_Config.h"

#include <algorithm>

#include "engine/platform/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/template/Registry.h"
#include "framework/LocalDataAccess.h"
#include "sdk/QivDUserData.h"

QIV_REGISTER_COMPONENT(Qiv_Config)

namespace {

// Holds the component weakly: the scene owns it, and a destroyed component reads as null here.
struct InstanceSlot : qiv::EngineSystem {
    qiv::WeakRef<Qiv_Config> instance;
};

}  // namespace

Qiv_Config* Qiv_Config::GetInstance() {
    auto* slot = qiv::Engine::Instance().FindSystem<InstanceSlot>();
    return slot ? slot->instance.get() : nullptr;
}

// The source is registered before the level list exists, so GetLevelCount answers 0 until
// BuildLevelList has finished.
void Qiv_Config::Awake() {
    qiv::Engine::Instance().System<InstanceSlot>().instance = this;
    Qiv_LocalData::SetConfigSource(this);
    LocalDataAccess::Get().BindSaveRecordWhereUnset();
    BuildLetterMaps();
    BuildLevelList();
}

void Qiv_Config::Start() {
    ApplyGameModel();
}

void Qiv_Config::OnDestroy() {
    auto* slot = qiv::Engine::Instance().FindSystem<InstanceSlot>();
    // Only the component still in the slot unregisters. If a second one has replaced it,
    // destroying the older one must not detach the newer. The save record keeps a plain pointer,
    // so it has to be cleared before this object goes.
    if (slot && slot->instance.get() == this) {
        slot->instance.reset();
        Qiv_LocalData::SetConfigSource(nullptr);
    }
}

void Qiv_Config::BuildLetterMaps() {
    // Clearing first lets the maps be rebuilt without keeping letters of the earlier lists.
    m_Dict_MirrorWords.clear();
    m_Dict_RotateWords.clear();
    m_Dict_SeparateWords.clear();
    m_Dict_CombineWords.clear();
    for (const auto& pair : m_Config_MirrorWords) {
        // Each pair is entered in both directions and a repeated letter is overwritten: the pairs
        // A-B and B-C would give A to B, B to C and C to B.
        m_Dict_MirrorWords[pair.WordA] = pair.WordB;
        m_Dict_MirrorWords[pair.WordB] = pair.WordA;
    }
    for (const auto& pair : m_Config_RotateWords) {
        m_Dict_RotateWords[pair.WordA] = pair.WordB;
        m_Dict_RotateWords[pair.WordB] = pair.WordA;
    }
    for (const auto& triple : m_Config_SeparateAndCombineWords) {
        m_Dict_SeparateWords[triple.CombineWord] = std::string{triple.SeparateWordA, triple.SeparateWordB};
        m_Dict_CombineWords[MakeCombineKey(triple.SeparateWordA, triple.SeparateWordB)] = triple.CombineWord;
    }
}

void Qiv_Config::BuildLevelList(std::string_view folder) {
    BuildLevelList(qiv::Assets::LoadFolder(folder), folder);
}

// Works in three passes: parse the names, sort, then number. m_List_LevelInfoTemplate keeps every
// parsed record, variants included, while m_List_LevelInfo gets one record for each chapter and
// level pair.
void Qiv_Config::BuildLevelList(std::vector<qiv::Assets::Entry> entries, std::string_view folder) {
    m_List_LevelInfoTemplate.clear();
    m_List_LevelInfo.clear();
    m_List_MapLevelChapter.clear();

    for (auto& entry : entries) {
        auto parts = Tool_Data::Split(entry.name, '-');
        std::optional<std::int32_t> chapter = Tool_Data::ParseInt(parts[0]);
        // A name without a second part yields no level, so it is rejected below instead of being
        // read past the end.
        std::optional<std::int32_t> level = parts.size() >= 2 ? Tool_Data::ParseInt(parts[1]) : std::nullopt;
        if (!chapter || !level) {
            qiv::LogError("level list: the asset " + std::string(folder) + "/" + entry.name +
                          " is not named chapter-level or chapter-level-letters; left out");
            continue;
        }
        LevelInfo info;
        info.m_Int_ChapterIndex = *chapter;
        info.m_Int_LevelIndex = *level;
        // The letters stay unset for a two-part name; the sort below tells plain records from
        // variants by this.
        if (parts.size() >= 3) info.m_Str_LuckyLetters = std::string(parts[2]);
        info.m_Str_LevelConfig = std::move(entry.content);
        info.m_Str_AssetName = std::string(folder) + "/" + entry.name;
        m_List_LevelInfoTemplate.push_back(std::move(info));
    }

    // By chapter, then level; within one pair the plain record first, the rest in folder order.
    std::stable_sort(m_List_LevelInfoTemplate.begin(), m_List_LevelInfoTemplate.end(),
                     [](const LevelInfo& a, const LevelInfo& b) {
                         if (a.m_Int_ChapterIndex != b.m_Int_ChapterIndex)
                             return a.m_Int_ChapterIndex < b.m_Int_ChapterIndex;
                         if (a.m_Int_LevelIndex != b.m_Int_LevelIndex)
                             return a.m_Int_LevelIndex < b.m_Int_LevelIndex;
                         // The main-line list takes the first record of each pair, so the plain
                         // one must lead. Where a pair has only variants, the first of them stands
                         // in.
                         return !a.m_Str_LuckyLetters.has_value() && b.m_Str_LuckyLetters.has_value();
                     });

    // Counts the main-line levels so far. With 1-1, 1-2 and 2-1 the chapter change is met at 2 and
    // the end at 3, so m_List_MapLevelChapter becomes {2, 3}: the running level total at the end
    // of each chapter.
    std::int32_t m = 0;
    for (std::size_t a = 0; a < m_List_LevelInfoTemplate.size(); ++a) {
        LevelInfo& info = m_List_LevelInfoTemplate[a];
        info.m_Int_Id = m;
        if (a > 0) {
            const LevelInfo& previous = m_List_LevelInfoTemplate[a - 1];
            if (info.m_Int_ChapterIndex == previous.m_Int_ChapterIndex &&
                info.m_Int_LevelIndex == previous.m_Int_LevelIndex)
                continue;  // a lucky-letter variant of the previous level
            if (info.m_Int_ChapterIndex != previous.m_Int_ChapterIndex) m_List_MapLevelChapter.push_back(m);
        }
        m_List_LevelInfo.push_back(info);
        ++m;
    }
    // Closes the last chapter, which has no following record to do it. With no levels at all the
    // list is {0}.
    m_List_MapLevelChapter.push_back(m);
    m_Int_LevelCount = m;
}

// The save operations are called through hooks that may be unset, so each is tested first.
void Qiv_Config::ApplyGameModel() {
    auto& save = LocalDataAccess::Get();
    switch (m_E_GameModel) {
        case E_GameModel::Debug:
            // This model deletes all stored preferences, so it is limited to the Windows editor;
            // elsewhere it leaves the record as it is. The Video model has no such limit.
            if (qiv::Platform::Current() != qiv::RuntimePlatform::WindowsEditor) return;
            qiv::Prefs::Instance().DeleteAll();
            if (save.SetCurLevel) save.SetCurLevel(m_E_LevelIndex);
            if (save.AddResCount) {
                save.AddResCount(E_ResType::Hint, -4);
                save.AddResCount(E_ResType::Gem, 200);
            }
            if (save.CreateLevelBag) save.CreateLevelBag(0);
            if (save.SetLuckyLetter) save.SetLuckyLetter(u'U');
            if (save.SetCoinsReserveCount) save.SetCoinsReserveCount(200);
            if (save.SetWordSearchChestCount) save.SetWordSearchChestCount(50);
            if (save.SetWordSearchLevelCount) save.SetWordSearchLevelCount(50);
            QivDUserData::GetInstance().USER_I_MAX_LV = 30;
            return;
        case E_GameModel::Video:
            if (save.SetCurLevel) save.SetCurLevel(40);
            if (save.SetLevelBagIndex) save.SetLevelBagIndex(0, 8);
            return;
        case E_GameModel::Release:
            return;
    }
}

char Qiv_Config::GetMirrorWord(char letter) const {
    auto it = m_Dict_MirrorWords.find(letter);
    return it == m_Dict_MirrorWords.end() ? 0 : it->second;
}

char Qiv_Config::GetRotateWord(char letter) const {
    auto it = m_Dict_RotateWords.find(letter);
    return it == m_Dict_RotateWords.end() ? 0 : it->second;
}

std::string Qiv_Config::GetSeparateWords(char letter) const {
    auto it = m_Dict_SeparateWords.find(letter);
    return it == m_Dict_SeparateWords.end() ? std::string() : it->second;
}

char Qiv_Config::GetCombineWord(char a, char b) const {
    auto it = m_Dict_CombineWords.find(MakeCombineKey(a, b));
    return it == m_Dict_CombineWords.end() ? 0 : it->second;
}

// The rows are filled by position, so their values must follow the member order of the shop
// records.
SubUI_Main_Shop_ShopInfo Qiv_Config::DefaultShop() {
    SubUI_Main_Shop_ShopInfo shop;
    shop.m_List_BundleInfo = {
        {"Shop/bundle_bg_1", "Shop/bundle_title_1", "STARTER BUNDLE", "Shop/bundle_icon_1", 3, 3, 500, 0.99f,
         "Shop/Materials/Title_1", 70},
        {"Shop/bundle_bg_2", "Shop/bundle_title_2", "VALUE BUNDLE", "Shop/bundle_icon_2", 10, 10, 2000, 6.99f,
         "Shop/Materials/Title_2", 50},
        {"Shop/bundle_bg_3", "Shop/bundle_title_3", "MEGA BUNDLE", "Shop/bundle_icon_3", 50, 50, 12000,
         29.99f, "Shop/Materials/Title_3", 40},
    };
    shop.m_List_GoodsInfo = {
        {1.99f, 400, "Shop/coins_1"},   {4.99f, 1100, "Shop/coins_2"},   {9.99f, 2400, "Shop/coins_3"},
        {19.99f, 5000, "Shop/coins_4"}, {39.99f, 10500, "Shop/coins_5"}, {79.99f, 22000, "Shop/coins_6"},
    };
    return shop;
}

UI_DailyReward_DailyRewardInfo Qiv_Config::DefaultDailyReward() {
    UI_DailyReward_DailyRewardInfo reward;
    reward.m_ResInfo1 = {E_ResType::Gem, 20};
    reward.m_ResInfo2 = {E_ResType::Hint, 1};
    reward.m_ResInfo3 = {E_ResType::Gem, 40};
    reward.m_ResInfo4 = {E_ResType::LuckyCard, 1};
    reward.m_ResInfo5 = {E_ResType::Gem, 60};
    reward.m_ResInfo6 = {E_ResType::Hint, 2};
    reward.m_RewardInfoDay7 = {3, 100, 2};
    return reward;
}

// No letter occurs twice here, so each pair holds both ways; a repeated letter would keep just its
// later partner.
std::vector<MirrorWords> Qiv_Config::DefaultMirrorWords() {
    return {{'B', 'D'}, {'J', 'L'}, {'P', 'Q'}, {'M', 'W'}, {'S', 'Z'}};
}

std::vector<RotateWords> Qiv_Config::DefaultRotateWords() {
    return {{'N', 'Z'}, {'U', 'C'}, {'D', 'P'}, {'M', 'E'}};
}

// The combined letter comes first in each row. No two rows share the same two parts in either
// order, so no combine result overwrites another.
std::vector<SeparateAndCombineWords> Qiv_Config::DefaultSeparateAndCombineWords() {
    return {{'B', 'D', 'D'}, {'E', 'C', 'C'}, {'F', 'C', 'I'}, {'G', 'C', 'J'}, {'M', 'N', 'I'},
            {'P', 'D', 'I'}, {'U', 'I', 'J'}, {'W', 'V', 'V'}, {'Y', 'V', 'I'}};
}
