// The screen manager on the start scene with stub screens: each scenario is checked against the golden log of
// hooks, activations and effects, and against the chain.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/Qiv_BlurOptimized.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "support/ScreenHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

const std::string kMainOpens =
    "Main.OnEnable(top None) Main.UpdateBackground Main.ReadyInUI[] Main.SuccessInUI Main.UpdateUI "
    "Main.UpdateBackground";

// Main <- Shop <- Pause, every animation ended.
void OpenMainShopPause(ScreenHarness& h) {
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    h.Settle();
    h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    h.Settle();
}

}  // namespace

TEST(Qiv_Manager_UI, PushesFullScreensAndPopUps) {
    LogCapture errors;
    ScreenHarness h;
    OpenMainShopPause(h);
    // A full screen hides the one below before it is shown, so its activation still sees the old top.
    EXPECT_EQ(h.TakeLog(), kMainOpens +
                               " Main.OnDisable Shop.OnEnable(top Main) Shop.ReadyInUI[] Shop.UpdateUI"
                               " Shop.SuccessInUI"
                               " sound:Msg Pause.OnEnable(top Shop) Pause.ReadyInUI[] Pause.UpdateUI"
                               " Pause.SuccessInUI");
    EXPECT_EQ(h.Chain(), "Pause<Shop<Main");
    EXPECT_FALSE(h.Shown(E_UIType::Main));
    EXPECT_TRUE(h.Shown(E_UIType::Shop));
    EXPECT_TRUE(h.Shown(E_UIType::Pause));
    EXPECT_FALSE(Tool::MaskIsVisible());
    for (auto& [level, line] : errors.lines()) EXPECT_NE(level, LogLevel::Error) << line;
}

// Opening a screen of the chain returns to it; only a retry runs its ready hook again.
TEST(Qiv_Manager_UI, ReturnsToAScreenOfTheChain) {
    struct Case {
        bool retry;
        const char* log;
    };
    const Case cases[] = {
        {false,
         "Pause.OnDisable Shop.OnDisable Main.OnEnable(top Pause) Main.UpdateBackground Main.UpdateUI "
         "Main.UpdateBackground"},
        {true,
         "Pause.OnDisable Shop.OnDisable Main.OnEnable(top Pause) Main.UpdateBackground Main.ReadyInUI[7] "
         "Main.SuccessInUI Main.UpdateUI Main.UpdateBackground"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retry ? "retry" : "open");
        ScreenHarness h;
        OpenMainShopPause(h);
        h.TakeLog();
        if (c.retry)
            h.Manager().RetryOpenUI(E_UIType::Main, E_UIKinds::UI, {7});
        else
            h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI, {7});
        EXPECT_EQ(h.TakeLog(), c.log);
        EXPECT_EQ(h.Chain(), "Main");
        EXPECT_TRUE(h.Shown(E_UIType::Main));
        EXPECT_FALSE(h.Shown(E_UIType::Shop));
        EXPECT_FALSE(h.Shown(E_UIType::Pause));
        // Both open with their arguments, read or not.
        ASSERT_EQ(h.Manager().m_List_TmpArgs.size(), 1u);
        EXPECT_EQ(h.Manager().m_List_TmpArgs[0].AsInt(), 7);
    }
}

// A full screen over a pop-up over a full screen hides both; its close shows both again at once and the new
// top again when its out-animation ends.
TEST(Qiv_Manager_UI, FullScreenOverAPopUpThenClosed) {
    ScreenHarness h;
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    h.Settle();
    h.TakeLog();
    h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    h.Settle();
    EXPECT_EQ(h.TakeLog(),
              "Pause.OnDisable Main.OnDisable Shop.OnEnable(top Pause) Shop.ReadyInUI[] Shop.UpdateUI "
              "Shop.SuccessInUI");
    EXPECT_EQ(h.Chain(), "Shop<Pause<Main");

    h.Manager().CloseTopInUI();
    EXPECT_EQ(h.TakeLog(), "Pause.OnEnable(top Shop) Main.OnEnable(top Shop) Main.UpdateBackground");
    EXPECT_EQ(h.Chain(), "Pause<Main");
    EXPECT_TRUE(h.Shown(E_UIType::Shop)) << "still playing its out-animation";
    EXPECT_TRUE(h.Shown(E_UIType::Pause));
    EXPECT_TRUE(h.Shown(E_UIType::Main));
    EXPECT_TRUE(Tool::MaskIsVisible());

    // Something hides the new top meanwhile: the end of the animation shows it again.
    h.Screen(E_UIType::Pause)->gameObject()->SetActive(false);
    h.TakeLog();
    h.Settle();
    EXPECT_EQ(h.TakeLog(), "Shop.SuccessOutUI Shop.OnDisable Pause.OnEnable(top Pause)");
    EXPECT_FALSE(h.Shown(E_UIType::Shop));
    EXPECT_TRUE(h.Shown(E_UIType::Pause));
    EXPECT_FALSE(Tool::MaskIsVisible());
}

