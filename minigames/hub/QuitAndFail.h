#pragma once
// The quit pop-up of a mini-game run: asks whether to leave (opened by a back or pause button) or confirms
// the failure after a refused revive. It shows the run's progress on the three-level chest bar, or on the
// ten-level Trivia bar. Quit reports the level quit and returns to the main menu; resume after a failure
// offers the revive again.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi, {false,
//   GameModel::Trivia});
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

class QuitAndFail : public qiv::Component {
    QIV_COMPONENT(QuitAndFail)

  public:
    using GameModel = SubUI_Main_PersonalData_GameModel;

    // Template values.
    qiv::WeakRef<qiv::Image> progressImg;  // filled, the three-level bar
    qiv::WeakRef<qiv::Text> progressTx;
    qiv::WeakRef<qiv::GameObject> normalChestContent;
    // Carries a TriviaMain_ProgressContent.
    qiv::WeakRef<qiv::GameObject> progressContent;

    bool isFail = false;
    // Set by the resume button: after a failure the revive follows once the pop-up has gone.
    bool isOnClickResume = false;
    GameModel gameModel = GameModel::Association;

    // [bool isFail, GameModel]
    void ReadyInUI(qiv::ValueList& args);
    void SuccessOutUI();
    void OnClick_Quit();
    void OnClick_Resume();

    QIV_FIELDS(QuitAndFail, progressImg, progressTx, normalChestContent, progressContent)
    QIV_HANDLERS(QuitAndFail, ReadyInUI, SuccessOutUI, OnClick_Quit, OnClick_Resume)
};
