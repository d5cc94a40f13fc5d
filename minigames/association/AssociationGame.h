#pragma once
// Words Association: a board of word chips made of word pairs (a word with its synonym or antonym). Two chips
// of a pair tapped one after the other are found; two of different pairs cost a heart of the run. All pairs
// found win the level and the ladder steps on; the last heart lost offers the revive.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/association/AssociationAlgorithm.h"
#include "minigames/association/Item_AssociationGame_Text.h"
#include "minigames/hub/MiniGameTemplate.h"

class AssociationGame : public qiv::Component {
    QIV_COMPONENT(AssociationGame)

  public:
    static constexpr const char* kPool = "Item_AssociationGame";
    static constexpr float kReviveDelay = 1.5f;
    static constexpr float kParticleTime = 1.5f;
    static constexpr float kCounterGap = 65;

    // Template values.
    qiv::WeakRef<AssociationAlgorithm> associationAlgorithm;
    qiv::WeakRef<qiv::GameObject> itemTemplate;
    qiv::WeakRef<MiniGameTemplate> miniGameTemplateScript;  // hearts, level label, win
    qiv::WeakRef<qiv::Text> progressTx;
    qiv::WeakRef<qiv::Animator> progressTxAni;
    qiv::WeakRef<qiv::GameObject> content;
    qiv::WeakRef<qiv::GameObject> progressContent;
    qiv::WeakRef<qiv::Image> gameBoxImg;
    qiv::WeakRef<qiv::GameObject> completeStepParticle;

    int difficulty = 1;
    int wordsCount = 12;
    int confuseWordsCount = 0;
    int completeCount = 0;
    std::map<std::string, std::string> levelWordsDict;
    std::vector<qiv::WeakRef<qiv::GameObject>> wordGObjs;
    qiv::WeakRef<Item_AssociationGame_Text> selectWord;
    qiv::WeakRef<qiv::GameObject> backgroundEffect;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReadyInUI(qiv::ValueList& args);
    void UpdateBackground();
    void UpdateVitality();
    void GameComplete();
    void OnClick_Pause();
    // A tapped chip.
    void OnTap(Item_AssociationGame_Text* chip);

    QIV_FIELDS(AssociationGame, associationAlgorithm, itemTemplate, miniGameTemplateScript, progressTx,
               progressTxAni, content, progressContent, gameBoxImg, completeStepParticle)
    QIV_HANDLERS(AssociationGame, ReadyInUI, UpdateBackground, OnClick_Pause)

  private:
    // The drawn pairs, each as its two texts in order: a tap pair is right when it is one of them.
    std::set<std::pair<std::string, std::string>> pairs_;
    bool IsPair(const std::string& a, const std::string& b) const;
    void LayOut();
};
