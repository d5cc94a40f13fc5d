#pragma once
// Parsed levels by main-line index and by theme pack, cached for the process and handed out read-only, and
// the card, resource, map-reward and lucky-letter pictures by path.
//
// A record that does not parse, a main-line record that is not a Words level, an index outside the level
// list or a missing pack file is a data error: logged with the asset's name, and the result is null.
#include <memory>
#include <string>

#include "framework/Qiv_UIHelper.h"
#include "framework/Tool_Data.h"

class Tool_Load {
  public:
    // The main-line level at an index. The map (caller Main) gets the plain record; every other caller gets
    // the lucky-letter variant for the player's letter where the level has one.
    static std::shared_ptr<const LevelData> GetLevelData(int index, Qiv_UIHelper::E_UIType callerUIType);
    // The variant of a level for the player's letter, fixing that letter for the level on first use; the
    // plain record when no variant holds the letter.
    static std::shared_ptr<const LevelData> GetLuckyLevelData(int index);
    // A theme-pack level (pack id 6 reads pack 3's files; the Video model reads "Video/").
    static std::shared_ptr<const LevelData> GetLevelBagData(int packId, int levelIndex);
    // The file key of a pack level: file pack number, "-", level number ("4-1" for pack 3 or 6, level 0).
    static std::string LevelBagKey(int packId, int levelIndex);

    // Sprite paths; the empty text when there is no such picture.
    static std::string LoadResIcon(E_ResType type);
    static std::string LoadPropIcon(E_PropType type);
    static std::string LoadMapLevelCardIcon(MapLevelResIconType type);
    static std::string LoadLuckyLetterPropIcon(char16_t letter);
    // The card icon path for a type, or "" for a value outside 0..12.
    static std::string PropIconPath(E_PropType type);

    // Parses and checks a record read from an asset; null (logged with the asset's name) when invalid.
    static std::shared_ptr<const LevelData> ParseAsset(const std::string& text, const std::string& assetName,
                                                       bool mainLine);
};
