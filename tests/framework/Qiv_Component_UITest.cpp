// The screen component's in and out animations, background step and the end of a close, on the stub screens
// with the engine clock (60 frames a second).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/motion/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Background.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "support/ScreenHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

Animator* AnimatorOf(ScreenHarness& h, E_UIType type) {
    return h.Screen(type)->m_Animator_UI.get();
}
float PanelScale(ScreenHarness& h, E_UIType type) {
    return h.Screen(type)->gameObject()->Find("Panel")->transform().localScale().x;
}

}  // namespace

// The first pose holds for two frames; then the clip plays for its length under the Animation mask reason,
// which is cleared with the shown hook.
TEST(Qiv_Component_UI, InAnimationHoldsTwoFramesThenWaitsItsClip) {
    ScreenHarness h;
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.TakeLog();
    h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    Animator* animator = AnimatorOf(h, E_UIType::Pause);
    EXPECT_EQ(h.TakeLog(), "sound:Msg Pause.OnEnable(top Main) Pause.ReadyInUI[] Pause.UpdateUI");
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(animator->IsCurrentState("Popup_In"));
    EXPECT_TRUE(Tool::MaskIsVisible());

    h.Frames(1);
    EXPECT_FLOAT_EQ(animator->speed(), 0);
    EXPECT_FLOAT_EQ(PanelScale(h, E_UIType::Pause), 0.6f) << "the first pose";
    h.Frames(1);
    EXPECT_FLOAT_EQ(animator->speed(), 1);
    EXPECT_EQ(animator->transform().localScale(), (Vec3{1, 1, 1}));

    Engine::Instance().RunFor(0.28f);  // the clip is 0.3 s
    EXPECT_EQ(h.TakeLog(), "");
    EXPECT_TRUE(Tool::MaskIsVisible());
    Engine::Instance().RunFor(0.05f);
    EXPECT_EQ(h.TakeLog(), "Pause.SuccessInUI");
    EXPECT_FALSE(Tool::MaskIsVisible());
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(PanelScale(h, E_UIType::Pause), 1);
}

// A state whose clip the controller does not have waits 0 s after the two frames.
TEST(Qiv_Component_UI, InAnimationWithoutItsClip) {
    ScreenHarness h;
    h.Screen(E_UIType::Pause)->m_Str_InUIAnimationName = "Popup_Missing";
    h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    h.TakeLog();
    h.Frames(2);
    EXPECT_EQ(h.TakeLog(), "");
    EXPECT_TRUE(Tool::MaskIsVisible());
    h.Frames(1);
    EXPECT_EQ(h.TakeLog(), "Pause.SuccessInUI");
    EXPECT_FALSE(Tool::MaskIsVisible());
}

// Without an animator or an in-animation name the shown hook follows the ready hook in the same call, and no
// mask is raised.
TEST(Qiv_Component_UI, WithoutAnInAnimation) {
    for (bool noAnimator : {true, false}) {
        SCOPED_TRACE(noAnimator ? "no animator" : "no animation name");
        ScreenHarness h;
        if (noAnimator)
            h.Screen(E_UIType::Pause)->m_Animator_UI = {};
        else
            h.Screen(E_UIType::Pause)->m_Str_InUIAnimationName.clear();
        h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
        EXPECT_EQ(h.TakeLog(), "sound:Msg Pause.OnEnable(top None) Pause.ReadyInUI[] Pause.SuccessInUI Pause.UpdateUI");
        EXPECT_FALSE(Tool::MaskIsVisible());
    }
}

