/*
 * Turns a main-line index or a pack position into a parsed, read-only level record, and picks
 * sprite paths for cards, resources and map rewards. Records are looked up in a cache; on a miss
 * the text comes from the configuration or an asset, passes through ParseAsset and is stored only
 * if it parsed. GetLevelData and GetLuckyLevelData call each other: the first hands over when the
 * plain record has a lucky-letter card, the second comes back as caller Main, which ends the
 * exchange. The icon functions keep no state of their own.
 */
#include "framework/Tool_Load.h"

#include <unordered_map>

#include "engine/platform/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/LocalDataAccess.h"
#include "framework/Qiv_Config.h"

namespace {

// The two caches; they live as long as the engine.
struct LevelCache : qiv::EngineSystem {
    // Keyed by the decimal index for a plain record and by the index followed by the UTF-8 letter
    // for a variant: "7" and "7E" are two separate entries for level index 7.
    std::unordered_map<std::string, std::shared_ptr<const LevelData>> m_Dict_LevelData;
    // Keyed by LevelBagKey, so pack ids 3 and 6 share their entries.
    std::unordered_map<std::string, std::shared_ptr<const LevelData>> m_Dict_LevelBagData;
};

LevelCache& Cache() {
    return qiv::Engine::Instance().System<LevelCache>();
}

// Encodes one UTF-16 unit as one to three bytes. The result goes into cache keys, the search
// through template letters and sprite names, so all three must use the same encoding. U+00E9 takes
// the middle branch: 0xC0 | 3 and 0x80 | 0x29 give the bytes C3 A9.
std::string Utf8(char16_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Resolving serves only as an existence test; the caller gets the path text back, not the sprite.
std::string PictureOrNone(const std::string& path) {
    return qiv::Assets::ResolveSprite(path) ? path : std::string();
}

}  // namespace

std::shared_ptr<const LevelData> Tool_Load::ParseAsset(const std::string& text, const std::string& assetName,
                                                       bool mainLine) {
    // A record is one line; the line ending a text editor leaves at the end of the file is not part of it.
    std::string_view record = text;
    // A byte-order mark some editors write at the start of a file is not part of the record.
    if (record.starts_with("\xEF\xBB\xBF")) record.remove_prefix(3);
    while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.remove_suffix(1);
    std::string error;
    auto level = Tool_Data::ParsingLevelDataStr(record, &error);
    if (!level) {
        qiv::LogError("level record " + assetName + ": " + error);
        return nullptr;
    }
    // Pack records skip this check and may hold other game models.
    if (mainLine && level->m_GameModel != GameModel::Words) {
        qiv::LogError("level record " + assetName + ": a main-line level must be a Words level");
        return nullptr;
    }
    return std::make_shared<const LevelData>(std::move(*level));
}

std::shared_ptr<const LevelData> Tool_Load::GetLevelData(int index, Qiv_UIHelper::E_UIType callerUIType) {
    Qiv_Config* config = Qiv_Config::GetInstance();
    if (!config) {
        qiv::LogError("GetLevelData: no game configuration");
        return nullptr;
    }
    // The sign is tested first, so the cast only ever sees values from 0 up.
    if (index < 0 || static_cast<std::size_t>(index) >= config->m_List_LevelInfo.size()) {
        qiv::LogError("GetLevelData: level index " + std::to_string(index) + " is outside the level list (" +
                      std::to_string(config->m_List_LevelInfo.size()) + " levels)");
        return nullptr;
    }
    auto& cache = Cache().m_Dict_LevelData;
    const std::string key = std::to_string(index);
    auto it = cache.find(key);
    std::shared_ptr<const LevelData> plain;
    if (it != cache.end()) {
        plain = it->second;
    } else {
        const LevelInfo& info = config->m_List_LevelInfo[static_cast<std::size_t>(index)];
        plain = ParseAsset(info.m_Str_LevelConfig, info.m_Str_AssetName, true);
        // A record that failed is not cached: the next request parses it, and logs it, again.
        if (!plain) return nullptr;
        cache.emplace(key, plain);
    }
    // The plain record decides whether a letter is needed at all, so it is loaded first even for
    // callers that end up with a variant.
    if (callerUIType != Qiv_UIHelper::E_UIType::Main && plain->HasProp(E_PropType::LuckyLetter))
        return GetLuckyLevelData(index);
    return plain;
}

std::shared_ptr<const LevelData> Tool_Load::GetLuckyLevelData(int index) {
    // Outside the level list there is no level to fix a letter for: an error, and the record is untouched.
    Qiv_Config* config = Qiv_Config::GetInstance();
    // GetLevelData repeats these checks, logs the one that failed and returns null.
    if (!config || index < 0 || static_cast<std::size_t>(index) >= config->m_List_LevelInfo.size())
        return GetLevelData(index, Qiv_UIHelper::E_UIType::Main);
    auto& cache = Cache().m_Dict_LevelData;
    const std::string plainKey = std::to_string(index);
    auto& access = LocalDataAccess::Get();
    // Either accessor may be unset, and 0 stands for no letter. The second accessor is asked only
    // when the first gave nothing, so a letter the level already has is kept.
    char16_t letter = access.GetLuckyLetter ? access.GetLuckyLetter(index) : 0;
    if (letter == 0 && access.AddtLuckyLetter) letter = access.AddtLuckyLetter(index);

    std::string key = letter == 0 ? plainKey : plainKey + Utf8(letter);
    if (letter != 0 && !cache.count(key)) {
        // Until a variant has parsed, the key points back at the plain record. A search that finds
        // nothing is not remembered and runs again on the next call.
        key = plainKey;
        const std::string wanted = Utf8(letter);
        for (const LevelInfo& info : config->m_List_LevelInfoTemplate) {
            // Template ids count from 1, so index 0 looks for id 1. An entry without a letter list
            // cannot match.
            if (info.m_Int_Id != index + 1 || !info.m_Str_LuckyLetters) continue;
            if (info.m_Str_LuckyLetters->find(wanted) == std::string::npos) continue;
            auto variant = ParseAsset(info.m_Str_LevelConfig, info.m_Str_AssetName, true);
            if (!variant) break;  // logged; the plain record plays
            key = plainKey + wanted;
            cache.emplace(key, variant);
            break;
        }
    }
    // Finds the variant, or the plain record if that was loaded before. Otherwise the last line
    // loads the plain record, as Main so that the call does not come back here.
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    return GetLevelData(index, Qiv_UIHelper::E_UIType::Main);
}

// Both numbers in the key count from 1: pack id 0 with level index 4 gives "1-5".
std::string Tool_Load::LevelBagKey(int packId, int levelIndex) {
    const int pack = packId == 6 ? 4 : packId + 1;
    return std::to_string(pack) + "-" + std::to_string(levelIndex + 1);
}

std::shared_ptr<const LevelData> Tool_Load::GetLevelBagData(int packId, int levelIndex) {
    auto& cache = Cache().m_Dict_LevelBagData;
    const std::string key = LevelBagKey(packId, levelIndex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;

    Qiv_Config* config = Qiv_Config::GetInstance();
    // Without a configuration the level is read from the pack folder.
    const bool video = config && config->m_E_GameModel == Qiv_Config::E_GameModel::Video;
    const std::string path = (video ? "Video/" : "PacksConfig/") + key;
    auto text = qiv::Assets::LoadText(path);
    if (!text) {
        qiv::LogError("GetLevelBagData: no level record " + path + " for pack " + std::to_string(packId) +
                      ", level index " + std::to_string(levelIndex));
        return nullptr;
    }
    auto level = ParseAsset(*text, path, false);
    if (!level) return nullptr;
    cache.emplace(key, level);
    return level;
}

std::string Tool_Load::LoadResIcon(E_ResType type) {
    switch (type) {
        case E_ResType::Gem:
            return PictureOrNone("ResIcon/coin_L");
        case E_ResType::Hint:
            return PictureOrNone("ResIcon/btn_Hints_Chest");
        default:
            return "";  // the bare folder names no picture
    }
}

// Gives the path without checking that the picture exists; LoadPropIcon adds that check.
std::string Tool_Load::PropIconPath(E_PropType type) {
    switch (type) {
        case E_PropType::LuckyLetter:
            return "ResIcon/Lucky Letter";
        case E_PropType::Synonym:
            return "ResIcon/Synonym";
        case E_PropType::Antonym:
            return "ResIcon/Antonym";
        case E_PropType::Homonym:
            return "ResIcon/Homonym";
        case E_PropType::Mirror:
            return "ResIcon/Mirror";
        case E_PropType::Rotate:
            return "ResIcon/Rotate";
        case E_PropType::Separate:
            return "ResIcon/Separate";
        case E_PropType::Combine:
            return "ResIcon/Combine";
        case E_PropType::Love:
            return "ResIcon/Love";
        case E_PropType::Hate:
            return "ResIcon/Hate";
        case E_PropType::StrongSynonym:
            return "ResIcon/Similar_hard";
        case E_PropType::StrongAntonym:
            return "ResIcon/Opposite_hard";
        case E_PropType::Need:
            return "ResIcon/Need";
        default:
            return "";
    }
}

std::string Tool_Load::LoadPropIcon(E_PropType type) {
    const std::string path = PropIconPath(type);
    return path.empty() ? path : PictureOrNone(path);
}

std::string Tool_Load::LoadMapLevelCardIcon(MapLevelResIconType type) {
    const int value = static_cast<int>(type);
    if (type == MapLevelResIconType::Key) return PictureOrNone("ResIcon/lock_key_s");
    // Map reward values sit two above the card types, so both enums must keep the same card order
    // between LuckyLetter and Need. Values outside that range, other than Key, have no picture.
    if (value >= static_cast<int>(MapLevelResIconType::LuckyLetter) &&
        value <= static_cast<int>(MapLevelResIconType::Need))
        return LoadPropIcon(static_cast<E_PropType>(value - 2));
    return "";
}

std::string Tool_Load::LoadLuckyLetterPropIcon(char16_t letter) {
    return PictureOrNone("LuckyLetterIcon/Lucky-Letter_" + Utf8(letter));
}
