#pragma once
// The Word Search screen: one level (title, answer list, generated grid) played by dragging across the grid
// from an answer's first letter to its last, with a hint button and a win sequence that raises the saved
// progress when the level was the current one and returns to the level map.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Skeleton.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "meta/PopUI_Pause.h"
#include "minigames/wordsearch/InGallonsOrLitersBox.h"
#include "minigames/wordsearch/WordSearchConfigManager.h"
#include "minigames/wordsearch/WordSearchLevelGeneration.h"
#include "minigames/wordsearch/WordSearch_GameContent.h"
#include "minigames/wordsearch/WordSearch_LineManager.h"
#include "minigames/wordsearch/WordSearch_TipBox.h"

class WordSearch : public qiv::Component, public WordSearch_PauseSeam {
    QIV_COMPONENT(WordSearch)

  public:
    static constexpr const char* kBackgroundEffect = "gameBg/effect_beij_2";
    static constexpr int kBackground = 2;

    qiv::WeakRef<qiv::Text> levelCountTxMP;
    qiv::WeakRef<qiv::Text> titleTxMp;
    qiv::WeakRef<InGallonsOrLitersBox> inGallonsOrLitersBox;
    qiv::WeakRef<WordSearch_TipBox> tipBox;
    qiv::WeakRef<WordSearch_GameContent> gameContent;
    qiv::WeakRef<WordSearch_LineManager> lineManager;
    qiv::WeakRef<qiv::GameObject> tuoWeiEffectPrefab;
    qiv::WeakRef<qiv::GameObject> redPointGObj;
    qiv::WeakRef<qiv::GameObject> addGObj;
    qiv::WeakRef<qiv::SkeletonAnimation> paiShouSkeGra;
    qiv::WeakRef<qiv::Animator> gameEndTitleAni;
    qiv::WeakRef<qiv::GameObject> yanHuaGObj;
    qiv::WeakRef<qiv::GameObject> diHuangGObj;

    int curLevel = 0;
    WordSearchConfigManager::LevelInfo levelInfo;
    std::vector<std::string> answers;
    std::vector<WordSearchLevelGeneration::Location> wordStartIndexess;
    std::map<std::string, bool> completeDict;
    std::map<std::string, bool> hintDict;
    std::vector<qiv::WeakRef<WordSearch_PuzzleWord>> puzzleWords;
    qiv::WeakRef<WordSearch_Line> line;
    qiv::WeakRef<qiv::GameObject> backgroundEffect;

    static WordSearch* GetInstance() { return instance; }
    int GetCurLevel() const override { return curLevel; }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    void ReadyInUI(qiv::ValueList& args);
    void GameStart(int levelIndex);
    // Plays a given grid with these answers: the answer list, the start cells, the cells, fresh bars and
    // dictionaries, the background effect (the steps of GameStart after the grid is made).
    void PlayGrid(std::vector<std::string> levelAnswers, WordSearchLevelGeneration::Puzzle grid);
    void UpdateBackground();
    void OnClick_Pause();
    void OnClick_Hint();
    void UpdateHintCount();
    void GameComplete();

    // The drag handlers (bound to the cells' events).
    void OnPuzzleWordDown(WordSearch_PuzzleWord* cell, const qiv::PointerEventData& data);
    void OnPuzzleWordMove(const qiv::PointerEventData& data);
    void OnPuzzleWordUp();
    void UpdateLineUI(const qiv::PointerEventData& pointerEventData);
    // The cells after the first along `dir` whose centres lie within reach of the end point.
    std::vector<WordSearch_PuzzleWord*> GetConnectedPuzzleWords(int dir, qiv::Vec2 endPoint) const;

    // The generated grid of the level being played.
    const WordSearchLevelGeneration::Puzzle& GetGrid() const { return grid_; }
    bool IsComplete() const { return !answers.empty() && completeDict.size() >= answers.size(); }

    QIV_FIELDS(WordSearch, levelCountTxMP, titleTxMp, inGallonsOrLitersBox, tipBox, gameContent, lineManager,
               tuoWeiEffectPrefab, redPointGObj, addGObj, paiShouSkeGra, gameEndTitleAni, yanHuaGObj, diHuangGObj)
    QIV_HANDLERS(WordSearch, ReadyInUI, UpdateBackground, OnClick_Pause, OnClick_Hint)

  private:
    static inline WordSearch* instance = nullptr;
    WordSearchLevelGeneration::Puzzle grid_;
    bool winning_ = false;
};
