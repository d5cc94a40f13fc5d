// The shipped art and sound: every picture and clip that the code, a template or a table names resolves to a
// packaged file, and the files are ones the player can use (SVGs drawn only with what its loader draws, sane
// nine-slice borders, readable clips, music loops of a loop's length).
//
// A screen that adds pictures or clips adds their names to the tables below.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Image.h"
#include "framework/AssociationBackgroundMusicEffectConfig.h"
#include "framework/ChapterBackgroundMusicEffectConfig.h"
#include "framework/CollectBackgroundMusicEffectConfig.h"
#include "framework/ThemeLevelBagBackgroundMusicEffectConfig.h"
#include "framework/Tool_Load.h"

namespace fs = std::filesystem;

namespace {

// clang-format off
// The shared kit (docs/art.md) and the pictures the code asks for by name.
const std::vector<std::string> kKitPictures = {
    "Common/logo", "Common/loading", "Common/loading_bg", "Common/banner", "Common/banner_W",
    "Common/capture_flash",
    "Common/btn_green", "Common/btn_blue", "Common/btn_orange", "Common/btn_purple", "Common/btn_grey",
    "Common/btn_round_green", "Common/btn_round_blue", "Common/btn_round_orange", "Common/btn_round_purple",
    "Common/btn_round_grey", "Common/btn_close", "Common/panel", "Common/panel_inner", "Common/panel_dark",
    "Common/ribbon_red", "Common/ribbon_blue", "Common/ribbon_green", "Common/ribbon_purple",
    "Common/progress_bg", "Common/progress_fill", "Common/progress_fill_green", "Common/badge_red",
    "Letter/tile_normal", "Letter/tile_selected", "Letter/tile_green", "Letter/tile_locked",
    "Letter/tile_highlight", "Letter/tile_error", "Letter/tile_light", "Letter/slot_empty",
    "Letter/slot_filled", "Letter/word_row", "Common/coin", "Common/hint_bulb", "Common/key", "Common/star",
    "Common/star_empty", "Common/gift", "Common/clover", "Common/guide_hand", "Common/guide_ring",
    "Common/narrator",
    "Map/node_locked", "Map/node_current", "Map/node_passed",
    // the level editor's desk
    "Editor/desk", "Editor/card", "Editor/row", "Editor/field", "Editor/check_box", "Editor/check_mark",
    "Editor/arrow_down",
    // chests in each look: whole (closed, open) and the parts the chest widget stacks
    "Chest/normal_closed", "Chest/normal_open", "Chest/normal_body", "Chest/normal_close",
    "Chest/normal_lid_open", "Chest/normal_top", "Chest/green_closed", "Chest/green_open",
    "Chest/green_body", "Chest/green_close", "Chest/green_lid_open", "Chest/green_top", "Chest/gray_closed",
    "Chest/gray_open", "Chest/gray_body", "Chest/gray_close", "Chest/gray_lid_open", "Chest/gray_top",
    // the chest of each kind the chest screen opens, closed and open
    "Chest/WordsChest_closed", "Chest/WordsChest_open", "Chest/LevelChest_closed", "Chest/LevelChest_open",
    "Chest/LevelBagChest_closed", "Chest/LevelBagChest_open", "Chest/AssociationChest_closed",
    "Chest/AssociationChest_open", "Chest/CollectChest_closed", "Chest/CollectChest_open",
    "Chest/TriviaBronzeChest_closed", "Chest/TriviaBronzeChest_open", "Chest/TriviaGoldChest_closed",
    "Chest/TriviaGoldChest_open", "Chest/WordSearchChest_closed", "Chest/WordSearchChest_open",
    // backgrounds the code shows without a table row: 0 is the scene's own, 7 is Trivia's
    "gameBg/0", "gameBg/7",
    // the level screen: trays, plate, counter, button symbols, the board's spin strip, flights and marks
    "Game/board_tray", "Game/card_tray", "Game/word_plate", "Game/coin_pill", "Game/icon_pause",
    "Game/icon_howto", "Game/icon_respell", "Game/icon_aimer", "Game/aimer_mark", "Game/roll_strip",
    "Game/trail", "Game/tap_circle",
    // the magic cards: drag mask, block veil, outline light and the effect pictures
    "Game/card_mask", "Game/card_block_bg", "Game/card_outlight", "Effects/card_swirl", "Effects/card_mirror",
    "Effects/card_rotate", "Effects/card_hammer", "Effects/card_blade", "Effects/card_merge", "Effects/card_heart",
    "Effects/card_storm",
    // the lucky letter: grass and clover, chooser cells and halo; the hidden-words rows and the level list
    "Effects/lucky_grass", "Effects/lucky_clover", "LuckyLetter/cell_plain", "LuckyLetter/cell_selected",
    "LuckyLetter/cell_stored", "LuckyLetter/card_glow", "HiddenWords/word_row", "LevelList/row",
    "LevelList/count_pill",
    // the drifting bits of the background effects
    "gameBg/fx_snow", "gameBg/fx_leaf", "gameBg/fx_needle", "gameBg/fx_petal", "gameBg/fx_firefly",
    "gameBg/fx_dust", "gameBg/fx_star",
    // the main menu: navigation bar, page icons (normal and selected), top bar; the events page's figures
    "Main/nav_bar", "Main/nav_highlight", "Main/icon_events_normal", "Main/icon_events_select",
    "Main/icon_map_normal", "Main/icon_map_select", "Main/icon_shop_normal", "Main/icon_shop_select",
    "Main/coin_pill", "Main/btn_add", "Main/btn_settings", "Main/icon_cloud", "Main/title_plate",
    "Event/EventItem_Wordsassociation", "Event/EventItem_WordCollect", "Event/EventItem_Wordsort",
    "Event/EventItem_Wordsearch",
    // the reward pop-ups: day cells, the received check, the video mark, the countdown capsule
    "Reward/day_cell", "Reward/day_cell_today", "Reward/day_cell_day3", "Reward/day7", "Reward/day7_today",
    "Reward/check", "Reward/icon_video", "Reward/time_pill",
    // the win: celebration, level-complete screen, how-to-play pages, a picture pack's first cell
    "Complete/result_burst", "Complete/end_title", "Complete/clap_hands", "Complete/spark_yellow",
    "Complete/spark_pink", "Complete/spark_blue", "Complete/spark_green", "Complete/panel", "Complete/word_cell",
    "Complete/step_line", "Complete/arrow", "Complete/like_on", "Complete/like_off", "Complete/unlike_on",
    "Complete/unlike_off", "Complete/rate_bubble", "Complete/icon_share", "Complete/icon_mail",
    "Complete/icon_replay", "Complete/share_banner", "HowToPlay/page1", "HowToPlay/page2", "HowToPlay/page3",
    "HowToPlay/page4", "HowToPlay/page5", "HowToPlay/dot_on", "HowToPlay/dot_off", "LevelBagPics/1-1-1",
    // the pause pop-up: switch icons on and off, contact and follow
    "Pause/icon_music_on", "Pause/icon_music_off", "Pause/icon_sound_on", "Pause/icon_sound_off",
    "Pause/icon_vibration_on", "Pause/icon_vibration_off", "Pause/icon_mail", "Pause/icon_follow",
    // the level map: tiles, nodes by look, the lock, its gears and cloud, sign, portrait, ring, card, plates
    "Map/tile_0", "Map/tile_1", "Map/tile_2", "Map/tile_3", "Map/tile_4", "Map/tile_5", "Map/level_locked",
    "Map/level_locked_hard", "Map/level_locked_superhard", "Map/level_current", "Map/level_passed",
    "Map/level_open_hard", "Map/level_open_superhard", "Map/gear", "Map/gear_gold", "Map/lock", "Map/counter_plate",
    "Map/cloud", "Map/coming_soon", "Map/portrait", "Map/select_ring", "Map/card_frame", "Map/chest_plate",
    "Map/chest_plate_ready", "Map/unlock_burst",
    // the mini-games: hearts, the won rung's tick, the Trivia bar's tag and prize bubble, answer plate, back
    "MiniGame/heart_red", "MiniGame/heart_black", "MiniGame/heart_crack", "MiniGame/tick",
    "MiniGame/progress_tag", "MiniGame/bubble", "MiniGame/bubble_arrow", "MiniGame/answer_plate",
    "MiniGame/rail", "MiniGame/btn_back", "MiniGame/chip", "MiniGame/chip_plate", "MiniGame/target_plate",
    "MiniGame/collect_orb",
    // Words Sort: the row tray and the home mark
    "Sort/row_box", "Sort/home_mark",
    // the events page and the pack details screen: tabs, tags, marks, cells, title board, back button
    "Event/tab_normal", "Event/tab_select", "Event/tag_free", "Event/tag_time", "Event/new_mark", "Event/lock",
    "Event/chest_taken", "LevelBag/cell_done", "LevelBag/cell_current", "LevelBag/cell_lock",
    "LevelBag/play_mark", "LevelBag/title_board", "LevelBag/btn_back",
    // the offers: the coin reserve's jar and bar marks, valentine hearts, the holiday sale
    "Offer/reserve_jar", "Offer/arrow", "Offer/min_marker", "Offer/heart", "Offer/holiday_bundle",
    "Offer/snowflake", "Offer/icon_holiday", "Offer/sale_badge",
    // the settings pop-up: privacy and rating icons
    "Setting/icon_privacy", "Setting/icon_rate",
    // the level screen's hint layer, its two arrows, the share button and banner
    "Game/hint_black_bg", "Game/hint_card_arrow", "Game/hint_letter_arrow", "Game/icon_camera",
    "Game/share_banner",
};

// Pictures that stretch: they must carry a nine-slice border.
const std::vector<std::string> kSlicedPictures = {
    "Common/btn_green", "Common/btn_blue", "Common/btn_orange", "Common/btn_purple", "Common/btn_grey",
    "Common/panel", "Common/panel_inner", "Common/panel_dark", "Common/banner", "Common/progress_bg",
    "Common/progress_fill", "Map/counter_plate", "Common/ribbon_red", "Letter/word_row", "Game/board_tray", "Game/card_tray", "Game/share_banner",
    "Game/word_plate", "Game/coin_pill", "Main/nav_bar", "Main/nav_highlight", "Main/coin_pill",
    "Main/title_plate", "Reward/day_cell", "Reward/day_cell_today", "Reward/day_cell_day3", "Reward/day7",
    "Reward/day7_today", "Reward/time_pill", "Game/card_outlight", "Complete/panel", "Complete/step_line",
    "MiniGame/bubble", "MiniGame/answer_plate", "MiniGame/rail", "MiniGame/chip", "MiniGame/chip_plate",
    "MiniGame/target_plate", "Sort/row_box",
    "Event/tab_normal", "Event/tab_select", "LevelBag/title_board",
    "Offer/min_marker",
};

// Every clip the game plays by name from code.
const std::vector<std::string> kClips = {
    // framework
    "BGM_Menu", "Btn", "Msg", "MsgClose", "CameraShot", "pickcoin",
    // level screen, cards, hints, win
    "KeyBtn", "KeyBack", "GetWords", "CardIn", "CardUse_01", "CardUse_02", "CardUse_03", "GeneralCardUse",
    "MirrorCardUse", "RotateCardUse", "SeparateCardUse", "CombineCardUse", "LuckyCardUse", "love", "hate",
    "hammer", "correct", "Completed", "Fireworks", "Clap", "chestfull", "GetHint", "HintInButton", "hint",
    "GuideCircle", "WordCombine", "KeyboardSpin_Loop", "KeyboardSpin_1", "StepUnfold", "MapStep", "like",
    "CardSwitch", "LuckyConfirm", "MapLuckyConfirm",
    // narrator
    "VO_Welcome_01", "VO_Welcome_02", "VO_Target", "VO_Keyboard", "VO_Carduse", "VO_Level2", "VO_Return",
    "VO_ClearAll", "VO_Brilliant", "VO_Hidden", "VO_Lucky",
    // menus, map, shop, chests
    "LogoWheel_02", "GetKey", "KeyIn", "ChapterUnlock", "LevelUnlock", "GetCard", "LevelBtn", "BuySuccess",
    "ChestOpen", "BoxClaim", "chestfull_s",
    // mini-games and word search
    "PairRight", "PairError", "wordFoundError", "SearchWord", "p1", "p2", "p3", "p4", "p5", "p6", "p7",
    "p8", "p9", "p10", "p11", "p12", "p13", "p14",
    // music played by name
    "BGM_Play", "lovewinter",
};

// Effects the game plays looping: at least a second, so the restart is not heard as a beat of its own.
const std::vector<std::string> kLoopedEffects = {"CardUse_02", "KeyboardSpin_Loop", "LogoWheel_02"};
// clang-format on

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path Root() {
    return qiv::Assets::Root();
}

// "gameBg/3" for "<root>/gameBg/3.svg".
std::string AssetName(const fs::path& file) {
    fs::path rel = fs::relative(file, Root());
    rel.replace_extension();
    return rel.generic_string();
}

std::vector<fs::path> FilesWith(const std::string& ext) {
    std::vector<fs::path> out;
    for (auto& e : fs::recursive_directory_iterator(Root()))
        if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

bool IsSprite(const std::string& name) {
    return qiv::Assets::ResolveSprite(name).has_value();
}
bool IsClip(const std::string& name) {
    return qiv::Assets::ResolveClip("AudioCilp/" + name).has_value();
}

// --- template walk ---------------------------------------------------------------------------------------

struct Ref {
    enum class Kind { Sprite, Clip, Asset };
    std::string where;  // file and object
    std::string path;   // asset path as written
    Kind kind;
};

bool Resolves(const Ref& r) {
    switch (r.kind) {
        case Ref::Kind::Sprite:
            return qiv::Assets::ResolveSprite(r.path).has_value();
        case Ref::Kind::Clip:
            return qiv::Assets::ResolveClip(r.path).has_value();
        case Ref::Kind::Asset:
            return qiv::Assets::Exists(r.path) || qiv::Assets::ResolveTemplate(r.path).has_value();
    }
    return false;
}

// The top folders of the asset root that hold pictures ("Common", "gameBg", ...).
const std::set<std::string>& PictureFolders() {
    static const std::set<std::string> folders = [] {
        std::set<std::string> out;
        for (auto& e : fs::recursive_directory_iterator(Root())) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".svg" && ext != ".png")) continue;
            out.insert(fs::relative(e.path(), Root()).begin()->string());
        }
        return out;
    }();
    return folders;
}