// The top full screen opened again is hidden and shown at once: its sub-canvases come back as they were and
// its background step runs twice.
TEST(Qiv_Manager_UI, TopFullScreenOpenedAgain) {
    for (bool pageShown : {true, false}) {
        SCOPED_TRACE(pageShown ? "page shown" : "page hidden");
        ScreenHarness h;
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        Qiv_Component_UI* main = h.Screen(E_UIType::Main);
        Canvas* page = main->m_List_SubCanvasInfo.at(0).m_Canvas.get();
        ASSERT_NE(page, nullptr);
        if (!pageShown) h.Manager().HideSubUI(page);
        h.TakeLog();

        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        EXPECT_EQ(h.TakeLog(),
                  "Main.OnDisable Main.OnEnable(top Main) Main.UpdateBackground Main.UpdateUI Main.UpdateBackground");
        EXPECT_EQ(main->m_List_IsActive, std::vector<bool>{pageShown});
        EXPECT_EQ(page->gameObject()->activeSelf(), pageShown);
        EXPECT_EQ(h.Chain(), "Main");
    }
}

// The top pop-up opened again changes only its kind (and sorting order) and plays its sound again.
TEST(Qiv_Manager_UI, TopPopUpOpenedAgain) {
    ScreenHarness h;
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    h.Settle();
    h.TakeLog();
    h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::SubPopUI, {1});
    EXPECT_EQ(h.TakeLog(), "sound:Msg Pause.UpdateUI");
    EXPECT_EQ(h.Chain(), "Pause<Main");
    EXPECT_EQ(h.Screen(E_UIType::Pause)->m_E_UIKinds, E_UIKinds::SubPopUI);
    EXPECT_EQ(h.Screen(E_UIType::Pause)->gameObject()->GetComponent<Canvas>()->sortingOrder(), 15);
    EXPECT_FALSE(Tool::MaskIsVisible());
}

// "Msg" on open and "MsgClose" on close, except for full screens, the tutorial and types 7, 12 and 16.
TEST(Qiv_Manager_UI, OpenAndCloseSounds) {
    struct Case {
        E_UIType type;
        E_UIKinds kind;
        bool sounds;
    };
    const Case cases[] = {
        {E_UIType::Pause, E_UIKinds::PopUi, true},         {E_UIType::Pause, E_UIKinds::SubPopUI, true},
        {E_UIType::Pause, E_UIKinds::SystemUI, true},      {E_UIType::Pause, E_UIKinds::BlurUI, true},
        {E_UIType::LuckyLetter, E_UIKinds::PopUi, false},  {E_UIType::OpenChest, E_UIKinds::PopUi, false},
        {E_UIType::GameTargetTip, E_UIKinds::BlurUI, false}, {E_UIType::Shop, E_UIKinds::UI, false},
        {E_UIType::Pause, E_UIKinds::UI, false},           {E_UIType::GameGuide, E_UIKinds::HelpUI, false},
        {E_UIType::Pause, E_UIKinds::HelpUI, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Qiv_UIHelper::GetName(c.type) + " as kind " + std::to_string(static_cast<int>(c.kind)));
        ScreenHarness h;
        if (!h.Screen(c.type) && c.type != E_UIType::GameGuide) h.Mount(c.type, E_UIType::Pause);
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.TakeLog();
        std::vector<std::string> sounds;
        auto take = [&] {
            std::string played;
            for (auto& line : HookLog())
                if (line.rfind("sound:", 0) == 0) played += (played.empty() ? "" : " ") + line;
            HookLog().clear();
            sounds.push_back(played);
        };
        h.Manager().OpenUI(c.type, c.kind);
        h.Settle();
        take();
        h.Manager().CloseTopInUI();
        h.Settle();
        take();
        EXPECT_EQ(sounds, (std::vector<std::string>{c.sounds ? "sound:Msg" : "", c.sounds ? "sound:MsgClose" : ""}));
        EXPECT_EQ(h.Chain(), "Main");
    }
}

