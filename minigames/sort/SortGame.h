#pragma once
// Words Sort: three or four rows of six word chips, each row a word group. The player exchanges two chips of
// different rows; an exchange must bring at least one of them home, else it costs a heart of the run. Every
// word home wins the level and the ladder steps on; the last heart lost offers the revive.
//
// The 24 chips live in the template (four boxes of six, "Item_SortGame_Text1".."6") and are reused for
// every level.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/template/Fields.h"
#include "engine/template/Value.h"
#include "minigames/hub/MiniGameTemplate.h"
#include "minigames/sort/Item_SortGame_Text.h"
#include "minigames/sort/SortAlgorithm.h"

class SortGame : public qiv::Component {
    QIV_COMPONENT(SortGame)

  public:
    static constexpr int kBoxes = 4;
    static constexpr int kSlots = SortAlgorithm::kRowLength;
    static constexpr float kMoveTime = 0.5f;
    static constexpr float kMarkTime = 0.6f;
    static constexpr float kReviveDelay = 1.5f;
    static constexpr qiv::Vec2 kTitleFourRows{0, 691};
    static constexpr qiv::Vec2 kTitleThreeRows{0, 532};

    // Template values.
    qiv::WeakRef<SortAlgorithm> sortAlgorithm;
    qiv::WeakRef<MiniGameTemplate> miniGameTemplateScript;  // hearts, level label, win
    qiv::WeakRef<qiv::GameObject> titleBox;
    // The row boxes in row order; the fourth sits in a container of its own.
    std::vector<qiv::WeakRef<qiv::GameObject>> boxs;

    std::array<std::array<qiv::WeakRef<Item_SortGame_Text>, kSlots>, kBoxes> textItemArrs;
    std::array<std::array<qiv::Vec2, kSlots>, kBoxes> defaultPoints{};
    int difficulty = 1;
    qiv::WeakRef<Item_SortGame_Text> selectTextItem;
    qiv::WeakRef<qiv::GameObject> backgroundEffect;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ReadyInUI(qiv::ValueList& args);
    void UpdateBackground();
    void UpdateVitality();
    void Swap(Item_SortGame_Text* itemA, Item_SortGame_Text* itemB);
    void GameComplete();
    void OnClick_Pause();
    // A tapped chip.
    void OnTap(Item_SortGame_Text* chip);

    // The rows of the board in play (0 when the groups could not give one).
    int Rows() const { return rows_; }
    Item_SortGame_Text* Chip(int box, int slot) const;
    bool AllHome() const;

    QIV_FIELDS(SortGame, sortAlgorithm, miniGameTemplateScript, titleBox, boxs)
    QIV_HANDLERS(SortGame, ReadyInUI, UpdateBackground, OnClick_Pause)

  private:
    // Moves a chip (already under the screen) to a world position, then under its new box.
    void Move(Item_SortGame_Text* chip, qiv::Vec3 to, qiv::GameObject* box);
    int rows_ = 0;
};
