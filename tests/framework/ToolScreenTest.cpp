/*
 * Checks the parts of Tool that meet the screen, the player's touch and the host: the top banner,
 * the screen capture with its share request, vibration, touch dispatch and the pixel rectangle of
 * an element. Input and time are fed in by the tests, and requests to the host are read back from
 * a scripted one. That host is installed before the calls it should record.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool.h"
#include "sdk/QivCode.h"
#include "tests/framework/StartScene.h"

using namespace qiv;

namespace {

// Reached through the frame manager's animator rather than by path, since showing the banner moves
// it under the screen that asked for it.
GameObject* Banner() {
    return Qiv_FrameManager::GetInstance()->m_Animator_TopBanner->gameObject();
}

std::string BannerText() {
    return Banner()->Find("Img_gam/Text_tips")->GetComponent<Text>()->text();
}

// Calls the first-touch dispatch every frame and writes down what it hears.
class TouchLog : public Component {
    QIV_COMPONENT(TouchLog)
  public:
    std::vector<std::string> heard;
    // The dispatch is called once a frame, so a touch is heard as the frames run and not when the
    // pointer call is made.
    void Update() override {
        auto say = [this](const char* what) {
            return [this, what](Vec2 p) {
                heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                                std::to_string(static_cast<int>(p.y)));
            };
        };
        Tool::InputHandle(say("start"), say("move"), say("end"), 3);
    }
};

}  // namespace

TEST(Tool, TopBannerShowsOnceAtATimeAndPutsItselfAway) {
    LoadStartScene();
    Engine& e = Engine::Instance();
    GameObject* screen = MakeObject("Screen", e.Find("Canvas_UIs/Safe Area"));

    Tool::ShowTopBanner(&screen->transform(), "No letters here, there should be at least one letter.", true);
    EXPECT_TRUE(Banner()->activeInHierarchy());
    EXPECT_EQ(Banner()->parent(), screen);
    EXPECT_TRUE(Banner()->Find("Img_gam/W")->activeSelf());
    e.RunFor(1.0f);
    // A call made while a banner is showing is dropped whole: neither the text nor the W mark
    // changes.
    Tool::ShowTopBanner(&screen->transform(), "ignored", false);
    EXPECT_EQ(BannerText(), "No letters here, there should be at least one letter.");
    EXPECT_TRUE(Banner()->Find("Img_gam/W")->activeSelf());
    // In 0.4 s, two frames, 2 s, out 0.3 s, two frames: gone by 2.8 s.
    e.RunFor(1.6f);
    // At 2.6 s the banner is still on its way out, as 0.4 + 2 + 0.3 is already 2.7 s without the
    // extra frames. At 3.0 s it is gone.
    EXPECT_TRUE(Banner()->activeSelf());
    e.RunFor(0.4f);
    EXPECT_FALSE(Banner()->activeSelf());

    Tool::ShowTopBanner(&screen->transform(), "<color=#81ef00>Restore Purchase Successed!</color>", false);
    EXPECT_TRUE(Banner()->activeSelf());
    EXPECT_FALSE(Banner()->Find("Img_gam/W")->activeSelf());
    EXPECT_EQ(BannerText(), "<color=#81ef00>Restore Purchase Successed!</color>");

    // The screen holding it is hidden meanwhile: the banner cannot play out, so it is put away and the next
    // one shows.
    e.RunFor(0.2f);
    screen->SetActive(false);
    e.RunFor(3.0f);
    // The banner's own flag is checked, because under a hidden screen it would count as inactive
    // in the hierarchy anyway.
    EXPECT_FALSE(Banner()->activeSelf());
    GameObject* other = MakeObject("Other", e.Find("Canvas_UIs/Safe Area"));
    Tool::ShowTopBanner(&other->transform(), "Sign in with Apple failed, please try it again", false);
    // Active in the hierarchy only if the banner has left the first screen, which is still hidden.
    EXPECT_TRUE(Banner()->activeInHierarchy());
}

TEST(Tool, ScreenCaptureFlashesAndAsksTheHostToShare) {
    auto host = ScriptedHost::Install();
    Platform::Set(RuntimePlatform::Android);
    Platform::SetDataPath("/tmp/qiv-capture");
    LoadStartScene();
    Engine& e = Engine::Instance();
    GameObject* screen = MakeObject("Screen");
    GameObject* canvas = e.FindIncludingInactive("Canvas_ScreenCapture");
    int done = 0;
    // Must be listening before the capture starts, as the message comes on the first frame. The
    // failed read does not stop the flash, the callback or the share.
    LogCapture log;
    Tool::IE_ScreenCapture(screen, [&] { ++done; }, "I solved it!");
    e.RunFrames(1);
    EXPECT_TRUE(log.Contains("cannot be read"));  // no drawing back end here
    screen->SetActive(false);  // the flash runs on the frame manager once the frame is read
    EXPECT_FALSE(canvas->activeSelf());
    e.RunFrames(2);
    EXPECT_TRUE(canvas->activeSelf());
    // The share waits for the flash: it is not asked for while the canvas is still showing.
    EXPECT_FALSE(host->Called(QivCode::OP_SHARE));
    e.RunFor(1.0f);
    EXPECT_FALSE(canvas->activeSelf());
    EXPECT_EQ(done, 1);
    // Stops the test here if there was no request, since the next line reads the last one.
    ASSERT_EQ(host->Count(QivCode::OP_SHARE), 1);
    auto json = nlohmann::json::parse(host->Last(QivCode::OP_SHARE)->text);
    EXPECT_EQ(json["img"], "/tmp/qiv-capture/Screenshot.png");
    EXPECT_EQ(json["text"], "I solved it!");
}

TEST(Tool, VibrateFollowsTheSwitch) {
    auto host = ScriptedHost::Install();
    Platform::Set(RuntimePlatform::Android);
    Tool::Vibrate(1);
    Qiv_LocalData::GetInstance().m_Bool_IsPlayVibration = false;
    // With the switch off this never reaches the host, so only the first call's "1" is listed.
    Tool::Vibrate(2);
    EXPECT_EQ(host->TextsOf(QivCode::UT_VIBRATE), (std::vector<std::string>{"1"}));
}

TEST(Tool, InputHandleFollowsTheFirstTouchOnly) {
    LoadStartScene();
    Engine& e = Engine::Instance();
    auto* log = MakeObject("Touch")->AddComponent<TouchLog>();
    Input::PointerDown({100, 200});
    e.RunFrames(1);
    Input::PointerMove({120, 210});
    // The second of these frames adds no line, because a touch held still is not reported.
    e.RunFrames(2);  // moved, then held still
    Input::PointerDown({700, 700}, PointerSource::Touch);  // a second touch
    Input::PointerMove({130, 220});
    e.RunFrames(1);
    Input::PointerUp({140, 230});
    // Letting go at a new place is heard as a move to 140,230 and then an end there.
    e.RunFrames(2);
    EXPECT_EQ(log->heard, (std::vector<std::string>{"start 100,200", "move 120,210", "move 130,220",
                                                    "move 140,230", "end 140,230"}));
}

TEST(Tool, RectTransToScreenPosIsThePixelRectangle) {
    LoadStartScene();
    GameObject* box = MakeObject("Box", Engine::Instance().Find("Canvas_UIs/Safe Area"));
    box->transform().SetSizeDelta({200, 100});
    box->transform().SetAnchoredPosition({100, 50});
    box->transform().SetLocalScale({2, 1, 1});
    // The box's centre is 540 + 100 = 640 across and 960 + 50 = 1010 up. The scale makes it 400
    // wide about that centre, so the left edge is 640 - 200 = 440 and the bottom 1010 - 50 = 960.
    Rect r = Tool::RectTransToScreenPos(box->transform());
    EXPECT_FLOAT_EQ(r.x, 440);  // 1080 x 1920 screen: canvas units are pixels, the origin bottom-left
    EXPECT_FLOAT_EQ(r.y, 960);
    EXPECT_FLOAT_EQ(r.width, 400);
    EXPECT_FLOAT_EQ(r.height, 100);
}
