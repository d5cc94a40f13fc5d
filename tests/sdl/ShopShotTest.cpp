// Headless screenshots of the shop and its pop-ups, drawn with the shipped art: build/screenshots/shop/.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdl/Player.h"
#include "framework/ResInfo.h"
#include "support/MenuHarness.h"
#include "support/Shots.h"

using namespace qiv;
using namespace qiv::test;

TEST(ShopShot, ShopAndPurchaseResult) {
    MenuHarness h;
    Shots s{"shop"};
    ASSERT_TRUE(s.player.Start()) << s.player.error();
    LogCapture log;
    h.Mount(E_UIType::Shop);
    h.Mount(E_UIType::BuySuccess);
    h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    h.Run(1.0f);
    s.Take("shop");
    // Scrolled to the foot: the coin packs and the single rows.
    GameObject* content = h.Manager().GetComponentUI(E_UIType::Shop)->gameObject()->Find("Content/Scroll/Content");
    ASSERT_NE(content, nullptr);
    // Moves the content up by its height less 1720, which brings its lower end into view: content
    // 3000 tall would sit at 1280. The height is read after the shop has run for a second, when
    // its rows are laid out.
    content->transform().SetAnchoredPosition({0, content->transform().sizeDelta().y - 1720});
    h.Frames(2);
    s.Take("shop_foot");
    // The purchased items travel to the pop-up as a shared list in its opening arguments.
    auto list = std::make_shared<std::vector<ResInfo>>(
        std::vector<ResInfo>{{E_ResType::Gem, 500}, {E_ResType::Hint, 3}, {E_ResType::LuckyCard, 0}});
    h.Manager().OpenUI(E_UIType::BuySuccess, E_UIKinds::SystemUI, {list});
    h.Run(1.0f);
    s.Take("buy_success");
    // Stricter than an error check: a warning fails the test too, as only Info lines are accepted.
    for (auto& [level, line] : log.lines()) EXPECT_EQ(level, LogLevel::Info) << line;
}
