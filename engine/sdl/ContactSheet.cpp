/*
 * Walks the asset root for sprite names, sizes a grid to hold them, builds that grid as a canvas
 * in the current engine and lets a headless player save it as a PNG. The player has to start
 * before the canvas is built, since starting it gives the engine its screen size, font metrics and
 * sprite sizes. The canvas is destroyed once the run is over, so the engine is not left holding
 * it.
 */
#include "engine/sdl/ContactSheet.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/sdl/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;

namespace qiv::sdl {

namespace {

// The white panel of a cell is 192 wide (200 less a gap of 8), which is the 176 picture with 8 on
// either side.
constexpr int kCellWidth = 200, kCellHeight = 236, kPicture = 176, kHeader = 64;
constexpr int kMaxHeight = 16000;

// Anchors and pivot sit at the parent's top-left corner, so x and y count right and down from
// there; y is negated because the UI's own axis points up.
GameObject* Place(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* g = GameObject::Create(name, parent);
    Transform& t = g->transform();
    t.SetAnchorMin({0, 1});
    t.SetAnchorMax({0, 1});
    t.SetPivot({0, 1});
    t.SetAnchoredPosition({x, -y});
    t.SetSizeDelta({w, h});
    return g;
}

Text* Label(GameObject* g, const std::string& text, float size, Color color) {
    Text* t = g->AddComponent<Text>();
    t->SetSupportRichText(false);
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlignment(TextAnchor::UpperCenter);
    return t;
}

}  // namespace

std::vector<std::string> AllSprites() {
    // The set both sorts and removes duplicates: the same path with two different extensions gives
    // one name.
    std::set<std::string> names;
    const fs::path root = Assets::Root();
    std::error_code ec;
    // A missing root ends the loop at once and leaves the list empty. An error on one entry skips
    // only that entry, because increment resets ec.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string ext = it->path().extension().string();
        if (std::find(std::begin(Assets::kSpriteExtensions), std::end(Assets::kSpriteExtensions), ext) ==
            std::end(Assets::kSpriteExtensions))
            continue;
        fs::path rel = fs::relative(it->path(), root, ec);
        if (ec) continue;
        names.insert((rel.parent_path() / rel.stem()).generic_string());
    }
    return {names.begin(), names.end()};
}

bool WriteContactSheet(const std::string& pngPath) {
    std::vector<std::string> sprites = AllSprites();
    if (sprites.empty()) {
        LogError("contact sheet: no sprites under " + Assets::Root());
        return false;
    }
    const int n = static_cast<int>(sprites.size());
    // Starts at 8 columns and widens until the height fits. 67 rows take 64 + 67 * 236 = 15876, so
    // 536 sprites still fit in 8 columns and 537 need 9.
    int columns = 8;
    while (kHeader + (n + columns - 1) / columns * kCellHeight > kMaxHeight) ++columns;
    const int rows = (n + columns - 1) / columns;
    PlayerOptions o;
    o.headless = true;
    o.width = columns * kCellWidth;
    o.height = kHeader + rows * kCellHeight;
    // A headless run captures only its last frame, so the first one passes before the picture is
    // taken.
    o.frames = 2;
    o.screenshot = pngPath;
    Player player(o);
    if (!player.Start()) {
        LogError(player.error());
        return false;
    }
    // One canvas at one pixel per unit, laid out from the top-left.
    GameObject* canvas = GameObject::Create("ContactSheet");
    canvas->AddComponent<Canvas>();
    Place("Back", canvas, 0, 0, static_cast<float>(o.width), static_cast<float>(o.height))
        ->AddComponent<Image>()
        ->SetColor({0.93f, 0.93f, 0.95f, 1});
    Label(Place("Title", canvas, 0, 14, static_cast<float>(o.width), 40),
          "qivwords art: " + std::to_string(n) + " sprites", 30, {0.15f, 0.15f, 0.25f, 1})
        ->SetFont("Display");
    for (int i = 0; i < n; ++i) {
        // With 8 columns, sprite 10 lands in column 2 of row 1, at x 400 and y 300.
        float x = static_cast<float>(i % columns * kCellWidth), y = static_cast<float>(kHeader + i / columns * kCellHeight);
        GameObject* cell = Place("Cell", canvas, x + 4, y + 4, kCellWidth - 8, kCellHeight - 8);
        cell->AddComponent<Image>()->SetColor({1, 1, 1, 1});
        // The picture on a mid grey, so that white and see-through parts show.
        Place("Well", cell, 8, 8, kPicture, kPicture)->AddComponent<Image>()->SetColor({0.78f, 0.8f, 0.84f, 1});
        Image* picture = Place("Picture", cell, 8, 8, kPicture, kPicture)->AddComponent<Image>();
        picture->SetSprite(sprites[i]);
        picture->SetPreserveAspect(true);
        Text* name = Label(Place("Name", cell, 2, kPicture + 14, kCellWidth - 12, 40), sprites[i], 14,
                           {0.1f, 0.1f, 0.15f, 1});
        name->SetFont("Body");
    }
    // Zero means the PNG was written; Run returns 1 when the capture or the file failed.
    int code = player.Run();
    GameObject::Destroy(canvas);
    return code == 0;
}

}  // namespace qiv::sdl