// Without an out-animation the next queued pop-up opens before the closed hook; with one, the closed hook
// comes first, at the end of the animation.
TEST(Qiv_Component_UI, CloseOrderWithAndWithoutAnOutAnimation) {
    struct Case {
        bool outAnimation;
        const char* atClose;
        const char* atEnd;
    };
    const Case cases[] = {
        {false,
         "sound:MsgClose sound:Msg Setting.OnEnable(top Main) Setting.ReadyInUI[] Setting.UpdateUI Pause.SuccessOutUI "
         "Pause.OnDisable",
         "Setting.SuccessInUI"},
        {true, "sound:MsgClose",
         "Pause.SuccessOutUI sound:Msg Setting.OnEnable(top Main) Setting.ReadyInUI[] Setting.UpdateUI "
         "Pause.OnDisable Setting.SuccessInUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outAnimation ? "out-animation" : "none");
        ScreenHarness h;
        h.Mount(E_UIType::Setting, E_UIType::Pause);
        if (!c.outAnimation) h.Screen(E_UIType::Pause)->m_Str_OutUiAnimationName.clear();
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Manager().OpenCachePopup(E_UIType::Pause, E_UIKinds::PopUi);
        h.Manager().OpenCachePopup(E_UIType::Setting, E_UIKinds::PopUi);
        h.Settle();
        h.TakeLog();

        h.Manager().CloseTopInUI();
        EXPECT_EQ(h.TakeLog(), c.atClose);
        EXPECT_EQ(h.Chain(), c.outAnimation ? "Main" : "Setting<Main");
        EXPECT_EQ(h.Shown(E_UIType::Pause), c.outAnimation);
        h.Settle();
        EXPECT_EQ(h.TakeLog(), c.atEnd);
        EXPECT_EQ(h.Chain(), "Setting<Main");
        EXPECT_FALSE(h.Shown(E_UIType::Pause));
        EXPECT_FALSE(Tool::MaskIsVisible());
    }
}

// Deviation: a pop-up hidden by a full-screen open during its in-animation gets no shown hook; its mask
// reason is cleared at once, so the reason the full screen raises stays up until its own animation ends.
TEST(Qiv_Component_UI, PopUpHiddenDuringItsInAnimation) {
    ScreenHarness h;
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    h.Frames(1);
    h.TakeLog();
    h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    EXPECT_EQ(h.TakeLog(), "Pause.OnDisable Main.OnDisable Shop.OnEnable(top Pause) Shop.ReadyInUI[] Shop.UpdateUI");
    EXPECT_TRUE(Tool::MaskIsVisible()) << "the shop's reason";
    Engine::Instance().RunFor(0.3f);
    EXPECT_TRUE(Tool::MaskIsVisible());
    h.Settle();
    EXPECT_EQ(h.TakeLog(), "Shop.SuccessInUI");
    EXPECT_FALSE(Tool::MaskIsVisible());

    // Shown again, the pop-up is not stuck on its first pose.
    h.Manager().CloseTopInUI();
    h.Settle();
    EXPECT_EQ(h.TakeLog(), "Pause.OnEnable(top Shop) Main.OnEnable(top Shop) Main.UpdateBackground Shop.SuccessOutUI "
                           "Shop.OnDisable");
    EXPECT_FLOAT_EQ(PanelScale(h, E_UIType::Pause), 1);
    EXPECT_FALSE(Tool::MaskIsVisible());
}

// Deviation: CloseUI during an out-animation ends the close at once: the closed hook once, the queued pop-up
// opens, and the screen is not hidden a second time (its sub-canvas record stays).
TEST(Qiv_Component_UI, CloseUIDuringAnOutAnimation) {
    ScreenHarness h;
    h.Mount(E_UIType::Setting, E_UIType::Pause);
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Manager().OpenCachePopup(E_UIType::Pause, E_UIKinds::PopUi);
    h.Manager().OpenCachePopup(E_UIType::Setting, E_UIKinds::PopUi);
    h.Settle();
    h.Manager().CloseTopInUI();
    h.Frames(3);
    h.TakeLog();

    h.Manager().CloseUI(E_UIType::Pause);
    EXPECT_EQ(h.TakeLog(),
              "Pause.OnDisable Pause.SuccessOutUI sound:Msg Setting.OnEnable(top Main) Setting.ReadyInUI[] "
              "Setting.UpdateUI");
    EXPECT_EQ(h.Chain(), "Setting<Main");
    EXPECT_TRUE(Tool::MaskIsVisible()) << "the queued pop-up's reason";
    h.Settle();
    EXPECT_EQ(h.TakeLog(), "Setting.SuccessInUI");
    EXPECT_FALSE(Tool::MaskIsVisible());
    EXPECT_FALSE(h.Shown(E_UIType::Pause));
}

// A full screen hidden by CloseUI during its out-animation keeps the record of its sub-canvases.
TEST(Qiv_Component_UI, FullScreenHiddenDuringItsOutAnimationKeepsItsSubCanvases) {
    ScreenHarness h;
    Qiv_Component_UI* main = h.Screen(E_UIType::Main);
    main->m_Str_OutUiAnimationName = "Screen_Out";
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Manager().CloseTopInUI();
    h.Manager().CloseUI(E_UIType::Main);
    h.Settle();
    EXPECT_EQ(main->m_List_IsActive, std::vector<bool>{true});
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    EXPECT_TRUE(main->m_List_SubCanvasInfo[0].m_Canvas->gameObject()->activeInHierarchy());
}

// Deviation: the tutorial opened again during its out-animation: the earlier instance's close ends at once
// without its closed hook and without hiding the new instance, whose mask reason stays up.
TEST(Qiv_Component_UI, TutorialOpenedAgainDuringItsOutAnimation) {
    ScreenHarness h;
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI);
    h.Settle();
    h.Manager().CloseTopInUI();
    h.Frames(3);
    h.TakeLog();

    h.Manager().OpenUI(E_UIType::GameGuide, E_UIKinds::HelpUI);
    EXPECT_EQ(h.TakeLog(),
              "GameGuide.OnDisable GameGuide.OnEnable(top Main) GameGuide.ReadyInUI[] GameGuide.UpdateUI");
    EXPECT_TRUE(Tool::MaskIsVisible());
    h.Settle();
    EXPECT_EQ(h.TakeLog(), "GameGuide.SuccessInUI");
    EXPECT_TRUE(h.Shown(E_UIType::GameGuide));
    EXPECT_EQ(h.Chain(), "GameGuide<Main");
    EXPECT_FALSE(Tool::MaskIsVisible());
}