// Queued pop-ups open one at a time: the first at once, each further one at the next close of any screen; the
// close after the last one empties the queue.
TEST(Qiv_Manager_UI, QueuedPopUpsOpenOneAtATime) {
    ScreenHarness h;
    for (E_UIType t : {E_UIType::DailyReward, E_UIType::Setting, E_UIType::Aimer}) h.Mount(t, E_UIType::Pause);
    Qiv_Manager_UI& m = h.Manager();
    m.OpenUI(E_UIType::Main, E_UIKinds::UI);
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* chain;
        int cursor;
        std::size_t queued;
    };
    const Step steps[] = {
        {"first queued", [&] { m.OpenCachePopup(E_UIType::DailyReward, E_UIKinds::PopUi, {1}); },
         "DailyReward<Main", 1, 1},
        {"second queued", [&] { m.OpenCachePopup(E_UIType::Setting, E_UIKinds::PopUi, {2}); }, "DailyReward<Main", 1, 2},
        {"first closed", [&] { m.CloseTopInUI(); }, "Setting<Main", 2, 2},
        {"third queued", [&] { m.OpenCachePopup(E_UIType::Aimer, E_UIKinds::PopUi, {3}); }, "Setting<Main", 2, 3},
        {"second closed", [&] { m.CloseTopInUI(); }, "Aimer<Main", 3, 3},
        {"third closed", [&] { m.CloseTopInUI(); }, "Main", 0, 0},
        {"queued again", [&] { m.OpenCachePopup(E_UIType::Setting, E_UIKinds::PopUi, {4}); }, "Setting<Main", 1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        h.Settle();
        EXPECT_EQ(h.Chain(), s.chain);
        EXPECT_EQ(m.m_CachePopupCursor, s.cursor);
        EXPECT_EQ(m.m_List_CachePopup.size(), s.queued);
    }
    // Each opened with its own arguments.
    std::string readies;
    for (auto& line : HookLog())
        if (line.find("ReadyInUI") != std::string::npos) readies += line + " ";
    EXPECT_EQ(readies,
              "Main.ReadyInUI[] DailyReward.ReadyInUI[1] Setting.ReadyInUI[2] Aimer.ReadyInUI[3] Setting.ReadyInUI[4] ");
}

TEST(Qiv_Manager_UI, OpenRootUI) {
    {
        SCOPED_TRACE("deep in the chain: the chain below it stays");
        ScreenHarness h;
        h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
        h.Settle();
        h.TakeLog();
        h.Manager().OpenRootUI(E_UIType::Main, {9});
        EXPECT_EQ(h.TakeLog(),
                  "Pause.OnDisable Main.OnDisable Main.OnEnable(top Pause) Main.UpdateBackground Main.UpdateUI "
                  "Main.UpdateBackground");
        EXPECT_EQ(h.Chain(), "Main<Shop");
        EXPECT_FALSE(h.Shown(E_UIType::Shop));
    }
    {
        SCOPED_TRACE("not in the chain: every screen is hidden first");
        ScreenHarness h;
        h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
        h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
        h.Settle();
        h.TakeLog();
        h.Manager().OpenRootUI(E_UIType::Main, {9});
        EXPECT_EQ(h.TakeLog(),
                  "Pause.OnDisable Shop.OnDisable Main.OnEnable(top None) Main.UpdateBackground Main.ReadyInUI[9] "
                  "Main.SuccessInUI Main.UpdateUI Main.UpdateBackground");
        EXPECT_EQ(h.Chain(), "Main");
    }
}

