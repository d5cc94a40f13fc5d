// The menus' texts, measured with the shipped fonts, fit the boxes and pictures the templates give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Text.h"
#include "support/Shots.h"

using namespace qiv;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> MenuTemplates() {
    std::vector<std::string> out;
    for (const char* folder : {"Canvas_UI", "Prefabs"})
        for (auto& e : fs::directory_iterator(fs::path(Assets::Root()) / folder))
            if (e.path().extension() == ".json")
                out.push_back(std::string(folder) + "/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

void Walk(GameObject* g, const std::function<void(GameObject*)>& fn) {
    fn(g);
    for (std::size_t i = 0; i < g->childCount(); ++i) Walk(g->GetChild(i), fn);
}

}  // namespace

// A pop-up's title sits on the front of its ribbon, clear of the folded ends (60 units each side).
TEST(MenuTextFit, PopUpTitlesFitTheFrontOfTheirRibbon) {
    test::Shots s{"textfit"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    int seen = 0;
    for (const std::string& path : MenuTemplates()) {
        GameObject* root = TemplateCache::Get().Load(path);
        ASSERT_NE(root, nullptr) << path;
        Walk(root, [&](GameObject* g) {
            if (g->name() != "Ribbon") return;
            GameObject* title = g->Find("Title");
            Text* t = title ? title->GetComponent<Text>() : nullptr;
            if (!t || t->text().empty()) return;
            ++seen;
            const float face = g->transform().sizeDelta().x - 2 * 60;
            EXPECT_LE(t->preferredWidth(), face - 30) << path << ": \"" << t->text() << "\"";
            EXPECT_LE(t->preferredWidth(), title->transform().size().x) << path << ": \"" << t->text() << "\"";
        });
    }
    EXPECT_GT(seen, 10);
}

// A day of the daily reward keeps its "Day N" readable when the claimed check mark shows at its corner.
TEST(MenuTextFit, TheDailyCheckMarkLeavesTheDayNumberClear) {
    test::Shots s{"textfit"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    GameObject* cell = TemplateCache::Get().Instantiate("Prefabs/Item_DailyPrize");
    ASSERT_NE(cell, nullptr);
    GameObject* title = cell->Find("Title");
    GameObject* check = cell->Find("Dui");
    ASSERT_TRUE(title && check);
    Text* t = title->GetComponent<Text>();
    for (const char* day : {"Day 1", "Day 6"}) {
        t->SetText(day);
        // the centred text's right end against the check mark's left edge, both in the cell's space
        const float textRight = title->transform().anchoredPosition().x + t->preferredWidth() / 2;
        const float checkLeft = check->transform().anchoredPosition().x - check->transform().sizeDelta().x / 2;
        EXPECT_LT(textRight + 6, checkLeft) << day;
    }
    GameObject::Destroy(cell);
}
