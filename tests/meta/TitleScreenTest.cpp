/*
 * Drives the real title screen through the menu harness: taps or events go in, and the chain of
 * open screens and the harness log are read back. Title mounts the screen, stubs the ones it leads
 * to, lets the opening play out and clears the log, so a test sees only its own effects. The tests
 * cover where the start button leads, when the save button shows, how long the logo sound lasts
 * and when a sign-in event counts.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/Qiv_Manager_Event.h"
#include "meta/UI_Login.h"
#include "support/MenuHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

constexpr const char* kStart = "Canvas_Login(Clone)/Content/UBtn_StartGame";
constexpr const char* kSave = "Canvas_Login(Clone)/Content/UBtn_SaveProgress";

// The title screen on the start scene, with stand-ins for the screens it leads to.
struct Title {
    MenuHarness h;
    // The harness record leads to the menu; a plain Qiv_LocalData is a first login and leads to
    // the game.
    explicit Title(RuntimePlatform platform = RuntimePlatform::Other,
                   Qiv_LocalData record = MenuHarness::NewRecord())
        : h(platform, std::move(record)) {
        // EXPECT is needed because ASSERT returns from its function and does not compile in a
        // constructor.
        EXPECT_NE(h.Mount(E_UIType::Login), nullptr);
        for (E_UIType t : {E_UIType::Game, E_UIType::Main, E_UIType::SaveProgress}) h.Stub(t);
        h.Manager().OpenUI(E_UIType::Login, E_UIKinds::UI);
        // One second also covers the logo sound's delay, so that sound is dropped with the cleared
        // log.
        h.Run(1.0f);  // past the entry animation
        h.TakeLog();
    }
    UI_Login* login() { return h.Screen<UI_Login>(E_UIType::Login); }
};

}  // namespace

TEST(TitleScreen, FirstStartPlaysLevelOneAndTheNextOpensTheMenu) {
    Qiv_LocalData first;  // a new player
    ASSERT_TRUE(first.m_Bool_IsFirstLogin);
    Title t(RuntimePlatform::Other, first);
    ASSERT_TRUE(t.h.Tap(kStart));
    t.h.Frames(3);
    EXPECT_EQ(t.h.Chain(), "Game");
    EXPECT_EQ(t.h.TakeLog(), "Game[int 0] sound:Btn");  // entrance Normal, no level: the current one
    // The first start clears the flag, which is why the second tap below reaches the menu with the
    // same record.
    EXPECT_FALSE(t.h.Data().m_Bool_IsFirstLogin);
    EXPECT_FALSE(t.h.Shown(E_UIType::Login));

    t.h.Manager().OpenRootUI(E_UIType::Login);
    t.h.Run(1.0f);
    t.h.TakeLog();
    ASSERT_TRUE(t.h.Tap(kStart));
    t.h.Frames(3);
    EXPECT_EQ(t.h.Chain(), "Main");
    EXPECT_EQ(t.h.TakeLog(), "Main[] sound:Btn");
}

TEST(TitleScreen, SaveProgressShowsOnlyWhereSignInIsOffered) {
    struct Case {
        RuntimePlatform platform;
        bool signedIn;
        bool saveShown;
    };
    // Android hides the button, iOS shows it until the player has signed in, and Other shows it.
    const Case cases[] = {{RuntimePlatform::Android, false, false},
                          {RuntimePlatform::IPhonePlayer, false, true},
                          {RuntimePlatform::IPhonePlayer, true, false},
                          {RuntimePlatform::Other, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Platform::Name(c.platform)) + (c.signedIn ? " signed in" : ""));
        Qiv_LocalData record = MenuHarness::NewRecord();
        record.m_Bool_IosIsLogin = c.signedIn;
        Title t(c.platform, record);
        UI_Login* login = t.login();
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->m_UGObj_SaveProgress->activeSelf(), c.saveShown);
        const Vec2 start = login->m_URTrans_StartGame->transform().anchoredPosition();
        if (!c.saveShown) {
            // Without the save button, the start button moves to the middle at this fixed spot.
            EXPECT_EQ(start.x, 0);
            EXPECT_EQ(start.y, -435);
        } else {
            ASSERT_TRUE(t.h.Tap(kSave));
            t.h.Frames(3);
            EXPECT_EQ(t.h.Chain(), "SaveProgress<Login");
            EXPECT_EQ(t.h.Manager().GetComponentUI(E_UIType::SaveProgress)->m_E_UIKinds, E_UIKinds::PopUi);
        }
    }
}

TEST(TitleScreen, LogoSoundLoopsFromFourTenthsInUntilTheTitleHides) {
    // Built without Title, whose one-second run would swallow the moment the sound starts.
    MenuHarness h;
    h.Mount(E_UIType::Login);
    h.Stub(E_UIType::Main);
    h.Manager().OpenUI(E_UIType::Login, E_UIKinds::UI);
    h.Run(0.35f);
    EXPECT_EQ(h.TakeLog(), "");
    // Brings the total to 0.45 s; at 0.35 s the log was still empty.
    h.Run(0.1f);
    EXPECT_EQ(h.TakeLog(), "sound:LogoWheel_02");
    AudioSource* loop = h.Screen<UI_Login>(E_UIType::Login)->m_AudioSource_LogoWheel.get();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop);
    h.Run(3.0f);
    EXPECT_TRUE(loop->isPlaying());
    h.Manager().OpenRootUI(E_UIType::Main);
    h.Frames(3);
    // Read through a raw pointer, so hiding the title must not destroy its audio source.
    EXPECT_FALSE(loop->isPlaying());

    // Hidden before the delay: the sound never starts.
    h.Manager().OpenRootUI(E_UIType::Login);
    h.Run(0.2f);
    h.Manager().OpenRootUI(E_UIType::Main);
    // Runs well past the 0.4 s mark, so a delay that kept counting after the hide would be caught.
    h.Run(1.0f);
    EXPECT_EQ(h.TakeLog().find("LogoWheel"), std::string::npos);
}

TEST(TitleScreen, ACompletedSignInStartsOnlyWhileTheTitleShows) {
    Title t;
    // One event carries a value and the next carries none; the title starts without needing a
    // particular payload.
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::IosLoginSuccess, {Value("anything")});
    t.h.Frames(3);
    EXPECT_EQ(t.h.Chain(), "Main");
    t.h.TakeLog();
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::IosLoginSuccess);
    t.h.Frames(3);
    EXPECT_EQ(t.h.TakeLog(), "");  // the title is hidden: the menu is not opened again
}

TEST(TitleScreen, TemplateLoadsCleanWithItsArt) {
    MenuHarness h;
    // Captured before mounting, so messages from loading the template count; anything above or
    // below Info fails with its text.
    LogCapture log;
    ASSERT_NE(h.Mount(E_UIType::Login), nullptr);
    for (auto& [level, line] : log.lines()) EXPECT_EQ(level, LogLevel::Info) << line;
}
