#pragma once
// The ladder of a word-game run (Words Association, Words Collect, Words Sort): three rungs (normal, hard,
// super hard) with their ticks, the progress bar, the level number with its difficulty word, and the start
// button. A won level returns here and the ladder steps on; after the third the run's chest opens.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI, {GameModel::Collect, isFree,
//   packId});
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Qiv_WipesLight.h"
#include "meta/Item_Map_Level.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

class MiniGame_Main : public qiv::Component {
    QIV_COMPONENT(MiniGame_Main)

  public:
    using GameModel = SubUI_Main_PersonalData_GameModel;
    static constexpr float kFillTime = 0.8f;
    static constexpr float kLabelDelay = 0.2f;
    static constexpr float kUnblockDelay = 0.8f;
    static constexpr int kLevels = 3;

    // Template values.
    qiv::WeakRef<qiv::Text> titleTxMP;
    qiv::WeakRef<qiv::Text> desTxMP1;
    qiv::WeakRef<qiv::Text> desTxMP2;
    qiv::WeakRef<qiv::Text> levelCountTx;
    qiv::WeakRef<qiv::Text> hardTx;
    qiv::WeakRef<qiv::Image> progressImg;  // filled, 0.5 a won level
    std::vector<qiv::WeakRef<Item_Map_Level>> nodes;
    std::vector<qiv::WeakRef<qiv::SkeletonAnimation>> bingos;
    qiv::WeakRef<qiv::Image> startBtnBackground;
    // The start button's picture by levels won.
    std::vector<std::string> startBtnSps;
    // The look (colour) of the level number and the difficulty word by levels won.
    std::vector<qiv::Color> levelFontMaterial;
    qiv::WeakRef<qiv::GameObject> levelButtonEffect;
    qiv::WeakRef<Qiv_WipesLight> wipesLight;
    qiv::WeakRef<qiv::Animator> startGameAni;  // clip "StartGamePanelNormal"

    GameModel gameModel = GameModel::Association;
    bool isFreeLogin = false;
    int themeId = 0;
    // The won levels the ladder shows; behind the run's progress while an advance is due.
    int progress = 0;

    // [GameModel, bool isFreeLogin, int themeId]
    void ReadyInUI(qiv::ValueList& args);
    void UpdateLevelCountUI();
    void UpdateLevelNode(int i);
    void UpdateUI();
    void OnDisable() override;
    void OnClick_StartAssociationGame();
    void OnClick_Back();

    QIV_FIELDS(MiniGame_Main, titleTxMP, desTxMP1, desTxMP2, levelCountTx, hardTx, progressImg, nodes, bingos,
               startBtnBackground, startBtnSps, levelFontMaterial, levelButtonEffect, wipesLight,
               startGameAni)
    QIV_HANDLERS(MiniGame_Main, ReadyInUI, UpdateUI, OnClick_StartAssociationGame, OnClick_Back)

  private:
    void OpenNextLevel();
    void EndAdvance();
    bool advancing_ = false;
};
