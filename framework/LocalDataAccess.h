#pragma once
// What the configuration and the level loader need of the save record, as a set of callables. The game
// configuration binds the unset ones to the save record when it is created, so a test can put fakes in first.
// Lives on the engine (Engine::Reset clears it). An unset callable reads as "no record": lookups answer their
// neutral value and changes are dropped.
#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"
#include "framework/ResInfo.h"

struct LocalDataAccess : qiv::EngineSystem {
    // The lucky letter fixed for a main-line level, or 0 while none is fixed.
    std::function<char16_t(int level)> GetLuckyLetter;
    // Fixes the player's current lucky letter for a level and returns it.
    std::function<char16_t(int level)> AddtLuckyLetter;
    // Level chests already taken.
    std::function<int()> GetLevelChestIndex;

    // Build-model start values.
    std::function<void(int level)> SetCurLevel;
    // Balance change with the reason "none"; false when it would go negative.
    std::function<bool(E_ResType type, int count)> AddResCount;
    // Creates the theme-pack record of a pack when missing and sets its level index.
    std::function<void(int packId)> CreateLevelBag;
    std::function<void(int packId, int levelIndex)> SetLevelBagIndex;
    std::function<void(char16_t letter)> SetLuckyLetter;
    std::function<void(int count)> SetCoinsReserveCount;
    std::function<void(int count)> SetWordSearchChestCount;
    std::function<void(int count)> SetWordSearchLevelCount;

    // Binds every unset callable to the save record (Qiv_LocalData).
    void BindSaveRecordWhereUnset();

    static LocalDataAccess& Get() { return qiv::Engine::Instance().System<LocalDataAccess>(); }
};
