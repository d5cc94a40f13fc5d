#pragma once
// The box above the grid that shows the letters being traced, in the colour of the drag's bar; it leaves
// with "rightOut" for a found answer and "errorOut" otherwise.
#include <string>

#include "engine/core/Component.h"
#include "engine/motion/Animator.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class WordSearch_TipBox : public qiv::Component {
    QIV_COMPONENT(WordSearch_TipBox)

  public:
    qiv::WeakRef<qiv::Text> txMP;
    qiv::WeakRef<qiv::Image> backgroundImg;
    qiv::WeakRef<qiv::Animator> animator;

    void Show(qiv::Color color);
    void Hide(bool isRight);
    // Sets the text and fits the box to it at once.
    void SetText(const std::string& text);
    std::string GetText() const;

    QIV_FIELDS(WordSearch_TipBox, txMP, backgroundImg, animator)
};
