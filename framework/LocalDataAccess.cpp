/*
 * Fills the empty callables of the access set with lambdas that read or change the save record.
 * Each one is tested on its own, so a caller may preset some and leave the rest to be bound here,
 * and a second call replaces nothing.
 */
#include "framework/LocalDataAccess.h"

#include "framework/Qiv_LocalData.h"

void LocalDataAccess::BindSaveRecordWhereUnset() {
    // The record is looked up on each call and not captured, so a bound callable holds no
    // reference to one particular instance.
    auto data = []() -> Qiv_LocalData& { return Qiv_LocalData::GetInstance(); };
    if (!GetLuckyLetter) GetLuckyLetter = [data](int level) { return data().GetLuckyLetter(level); };
    if (!AddtLuckyLetter) AddtLuckyLetter = [data](int level) { return data().AddtLuckyLetter(level); };
    if (!GetLevelChestIndex) GetLevelChestIndex = [data] { return data().m_Int_LevelChestIndex; };
    if (!SetCurLevel) SetCurLevel = [data](int level) { data().m_Int_CurLevel = level; };
    if (!AddResCount)
        AddResCount = [data](E_ResType type, int count) { return data().AddResCount(type, count, 0); };
    // Called only for its effect of creating a missing record; the returned pack is dropped.
    if (!CreateLevelBag) CreateLevelBag = [data](int packId) { data().GetLevelBag(packId); };
    if (!SetLevelBagIndex)
        SetLevelBagIndex = [data](int packId, int index) {
            data().GetLevelBag(packId).m_Int_LevelIndex = index;
        };
    if (!SetLuckyLetter) SetLuckyLetter = [data](char16_t letter) { data().m_Char_LuckyLetter = letter; };
    if (!SetCoinsReserveCount) SetCoinsReserveCount = [data](int count) { data().coinsReserveCount = count; };
    if (!SetWordSearchChestCount)
        SetWordSearchChestCount = [data](int count) { data().m_WordSearchChestCount = count; };
    if (!SetWordSearchLevelCount)
        SetWordSearchLevelCount = [data](int count) { data().m_WordSearchLevelCount = count; };
}
