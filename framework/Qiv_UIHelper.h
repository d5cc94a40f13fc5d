/*
 * Ties together a screen's number, name and template, so that one enum value is enough to load,
 * register and open it. Renaming a type here also changes the path its template is loaded from.
 */
#pragma once
// The screen types. The name of each type names its template, "Canvas_UI/Canvas_" followed by the name.
#include <cstdint>
#include <string>

#include "engine/template/Fields.h"

class Qiv_UIHelper {
  public:
    // The boot in Sign.cpp loads templates by casting the numbers from 1 up to this type, so a gap
    // in the run would make it ask for a path ending in a bare number.
    enum class E_UIType : std::int32_t {
        // Marks the end of the screen manager's back-chain and is no screen; the boot's loading
        // starts at 1.
        None = 0,
        GameComplete = 1,
        Game = 2,
        GemChangeLuckyLetter = 3,
        HiddenWords = 4,
        WordsChest = 5,
        Login = 6,
        LuckyLetter = 7,
        Main = 8,
        SaveProgress = 9,
        Setting = 10,
        BuyMoreHints = 11,
        OpenChest = 12,
        LevelChest = 13,
        Pause = 14,
        Shop = 15,
        GameTargetTip = 16,
        // The boot loads this template but registers no screen for it.
        GameGuide = 17,
        BuySuccess = 18,
        HowToPlay = 19,
        Aimer = 20,
        LevelBagDetails = 21,
        DailyReward = 22,
        AssociationGame = 23,
        Continue = 24,
        QuitAndFail = 25,
        MiniGame_Main = 26,
        LevelList = 27,
        StarterBundle = 28,
        Valentine = 29,
        RemoveAds = 30,
        CollectGame = 31,
        CoinsReserve = 32,
        SortGame = 33,
        TriviaContinue = 34,
        TriviaGame = 35,
        MiniGameTrivia_Main = 36,
        LivesOut = 37,
        WordSearchDetails = 38,
        WordSearch = 39,
        End = 40,
    };

    // The type's name ("GameComplete"); the number as text for a value outside the table.
    static std::string GetName(E_UIType type);
    // "Canvas_UI/Canvas_" + the type's name.
    static std::string GetTemplatePath(E_UIType type);
};

// A type left out of this list would get its number as its name, so 15 would give
// "Canvas_UI/Canvas_15" in place of "Canvas_UI/Canvas_Shop".
QIV_ENUM_NAMES(Qiv_UIHelper::E_UIType, None, GameComplete, Game, GemChangeLuckyLetter, HiddenWords, WordsChest,
               Login, LuckyLetter, Main, SaveProgress, Setting, BuyMoreHints, OpenChest, LevelChest, Pause, Shop,
               GameTargetTip, GameGuide, BuySuccess, HowToPlay, Aimer, LevelBagDetails, DailyReward,
               AssociationGame, Continue, QuitAndFail, MiniGame_Main, LevelList, StarterBundle, Valentine,
               RemoveAds, CollectGame, CoinsReserve, SortGame, TriviaContinue, TriviaGame, MiniGameTrivia_Main,
               LivesOut, WordSearchDetails, WordSearch, End)
