/*
 * Plays a confirmation pop-up from its JSON template through simulated taps and checks that it
 * blocks the button beneath, closes once and leaves nothing running. A test loads the template
 * into the cache, instantiates it under a canvas and steps the engine between taps, because taps
 * and timers take effect as frames run. The last test compares the fixture's sources with the
 * document that quotes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/motion/Routine.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "fixtures/screens/Popup_Confirm.h"

QIV_REGISTER_COMPONENT(Popup_Confirm)

using namespace qiv;

// The screen example of docs/screens.md, driven headless: open it over a button, tap OK (a pulse, then it
// closes), Close, or leave it alone; the button beneath takes taps again and nothing calls back late.

namespace {

// A missing file gives an empty string, so callers have to check for that themselves.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kFixture = std::string(QIV_FIXTURES) + "/screens/Popup_Confirm";

}  // namespace

TEST(ScreenExample, OpensTakesItsTapsClosesOnceAndFreesTheButtonBeneath) {
    struct Case {
        const char* what;
        std::function<void()> act;  // with the pop-up open
        float closesAfter;          // seconds
    };
    const std::vector<Case> cases = {
        {"OK", [] { Input::Tap("Canvas/Popup_Confirm(Clone)/Panel/Btn_Ok"); }, 0.3f},
        {"Close", [] { Input::Tap("Canvas/Popup_Confirm(Clone)/Panel/Btn_Close"); }, 0.1f},
        {"left alone", [] {}, 5.1f},
    };
    for (const Case& c : cases) {
        // The tap paths start at "Canvas", so the canvas of the case before must not linger.
        Engine::Reset();
        Screen::SetSize(1080, 1920);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* play = GameObject::Create("Btn_Play", canvas);
        play->transform().SetSizeDelta({400, 160});
        play->AddComponent<Image>();
        int plays = 0, closes = 0;
        play->AddComponent<Button>()->onClick().AddListener(canvas, [&] { ++plays; });

        ASSERT_NE(TemplateCache::Get().LoadFromText("Popups/Popup_Confirm", ReadFile(kFixture + ".json")),
                  nullptr);
        EXPECT_EQ(TemplateCache::Get().ErrorCount("Popups/Popup_Confirm"), 0);
        GameObject* object = TemplateCache::Get().Instantiate("Popups/Popup_Confirm", canvas);
        // The weak reference turns false once the pop-up is destroyed, so closing can be tested
        // without touching a dead object.
        WeakRef<Popup_Confirm> popup(object->GetComponent<Popup_Confirm>());
        popup->onClosed.AddListener(canvas, [&] { ++closes; });
        popup->Open("Use a hint?");
        EXPECT_EQ(popup->m_Text_Title->text(), "Use a hint?");
        Engine::Instance().RunFrames(1);

        Input::Tap(play);  // beneath the pop-up's backdrop
        // The same three frames are enough for the tap to count further down, so 0 here means it
        // was blocked and not just late.
        Engine::Instance().RunFrames(3);
        EXPECT_EQ(plays, 0) << c.what;

        c.act();
        Engine::Instance().RunFor(c.closesAfter);
        EXPECT_FALSE(popup) << c.what;
        EXPECT_EQ(closes, 1) << c.what;

        Input::Tap(play);
        Engine::Instance().RunFrames(3);
        EXPECT_EQ(plays, 1) << c.what;
        // If closing by OK or Close left the timer running, it would fire in these 6 s and closes
        // would become 2.
        Engine::Instance().RunFor(6);  // past the pop-up's own timer
        EXPECT_EQ(closes, 1) << c.what;
        EXPECT_EQ(Tweens().count(), 0u) << c.what;
        EXPECT_EQ(Routines().count(), 0u) << c.what;
    }
}

TEST(ScreenExample, OkPulsesThePanelBeforeClosing) {
    Screen::SetSize(1080, 1920);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    ASSERT_NE(TemplateCache::Get().LoadFromText("Popups/Popup_Confirm", ReadFile(kFixture + ".json")),
              nullptr);
    GameObject* object = TemplateCache::Get().Instantiate("Popups/Popup_Confirm", canvas);
    WeakRef<GameObject> panel(object->Find("Panel"));
    Engine::Instance().RunFrames(1);
    Input::Tap(object->Find("Panel/Btn_Ok"));
    float widest = 1;
    // Thirty frames are about half a second. The scale is sampled after each one because the peak
    // is brief, and the panel disappears partway through, hence the check before reading it.
    for (int f = 0; f < 30; ++f) {
        Engine::Instance().RunFrames(1);
        if (panel) widest = std::max(widest, panel->transform().localScale().x);
    }
    // The tolerance allows for a peak that falls between two frames.
    EXPECT_NEAR(widest, 1.08f, 0.01f);
    EXPECT_FALSE(panel);
}

TEST(ScreenExample, TheDocumentShowsTheExampleAsItIsBuilt) {
    const std::string doc = ReadFile(std::string(QIV_FIXTURES) + "/../../docs/screens.md");
    for (const char* ext : {".h", ".json"}) {
        const std::string source = ReadFile(kFixture + ext);
        // Searching for an empty string succeeds at position 0, so an unreadable source would
        // otherwise pass as quoted.
        ASSERT_FALSE(source.empty()) << ext;
        EXPECT_NE(doc.find(source), std::string::npos)
            << "docs/screens.md no longer shows Popup_Confirm" << ext;
    }
}
