// Headless screenshots of the lucky-letter chooser, the hidden-words pop-up and the level list, drawn with
// the shipped art: build/screenshots/lucky/chooser.png (the stored A with its statistics line),
// chooser_price.png (K selected, the coin price on the button), hidden_words.png (1-6 with GRAB found) and
// level_list.png (saved level 12).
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
#include "game/PopUI_HiddenWords.h"
#include "game/UI_LevelList.h"
#include "game/UI_LuckyLetter.h"
#include "support/Shots.h"

using namespace qiv;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

namespace {

// Adds the game's start scene to the plain screenshot helper. A test calls Boot first, then Mount
// for each screen it needs, and only then opens screens through the UI manager, which finds them
// by the type they were registered under.
struct LuckyShots : test::Shots {
    LuckyShots() : Shots("lucky") {}
    // Creates the screen under the manager's canvas and registers its UI component. If the
    // template cannot be instantiated, nothing is registered and null is returned, which the
    // callers assert on.
    GameObject* Mount(E_UIType type, const std::string& path) {
        auto& ui = Qiv_Manager_UI::GetInstance();
        GameObject* screen = TemplateCache::Get().Instantiate(path, ui.m_Canvas_UIs.get());
        if (screen) ui.Register(type, screen->GetComponent<Qiv_Component_UI>());
        return screen;
    }
    // Starts the player before loading the scene and gives up at the first of the two that fails.
    // The covers and the sound manager are optional: each is looked up and skipped when absent.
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
    // Makes sure the statistics line is showing, so the picture cannot be taken silently without
    // it.
    ASSERT_TRUE(chooser->m_UTxMP_WelcomeRate->gameObject()->activeSelf());
    s.Take("chooser");
    // The letter buttons are found by child name, which is the letter itself.
    ASSERT_TRUE(Input::Tap(chooser->m_URTrans_WordsLayout->FindChild("K")));
    e.RunFor(1.0f);
    ASSERT_TRUE(chooser->m_UGObj_GemPanelByStartBtn->activeSelf());
    s.Take("chooser_price");
}

TEST(LuckyLetterShots, HiddenWordsAndLevelList) {
    LuckyShots s;
    ASSERT_TRUE(s.Boot()) << s.player.error();
    Engine& e = Engine::Instance();
    ASSERT_NE(s.Mount(E_UIType::HiddenWords, "Canvas_UI/Canvas_HiddenWords"), nullptr);
    ASSERT_NE(s.Mount(E_UIType::LevelList, "Canvas_UI/Canvas_LevelList"), nullptr);
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // All saved data is written before the screens open, so that they are filled from it.
    data.m_Int_CurLevel = 12;
    data.m_Int_WordsChestCount = 4;
    // Levels are counted from 0 here, so 5 is level 1-6, the same index that is passed to the
    // pop-up further down.
    data.GetLevelHideWords(5) = {"GRAB"};
    data.GetLevelHideWords(7) = {"TOP", "POT"};
    auto& ui = Qiv_Manager_UI::GetInstance();
    ui.OpenUI(E_UIType::LevelList, E_UIKinds::UI);
    e.RunFor(1.0f);
    s.Take("level_list");
    // The list is photographed first because the pop-up opens over it.
    ui.OpenUI(E_UIType::HiddenWords, E_UIKinds::PopUi, {5});
    e.RunFor(1.0f);
    s.Take("hidden_words");
}
