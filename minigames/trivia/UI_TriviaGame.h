#pragma once
// The Trivia question screen: one question a level with four answers in a random order, the run's hearts and
// level label. A right answer plays the level-complete celebration and returns to the hub; a wrong one turns
// its button off and costs a heart, and with none left the lives-out pop-up opens.
#include <vector>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"
#include "minigames/hub/MiniGameTemplate.h"
#include "minigames/trivia/Item_TriviaGame.h"
#include "minigames/trivia/TriviaAlgorithm.h"

class UI_TriviaGame : public qiv::Component {
    QIV_COMPONENT(UI_TriviaGame)

  public:
    static constexpr int kBackground = 7;
    static constexpr float kLivesOutDelay = 0.1f;

    // Template values.
    qiv::WeakRef<MiniGameTemplate> miniGameTemplateScript;
    qiv::WeakRef<TriviaAlgorithm> triviaAlgorithmScript;
    qiv::WeakRef<qiv::Text> questionsTxMP;
    std::vector<qiv::WeakRef<Item_TriviaGame>> item_TriviaGames;

    // The questions asked in the run (kept across openings, emptied at a run's first level).
    std::vector<int> alreadySolveIds;
    TriviaAlgorithm::WordInfo wordInfo;
    int wordInfoId = -1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReadyInUI(qiv::ValueList& args);
    void UpdateBackground();
    void OnClick_Back();
    // A tapped answer button.
    void OnAnswer(Item_TriviaGame* button);

    QIV_FIELDS(UI_TriviaGame, miniGameTemplateScript, triviaAlgorithmScript, questionsTxMP, item_TriviaGames)
    QIV_HANDLERS(UI_TriviaGame, ReadyInUI, UpdateBackground, OnClick_Back)
};
