#pragma once
// The level-start target tip: on a blurred screen it borrows the level screen's own target (the puzzle
// word's letters or the picture stages), lays it out in its middle for a moment, and gives it back: the
// letters fly down into place one after another, the pictures return to the first stage.
//
//   Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::GameTargetTip, E_UIKinds::BlurUI, {GameModel::Words, items});
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "framework/Tool_Data.h"
#include "game/Item_Game_WinterFun.h"
#include "game/Item_Game_Word.h"

class BlurUI_GameTargetTip : public qiv::Component {
    QIV_COMPONENT(BlurUI_GameTargetTip)

  public:
    // Seconds the target stays in the middle once the tip is shown.
    static constexpr float kShowTime = 1.5f;
    static constexpr float kFlyGap = 0.04f;
    static constexpr float kFlyTime = 0.4f;
    // Where the first picture stage stands on the level screen.
    static constexpr qiv::Vec3 kStagePosition{0, 50, 0};

    qiv::WeakRef<qiv::GameObject> m_UTrans_WordsContent;
    qiv::WeakRef<qiv::GameObject> m_UTrans_TmpWordsContent;
    qiv::WeakRef<qiv::GameObject> m_UTrans_OldParent;
    std::vector<float> m_List_OldWorldPointY;
    std::vector<qiv::WeakRef<Item_Game_Word>> m_List_Word;
    std::vector<qiv::WeakRef<Item_Game_WinterFun>> m_List_Winter;
    GameModel m_GameModel = GameModel::Words;

    void Awake() override;

    // Screen hooks.
    void ReadyInUI(qiv::ValueList& args);
    void SuccessIn();
    void SuccessOut();
    // Called by the closing animation.
    void EventFunc_FlyWords();

    QIV_FIELDS(BlurUI_GameTargetTip, m_UTrans_WordsContent, m_UTrans_TmpWordsContent)
    QIV_HANDLERS(BlurUI_GameTargetTip, ReadyInUI, SuccessIn, SuccessOut, EventFunc_FlyWords)
};
