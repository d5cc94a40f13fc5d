/*
 * Shows one letter and turns pointer input on it into events; it makes no decision about the
 * selection itself. InitData sets the letter and grid position, SetScale the resting size, and
 * Enlarge and RestoreZoom animate around that size, with isEnlarge telling which of the two was
 * last started. The text is reached through a weak reference, and the code tolerates its absence.
 */
#include "minigames/wordsearch/WordSearch_PuzzleWord.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"

QIV_REGISTER_COMPONENT(WordSearch_PuzzleWord)

using Id = Qiv_EventHelper::E_EventId;

namespace {
constexpr float kZoom = 1.2f;
constexpr float kZoomTime = 0.2f;
}  // namespace

void WordSearch_PuzzleWord::InitData(const std::string& word, int x_, int y_) {
    SetLetterColor(unSelectColor);
    if (qiv::Text* t = txMP.get()) t->SetText(word);
    x = x_;
    y = y_;
    isEnlarge = false;
}

void WordSearch_PuzzleWord::SetScale(float s) {
    scale = s;
    // A zoom still running would write over the new scale in its next step, so it is ended first.
    qiv::KillTweens(gameObject());
    transform().SetLocalScale({s, s, 1});
}

std::string WordSearch_PuzzleWord::GetText() const {
    const qiv::Text* t = txMP.get();
    return t ? t->text() : std::string();
}

float WordSearch_PuzzleWord::GetFontSize() const {
    const qiv::Text* t = txMP.get();
    return t ? t->fontSize() : 0.0f;
}

void WordSearch_PuzzleWord::SetLetterColor(qiv::Color c) {
    if (qiv::Text* t = txMP.get()) t->SetColor(c);
}

void WordSearch_PuzzleWord::Select() { SetLetterColor(selectColor); }
void WordSearch_PuzzleWord::UnSelect() { SetLetterColor(unSelectColor); }

void WordSearch_PuzzleWord::Enlarge() {
    if (isEnlarge) return;
    isEnlarge = true;
    // The target comes from the resting scale, not the current one, so interrupted zooms do not
    // add up: a scale of 0.5 leads to 0.6.
    qiv::DoScale(gameObject(), qiv::Vec3{scale * kZoom, scale * kZoom, 1}, kZoomTime).SetEase(qiv::Ease::Linear);
}

void WordSearch_PuzzleWord::RestoreZoom() {
    if (!isEnlarge) return;
    isEnlarge = false;
    qiv::DoScale(gameObject(), qiv::Vec3{scale, scale, 1}, kZoomTime).SetEase(qiv::Ease::Linear);
}

void WordSearch_PuzzleWord::OnPointerDown(qiv::PointerEventData& eventData) {
    // Listeners get a shared copy of the event data, which stays valid after this handler returns;
    // the cell goes along so that they know where the press began.
    Qiv_Manager_Event::GetInstance().Fire(Id::WordSearch_PointerDown,
                                          {this, std::make_shared<qiv::PointerEventData>(eventData)});
}

// Every movement while held counts, not only those past the drag threshold.
void WordSearch_PuzzleWord::OnInitializePotentialDrag(qiv::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void WordSearch_PuzzleWord::OnDrag(qiv::PointerEventData& eventData) {
    Qiv_Manager_Event::GetInstance().Fire(Id::WordSearch_Move, {std::make_shared<qiv::PointerEventData>(eventData)});
}

void WordSearch_PuzzleWord::OnPointerUp(qiv::PointerEventData&) {
    Qiv_Manager_Event::GetInstance().Fire(Id::WordSearch_PointerUp);
}