// A field that names a sprite: the engine's image fields, and any field whose name says "Sprite".
bool SpriteField(const std::string& type, const std::string& field) {
    if ((type == "Image" || type == "ParticleSystem") && field == "sprite") return true;
    if (type == "RawImage" && field == "texture") return true;
    return field.find("Sprite") != std::string::npos;
}

// Any other text in a folder of pictures ("Letter/tile_green" in a sprite array of any name) must name a
// shipped asset too.
void CollectPaths(const std::string& where, const qiv::Json& v, std::vector<Ref>& out) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        const auto slash = s.find('/');
        if (slash != std::string::npos && PictureFolders().count(s.substr(0, slash)))
            out.push_back({where, s, Ref::Kind::Asset});
    } else if (v.is_array() || v.is_object()) {
        for (auto& x : v) CollectPaths(where, x, out);
    }
}

void CollectFields(const std::string& where, const std::string& type, const qiv::Json& fields,
                   std::vector<Ref>& out) {
    if (!fields.is_object()) return;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& key = it.key();
        const std::string at = where + " " + key;
        const qiv::Json& v = it.value();
        if (SpriteField(type, key)) {
            if (v.is_string() && !v.get<std::string>().empty()) out.push_back({at, v, Ref::Kind::Sprite});
            if (v.is_array())
                for (auto& s : v)
                    if (s.is_string() && !s.get<std::string>().empty())
                        out.push_back({at, s, Ref::Kind::Sprite});
        } else if (type == "AudioSource" && key == "clip" && v.is_string()) {
            out.push_back({at, v, Ref::Kind::Clip});
        } else if (key == "m_Str_AudioName" && v.is_string() && !v.get<std::string>().empty()) {
            out.push_back({at, "AudioCilp/" + v.get<std::string>(), Ref::Kind::Clip});
        } else {
            CollectPaths(at, v, out);
        }
    }
}

