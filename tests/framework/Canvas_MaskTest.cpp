#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Tool.h"
#include "tests/framework/StartScene.h"

using namespace qiv;
using Mask = Canvas_Mask::E_MaskType;

namespace {

class ClickCounter : public Component, public PointerClickHandler {
    QIV_COMPONENT(ClickCounter)
  public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

}  // namespace

TEST(Canvas_Mask, ReasonsBlockInputAndOnlyTheSdkReasonDarkens) {
    LoadStartScene();
    Engine& e = Engine::Instance();
    GameObject* maskObject = e.FindIncludingInactive("Canvas_Mask");
    Canvas_Mask* mask = maskObject->GetComponent<Canvas_Mask>();
    ASSERT_EQ(mask, Qiv_FrameManager::GetInstance()->m_Script_Mask.get());
    Image* backdrop = e.FindIncludingInactive("Canvas_Mask/Background")->GetComponent<Image>();
    GameObject* loading = e.FindIncludingInactive("Canvas_Mask/Loading");

    // The screens as the boot leaves them: the loading screen and the blur canvas out of the way.
    e.Find("Canvas_Blur")->SetActive(false);
    // A button on the screens below the mask.
    GameObject* button = MakeObject("Button", e.Find("Canvas_UIs/Safe Area"));
    button->transform().SetSizeDelta({400, 200});
    button->AddComponent<Image>();
    auto* counter = button->AddComponent<ClickCounter>();
    auto tapCounts = [&] {
        int before = counter->clicks;
        Input::Tap(button);
        e.RunFrames(3);
        return counter->clicks > before;
    };
    ASSERT_TRUE(tapCounts());

    struct Step {
        Mask reason;
        bool canClick;
        bool active, dark;
    };
    const Step steps[] = {
        {Mask::Game, true, false, false},        // clearing a reason never set: stays inactive
        {Mask::Animation, false, true, false},   // blocked, clear backdrop, no figure
        {Mask::SDK, false, true, true},          // darkened with the loading figure
        {Mask::SDK, true, true, false},          // backdrop clear again, input still blocked
        {Mask::Guide, false, true, false},
        {Mask::Animation, true, true, false},
        {Mask::Guide, false, true, false},       // a second set of the same reason
        {Mask::Guide, true, false, false},       // one clear undoes both
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(static_cast<int>(s.reason)) + (s.canClick ? " clear" : " set"));
        Tool::SetCanClick(s.reason, s.canClick);
        EXPECT_EQ(maskObject->activeSelf(), s.active);
        EXPECT_EQ(Tool::MaskIsVisible(), s.active);
        EXPECT_EQ(backdrop->color(), s.dark ? (Color{0, 0, 0, 0.6f}) : Color::Clear());
        EXPECT_EQ(loading->activeSelf(), s.dark);
        EXPECT_EQ(tapCounts(), !s.active);
    }
}