// CloseUI takes a screen out of the chain without sound, animation or hook; given the top itself it only
// hides it.
TEST(Qiv_Manager_UI, CloseUI) {
    {
        SCOPED_TRACE("below the top");
        ScreenHarness h;
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
        h.Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI);
        h.Settle();
        h.TakeLog();
        h.Manager().CloseUI(E_UIType::Pause);
        EXPECT_EQ(h.TakeLog(), "Pause.OnDisable");
        EXPECT_EQ(h.Chain(), "GameGuide<Main");
    }
    {
        SCOPED_TRACE("the top");
        ScreenHarness h;
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI);
        h.Settle();
        h.TakeLog();
        h.Stub(E_UIType::GameGuide)->CloseSelf();
        EXPECT_EQ(h.TakeLog(), "GameGuide.OnDisable");
        EXPECT_EQ(h.Chain(), "GameGuide<Main");
        EXPECT_FALSE(h.Shown(E_UIType::GameGuide));
        // Closing the hidden top later runs its close at once and leaves no mask up.
        h.Manager().CloseTopInUI();
        EXPECT_EQ(h.TakeLog(), "GameGuide.SuccessOutUI");
        EXPECT_EQ(h.Chain(), "Main");
        EXPECT_FALSE(Tool::MaskIsVisible());
    }
}

// The tutorial is made anew at each open; an instance opened while an earlier one is in the chain counts as in
// the chain and keeps the previous type of its template.
TEST(Qiv_Manager_UI, TutorialMadeAnewWhileInTheChain) {
    ScreenHarness h;
    h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    h.Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI);
    h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    h.Settle();
    Qiv_Component_UI* first = h.Screen(E_UIType::GameGuide);
    EXPECT_EQ(h.Chain(), "Pause<GameGuide<Shop");
    h.TakeLog();

    h.Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI);
    EXPECT_EQ(h.TakeLog(), "GameGuide.OnDisable GameGuide.OnEnable(top Pause) Pause.OnDisable GameGuide.UpdateUI");
    Qiv_Component_UI* second = h.Screen(E_UIType::GameGuide);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->m_E_UiType, E_UIType::GameGuide);
    EXPECT_EQ(h.Chain(), "GameGuide<Main") << "the template's previous type";
    h.Frames(1);
    int guides = 0;
    GameObject* safe = h.Manager().m_Canvas_UIs.get();
    for (std::size_t i = 0; i < safe->childCount(); ++i)
        if (safe->GetChild(i)->GetComponent<StubScreen>()->ScreenType() == "GameGuide") ++guides;
    EXPECT_EQ(guides, 1) << "the earlier instance is destroyed";
}

// A ready hook gets the manager's own list: an open from inside it refills that list and stacks on top.
TEST(Qiv_Manager_UI, ReadyHookOpensAnotherScreen) {
    ScreenHarness h;
    std::size_t argsAfterOpen = 99;
    h.Stub(E_UIType::Main)->onReady = [&](ValueList& args) {
        EXPECT_EQ(&args, &h.Manager().m_List_TmpArgs);
        h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
        argsAfterOpen = args.size();
    };
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI, {"x", 2});
    EXPECT_EQ(h.TakeLog(),
              "Main.OnEnable(top None) Main.UpdateBackground Main.ReadyInUI[x,2] sound:Msg Pause.OnEnable(top Main) "
              "Pause.ReadyInUI[] Pause.UpdateUI Main.SuccessInUI Main.UpdateUI Main.UpdateBackground");
    EXPECT_EQ(argsAfterOpen, 0u);
    EXPECT_EQ(h.Chain(), "Pause<Main");
}

// Canvas sorting orders: kind x 5 for the screen, plus its layer for each sub-canvas.
TEST(Qiv_Manager_UI, SortingOrders) {
    struct Case {
        E_UIKinds kind;
        int order;
    };
    for (const Case& c : {Case{E_UIKinds::UI, 5}, Case{E_UIKinds::PopUi, 10}, Case{E_UIKinds::SubPopUI, 15},
                          Case{E_UIKinds::SystemUI, 20}, Case{E_UIKinds::BlurUI, 25}, Case{E_UIKinds::HelpUI, 500}}) {
        SCOPED_TRACE(c.order);
        ScreenHarness h;
        h.Manager().OpenUI(E_UIType::Main, c.kind);
        Qiv_Component_UI* main = h.Screen(E_UIType::Main);
        EXPECT_EQ(main->gameObject()->GetComponent<Canvas>()->sortingOrder(), c.order);
        EXPECT_EQ(main->m_List_SubCanvasInfo.at(0).m_Canvas->sortingOrder(), c.order + 2);
    }
}

