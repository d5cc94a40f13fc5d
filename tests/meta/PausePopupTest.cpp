// The pause pop-up from its shipped template over the real level screen: quit routing, retry, contact
// titles and the switches, read from the messages sent to the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/platform/Assets.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "game/UI_Game.h"
#include "meta/PopUI_Pause.h"
#include "sdk/QivCode.h"
#include "sdk/QivInternalCode.h"
#include "support/ScreenHarness.h"

using qiv::test::E_UIKinds;
using qiv::test::E_UIType;

namespace {

// The level is a zero-based index, so 4 appears as 5 in the contact title and in the quit event.
struct FakeWordSearch : WordSearch_PauseSeam {
    int level = 4;
    int GetCurLevel() const override { return level; }
};

// The methods do nothing because the quit test needs only the inherited m_Bool_IsUnlockNewLevel
// flag.
struct FakeMap : SubUI_Main_MapLevel_Seam {
    void UpdateCurLevel() override {}
    void UpdateUI() override {}
    void OnClick_LuckyLetter() override {}
    void OnClick_StartGame() override {}
};

// Reports the map page as the current one and hands out its own map, so a test sets the pending
// unlock directly on map. The returned pointer is good only while this object lives.
struct FakeMenu : UI_Main_Seam {
    FakeMap map;
    UI_Main_E_SubUIType GetSubUIType() const override { return UI_Main_E_SubUIType::MapLevel; }
    void OnClick_Menu(UI_Main_E_SubUIType) override {}
    SubUI_Main_MapLevel_Seam* GetMapLevel() override { return &map; }
};

// The object's name comes from inside the template, not from its file name, so the pop-up loaded
// as Canvas_Pause_Shipped is still found as Canvas_Pause(Clone).
constexpr const char* kPanel = "Canvas_UIs/Safe Area/Canvas_Pause(Clone)/Panel/";

class PausePopup : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before the harness is built, so everything it creates already sees Android.
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        h = std::make_unique<qiv::test::ScreenHarness>();
        // the shipped pop-up in place of the harness's stand-in
        namespace fs = std::filesystem;
        // Linked under a second name so that the harness's own Canvas_Pause.json stays as it is.
        // This overload throws if the link cannot be made, which fails the test at once.
        fs::create_symlink(fs::path(qiv::Assets::DefaultRoot()) / "Canvas_UI/Canvas_Pause.json",
                           fs::path(h->AssetRoot()) / "Canvas_UI/Canvas_Pause_Shipped.json");
        host = qiv::ScriptedHost::Install();
        clock = qiv::FakeDeviceClock::Install();
        Qiv_Component_UI* ui = h->Mount(E_UIType::Game);
        ASSERT_NE(ui, nullptr);
        game = ui->gameObject()->GetComponent<UI_Game>();
        // The harness's pop-up goes first, and a frame passes before the shipped one is made, so
        // that two objects do not answer to the path in kPanel.
        qiv::GameObject::Destroy(h->Screen(E_UIType::Pause)->gameObject());
        h->Frames(1);
        qiv::GameObject* shipped = qiv::TemplateCache::Get().Instantiate("Canvas_UI/Canvas_Pause_Shipped",
                                                                         h->Manager().m_Canvas_UIs.get());
        ASSERT_NE(shipped, nullptr);
        // From here the manager opens the shipped pop-up whenever Pause is asked for.
        h->Manager().Register(E_UIType::Pause, shipped->GetComponent<Qiv_Component_UI>());
        pause_ = shipped->GetComponent<PopUI_Pause>();
        ASSERT_NE(pause_, nullptr);
        h->Mount(E_UIType::LevelBagDetails, E_UIType::Shop);
        h->Mount(E_UIType::WordSearchDetails, E_UIType::Shop);
        h->Mount(E_UIType::WordSearch, E_UIType::Shop);
        Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
        // The record is a singleton that outlives a test, so it is overwritten with defaults;
        // otherwise the switches turned off in one test could reach the next.
        Qiv_LocalData::GetInstance() = Qiv_LocalData();
    }
    void TearDown() override {
        // The screens are torn down while the fake clock is still installed, and only then is the
        // clock put back.
        h.reset();
        qiv::DeviceClock::Reset();
    }
    void Play(qiv::ValueList args) {
        h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, std::move(args));
        h->Settle();
        h->Settle();
        // the target tip is a stand-in that waits for its close
        if (h->Manager().GetTopInUIType() == E_UIType::GameTargetTip) h->Manager().CloseTopInUI();
        h->Settle();
    }
    // Calls and log are cleared after the pop-up has settled, so Quits, Last and Count see only
    // what its buttons do.
    void OpenPause() {
        h->Manager().OpenUI(E_UIType::Pause, E_UIKinds::PopUi);
        h->Settle();
        host->ClearCalls();
        h->TakeLog();
    }
    bool Tap(const std::string& button) {
        // The hit is kept before the frames run, because the tap may close the pop-up and take the
        // button off the screen.
        const bool hit = qiv::Input::Tap(kPanel + button);
        h->Frames(2);
        return hit;
    }
    // The lvQuit analytics events sent, as "lv text_2".
    std::string Quits() {
        std::string out;
        for (const std::string& text : host->TextsOf(QivInternalCode::GA_EVENT)) {
            // With exceptions turned off, text that is not JSON comes back as a discarded value
            // and is skipped on the next line.
            auto j = qiv::Json::parse(text, nullptr, false);
            if (j.is_discarded() || j.value("event_id", std::string()) != "lvQuit") continue;
            // The level may arrive as a string or a number. Both 12 and "12" come out as 12,
            // whereas dump on a string would keep its quotes.
            const auto& lv = j["lv"];
            // Entries are joined with a comma, so a quit reported twice reads "12 main, 12 main"
            // and fails the exact comparison.
            out += (out.empty() ? "" : ", ") + (lv.is_string() ? lv.get<std::string>() : lv.dump()) + " " +
                   j.value("text_2", std::string());
        }
        return out;
    }
    // A missing object or image gives an empty string, so the caller's comparison fails instead of
    // dereferencing null.
    std::string Sprite(const std::string& button) {
        qiv::GameObject* g = qiv::Engine::Instance().Find(kPanel + button);
        auto* image = g ? g->GetComponent<qiv::Image>() : nullptr;
        return image ? image->sprite() : "";
    }

    std::unique_ptr<qiv::test::ScreenHarness> h;
    std::shared_ptr<qiv::ScriptedHost> host;
    std::shared_ptr<qiv::FakeDeviceClock> clock;
    // Both pointers are borrowed from the object tree and must not be used once h has been reset.
    UI_Game* game = nullptr;
    PopUI_Pause* pause_ = nullptr;
};

}  // namespace