// The background step: full screens only; the bound hook when there is one, else background 0; run at every
// open and whenever a full screen becomes active.
TEST(Qiv_Component_UI, BackgroundStep) {
    struct Case {
        E_UIType type;
        E_UIKinds kind;
        int background;  // after the open, from background 3
        int hookRuns;
    };
    const Case cases[] = {
        {E_UIType::Shop, E_UIKinds::UI, 0, 0},     // no listener bound
        {E_UIType::Main, E_UIKinds::UI, 1, 2},     // one listener: activation and open
        {E_UIType::Main, E_UIKinds::PopUi, 3, 0},  // a pop-up never changes it
        {E_UIType::Pause, E_UIKinds::PopUi, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Qiv_UIHelper::GetName(c.type));
        ScreenHarness h;
        EXPECT_EQ(h.Screen(c.type)->m_ClickedEvent_UpdateBackground.GetPersistentEventCount(),
                  c.type == E_UIType::Main ? 1 : 0);
        Background::GetInstance()->ChangeBackground(3);
        h.Manager().OpenUI(c.type, c.kind);
        EXPECT_EQ(Background::GetInstance()->m_BackgroundId, c.background);
        int runs = 0;
        for (auto& line : HookLog()) runs += line == "Main.UpdateBackground";
        EXPECT_EQ(runs, c.hookRuns);
    }
    {
        SCOPED_TRACE("shown again by a close");
        ScreenHarness h;
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
        h.Settle();
        EXPECT_EQ(Background::GetInstance()->m_BackgroundId, 0);
        h.Manager().CloseTopInUI();
        EXPECT_EQ(Background::GetInstance()->m_BackgroundId, 1);
    }
}

// A pop-up whose ready hook opens a full screen over it is hidden before its in-animation: it gets no wait and
// leaves no mask reason up; only the full screen's reason stays until its own animation ends.
TEST(Qiv_Component_UI, ScreenHiddenByItsOwnReadyHook) {
    ScreenHarness h;
    h.Stub(E_UIType::Pause)->onReady = [&](ValueList&) { h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI); };
    h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
    h.TakeLog();
    {
        LogCapture quiet;
        h.Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
    }
    EXPECT_EQ(h.TakeLog(),
              "sound:Msg Pause.OnEnable(top Main) Pause.ReadyInUI[] Pause.OnDisable Main.OnDisable "
              "Shop.OnEnable(top Pause) Shop.ReadyInUI[] Shop.UpdateUI Pause.UpdateUI");
    EXPECT_EQ(h.Chain(), "Shop<Pause<Main");
    h.Settle();
    EXPECT_EQ(h.TakeLog(), "Shop.SuccessInUI");
    EXPECT_FALSE(Tool::MaskIsVisible());
}

// A queued pop-up of the type being closed opens again at that close and stays shown: the end of the close
// does not hide a screen opened again meanwhile.
TEST(Qiv_Component_UI, ScreenOpenedAgainByItsOwnClose) {
    for (bool outAnimation : {false, true}) {
        SCOPED_TRACE(outAnimation ? "out-animation" : "none");
        ScreenHarness h;
        if (!outAnimation) h.Screen(E_UIType::Pause)->m_Str_OutUiAnimationName.clear();
        h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI);
        h.Manager().OpenCachePopup(E_UIType::Pause, E_UIKinds::PopUi, {1});
        h.Manager().OpenCachePopup(E_UIType::Pause, E_UIKinds::PopUi, {2});
        h.Settle();
        h.TakeLog();
        h.Manager().CloseTopInUI();
        h.Settle();
        EXPECT_EQ(h.Chain(), "Pause<Main");
        EXPECT_TRUE(h.Shown(E_UIType::Pause));
        EXPECT_EQ(h.Screen(E_UIType::Pause)->m_E_PrevUiType, E_UIType::Main);
        EXPECT_FALSE(Tool::MaskIsVisible());
        // Its in-animation played to the end: not left transparent on the clip's first pose.
        EXPECT_FLOAT_EQ(h.Screen(E_UIType::Pause)->gameObject()->GetComponent<CanvasGroup>()->alpha(), 1);
        EXPECT_FLOAT_EQ(PanelScale(h, E_UIType::Pause), 1);
    }
}