// An unregistered type (or the tutorial without its template) is refused with an error naming it; nothing
// changes: no sound, chain, arguments, queue or mask.
TEST(Qiv_Manager_UI, UnregisteredTypeChangesNothing) {
    ScreenHarness h;
    Qiv_Manager_UI& m = h.Manager();
    m.OpenUI(E_UIType::Main, E_UIKinds::UI, {5});
    std::filesystem::remove(h.AssetRoot() + "/Canvas_UI/Canvas_GameGuide.json");
    h.TakeLog();
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"Setting", [&] { m.OpenUI(E_UIType::Setting, E_UIKinds::BlurUI, {1}); }},
        {"Setting", [&] { m.RetryOpenUI(E_UIType::Setting, E_UIKinds::PopUi, {1}); }},
        {"Setting", [&] { m.OpenRootUI(E_UIType::Setting, {1}); }},
        {"Setting", [&] { m.OpenCachePopup(E_UIType::Setting, E_UIKinds::PopUi, {1}); }},
        {"GameGuide", [&] { m.OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI, {1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        c.open();
        EXPECT_EQ(log.Count("cannot open " + std::string(c.name)), 1);
        EXPECT_EQ(h.TakeLog(), "");
        EXPECT_EQ(h.Chain(), "Main");
        EXPECT_TRUE(h.Shown(E_UIType::Main));
        ASSERT_EQ(m.m_List_TmpArgs.size(), 1u);
        EXPECT_EQ(m.m_List_TmpArgs[0].AsInt(), 5);
        EXPECT_TRUE(m.m_List_CachePopup.empty());
        EXPECT_EQ(m.m_CachePopupCursor, 0);
        EXPECT_FALSE(Tool::MaskIsVisible());
        EXPECT_FALSE(Engine::Instance().FindIncludingInactive("Canvas_Blur")->activeSelf());
    }
}

// A blur-kind screen: the blur canvas and camera come on, the screen moves under the blur canvas and the blur
// fades in; its close fades the blur out and, at the end of its out-animation, turns canvas and camera off.
TEST(Qiv_Manager_UI, BlurKindScreen) {
    ScreenHarness h;
    Engine& e = Engine::Instance();
    GameObject* blurCanvas = e.FindIncludingInactive("Canvas_Blur");
    GameObject* camera = e.FindIncludingInactive("Blur Camera");
    auto* blur = e.Find("Main Camera")->GetComponent<Qiv_BlurOptimized>();
    EXPECT_FALSE(blurCanvas->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Frames(1);

    h.Manager().OpenUI(E_UIType::GameTargetTip, E_UIKinds::BlurUI);
    EXPECT_TRUE(blurCanvas->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(h.Screen(E_UIType::GameTargetTip)->gameObject()->parent(), e.Find("Canvas_Blur/Safe Area"));
    EXPECT_TRUE(blur->enabled());
    EXPECT_NEAR(blur->blurSize, 2 + 3 * (1.0f / 60) / 0.2f, 1e-3f) << "one step at once";
    EXPECT_TRUE(h.Shown(E_UIType::Main)) << "a pop-up over the main menu";
    e.RunFor(0.2f);
    EXPECT_FLOAT_EQ(blur->blurSize, 5);

    h.Manager().CloseTopInUI();
    EXPECT_EQ(blur->m_ShowAniState, 1);
    EXPECT_TRUE(blurCanvas->activeSelf()) << "until the out-animation ends";
    h.Settle();
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(blurCanvas->activeSelf());
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_EQ(h.Chain(), "Main");
}

// PopUI opens the screen below a screen of the chain with its stored kind and no arguments.
TEST(Qiv_Manager_UI, PopUI) {
    ScreenHarness h;
    OpenMainShopPause(h);
    EXPECT_EQ(h.Manager().PopUI(E_UIType::Setting), E_UIType::None) << "not in the chain";
    EXPECT_EQ(h.Manager().PopUI(E_UIType::Main), E_UIType::None) << "nothing below";
    EXPECT_EQ(h.Chain(), "Pause<Shop<Main");
    h.TakeLog();
    EXPECT_EQ(h.Manager().PopUI(E_UIType::Pause), E_UIType::Shop);
    EXPECT_EQ(h.TakeLog(), "Pause.OnDisable Shop.OnDisable Shop.OnEnable(top Pause) Shop.UpdateUI");
    EXPECT_EQ(h.Chain(), "Shop<Main");
    EXPECT_TRUE(h.Manager().m_List_TmpArgs.empty());
}

// Created on first use: the two safe areas and their adaptations, the blur canvas and camera turned off, and
// the None entry that ends every chain walk.
TEST(Qiv_Manager_UI, FindsTheSceneCanvasesOnFirstUse) {
    ScreenHarness h;
    Engine& e = Engine::Instance();
    Qiv_Manager_UI& m = h.Manager();
    EXPECT_EQ(m.m_Canvas_UIs.get(), e.Find("Canvas_UIs/Safe Area"));
    EXPECT_EQ(m.m_Canvas_BlurUIs.get(), e.FindIncludingInactive("Canvas_Blur/Safe Area"));
    EXPECT_EQ(m.m_Adaptation_UIs.get(), e.Find("Canvas_UIs/Safe Area")->GetComponent<Qiv_Adaptation>());
    EXPECT_NE(m.m_Adaptation_BlurUIs.get(), nullptr);
    EXPECT_FALSE(e.FindIncludingInactive("Canvas_Blur")->activeSelf());
    EXPECT_FALSE(e.FindIncludingInactive("Blur Camera")->activeSelf());
    ASSERT_EQ(m.m_Dict_UIComponent.count(E_UIType::None), 1u);
    EXPECT_EQ(m.GetComponentUI(E_UIType::None), nullptr);
    EXPECT_EQ(m.m_E_TopInUIType, E_UIType::None);
    // Hiding, showing and closing with nothing open do nothing.
    m.HideComponentUI(E_UIType::None);
    m.ShowComponentUI(E_UIType::None);
    m.CloseTopInUI();
    EXPECT_EQ(h.TakeLog(), "");
}

// A tutorial template that lost its screen component is refused: the instance in the chain, its link and the
// blur stay as they were, and the chain can still be walked and closed.
TEST(Qiv_Manager_UI, BrokenTutorialTemplateKeepsTheChain) {
    ScreenHarness h;
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI);
    h.Settle();
    Qiv_Component_UI* guide = h.Screen(E_UIType::GameGuide);
    const std::string path = h.AssetRoot() + "/Canvas_UI/Canvas_GameGuide.json";
    std::filesystem::remove(path);
    {
        std::ofstream out(path);
        out << R"({"root": {"name": "Canvas_GameGuide", "components": [{"type": "Canvas"}]}})";
    }
    TemplateCache::Get().Clear();
    h.TakeLog();
    {
        LogCapture log;
        h.Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::BlurUI);
        EXPECT_EQ(log.Count("has no Qiv_Component_UI"), 1);
    }
    EXPECT_EQ(h.Screen(E_UIType::GameGuide), guide);
    EXPECT_EQ(h.Chain(), "GameGuide<Main");
    EXPECT_FALSE(Engine::Instance().FindIncludingInactive("Canvas_Blur")->activeSelf());
    EXPECT_EQ(h.Manager().PopUI(E_UIType::GameGuide), E_UIType::Main);
    EXPECT_EQ(h.Chain(), "Main");
}

// A shown blur-kind screen taken out with CloseUI ends the camera blur too.
TEST(Qiv_Manager_UI, CloseUIOfABlurScreenEndsTheBlur) {
    ScreenHarness h;
    auto* blur = Engine::Instance().Find("Main Camera")->GetComponent<Qiv_BlurOptimized>();
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Manager().OpenUI(E_UIType::GameTargetTip, E_UIKinds::BlurUI);
    h.Settle();
    ASSERT_TRUE(blur->enabled());
    h.Stub(E_UIType::GameTargetTip)->CloseSelf();
    h.Settle();
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(Engine::Instance().FindIncludingInactive("Canvas_Blur")->activeSelf());
}
