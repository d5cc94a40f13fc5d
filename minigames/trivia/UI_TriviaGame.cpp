/*
 * Asks one question per opening and judges the taps. ReadyInUI draws an index from the bank,
 * copies the record and deals its answers to the buttons. A tap comes back as an event to
 * OnAnswer, which compares texts and either hands over to the celebration and the hub or takes a
 * heart. Hearts and progress live in RAMData, so they carry over from one question to the next.
 */
#include "minigames/trivia/UI_TriviaGame.h"

#include <string>

#include "engine/template/Registry.h"
#include "framework/Background.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "meta/RAMData.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "sdk/QivDEvent.h"

QIV_REGISTER_COMPONENT(UI_TriviaGame)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using MaskType = Canvas_Mask::E_MaskType;

namespace {
void Effect(const char* name) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}
void Music(const char* name) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayBGaudio(name);
}
}  // namespace

void UI_TriviaGame::Awake() {
    Qiv_Manager_Event::GetInstance().Register(Qiv_EventHelper::E_EventId::AssociationGame_OnClickWord,
                                              gameObject(), [this](const qiv::ValueList& args) {
                                                  // The payload is checked before use, since the
                                                  // event's argument list is untyped and may be empty.
                                                  if (args.empty() || !args[0].Is<Item_TriviaGame*>()) return;
                                                  if (auto* button = args[0].Get<Item_TriviaGame*>())
                                                      OnAnswer(button);
                                              });
}

void UI_TriviaGame::OnEnable() {
    Music("lovewinter");
}

void UI_TriviaGame::OnDisable() {
    Music("BGM_Menu");
}

void UI_TriviaGame::ReadyInUI(qiv::ValueList&) {
    RAMData& run = RAMData::Get();
    QivHashtable extras;
    extras.Set("text_2", "triviaQuiz");
    // Progress counts levels won from 0, so the level being started is one higher.
    QivDEvent::Instance().lvStart(run.MiniGameProgress + 1, extras);
    if (MiniGameTemplate* hud = miniGameTemplateScript.get()) hud->UpdateUI();
    // Must come before the draw, or a new run would still avoid the last run's questions.
    if (run.MiniGameProgress == 0) alreadySolveIds.clear();
    TriviaAlgorithm* bank = triviaAlgorithmScript.get();
    wordInfoId = bank ? bank->GetWordInfoId(alreadySolveIds) : -1;
    const bool asked = wordInfoId >= 0;
    // A copy, so OnAnswer does not depend on the bank's storage later.
    wordInfo = asked ? bank->GetWordInfo(wordInfoId) : TriviaAlgorithm::WordInfo{};
    // Added after the draw, because GetWordInfoId may have just emptied the list; the new question
    // is then its first entry.
    if (asked) alreadySolveIds.push_back(wordInfoId);
    if (qiv::Text* t = questionsTxMP.get()) t->SetText(wordInfo.questions);

    std::vector<std::string> answers;
    if (asked) {
        answers.push_back(wordInfo.rightAnswer);
        // The fixed count stays inside errorAnswers because the bank draws only questions with at
        // least three wrong answers.
        for (std::size_t i = 0; i < TriviaAlgorithm::kShownWrongAnswers; ++i)
            answers.push_back(wordInfo.errorAnswers[i]);
        // After the shuffle the right answer's place is not kept; OnAnswer knows it by its text
        // alone.
        Tool::UpsetList(answers);
    }
    for (std::size_t i = 0; i < item_TriviaGames.size(); ++i) {
        Item_TriviaGame* button = item_TriviaGames[i].get();
        if (!button) continue;
        // Without a question there is nothing to answer; back still leaves.
        button->gameObject()->SetActive(i < answers.size());
        // Also gives back the normal colour and the taps to buttons that were turned off by a
        // wrong answer in an earlier question.
        if (i < answers.size()) button->InitData(answers[i]);
    }
}

void UI_TriviaGame::UpdateBackground() {
    if (Background* background = Background::GetInstance()) background->ChangeBackground(kBackground);
}

void UI_TriviaGame::OnClick_Back() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi,
                                         {false, SubUI_Main_PersonalData_GameModel::Trivia});
}

void UI_TriviaGame::OnAnswer(Item_TriviaGame* button) {
    MiniGameTemplate* hud = miniGameTemplateScript.get();
    // Compares text, not the button, so two buttons with the same text would both count as right.
    if (button->GetAnswerStr() == wordInfo.rightAnswer) {
        button->Correct();
        Effect("PairRight");
        if (hud)
            hud->GameComplete(
                [] { Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::MiniGameTrivia_Main, E_UIKinds::UI); });
        return;
    }
    button->Error();
    Effect("PairError");
    RAMData& run = RAMData::Get();
    run.MiniGameVitality -= 1;
    if (hud) hud->PlayHeartbrokeAn(run.MiniGameVitality);
    // From 3 hearts, the first two wrong answers leave 2 and 1 and play goes on; the third leaves
    // 0 and ends it.
    if (run.MiniGameVitality > 0) return;
    // Stops further answers during the short wait before the pop-up. If the wait is cancelled,
    // onCancel lifts the block again.
    Tool::SetCanClick(MaskType::Animation, false);
    Tool::IE_DelayTimeFunc(this, kLivesOutDelay,
                           [] { Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::LivesOut, E_UIKinds::PopUi); },
                           {.onCancel = [] { Tool::SetCanClick(MaskType::Animation, true); }});
}
