#pragma once
// The state of the mini-game run being played, kept in memory only: the hearts left and the levels won,
// shared by every mini-game screen, and the card figures of the events page, one per mini-game kind, made
// once and shared. Lives with the engine, so a fresh engine starts a fresh run.
//
//   RAMData& run = RAMData::Get();
//   if (--run.MiniGameVitality == 0) OpenRevive();
//   GameObject* figure = RAMData::GetEventItemAn(SubUI_Main_PersonalData_GameModel::Collect);
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"

class RAMData : public qiv::EngineSystem {
  public:
    // Levels of a full Trivia run.
    static constexpr int TriviaLevelCount = 10;
    // The card figures' templates.
    static constexpr const char* kWordsassociationPath = "Event/EventItem_Wordsassociation_An";
    static constexpr const char* kWordCollectPath = "Event/EventItem_WordCollect_An";
    static constexpr const char* kWordsortPath = "Event/EventItem_Wordsort_An";
    static constexpr const char* kWordsearchPath = "Event/EventItem_Wordsearch_An";

    // Hearts left in the run.
    int MiniGameVitality = 3;
    // Levels won in the run; the level played is this + 1.
    int MiniGameProgress = 0;

    qiv::WeakRef<qiv::GameObject> EventItem_Wordsassociation_An;
    qiv::WeakRef<qiv::GameObject> EventItem_WordCollect_An;
    qiv::WeakRef<qiv::GameObject> EventItem_Wordsort_An;
    qiv::WeakRef<qiv::GameObject> EventItem_Wordsearch_An;

    static RAMData& Get() { return qiv::Engine::Instance().System<RAMData>(); }

    // Makes every missing card figure (hidden, at the scene root), then gives the one of the kind:
    // Association, Collect, Sort or WordSearch; null for Normal and Trivia, whose cards show their
    // description instead.
    static qiv::GameObject* GetEventItemAn(SubUI_Main_PersonalData_GameModel gameModel);
};
