#pragma once
// The typed-word row: lays out the typed letters, takes board letters in and sends them back, makes the
// letters that cards produce and plays the card changes on them. The level screen keeps the typed word as
// text and reads the row's ordered letter list.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/template/Fields.h"
#include "game/Item_Game_WordButton.h"

class Component_Game_InputWords : public qiv::Component {
    QIV_COMPONENT(Component_Game_InputWords)

  public:
    static constexpr float kLayoutY = -4.0f;
    static constexpr float kLayoutTime = 0.2f;
    static constexpr float kFlashDelay = 0.1f;   // one-letter changes
    static constexpr float kChangeDelay = 0.2f;  // whole-word changes and Combine
    static constexpr float kFlashTime = 1.0f;
    static constexpr float kClearStep = 0.02f;
    static constexpr const char* kChangeSound = "WordCombine";
    static constexpr const char* kLuckyInClip = "Item_Game_WordButton_LuckyIn";
    static constexpr const char* kLuckyClip = "Item_Game_WordButton_Lucky";

    int m_Int_Space = 10;
    qiv::WeakRef<qiv::GameObject> m_Prefab_TiLiangEffect;      // one-letter flash (a template)
    qiv::WeakRef<qiv::GameObject> m_Prefab_ZiTiTiLiangEffect;  // whole-row flash (an object of the row)
    qiv::WeakRef<qiv::GameObject> m_Prefab_WordBtnItem;        // the card-made letter (a template)
    qiv::WeakRef<qiv::GameObject> m_URTrans_My;                // own rectangle when unset
    std::vector<qiv::WeakRef<Item_Game_WordButton>> m_List_WordButton;
    qiv::WeakRef<Item_Game_WordButton> m_Script_TmpWordButton;

    void Awake() override;

    void AddWordButton(Item_Game_WordButton* button, int insertIndex = -1);
    int RemoveWordButtonByAnimation(Item_Game_WordButton* button);
    void RemoveWordButtonByAnimation(int index);
    void UpdateWordButtonPoint();
    float GetWordButtonPointX(int index) const;
    Item_Game_WordButton* CreateWordButton(char letter, qiv::Vec2 point);

    void AddTmpWord(char letter);
    void RemoveTmpWord();
    void RestoreNormalWord();

    void ChangeWords(const std::string& word);
    void ChangeWord(int index, char letter);
    void SplitWord(int index, char first, char second);
    void CombineWord(int firstIndex, int secondIndex, char letter);
    void ClearByAnimation();
    void Clear();

    // The letter at a row position, or null.
    Item_Game_WordButton* At(int index) const;
    int Count() const { return static_cast<int>(m_List_WordButton.size()); }

    QIV_FIELDS(Component_Game_InputWords, m_Int_Space, m_Prefab_TiLiangEffect, m_Prefab_ZiTiTiLiangEffect,
               m_Prefab_WordBtnItem, m_URTrans_My)

  private:
    // A replaced letter: a resident one goes back to its slot hidden, a card-made one is destroyed.
    void Retire(Item_Game_WordButton* button);
    // The one-letter flash under the row at a local position.
    qiv::GameObject* MakeFlash(qiv::Vec3 localPosition);
    void ClearStep();
};
