/*
 * Drives the box through its animator, background and text, each used only if its reference
 * resolves. Show raises "in"; Hide lowers it and fires the trigger that picks the way out.
 */
#include "minigames/wordsearch/WordSearch_TipBox.h"

#include "engine/core/GameObject.h"
#include "engine/template/Registry.h"
#include "engine/ui/LayoutSystem.h"

QIV_REGISTER_COMPONENT(WordSearch_TipBox)

void WordSearch_TipBox::Show(qiv::Color color) {
    if (qiv::Image* bg = backgroundImg.get()) bg->SetColor(color);
    if (qiv::Animator* a = animator.get()) a->SetBool("in", true);
}

void WordSearch_TipBox::Hide(bool isRight) {
    qiv::Animator* a = animator.get();
    if (!a) return;
    a->SetBool("in", false);
    a->SetTrigger(isRight ? "rightOut" : "errorOut");
}

void WordSearch_TipBox::SetText(const std::string& text) {
    qiv::Text* t = txMP.get();
    if (!t) return;
    t->SetText(text);
    // The text is laid out before the box, whose own layout can then use the new text size.
    qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(t->transform());
    qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(transform());
}

std::string WordSearch_TipBox::GetText() const {
    const qiv::Text* t = txMP.get();
    return t ? t->text() : std::string();
}