void CollectNode(const std::string& file, const qiv::Json& node, std::vector<Ref>& out) {
    if (!node.is_object()) return;
    const std::string where = file + ":" + node.value("name", std::string("GameObject"));
    if (auto c = node.find("components"); c != node.end() && c->is_array())
        for (auto& comp : *c)
            CollectFields(where, comp.value("type", std::string()), comp.value("fields", qiv::Json()), out);
    if (auto o = node.find("overrides"); o != node.end() && o->is_array())
        for (auto& ov : *o)
            CollectFields(where + "/" + ov.value("path", std::string()), ov.value("type", std::string()),
                          ov.value("fields", qiv::Json()), out);
    if (auto ch = node.find("children"); ch != node.end() && ch->is_array())
        for (auto& child : *ch) CollectNode(file, child, out);
}

// Animation events that play a sound pass the clip name as their text argument.
void CollectAnimator(const std::string& file, const qiv::Json& animator, std::vector<Ref>& out) {
    for (auto& clip : animator.value("clips", qiv::Json::array()))
        for (auto& ev : clip.value("events", qiv::Json::array())) {
            const std::string fn = ev.value("function", std::string());
            const std::string arg = ev.value("string", std::string());
            if (fn.find("Audio") != std::string::npos && !arg.empty())
                out.push_back({file + ":" + clip.value("name", std::string()) + " " + fn, "AudioCilp/" + arg,
                               Ref::Kind::Clip});
        }
}

