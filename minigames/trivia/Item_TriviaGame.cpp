/*
 * Shows one answer and its state. InitData makes the button ready for a new answer, the pointer
 * hooks tint it while it is pressed, and a tap only sends an event. UI_TriviaGame listens for that
 * event, judges the text and calls Correct or Error back.
 */
#include "minigames/trivia/Item_TriviaGame.h"

#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(Item_TriviaGame)

void Item_TriviaGame::InitData(const std::string& answerStr) {
    if (qiv::Text* t = answerTxMP.get()) t->SetText(answerStr);
    if (qiv::Image* bg = backgroundImg.get()) {
        // A colour tween left from the last question would go on writing over the normal colour.
        qiv::KillTweens(bg);
        bg->SetColor(normalColor);
    }
    isClick = false;
    SetClickable(true);
}

std::string Item_TriviaGame::GetAnswerStr() const {
    const qiv::Text* t = answerTxMP.get();
    return t ? t->text() : std::string();
}

void Item_TriviaGame::Select() {
    TweenTo(selectColor);
}
void Item_TriviaGame::UnSelect() {
    TweenTo(normalColor);
}
void Item_TriviaGame::Correct() {
    TweenTo(correctColor);
}

void Item_TriviaGame::Error() {
    SetClickable(false);
    TweenTo(errorColor);
}

bool Item_TriviaGame::IsClickable() const {
    // The background's raycast flag is the only record of this state.
    const qiv::Image* bg = backgroundImg.get();
    return bg && bg->raycastTarget();
}

void Item_TriviaGame::OnClick_PointerDown() {
    isClick = true;
    Select();
}

void Item_TriviaGame::OnClick_Cancel() {
    if (!isClick) return;
    isClick = false;
    UnSelect();
}

void Item_TriviaGame::OnClick() {
    // Cleared before the event, so that a late cancel returns early and cannot tint over the
    // verdict's colour.
    isClick = false;
    Tool::Vibrate(1);
    Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::AssociationGame_OnClickWord, {this});
}

void Item_TriviaGame::TweenTo(qiv::Color color) {
    qiv::Image* bg = backgroundImg.get();
    if (!bg) return;
    qiv::KillTweens(bg);
    qiv::DoColor(bg, color, kColorTime);
}

void Item_TriviaGame::SetClickable(bool on) {
    if (qiv::Image* bg = backgroundImg.get()) bg->SetRaycastTarget(on);
}
