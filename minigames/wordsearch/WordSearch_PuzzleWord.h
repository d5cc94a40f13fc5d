#pragma once
// One letter cell of the word-search grid. A press on the cell, every pointer movement while it is held and
// the release go to the screen as the events WordSearch_PointerDown, WordSearch_Move and WordSearch_PointerUp.
#include <string>

#include "engine/core/Component.h"
#include "engine/template/Fields.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

class WordSearch_PuzzleWord : public qiv::Component,
                              public qiv::PointerDownHandler,
                              public qiv::InitializePotentialDragHandler,
                              public qiv::DragHandler,
                              public qiv::PointerUpHandler {
    QIV_COMPONENT(WordSearch_PuzzleWord)

  public:
    qiv::WeakRef<qiv::Text> txMP;
    qiv::Color selectColor{1, 1, 1, 1};
    qiv::Color unSelectColor{0, 0, 0, 1};

    void InitData(const std::string& word, int x, int y);
    void SetScale(float scale);
    float GetScale() const { return scale; }
    int GetX() const { return x; }
    int GetY() const { return y; }
    std::string GetText() const;
    float GetFontSize() const;
    bool IsEnlarged() const { return isEnlarge; }

    void Select();
    void UnSelect();
    // The end cell of a drag grows to 1.2 times its resting scale in 0.2 s; RestoreZoom takes it back.
    void Enlarge();
    void RestoreZoom();

    void OnPointerDown(qiv::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(qiv::PointerEventData& eventData) override;
    void OnDrag(qiv::PointerEventData& eventData) override;
    void OnPointerUp(qiv::PointerEventData& eventData) override;

    QIV_FIELDS(WordSearch_PuzzleWord, txMP, selectColor, unSelectColor)

  private:
    void SetLetterColor(qiv::Color c);
    int x = 0;
    int y = 0;
    float scale = 1;
    bool isEnlarge = false;
};
