#pragma once
// The real level screen from its shipped template over the stub screens: a shipped level opened and played to
// its start, then driven by taps, typed words and dragged cards with the engine clock advanced.
//
//   class CardScreen : public qiv::test::LevelScreenFixture {};
//   TEST_F(CardScreen, ...) { Play(1, 3); Type("HAPPY"); EXPECT_EQ(Collected(), "1"); }
//
// MenuScreenFixture does the same on the menu harness (packaged assets only, stand-ins made by Stub).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "game/UI_Game.h"
#include "sdk/QivInternalCode.h"
#include "support/MenuHarness.h"
#include "support/ScreenHarness.h"

namespace qiv::test {

// One engine frame, in seconds.
inline constexpr float kFrame = 1.0f / 60;

// The level-list index of chapter-level ("1-3"), or -1.
inline int IndexOf(int chapter, int level) {
    const auto& list = Qiv_Config::GetInstance()->m_List_LevelInfo;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].m_Int_ChapterIndex == chapter && list[i].m_Int_LevelIndex == level) return static_cast<int>(i);
    return -1;
}

// Runs at most `frames` frames until play starts, then closes the target tip when it is on top (a stub waits
// for its close).
template <class Harness>
void UntilPlay(Harness& h, UI_Game* game, int frames = 900) {
    for (int i = 0; i < frames && game->m_E_GameState != UI_Game::E_GameState::Normal; ++i) h.Frames(1);
    ASSERT_EQ(game->m_E_GameState, UI_Game::E_GameState::Normal);
    if (h.Manager().GetTopInUIType() == E_UIType::GameTargetTip) h.Manager().CloseTopInUI();
}

// The target words found so far: "1" per found word, "0" per open one.
inline std::string CollectedOf(const UI_Game* game) {
    std::string out;
    for (bool c : game->m_Array_IsComplete) out += c ? '1' : '0';
    return out;
}

// The analytics events of that id sent to the host.
inline std::vector<Json> EventsOf(const ScriptedHost& host, const std::string& id) {
    std::vector<Json> out;
    for (const std::string& t : host.TextsOf(QivInternalCode::GA_EVENT)) {
        Json j = Json::parse(t, nullptr, false);
        if (j.is_object() && j.value("event_id", "") == id) out.push_back(j);
    }
    return out;
}