TEST_F(PausePopup, QuitReturnsWhereTheLevelWasOpenedFromAndKeepsTheMusicPosition) {
    h->Manager().OpenRootUI(E_UIType::Main);
    h->Settle();
    Play({GameEntrance::Normal, 11});
    OpenPause();
    ASSERT_TRUE(Tap("UBtn_Quit"));
    h->Settle();
    // Levels are passed as zero-based indexes and reported from one, so index 11 is sent as 12.
    EXPECT_EQ(Quits(), "12 main");
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Main);
    EXPECT_NE(h->TakeLog().find("sound:BGM_Menu"), std::string::npos);

    // a pack level opened from the pack details screen goes back there
    host->ClearCalls();
    h->Manager().OpenUI(E_UIType::LevelBagDetails, E_UIKinds::UI);
    h->Settle();
    Play({GameEntrance::LevelBag, 2, 0});
    OpenPause();
    ASSERT_TRUE(Tap("UBtn_Quit"));
    h->Settle();
    // Both numbers are shifted by one: level index 0 is sent as 1 and pack 2 as pack3.
    EXPECT_EQ(Quits(), "1 pack3");
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::LevelBagDetails);

    // ... or to the menu while a map unlock is pending
    FakeMenu menu;
    // The flag is the only difference from the pack level above, so the changed destination comes
    // from it alone. Since menu is a local registered by address, it has to stay alive through the
    // quit.
    menu.map.m_Bool_IsUnlockNewLevel = true;
    UI_Main_Seam::Register(h->Screen(E_UIType::Main)->gameObject(), &menu);
    Play({GameEntrance::LevelBag, 2, 0});
    OpenPause();
    ASSERT_TRUE(Tap("UBtn_Quit"));
    h->Settle();
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Main);
}

TEST_F(PausePopup, WordSearchQuitRetryAndContactGoThroughItsSeam) {
    FakeWordSearch ws;
    // The pop-up learns the word search level through this registration, so it must be in place
    // before the first button is tapped.
    WordSearch_PauseSeam::Register(h->Screen(E_UIType::WordSearch)->gameObject(), &ws);
    h->Manager().OpenRootUI(E_UIType::Main);
    // The details screen is opened beneath the word search so that the quit has it to return to.
    h->Manager().OpenUI(E_UIType::WordSearchDetails, E_UIKinds::UI);
    h->Manager().OpenUI(E_UIType::WordSearch, E_UIKinds::UI);
    h->Settle();
    OpenPause();
    ASSERT_TRUE(Tap("UBtn_ContactUs"));
    ASSERT_NE(host->Last(QivCode::OP_MAIL), nullptr);
    EXPECT_EQ(qiv::Json::parse(host->Last(QivCode::OP_MAIL)->text)["title"], "WordSearch5");
    // Contact leaves the pop-up open, so Retry can be tapped straight away. Retry then closes it
    // and stays on the word search, which is why it is opened again for the quit.
    ASSERT_TRUE(Tap("UBtn_Retry"));
    h->Settle();
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::WordSearch);
    OpenPause();
    ASSERT_TRUE(Tap("UBtn_Quit"));
    h->Settle();
    EXPECT_EQ(Quits(), "5 wordSearch");
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::WordSearchDetails);
}

