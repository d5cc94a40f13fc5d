// Headless screenshots of the lucky-letter chooser, drawn with the shipped art:
// build/screenshots/lucky/chooser.png (the stored A with its statistics line) and chooser_price.png (K
// selected, the coin price on the button).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/Input.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "game/UI_LuckyLetter.h"
#include "support/Shots.h"

using namespace qiv;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

namespace {

struct LuckyShots : test::Shots {
    LuckyShots() : Shots("lucky") {}
    GameObject* Mount(E_UIType type, const std::string& path) {
        auto& ui = Qiv_Manager_UI::GetInstance();
        GameObject* screen = TemplateCache::Get().Instantiate(path, ui.m_Canvas_UIs.get());
        if (screen) ui.Register(type, screen->GetComponent<Qiv_Component_UI>());
        return screen;
    }
    bool Boot() {
        if (!player.Start()) return false;
        if (TemplateCache::Get().LoadScene("Scenes/Start").empty()) return false;
        for (const char* cover : {"Canvas_Sign", "Canvas_Blur"})
            if (GameObject* g = Engine::Instance().Find(cover)) g->SetActive(false);
        if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->Init();
        Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
        return true;
    }
};

}  // namespace

TEST(LuckyLetterShots, Chooser) {
    LuckyShots s;
    ASSERT_TRUE(s.Boot()) << s.player.error();
    Engine& e = Engine::Instance();
    GameObject* screen = s.Mount(E_UIType::LuckyLetter, "Canvas_UI/Canvas_LuckyLetter");
    ASSERT_NE(screen, nullptr);
    auto* chooser = screen->GetComponent<UI_LuckyLetter>();
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::LuckyLetter, E_UIKinds::UI, {static_cast<int>(UI_LuckyLetter::E_Entry::Main)});
    e.RunFor(1.0f);
    ASSERT_TRUE(chooser->m_UTxMP_WelcomeRate->gameObject()->activeSelf());
    s.Take("chooser");
    ASSERT_TRUE(Input::Tap(chooser->m_URTrans_WordsLayout->FindChild("K")));
    e.RunFor(1.0f);
    ASSERT_TRUE(chooser->m_UGObj_GemPanelByStartBtn->activeSelf());
    s.Take("chooser_price");
}
