#pragma once
// A chip game of a ladder run (Words Association, Words Collect) on its shipped template over the real ladder,
// started from the ladder's start button, with its chips at hand; and its word-list component on an object of
// its own.
//
//   struct Board : WordBoardHarness<CollectGame> {
//       Board() : WordBoardHarness(E_UIType::CollectGame, Model::Collect, [](CollectGame* g) { ... }) {}
//   };
//   WordListObject<CollectAlgorithm> al("MiniGames/CollectWords");
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Input.h"
#include "minigames/association/Item_AssociationGame_Text.h"
#include "support/MiniGameHarness.h"

namespace qiv::test {

// The list component loaded from text, or from the shipped asset when text is empty.
template <class List>
struct WordListObject {
    GameObject* object = GameObject::Create("Algorithm");
    List* a = object->AddComponent<List>();
    WordListObject(const std::string& asset, const std::string& text) {
        a->wordsAsset = "test list";
        a->Load(text.empty() ? *Assets::LoadText(asset) : text);
    }
    ~WordListObject() { GameObject::Destroy(object); }
};

// Screen_ is the game component (a base member named Game hides a parameter of that name).
template <class Screen_>
struct WordBoardHarness : MiniGameHarness {
    Screen_* game = nullptr;
    // beforeStart runs on the woken game (a test's list replaces the shipped one there) and the ladder opened,
    // before the start button is tapped.
    WordBoardHarness(E_UIType screen, GameModel model, const std::function<void(Screen_*)>& beforeStart) {
        h.Mount(screen);
        game = Screen<Screen_>(screen);
        game->gameObject()->SetActive(true);  // woken once, so a test's list replaces the shipped one
        game->gameObject()->SetActive(false);
        h.Manager().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {model, false, 0});
        h.Run(0.3f);
        beforeStart(game);
        Start();
        host->ClearCalls();
        h.TakeLog();
    }
    void Start() {
        ASSERT_TRUE(h.Tap("Canvas_MiniGame_Main(Clone)/Content/StartGamePanel/UBtn_Start"));
        h.Frames(2);
        h.Run(0.2f);
    }
    std::vector<Item_AssociationGame_Text*> Chips() {
        std::vector<Item_AssociationGame_Text*> out;
        for (auto& g : game->wordGObjs)
            if (g) out.push_back(g->template GetComponent<Item_AssociationGame_Text>());
        return out;
    }
    // The nth chip showing that text.
    Item_AssociationGame_Text* Chip(const std::string& text, int nth = 0) {
        for (auto* c : Chips())
            if (c->GetText() == text && nth-- == 0) return c;
        return nullptr;
    }
    void Tap(Item_AssociationGame_Text* chip) {
        ASSERT_NE(chip, nullptr);
        ASSERT_TRUE(Input::Tap(chip->text->gameObject()));
        h.Frames(2);
    }
};

}  // namespace qiv::test