TEST_F(PausePopup, ContactTitlesRetryAndSwitches) {
    struct Case {
        qiv::ValueList args;
        const char* title;
    };
    // The main line title carries the level counted from one, 11 becoming 12; the pack title uses
    // the pack's name with the level, 0 becoming 1.
    for (const Case& c : {Case{{GameEntrance::Normal, 11}, "Level12"}, Case{{GameEntrance::LevelBag, 2, 0}, "winter-levelx1"}}) {
        Play(c.args);
        OpenPause();
        ASSERT_TRUE(Tap("UBtn_ContactUs"));
        ASSERT_NE(host->Last(QivCode::OP_MAIL), nullptr);
        EXPECT_EQ(qiv::Json::parse(host->Last(QivCode::OP_MAIL)->text)["title"], c.title);
        // The pop-up is still on top after the contact tap and has to be closed before the next
        // level is opened.
        h->Manager().CloseTopInUI();
        h->Settle();
    }

    int retries = 0;
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::Game_Retry, game->gameObject(),
                                             [&](const qiv::ValueList&) { ++retries; });
    OpenPause();
    ASSERT_TRUE(Tap("UBtn_Retry"));
    // At least one event is required, not exactly one: the check is that the retry reaches the
    // level screen's event.
    EXPECT_GE(retries, 1);

    OpenPause();
    // A reference, so the checks below read the live record that the switches write to. SetUp's
    // default record starts with music on.
    auto& data = Qiv_LocalData::GetInstance();
    EXPECT_EQ(Sprite("UBtn_Music"), "Pause/icon_music_on");
    ASSERT_TRUE(Tap("UBtn_Music"));
    ASSERT_TRUE(Tap("UBtn_Sound"));
    ASSERT_TRUE(Tap("UBtn_Vibration"));
    EXPECT_FALSE(data.m_Bool_IsPlayMusic);
    EXPECT_FALSE(data.m_Bool_IsPlaySound);
    EXPECT_FALSE(data.m_Bool_IsPlayVibration);
    EXPECT_EQ(Sprite("UBtn_Music"), "Pause/icon_music_off");
    EXPECT_EQ(Sprite("UBtn_Sound"), "Pause/icon_sound_off");
    EXPECT_EQ(Sprite("UBtn_Vibration"), "Pause/icon_vibration_off");
    // A second tap on the same button shows that it toggles rather than only turning the music
    // off.
    ASSERT_TRUE(Tap("UBtn_Music"));
    EXPECT_TRUE(data.m_Bool_IsPlayMusic);

    ASSERT_TRUE(Tap("UBtn_FollowUs"));
    EXPECT_EQ(host->Count(QivCode::OP_OPEN_URL), 1);
    ASSERT_TRUE(Tap("UBtn_Resume"));
    h->Settle();
    EXPECT_FALSE(h->Shown(E_UIType::Pause));
}

TEST_F(PausePopup, TheLevelScreensButtonOpensItWithItsTwoPlacements) {
    Play({GameEntrance::Normal, 11});
    // Waits for the level to become playable, but for 900 frames at most, so a level that never
    // gets there cannot hang the test.
    for (int i = 0; i < 900 && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) h->Frames(1);
    h->Frames(2);
    // Capturing starts only now, which keeps messages from loading the level out of the checks,
    // and it runs on until after the resume.
    qiv::LogCapture log;
    ASSERT_TRUE(qiv::Input::Tap(game->gameObject()->Find("Content/TopBar/Btn_Pause")));
    h->Frames(2);
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Pause);
    EXPECT_TRUE(log.Contains("placement on_lvPause:"));
    // The second placement belongs to closing the pop-up, so it must be absent here and appear
    // only after Resume.
    EXPECT_FALSE(log.Contains("placement on_lvPauseOff:"));
    h->Settle();
    ASSERT_TRUE(Tap("UBtn_Resume"));
    h->Settle();
    EXPECT_EQ(h->Manager().GetTopInUIType(), E_UIType::Game);
    EXPECT_TRUE(log.Contains("placement on_lvPauseOff:"));
}
