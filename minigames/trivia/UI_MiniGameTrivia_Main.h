#pragma once
// The Trivia hub: the run's ten-level bar with the bronze chest half way and the gold chest at the end, the
// current level and the start button. A won question returns here and the bar slides one level on; at five
// the player may take the bronze chest, at ten the gold chest opens.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI, {isFree, packId});
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Text.h"
#include "minigames/trivia/TriviaMain_ProgressContent.h"

class UI_MiniGameTrivia_Main : public qiv::Component {
    QIV_COMPONENT(UI_MiniGameTrivia_Main)

  public:
    static constexpr float kLabelDelay = 0.2f;
    static constexpr float kUnblockDelay = 0.8f;
    static constexpr int kBronzeLevel = 5;

    // Template values.
    qiv::WeakRef<qiv::Text> levelCountTxMP;
    qiv::WeakRef<TriviaMain_ProgressContent> progressContentScript;
    qiv::WeakRef<qiv::Animator> startGameAni;  // clip "StartGamePanelNormal"
    qiv::WeakRef<qiv::GameObject> levelButtonEffect;

    // The levels won that the hub last showed.
    int curProgress = 0;
    bool isFreeLogin = false;
    int themeId = 0;

    // [bool isFreeLogin, int themeId]
    void ReadyInUI(qiv::ValueList& args);
    void OnEnable() override;
    void OnDisable() override;
    void OnClick_StartGame();
    void OnClick_Back();

    QIV_FIELDS(UI_MiniGameTrivia_Main, levelCountTxMP, progressContentScript, startGameAni, levelButtonEffect)
    QIV_HANDLERS(UI_MiniGameTrivia_Main, ReadyInUI, OnClick_StartGame, OnClick_Back)

  private:
    void Advance(int p);
    void EndAdvance();
    void SetLevelLabel(int level);
    bool advancing_ = false;
};
