#pragma once
// What the three word games of a ladder run (Words Association, Words Collect, Words Sort) share: the chip
// taps and revives they listen to, the level's background and music row, the level start, the chip pool, a
// heart lost with the revive after it, the pause and the win back to the ladder.
//
//   WordGameRun::Listen(this, [this] { UpdateVitality(); }, [this](Item_AssociationGame_Text* c) { OnTap(c); });
//   difficulty = WordGameRun::StartLevel("collect", miniGameTemplateScript.get());
//   if (const auto* row = WordGameRun::LevelRow<CollectBackgroundMusicEffectConfig>("CollectGame")) ...
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "meta/RAMData.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "minigames/association/Item_AssociationGame_Text.h"
#include "minigames/hub/MiniGameTemplate.h"

namespace WordGameRun {

using GameModel = SubUI_Main_PersonalData_GameModel;

// The row of the level being played in the game's background and music table (rows by position); null, with
// a log line naming the screen, when the table or its row is missing.
template <class Table>
const typename Table::Row* LevelRow(const char* screen) {
    Table* table = Table::Instance();
    const int row = RAMData::Get().MiniGameProgress;
    if (!table || row < 0 || row >= static_cast<int>(table->dataArray.size())) {
        qiv::LogError(std::string(screen) + ": no background and music row " + std::to_string(row));
        return nullptr;
    }
    return &table->dataArray[static_cast<std::size_t>(row)];
}

// Redraws the hearts on a revive and hands every tapped chip to onTap, while the owner's object lives.
void Listen(qiv::Component* owner, std::function<void()> onAddVitality,
            std::function<void(Item_AssociationGame_Text*)> onTap);
// The effect clip.
void Effect(const char* name);
// The level's music while the screen is active; the menu's once it is hidden.
void PlayMusic(const std::string& clip);
void PlayMenuMusic();
// The level-start analytics with the game's "text_2", the hearts and level label; the level's difficulty
// (1 to 3).
int StartLevel(const char* analyticsName, MiniGameTemplate* hud);
// The level's background picture behind the screen, and its moving effect as the screen's first child in
// place of the one before (none for kNoBackground, a level without its row).
constexpr int kNoBackground = -1;
void ShowBackground(int background);
void ReplaceBackgroundEffect(qiv::WeakRef<qiv::GameObject>& effect, int background, qiv::GameObject* owner);
// The board's chips for the words, in order: the old chips back to the pool, then one from the pool (or a new
// copy of the template) per word under content.
void FillChips(std::vector<qiv::WeakRef<qiv::GameObject>>& chips, const std::vector<std::string>& words,
               const char* pool, qiv::GameObject* content, const qiv::GameObject* itemTemplate);
// A wrong move: one heart less with its animation; at none, input is blocked and the revive pop-up opens
// after the delay (the block is lifted when the screen hides first).
void LoseHeart(qiv::Component* owner, MiniGameTemplate* hud, GameModel model, float reviveDelay);
// The pause: the quit pop-up, the run going on behind it.
void Pause(GameModel model);
// The win sequence, then back to the ladder, which steps on.
void Win(MiniGameTemplate* hud, GameModel model, const char* analyticsName);

}  // namespace WordGameRun
