#pragma once
// Words Collect: one to three target words (heads of word groups), each with a count, over a board of word
// chips: their related words mixed with unrelated ones. A related chip tapped flies to its target and counts;
// any other costs a heart of the run. Every target complete wins the level and the ladder steps on; the last
// heart lost offers the revive.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/association/Item_AssociationGame_Text.h"
#include "minigames/collect/CollectAlgorithm.h"
#include "minigames/hub/MiniGameTemplate.h"

class CollectGame : public qiv::Component {
    QIV_COMPONENT(CollectGame)

  public:
    static constexpr const char* kPool = "Item_CollectGame";
    static constexpr float kReviveDelay = 1.5f;
    static constexpr float kFlightTime = 0.3f;
    static constexpr float kTrailLife = 1.2f;
    static constexpr float kCompleteAlpha = 0.7f;
    static constexpr float kCompleteFade = 0.3f;
    static constexpr float kBlockGap = 60;

    struct WordProgress {
        std::string word;
        int progress = 0;
        int count = 0;
        bool IsComplete() const { return progress == count; }
    };

    // Template values.
    qiv::WeakRef<CollectAlgorithm> collectAlgorithm;
    qiv::WeakRef<qiv::GameObject> itemTemplate;
    qiv::WeakRef<MiniGameTemplate> miniGameTemplateScript;  // hearts, level label, win
    std::vector<qiv::WeakRef<qiv::Text>> targetTxMPs;
    qiv::WeakRef<qiv::Image> gameBoxImg;
    qiv::WeakRef<qiv::GameObject> targetContent;
    qiv::WeakRef<qiv::GameObject> content;
    qiv::WeakRef<qiv::GameObject> trailTemplate;

    int difficulty = 1;
    qiv::WeakRef<qiv::GameObject> backgroundEffect;
    // A related word on the board and its head.
    std::map<std::string, std::string> dict;
    std::vector<WordProgress> targetWords;
    std::vector<qiv::WeakRef<qiv::GameObject>> wordGObjs;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReadyInUI(qiv::ValueList& args);
    void UpdateBackground();
    void UpdateVitality();
    void UpdateTargetTextProgress(int index);
    void PlayGetWordAnimation(qiv::Vec3 position, int index);
    void GameComplete();
    void OnClick_Pause();
    // A tapped chip.
    void OnTap(Item_AssociationGame_Text* chip);

    QIV_FIELDS(CollectGame, collectAlgorithm, itemTemplate, miniGameTemplateScript, targetTxMPs, gameBoxImg,
               targetContent, content, trailTemplate)
    QIV_HANDLERS(CollectGame, ReadyInUI, UpdateBackground, OnClick_Pause)

  private:
    void LayOut();
};
