#pragma once
// The revive pop-up of the word games (Words Association, Words Collect, Words Sort) when the run's hearts
// are gone: the run's progress towards the chest, a heart for coins or a video, and on closing the failure
// confirmation.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Continue, E_UIKinds::PopUi, {GameModel::Collect});
#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

class Continue : public qiv::Component {
    QIV_COMPONENT(Continue)

  public:
    using GameModel = SubUI_Main_PersonalData_GameModel;
    static constexpr const char* kReviveText = "Revive to keep playing!";
    static constexpr const char* kLoseChestText =
        "Almost reach the chest!\nOnce failed,you'll lose the chest.\nRevive to keep playing!";

    // Template values.
    qiv::WeakRef<qiv::Image> progressImg;  // filled
    qiv::WeakRef<qiv::Text> progressTx;
    qiv::WeakRef<qiv::Text> coinCountTx;
    qiv::WeakRef<qiv::Text> desTx;

    GameModel gameModel = GameModel::Association;
    // Set by the close button: the failure confirmation follows once the pop-up has gone.
    bool isOpenQuitAndFailUI = false;

    void Awake() override;
    // [GameModel]
    void ReadyInUI(qiv::ValueList& args);
    void SuccessOutUI();
    void OnClick_Close();
    void OnClick_Buy();
    void OnClick_WatchAds();
    void ContinueGame();

    QIV_FIELDS(Continue, progressImg, progressTx, coinCountTx, desTx)
    QIV_HANDLERS(Continue, ReadyInUI, SuccessOutUI, OnClick_Close, OnClick_Buy, OnClick_WatchAds)
};