// The level screen mounted on the stub screens of an Android phone with a scripted host and a fake clock, the
// tutorial off and a fresh record.
class LevelScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Set(RuntimePlatform::Android);
        h = std::make_unique<ScreenHarness>();
        host = ScriptedHost::Install();
        clock = FakeDeviceClock::Install();
        Qiv_Component_UI* ui = h->Mount(E_UIType::Game);
        ASSERT_NE(ui, nullptr);
        game = ui->gameObject()->GetComponent<UI_Game>();
        ASSERT_NE(game, nullptr);
        Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
        Qiv_LocalData::GetInstance() = Qiv_LocalData();
    }
    void TearDown() override {
        h.reset();
        DeviceClock::Reset();
    }

    static Qiv_LocalData& Data() { return Qiv_LocalData::GetInstance(); }

    // Opens the level of that list index as the map does.
    void OpenLevel(int index) {
        h->Manager().RetryOpenUI(E_UIType::Game, E_UIKinds::UI, {GameEntrance::Normal, index});
    }
    // The level opened and run until play starts; the target tip closed, the opening settled.
    void Play(int index) {
        OpenLevel(index);
        UntilPlay(*h, game);
        if (HasFatalFailure()) return;
        h->Settle();
    }
    void Play(int chapter, int level) { Play(IndexOf(chapter, level)); }

    void RunFor(float s) { Engine::Instance().RunFor(s); }
    // Runs frames until the condition holds; the seconds it took, or -1.
    template <class F>
    float Until(F done, float limit = 6) {
        float t = 0;
        while (!done()) {
            if (t > limit) return -1;
            h->Frames(1);
            t += kFrame;
        }
        return t;
    }

    // A tap on the object; the press lands on the next frame, the click on the one after.
    void Click(GameObject* g) {
        ASSERT_TRUE(Input::Tap(g));
        h->Frames(2);
    }
    // A tap at the object's centre, delivered to whatever is drawn on top there.
    void TapAt(const GameObject* g) {
        Input::TapAt(Input::CenterOf(g));
        h->Frames(2);
    }
    // Whether the object (or a child) is the first hit at its centre.
    static bool OnTop(GameObject* g) {
        std::vector<RaycastResult> hits;
        UISystem::Get().RaycastAll(Input::CenterOf(g), hits);
        for (GameObject* o = hits.empty() ? nullptr : hits.front().gameObject; o; o = o->parent())
            if (o == g) return true;
        return false;
    }
    // The first board button of the letter that is free and shown.
    Item_Game_WordButton* FreeButton(char letter) const {
        for (auto& b : game->m_List_WordButton)
            if (b && b->GetLetter() == letter && b->GetState() == Item_Game_WordButton::E_State::Normal &&
                b->gameObject()->activeInHierarchy())
                return b.get();
        return nullptr;
    }
    // Taps the word on the board, letter by letter; with waitOnTop each letter only once no letter flying into
    // the row passes over its button.
    void TapWord(const std::string& word, bool waitOnTop = true) {
        for (char c : word) {
            Item_Game_WordButton* button = FreeButton(c);
            ASSERT_NE(button, nullptr) << c << " of " << word;
            for (int i = 0; waitOnTop && i < 30 && !OnTop(button->gameObject()); ++i) h->Frames(1);
            ASSERT_TRUE(Input::Tap(button->gameObject()));
            h->Frames(2);
        }
    }
    // Types the word, checks the row took it and lets it be submitted.
    void Type(const std::string& word) {
        TapWord(word);
        if (HasFatalFailure()) return;
        ASSERT_EQ(game->m_Str_InputWords, word);
        RunFor(0.5f);
    }

    Item_Game_PropBtn* Card(E_PropType type) const {
        for (auto& c : game->m_List_PropBtn)
            if (c && c->GetPropType() == type) return c.get();
        return nullptr;
    }
    // The letters in the typed row.
    std::string Row() const {
        std::string out;
        for (int i = 0; i < game->m_Script_InputWords->Count(); ++i)
            if (Item_Game_WordButton* b = game->m_Script_InputWords->At(i)) out += b->GetLetter();
        return out;
    }
    // The screen point of a row-local x (on the row's line).
    Vec2 RowPoint(float x) const { return game->m_Script_InputWords->transform().LocalToScreen({x, 0}); }

    // Presses at the point, drags in small steps to the other and hovers there; no release.
    void DragFromTo(Vec2 from, Vec2 to) {
        Input::PointerDown(from);
        h->Frames(2);
        const int steps = 30;
        for (int i = 1; i <= steps; ++i) {
            Input::PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            h->Frames(1);
        }
        Hover(to);
    }
    // Presses a card, drags it to the point and lets the card catch up; no release.
    void DragTo(Item_Game_PropBtn* card, Vec2 to) {
        DragFromTo(Input::CenterOf(card->m_UImg_PropBtn->gameObject()), to);
    }
    // Small moves on the spot, so the card settles over the finger.
    void Hover(Vec2 to) {
        for (int i = 0; i < 20; ++i) {
            Input::PointerMove(to + Vec2{static_cast<float>(i % 2), 0});
            h->Frames(1);
        }
    }
    void Drop(Vec2 at) {
        Input::PointerUp(at);
        h->Frames(1);
    }

    // The top banner's text, or "" while it is hidden.
    std::string Banner() const {
        Animator* banner = Qiv_FrameManager::GetInstance()->m_Animator_TopBanner.get();
        if (!banner || !banner->gameObject()->activeSelf()) return "";
        GameObject* tips = banner->gameObject()->Find("Img_gam/Text_tips");
        return tips ? tips->GetComponent<Text>()->text() : "";
    }
    // The clips started since the log was last taken.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const std::string& line : HookLog())
            if (line.rfind("sound:", 0) == 0) out.push_back(line.substr(6));
        return out;
    }
    bool Played(const std::string& clip) const {
        const auto s = Sounds();
        return std::find(s.begin(), s.end(), clip) != s.end();
    }
    std::string Collected() const { return CollectedOf(game); }
    std::vector<Json> Events(const std::string& id) const { return EventsOf(*host, id); }
    static bool Masked(Canvas_Mask::E_MaskType reason) {
        Canvas_Mask* mask = Qiv_FrameManager::GetInstance()->m_Script_Mask.get();
        return mask && mask->IsSet(reason);
    }

    std::shared_ptr<ScriptedHost> host;
    std::shared_ptr<FakeDeviceClock> clock;
    std::unique_ptr<ScreenHarness> h;
    UI_Game* game = nullptr;
};

// The menu harness's start scene on an Android phone with a scripted host and a fake clock, the tutorial off;
// the test mounts its screens and stand-ins (MountGame for the level screen).
class MenuScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        h = std::make_unique<MenuHarness>(RuntimePlatform::Android);
        host = ScriptedHost::Install();
        clock = FakeDeviceClock::Install();
        Qiv_FrameManager::GetInstance()->m_Is_Guide = false;
    }
    void TearDown() override {
        h.reset();
        DeviceClock::Reset();
    }
    // The level screen from its shipped template.
    void MountGame() {
        Qiv_Component_UI* ui = h->Mount(E_UIType::Game);
        ASSERT_NE(ui, nullptr);
        game = ui->gameObject()->GetComponent<UI_Game>();
        ASSERT_NE(game, nullptr);
    }
    std::string Collected() const { return CollectedOf(game); }
    std::vector<Json> Events(const std::string& id) const { return EventsOf(*host, id); }

    std::unique_ptr<MenuHarness> h;
    std::shared_ptr<ScriptedHost> host;
    std::shared_ptr<FakeDeviceClock> clock;
    UI_Game* game = nullptr;
};

}  // namespace qiv::test
