// The lucky-letter card's effect on the level screen: the grass figure grows, the highlighted letter shown at
// the end of the row during the drag becomes an ordinary card-made letter, and the typed word gains it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "game/UI_Game.h"

namespace {

constexpr const char* kGrowAnimation = "grassGrow";
constexpr float kSettleTime = 0.4f;

bool IsLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }

}  // namespace

bool UI_Game::UseLuckyLetter() {
    const char16_t stored = Qiv_LocalData::GetInstance().m_Char_LuckyLetter;
    if (!IsLetter(stored)) {
        qiv::LogWarning("Level screen: the stored lucky letter is not a letter A..Z; the card acts on nothing");
        Item_Game_PropBtn* first = m_List_PropBtn.empty() ? nullptr : m_List_PropBtn.front().get();
        HideWordsTipByProp(first);
        return false;
    }
    const char letter = static_cast<char>(stored);
    // 1.
    float end = 0;
    qiv::WeakRef<qiv::GameObject> figure;
    if (qiv::SkeletonAnimation* grass = m_USkeGra_LucyLetter.get()) {
        grass->gameObject()->SetActive(true);
        figure = qiv::WeakRef<qiv::GameObject>(grass->gameObject());
        if (auto entry = grass->SetAnimation(0, kGrowAnimation, false)) {
            entry->mixDuration = 0;
            end = entry->animationEnd();
        }
    } else {
        qiv::LogWarning("Level screen: no lucky-letter figure; the letter is added at once");
    }
    // 2.
    Tool::IE_DelayTimeFunc(this, end, [this, figure, letter] {
        SetPropBlockBackgroundVisible(false);
        if (figure) figure->SetActive(false);
        if (auto* row = m_Script_InputWords.get()) row->RestoreNormalWord();
        // The drag's tip has become the appended letter.
        m_Bool_WordsTipByProp = false;
        SetInputWordText(m_Str_InputWords + letter);
        AddStep("", E_PropType::LuckyLetter, std::string(1, letter), false);
        // 3.
        Tool::IE_DelayTimeFunc(this, kSettleTime, [this] {
            m_E_GameState = E_GameState::Normal;
            SetUseChangingWordsCard(true);
        });
    });
    return true;
}

void UI_Game::UpdateLuckyLetterUI() {
    Item_Game_PropBtn* first = m_List_PropBtn.empty() ? nullptr : m_List_PropBtn.front().get();
    if (!first || first->GetPropType() != E_PropType::LuckyLetter) return;
    if (qiv::Image* icon = first->m_UImg_Icon.get()) {
        icon->SetSprite(Tool_Load::LoadLuckyLetterPropIcon(static_cast<char16_t>(m_Char_LuckyLetter)));
        icon->SetNativeSize();
    }
}