std::vector<Ref> TemplateRefs() {
    std::vector<Ref> out;
    for (auto& file : FilesWith(".json")) {
        qiv::Json doc = qiv::Json::parse(Slurp(file), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) continue;
        const std::string name = AssetName(file);
        if (doc.contains("root")) CollectNode(name, doc["root"], out);
        if (doc.contains("scene") && doc["scene"].is_array())
            for (auto& root : doc["scene"]) CollectNode(name, root, out);
        if (doc.contains("animator")) CollectAnimator(name, doc["animator"], out);
    }
    return out;
}

// --- SVG checks ------------------------------------------------------------------------------------------

struct ViewBox {
    double w = 0, h = 0;
};

std::optional<ViewBox> ReadViewBox(const std::string& svg) {
    static const std::regex re(
        R"re(<svg[^>]*viewBox="\s*([-\d.]+)[ ,]+([-\d.]+)[ ,]+([\d.]+)[ ,]+([\d.]+)\s*")re");
    std::smatch m;
    if (!std::regex_search(svg, m, re)) return std::nullopt;
    return ViewBox{std::stod(m[3]), std::stod(m[4])};
}

std::optional<std::string> ReadBorder(const std::string& svg) {
    static const std::regex re(R"re(<svg[^>]*data-border="([^"]*)")re");
    std::smatch m;
    if (!std::regex_search(svg, m, re)) return std::nullopt;
    return m[1].str();
}

}  // namespace

TEST(ArtKit, KitPicturesAndClipsResolve) {
    for (auto& name : kKitPictures) EXPECT_TRUE(IsSprite(name)) << "picture " << name;
    for (char c = 'A'; c <= 'Z'; ++c)  // pack titles are spelled from these
        EXPECT_TRUE(IsSprite(std::string("WORD/") + c)) << "title letter " << c;
    for (auto& name : kClips) EXPECT_TRUE(IsClip(name)) << "clip " << name;
}

TEST(ArtKit, EveryIconTheLoaderNamesIsShipped) {
    // an empty answer is the loader's "no such picture"
    for (int t = 0; t < static_cast<int>(E_PropType::End); ++t)
        EXPECT_NE(Tool_Load::LoadPropIcon(static_cast<E_PropType>(t)), "")
            << Tool_Load::PropIconPath(static_cast<E_PropType>(t));
    EXPECT_NE(Tool_Load::LoadResIcon(E_ResType::Gem), "");
    EXPECT_NE(Tool_Load::LoadResIcon(E_ResType::Hint), "");
    EXPECT_NE(Tool_Load::LoadMapLevelCardIcon(MapLevelResIconType::Key), "");
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        EXPECT_NE(Tool_Load::LoadLuckyLetterPropIcon(c), "") << "lucky letter " << static_cast<char>(c);
}

TEST(ArtKit, TablesNameShippedBackgroundsAndMusic) {
    struct Row {
        std::string table;
        int id, background;
        std::string music;
    };
    std::vector<Row> rows;
    auto add = [&rows](auto* table, const std::string& name) {
        ASSERT_NE(table, nullptr) << name;
        ASSERT_FALSE(table->dataArray.empty()) << name;
        for (auto& r : table->dataArray) rows.push_back({name, r.id, r.Background, r.musicName});
    };
    add(ChapterBackgroundMusicEffectConfig::Instance(), "ChapterBackgroundMusicEffectConfig");
    add(ThemeLevelBagBackgroundMusicEffectConfig::Instance(), "ThemeLevelBagBackgroundMusicEffectConfig");
    add(AssociationBackgroundMusicEffectConfig::Instance(), "AssociationBackgroundMusicEffectConfig");
    add(CollectBackgroundMusicEffectConfig::Instance(), "CollectBackgroundMusicEffectConfig");
    for (auto& r : rows) {
        const std::string where = r.table + " id " + std::to_string(r.id);
        EXPECT_TRUE(IsSprite("gameBg/" + std::to_string(r.background)))
            << where << " background " << r.background;
        EXPECT_TRUE(IsClip(r.music)) << where << " music " << r.music;
    }
}

TEST(ArtKit, TemplatesNameOnlyShippedPicturesAndClips) {
    const auto refs = TemplateRefs();
    for (auto& r : refs)
        EXPECT_TRUE(Resolves(r)) << r.where << " names the missing "
                                 << (r.kind == Ref::Kind::Clip     ? "clip "
                                     : r.kind == Ref::Kind::Sprite ? "picture "
                                                                   : "asset ")
                                 << r.path;
}

TEST(ArtKit, PicturesUseOnlyWhatTheLoaderDraws) {
    const auto svgs = FilesWith(".svg");
    ASSERT_FALSE(svgs.empty());
    const std::vector<std::string> unsupported = {
        "<text", "<filter", "filter=", "<use", "clip-path", "<mask", "<pattern", "<image", "<foreignObject"};
    for (auto& file : svgs) {
        const std::string svg = Slurp(file);
        const std::string name = AssetName(file);
        for (auto& tag : unsupported) EXPECT_EQ(svg.find(tag), std::string::npos) << name << " uses " << tag;
        auto box = ReadViewBox(svg);
        ASSERT_TRUE(box) << name << " has no viewBox";
        if (auto text = ReadBorder(svg)) {
            auto b = qiv::ParseBorder(*text);
            ASSERT_TRUE(b) << name << " data-border \"" << *text << "\"";
            EXPECT_LT(b->left + b->right, box->w) << name << ": the border leaves no middle to stretch";
            EXPECT_LT(b->top + b->bottom, box->h) << name << ": the border leaves no middle to stretch";
        }
    }
    for (auto& name : kSlicedPictures) {
        auto file = qiv::Assets::ResolveSprite(name);
        ASSERT_TRUE(file) << name;
        EXPECT_TRUE(ReadBorder(Slurp(*file))) << name << " stretches but has no data-border";
    }
}

TEST(ArtKit, ClipsAreReadableAndLoopsHaveALoopsLength) {
    const auto files = FilesWith(".ogg");
    ASSERT_FALSE(files.empty());
    std::set<std::string> music;
    ASSERT_TRUE(ChapterBackgroundMusicEffectConfig::Instance());
    ASSERT_TRUE(ThemeLevelBagBackgroundMusicEffectConfig::Instance());
    for (auto& r : ChapterBackgroundMusicEffectConfig::Instance()->dataArray) music.insert(r.musicName);
    for (auto& r : ThemeLevelBagBackgroundMusicEffectConfig::Instance()->dataArray) music.insert(r.musicName);
    music.insert({"BGM_Menu", "BGM_Play", "lovewinter"});
    for (auto& file : files) {
        auto clip = qiv::ReadClipInfo(file.string());
        ASSERT_TRUE(clip) << file;
        const std::string name = fs::path(file).stem().string();
        EXPECT_EQ(clip->channels, 1) << name << " should be mono";
        if (music.count(name)) {
            EXPECT_GE(clip->length, 20.0f) << name;
            EXPECT_LE(clip->length, 40.0f) << name;
        } else {
            EXPECT_LT(clip->length, 15.0f) << name << " is long for an effect";
        }
    }
    for (auto& name : kLoopedEffects) {
        auto file = qiv::Assets::ResolveClip("AudioCilp/" + name);
        ASSERT_TRUE(file) << name;
        auto clip = qiv::ReadClipInfo(*file);
        ASSERT_TRUE(clip) << name;
        EXPECT_GE(clip->length, 1.0f) << name;
    }
}
