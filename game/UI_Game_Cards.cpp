// The level screen's magic cards: selecting and dragging a card over the typed word, targeting a letter or
// a pair, the tips shown meanwhile, the acceptance of a drop, the card effects and their completion, and the
// Respell button. What a card makes of the typed word is the rules module's; this file animates it.
#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/motion/Tween.h"
#include "engine/ui/Input.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "game/GameRules.h"
#include "game/UI_Game.h"
#include "sdk/QivCResUseTo.h"

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

namespace {

constexpr float kFadeTime = 0.2f;
constexpr float kMaskAlpha = 0.5f;
constexpr float kDragLift = 70;   // the card above the finger at the drag start
constexpr float kMoveLift = 98;   // and while it moves
constexpr float kBackToNormal = 0.2f;
constexpr float kNameAfterOutside = 0.35f;
constexpr float kCardBack = 2.0f;
constexpr float kNameAfterBack = 0.35f;
constexpr float kFigureTail = 0.1f;
constexpr float kCombineSpeed = 1.3f;
constexpr float kRowRestScale = 1.0f;
constexpr float kLetterRest = 0.45f;
constexpr float kLetterTarget = 0.75f;
constexpr const char* kDragSound = "CardUse_02";
constexpr const char* kDropSound = "CardUse_03";
constexpr const char* kHammerSound = "hammer";
constexpr const char* kHintOut = "UImg_HintBlackBg_Out";
constexpr const char* kLoveAnimation = "Lovecard";
constexpr const char* kHateAnimation = "animation";
constexpr const char* kEmptyBanner = "No letters here, there should be at least one letter.";

void PlaySound(const std::string& name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

bool IsLetterCard(E_PropType type) {
    return type == E_PropType::Mirror || type == E_PropType::Rotate || type == E_PropType::Separate;
}

bool InCardRange(E_PropType type) {
    const int t = static_cast<int>(type);
    return t >= 0 && t <= 12;
}

}  // namespace

// ---- Events ------------------------------------------------------------------------------------------------

qiv::GameObject* UI_Game::TmpPropButtonPanel() const {
    qiv::Image* mask = m_UImg_Mask.get();
    qiv::GameObject* parent = mask ? mask->gameObject()->parent() : nullptr;
    return parent ? parent->FindChild("TmpPropButtonPanel") : nullptr;
}

Component_Game_CombineWordsInfo* UI_Game::CombinePanel() const {
    qiv::GameObject* g = m_Script_CombineWordsInfo.get();
    return g ? g->GetComponent<Component_Game_CombineWordsInfo>() : nullptr;
}

qiv::Vec2 UI_Game::ToCardSpace(qiv::Vec2 screen) const {
    qiv::Vec2 local = screen;
    if (qiv::GameObject* panel = m_URTrans_GamePropButtonPanel.get()) panel->transform().ScreenPointToLocal(screen, local);
    return local;
}

int UI_Game::GetPropBtnIndex(const Item_Game_PropBtn* card) const {
    for (std::size_t i = 0; i < m_List_PropBtn.size(); ++i)
        if (m_List_PropBtn[i].get() == card) return static_cast<int>(i);
    return -1;
}

void UI_Game::SetPropNameVisible(bool visible, Item_Game_PropBtn* card) {
    const int index = GetPropBtnIndex(card);
    if (index < 0 || static_cast<std::size_t>(index) >= m_Array_PropName.size()) return;
    if (qiv::Text* label = m_Array_PropName[static_cast<std::size_t>(index)].get())
        qiv::DoFade(label, visible ? 1.0f : 0.0f, kFadeTime);
}

// ---- Tap selection -----------------------------------------------------------------------------------------

void UI_Game::OnSelectProp(const qiv::ValueList& args) {
    auto* card = args.empty() ? nullptr : dynamic_cast<Item_Game_PropBtn*>(args[0].AsComponent());
    if (!card) return;
    if (Item_Game_PropBtn* first = m_List_PropBtn.empty() ? nullptr : m_List_PropBtn.front().get())
        if (first->GetPropType() == E_PropType::LuckyLetter) first->StopBreathAnimation();
    Item_Game_PropBtn* old = m_Script_SelectPropBtn.get();
    if (old && old != card) {
        SetPropNameVisible(true, old);
        old->CancelSelect();
    }
    if (qiv::GameObject* hint = m_UGObj_HintBlackBg.get(); hint && hint->activeSelf())
        SetShown(m_URTrans_HintJiantou.get(), false);
    m_Script_SelectPropBtn = qiv::WeakRef<Item_Game_PropBtn>(card);
    card->Select(m_UGObj_PropBtnEffect.get());
    SetPropNameVisible(false, card);
}

void UI_Game::OnCancelSelectProp(const qiv::ValueList&) {
    if (Item_Game_PropBtn* card = m_Script_SelectPropBtn.get()) {
        SetPropNameVisible(true, card);
        card->CancelSelect();
        m_Script_SelectPropBtn = {};
    }
    if (qiv::GameObject* hint = m_UGObj_HintBlackBg.get(); hint && hint->activeSelf())
        SetShown(m_URTrans_HintJiantou.get(), true);
}

// ---- Touches -----------------------------------------------------------------------------------------------

void UI_Game::OnTouchBegan(qiv::Vec2 screen) {
    Item_Game_PropBtn* card = m_Script_SelectPropBtn.get();
    if (card && !m_Bool_CanMovePropBtn) {
        qiv::GameObject* rect = card->m_URTrans_My.get() ? card->m_URTrans_My.get() : card->gameObject();
        const bool outside = !rect->transform().ContainsScreenPoint(screen);
        const bool lucky = card->GetPropType() == E_PropType::LuckyLetter;
        if (outside && !(lucky && card->IsContainsChangeLuckyLetter(screen))) {
            SetPropNameVisible(true, card);
            card->CancelSelect();
            m_Script_SelectPropBtn = {};
        }
    }
    if (Component_Game_RecordBox* box = m_Script_RecordBox.get())
        if (qiv::ScrollRect* scroll = box->m_UScrRect_Record.get(); scroll && scroll->enabled())
            if (!scroll->gameObject()->transform().ContainsScreenPoint(screen)) box->OnClick_Hide();
}

void UI_Game::OnMoveSelectProp(const qiv::ValueList& args) {
    // 1.
    if (Tool::MaskIsVisible()) return;
    auto* card = args.empty() ? nullptr : dynamic_cast<Item_Game_PropBtn*>(args[0].AsComponent());
    if (!card) return;
    const qiv::Vec2 point = args.size() > 1 ? args[1].AsVec2() : qiv::Vec2{};
    // 2.
    Item_Game_PropBtn* old = m_Script_SelectPropBtn.get();
    if (old && old != card) {
        old->CancelSelect();
        SetPropNameVisible(true, old);
    }
    // 3.
    m_Script_SelectPropBtn = qiv::WeakRef<Item_Game_PropBtn>(card);
    m_Bool_CanMovePropBtn = true;
    SetPropNameVisible(false, card);
    // 4.
    if (qiv::GameObject* hint = m_UGObj_HintBlackBg.get(); hint && hint->activeSelf()) {
        const int index = GetPropBtnIndex(card);
        card->gameObject()->SetParent(m_UObj_GamePropButtonPanel.get(), false);
        if (index >= 0 && static_cast<std::size_t>(index) < m_Array_PropName.size())
            if (qiv::Text* label = m_Array_PropName[static_cast<std::size_t>(index)].get())
                label->gameObject()->SetParent(m_UObj_GamePropButtonPanel.get(), false);
        qiv::WeakRef<qiv::GameObject> layer(hint);
        auto* animator = hint->GetComponent<qiv::Animator>();
        if (!animator || Tool::PlayAnimarion(this, animator, kHintOut, [layer] { SetShown(layer.get(), false); }) <= 0)
            hint->SetActive(false);
    }
    // 5.
    card->CancelSelectByMove(m_UGObj_PropBtnEffect.get());
    card->gameObject()->SetAsLastSibling();
    // 6.
    ShowMaskLayer(card);
    ShowOutLight(1);
    // 7.
    m_Vec2_PropBtnStartPoint = card->transform().anchoredPosition();
    m_Vec2_PropBtnEndPoint = ToCardSpace(point) + qiv::Vec2{0, kDragLift};
    m_Vec2_currentVelocity = {};
    // 8.
    Tool::Vibrate(1);
    m_E_GameState = E_GameState::MovePropCard;
    m_List_ScopeIndex.clear();
    m_Int_CurScopeIndex = -1;
    // 9.
    StopDragSound();
    if (auto* sound = Qiv_Manager_Sound::GetInstance())
        m_AudioSource_UseCard02 = qiv::WeakRef<qiv::AudioSource>(sound->PlayAudioEffect(kDragSound, true));
}

void UI_Game::StopDragSound() {
    if (qiv::AudioSource* source = m_AudioSource_UseCard02.get()) source->Stop();
    m_AudioSource_UseCard02 = {};
}

void UI_Game::FollowPropCard() {
    Item_Game_PropBtn* card = m_Script_SelectPropBtn.get();
    if (!m_Bool_CanMovePropBtn || !card) return;
    card->transform().SetAnchoredPosition(GameRules::SmoothDampStep(m_Vec2_PropBtnStartPoint, m_Vec2_PropBtnEndPoint,
                                                                    m_Vec2_currentVelocity, qiv::Time::deltaTime(),
                                                                    FLOAT_MOVE_TIME));
}

bool UI_Game::IsOverUseRange() const {
    Item_Game_PropBtn* card = m_Script_SelectPropBtn.get();
    qiv::GameObject* range = m_URTrans_UsePropCardRange.get();
    if (!card || !range) return false;
    qiv::GameObject* rect = card->m_URTrans_My.get() ? card->m_URTrans_My.get() : card->gameObject();
    const qiv::Rect a = Tool::RectTransToScreenPos(rect->transform());
    const qiv::Rect b = Tool::RectTransToScreenPos(range->transform());
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

void UI_Game::OnTouchMoved(qiv::Vec2 screen) {
    Item_Game_PropBtn* card = m_Script_SelectPropBtn.get();
    if (!m_Bool_CanMovePropBtn || !card) return;
    // 1.
    m_Vec2_PropBtnEndPoint = ToCardSpace(screen) + qiv::Vec2{0, kMoveLift};
    m_Vec2_PropBtnStartPoint = card->transform().anchoredPosition();
    // 2., 3.
    if (!IsOverUseRange()) {
        ShowOutLight(1);
        HideWordsTipByProp(card);
        return;
    }
    // 4.
    ShowOutLight(2);
    const E_PropType type = card->GetPropType();
    ShowWordsTipByProp(type);
    if (m_List_ScopeIndex.empty()) return;
    // 5.
    if (type == E_PropType::Combine) {
        if (Component_Game_CombineWordsInfo* panel = CombinePanel()) {
            std::string hint;
            if (m_Bool_UseingHint && m_Int_HintStep >= 0 &&
                static_cast<std::size_t>(m_Int_HintStep) < m_GetWordStep.m_Array_PropStr.size())
                hint = m_GetWordStep.m_Array_PropStr[static_cast<std::size_t>(m_Int_HintStep)];
            if (!panel->m_Bool_IsOpen) panel->Open(m_Str_InputWords, m_List_ScopeIndex, hint);
            panel->Select(panel->GetSelectIndex(screen));
        }
        return;
    }
    // 6., 7.
    if (!IsLetterCard(type)) return;
    auto* row = m_Script_InputWords.get();
    if (!row) return;
    qiv::GameObject* rowRect = row->m_URTrans_My.get() ? row->m_URTrans_My.get() : row->gameObject();
    qiv::Vec2 local = screen;
    rowRect->transform().ScreenPointToLocal(screen, local);
    std::vector<float> xs;
    for (int index : m_List_ScopeIndex) {
        Item_Game_WordButton* b = row->At(index);
        xs.push_back(b ? b->transform().anchoredPosition().x : 0.0f);
    }
    const int k = GameRules::TargetCandidate(local.x, xs);
    if (k >= 0) SelectWordButtonByPropCard(m_List_ScopeIndex[static_cast<std::size_t>(k)]);
}

void UI_Game::OnTouchEnded(qiv::Vec2 screen) {
    Item_Game_PropBtn* card = m_Script_SelectPropBtn.get();
    if (!m_Bool_CanMovePropBtn || !card) return;
    // A touch the system took away is no drop.
    qiv::Touch touch;
    if (qiv::Input::GetFirstTouch(touch) && touch.phase == qiv::TouchPhase::Canceled) {
        ReleasePropCard();
        return;
    }
    // 1.
    StopDragSound();
    const E_PropType type = card->GetPropType();
    const bool over = IsOverUseRange();
    if (over && CanUseProp(type)) {
        // 2.
        PlaySound(kDropSound);
        m_E_GameState = E_GameState::Animation;
        SetPropBlockBackgroundVisible(true);
        const int scope = m_Int_CurScopeIndex;
        SetShown(m_UGObj_PropBtnEffect.get(), false);
        const float hide = card->PlayHideAnimation();
        Tool::IE_DelayTimeFunc(this, hide, [this, type, scope, screen] { UsePropCard(type, scope, screen); });
    } else if (over) {
        // 3.
        const std::string banner = m_Str_InputWords.empty() ? std::string(kEmptyBanner)
                                                            : GameRules::RefusalBanner(type, m_Str_InputWords);
        if (!banner.empty()) Tool::ShowTopBanner(&transform(), banner, false);
        HideWordsTipByProp(card);
        SetPropNameVisible(true, card);
        card->CancelSelect();
        ReturnToNormalLater(kBackToNormal);
    } else {
        // 4.
        HideWordsTipByProp(card);
        qiv::WeakRef<Item_Game_PropBtn> ref(card);
        Tool::IE_DelayTimeFunc(this, kNameAfterOutside, [this, ref] {
            if (ref) SetPropNameVisible(true, ref.get());
        });
        card->CancelSelect();
        ReturnToNormalLater(kBackToNormal);
    }
    // 5.
    HideMaskLayer(card);
    HideOutLight();
    m_Bool_CanMovePropBtn = false;
    m_Script_SelectPropBtn = {};
}

bool UI_Game::ReleasePropCard() {
    Item_Game_PropBtn* card = m_Script_SelectPropBtn.get();
    if (!m_Bool_CanMovePropBtn || !card) return false;
    StopDragSound();
    HideWordsTipByProp(card);
    HideMaskLayer(card);
    HideOutLight();
    SetPropNameVisible(true, card);
    card->CancelSelect();
    m_Bool_CanMovePropBtn = false;
    m_Script_SelectPropBtn = {};
    m_E_GameState = E_GameState::Normal;
    return true;
}

void UI_Game::ReturnToNormalLater(float delay) {
    if (m_Routine_BackToNormal) Tool::StopRoutine(m_Routine_BackToNormal);
    m_Routine_BackToNormal = Tool::IE_DelayTimeFunc(this, delay, [this] {
        m_Routine_BackToNormal = 0;
        m_E_GameState = E_GameState::Normal;
    });
}

// ---- Mask, lights and labels -------------------------------------------------------------------------------

void UI_Game::ShowMaskLayer(Item_Game_PropBtn* card) {
    qiv::Image* mask = m_UImg_Mask.get();
    qiv::GameObject* layer = mask ? mask->gameObject()->parent() : nullptr;
    if (!layer) return;
    layer->SetActive(true);
    qiv::DoFade(mask, kMaskAlpha, kFadeTime);
    if (qiv::GameObject* all = m_UObj_All.get()) {
        all->SetParent(layer, false);
        all->SetSiblingIndex(1);
    }
    if (qiv::GameObject* tmp = TmpPropButtonPanel(); tmp && card) card->gameObject()->SetParent(tmp, false);
    qiv::GameObject* arrow = m_UGObj_HintJianTou.get();
    if (!arrow || !m_Bool_UseingHint || !card || !IsLetterCard(card->GetPropType())) return;
    const std::size_t step = static_cast<std::size_t>(std::max(0, m_Int_HintStep));
    const std::string text = step < m_GetWordStep.m_Array_PropStr.size() ? m_GetWordStep.m_Array_PropStr[step] : "";
    auto* row = m_Script_InputWords.get();
    if (text.empty() || !row) return;
    for (int i = 0; i < row->Count(); ++i) {
        Item_Game_WordButton* b = row->At(i);
        if (!b || b->GetLetter() != text[0]) continue;
        arrow->SetActive(true);
        arrow->SetParent(b->gameObject(), true);
        arrow->transform().SetLocalScale({1, 1, 1});
        const qiv::Vec3 at = b->transform().position();
        arrow->transform().SetPosition({at.x, at.y + 7, at.z});
        break;
    }
}

void UI_Game::HideMaskLayer(Item_Game_PropBtn* card) {
    qiv::Image* mask = m_UImg_Mask.get();
    qiv::GameObject* layer = mask ? mask->gameObject()->parent() : nullptr;
    if (mask && layer) {
        qiv::WeakRef<Item_Game_PropBtn> ref(card);
        qiv::WeakRef<qiv::GameObject> layerRef(layer);
        Own(qiv::DoFade(mask, 0, kFadeTime)).OnComplete([this, ref, layerRef] {
            if (Item_Game_PropBtn* c = ref.get())
                if (qiv::GameObject* home = m_UObj_GamePropButtonPanel.get(); home && c->gameObject()->parent() != home)
                    c->gameObject()->SetParent(home, false);
            if (qiv::GameObject* all = m_UObj_All.get())
                if (qiv::GameObject* content = m_UObj_Content.get(); content && all->parent() != content)
                    all->SetParent(content, false);
            if (qiv::GameObject* l = layerRef.get()) {
                // A new drag that began during the fade keeps the layer.
                if (!m_Bool_CanMovePropBtn) l->SetActive(false);
            }
        });
    }
    if (qiv::GameObject* arrow = m_UGObj_HintJianTou.get(); arrow && arrow->parent() != gameObject()) {
        arrow->SetParent(gameObject(), true);
        arrow->SetActive(false);
    }
}

void UI_Game::ShowOutLight(int state) {
    if (state == m_Int_HighlightState) return;
    m_Int_HighlightState = state;
    qiv::Image* light = m_UImg_OutLight.get();
    if (!light) return;
    light->gameObject()->SetActive(true);
    qiv::DoFade(light, state == 1 ? 0.5f : 1.0f, kFadeTime);
}

void UI_Game::HideOutLight() {
    if (m_Int_HighlightState == 0) return;
    m_Int_HighlightState = 0;
    qiv::Image* light = m_UImg_OutLight.get();
    if (!light) return;
    qiv::WeakRef<qiv::GameObject> g(light->gameObject());
    Own(qiv::DoFade(light, 0, kFadeTime)).OnComplete([this, g] {
        if (g && m_Int_HighlightState == 0) g->SetActive(false);
    });
}

void UI_Game::SetPropBlockBackgroundVisible(bool visible) {
    qiv::Image* block = m_UImg_PropBlockBg.get();
    if (!block) return;
    if (visible && !block->gameObject()->activeSelf()) block->gameObject()->SetActive(true);
    qiv::Tween t = Own(qiv::DoFade(block, visible ? 1.0f : 0.0f, kFadeTime));
    if (!visible) {
        qiv::WeakRef<qiv::Image> ref(block);
        t.OnComplete([ref] {
            if (ref && ref->color().a <= 0) ref->gameObject()->SetActive(false);
        });
    }
}

// ---- Word tips ---------------------------------------------------------------------------------------------

void UI_Game::ShowWordsTipByProp(E_PropType type) {
    if (m_Bool_WordsTipByProp) return;
    m_Bool_WordsTipByProp = true;
    if (type == E_PropType::LuckyLetter) {
        if (auto* row = m_Script_InputWords.get())
            row->AddTmpWord(static_cast<char>(Qiv_LocalData::GetInstance().m_Char_LuckyLetter));
        return;
    }
    if (GameRules::IsWordCard(type)) {
        if (m_CurLevelData && !GameRules::GetCardWord(*m_CurLevelData, m_Str_InputWords, type).empty())
            ShowWordButtonHighlight(true);
        return;
    }
    switch (type) {
        case E_PropType::Mirror:
            ShowWordButtonHighlight(GetMirrorIndex());
            break;
        case E_PropType::Rotate:
            ShowWordButtonHighlight(GetRotateIndex());
            break;
        case E_PropType::Separate:
            ShowWordButtonHighlight(GetSeparateIndex());
            break;
        case E_PropType::Combine:
            ShowWordButtonHighlight(GetCombineIndex());
            break;
        default:
            break;
    }
}

void UI_Game::ShowWordButtonHighlight(const std::optional<std::vector<int>>& list) {
    m_List_ScopeIndex = list.value_or(std::vector<int>{});
    Item_Game_PropBtn* card = m_Script_SelectPropBtn.get();
    auto* row = m_Script_InputWords.get();
    if (!list || !row || (card && card->GetPropType() == E_PropType::Combine)) return;
    for (int index : *list)
        if (Item_Game_WordButton* b = row->At(index)) b->SetHighlight(true);
}

void UI_Game::HideWordsTipByProp(Item_Game_PropBtn* card) {
    if (!m_Bool_WordsTipByProp) return;
    m_Bool_WordsTipByProp = false;
    auto* row = m_Script_InputWords.get();
    if (row)
        for (int i = 0; i < row->Count(); ++i)
            if (Item_Game_WordButton* b = row->At(i)) b->SetHighlight(false);
    const E_PropType type = card ? card->GetPropType() : E_PropType::Mirror;
    if (GameRules::IsWordCard(type)) {
        HideWordButtonHighlight();
    } else if (type == E_PropType::LuckyLetter) {
        if (row) row->RemoveTmpWord();
    } else if (type == E_PropType::Combine) {
        if (Component_Game_CombineWordsInfo* panel = CombinePanel()) panel->Close();
    } else if (m_Int_CurScopeIndex >= 0) {
        if (Item_Game_WordButton* b = row ? row->At(m_Int_CurScopeIndex) : nullptr) {
            b->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, false);
            qiv::PauseTweens(b->gameObject());
            qiv::DoScale(b->gameObject(), kLetterRest, kFadeTime);
        }
        m_Int_CurScopeIndex = -1;
    }
}

void UI_Game::HideWordButtonHighlight() {
    auto* row = m_Script_InputWords.get();
    if (!row) return;
    qiv::PauseTweens(row->gameObject());
    qiv::DoScale(row->gameObject(), kRowRestScale, kFadeTime);
    for (int i = 0; i < row->Count(); ++i)
        if (Item_Game_WordButton* b = row->At(i)) {
            b->SetHighlight(false);
            b->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, false);
        }
}

void UI_Game::SelectWordButtonByPropCard(int index) {
    if (index == m_Int_CurScopeIndex) return;
    auto* row = m_Script_InputWords.get();
    if (!row) return;
    if (Item_Game_WordButton* old = m_Int_CurScopeIndex >= 0 ? row->At(m_Int_CurScopeIndex) : nullptr) {
        qiv::PauseTweens(old->gameObject());
        const float from = old->transform().localScale().x;
        qiv::DoScale(old->gameObject(), kLetterRest, std::max(0.0f, (from - kLetterRest) / 0.3f * kFadeTime));
        old->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, false);
    }
    m_Int_CurScopeIndex = index;
    Item_Game_WordButton* b = row->At(index);
    if (!b) return;
    qiv::PauseTweens(b->gameObject());
    const float from = b->transform().localScale().x;
    qiv::DoScale(b->gameObject(), kLetterTarget, std::max(0.0f, (kLetterTarget - from) / 0.3f * kFadeTime));
    b->gameObject()->SetAsLastSibling();
    b->SetEffectActive(Item_Game_WordButton::E_EffectState::Highlight, true);
}

// ---- Acceptance and lookups --------------------------------------------------------------------------------

bool UI_Game::CanUseProp(E_PropType type) {
    if (type == E_PropType::LuckyLetter) {
        if (Qiv_LocalData::GetInstance().AddResCount(E_ResType::LuckyCard, -1, QivCResUseTo::levels)) return true;
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::GemChangeLuckyLetter, E_UIKinds::PopUi);
        return false;
    }
    Qiv_Config* config = Qiv_Config::GetInstance();
    return config && m_CurLevelData && GameRules::CanCardAct(*config, *m_CurLevelData, m_Str_InputWords, type);
}

std::string UI_Game::GetSynonymWords(bool) const {
    return m_CurLevelData ? GameRules::GetCardWord(*m_CurLevelData, m_Str_InputWords, E_PropType::Synonym) : "";
}
std::string UI_Game::GetAntonymWords(bool) const {
    return m_CurLevelData ? GameRules::GetCardWord(*m_CurLevelData, m_Str_InputWords, E_PropType::Antonym) : "";
}
std::string UI_Game::GetHomonymWords() const {
    return m_CurLevelData ? GameRules::GetCardWord(*m_CurLevelData, m_Str_InputWords, E_PropType::Homonym) : "";
}
std::string UI_Game::GetLoveWords() const {
    return m_CurLevelData ? GameRules::GetCardWord(*m_CurLevelData, m_Str_InputWords, E_PropType::Love) : "";
}
std::string UI_Game::GetHateWords() const {
    return m_CurLevelData ? GameRules::GetCardWord(*m_CurLevelData, m_Str_InputWords, E_PropType::Hate) : "";
}
std::string UI_Game::GetNeedWords() const {
    return m_CurLevelData ? GameRules::GetCardWord(*m_CurLevelData, m_Str_InputWords, E_PropType::Need) : "";
}

std::optional<std::vector<int>> UI_Game::GetMirrorIndex() const {
    Qiv_Config* config = Qiv_Config::GetInstance();
    return config ? GameRules::GetLetterCandidates(*config, m_Str_InputWords, E_PropType::Mirror) : std::nullopt;
}
std::optional<std::vector<int>> UI_Game::GetRotateIndex() const {
    Qiv_Config* config = Qiv_Config::GetInstance();
    return config ? GameRules::GetLetterCandidates(*config, m_Str_InputWords, E_PropType::Rotate) : std::nullopt;
}
std::optional<std::vector<int>> UI_Game::GetSeparateIndex() const {
    Qiv_Config* config = Qiv_Config::GetInstance();
    return config ? GameRules::GetLetterCandidates(*config, m_Str_InputWords, E_PropType::Separate) : std::nullopt;
}
std::optional<std::vector<int>> UI_Game::GetCombineIndex() const {
    Qiv_Config* config = Qiv_Config::GetInstance();
    return config ? GameRules::GetCombineCandidates(*config, m_Str_InputWords) : std::nullopt;
}

// ---- Dispatch ----------------------------------------------------------------------------------------------

void UI_Game::UsePropCard(E_PropType type, int scopeIndex, qiv::Vec2 touch) {
    Item_Game_PropBtn* card = nullptr;
    for (auto& ref : m_List_PropBtn)
        if (ref && ref->GetPropType() == type) {
            card = ref.get();
            break;
        }
    // The pair under the drop point, for Combine.
    int pairA = -1, pairB = -1;
    if (type == E_PropType::Combine)
        if (Component_Game_CombineWordsInfo* panel = CombinePanel()) {
            const int s = panel->GetSelectIndex(touch);
            if (s >= 0 && static_cast<std::size_t>(2 * s + 1) < m_List_ScopeIndex.size()) {
                pairA = m_List_ScopeIndex[static_cast<std::size_t>(2 * s)];
                pairB = m_List_ScopeIndex[static_cast<std::size_t>(2 * s + 1)];
            }
        }
    // 1. The hint's bookkeeping.
    if (m_Bool_UseingHint && GameRules::HintHasCard(m_GetWordStep, m_Int_HintStep) &&
        m_GetWordStep.m_Array_PropType[static_cast<std::size_t>(m_Int_HintStep)] == type) {
        std::string acted;
        auto at = [this](int i) {
            return i >= 0 && static_cast<std::size_t>(i) < m_Str_InputWords.size() ? m_Str_InputWords[static_cast<std::size_t>(i)] : '\0';
        };
        if (IsLetterCard(type)) acted = std::string(1, at(scopeIndex));
        if (type == E_PropType::Combine) acted = std::string{at(pairA), at(pairB)};
        m_Int_HintStep = GameRules::NextHintStep(m_GetWordStep, m_Int_HintStep, type, acted);
    }
    // 2.
    if (type != E_PropType::LuckyLetter) HideWordsTipByProp(card);
    // 3.
    bool applied = false;
    switch (type) {
        case E_PropType::LuckyLetter: applied = UseLuckyLetter(); break;
        case E_PropType::Synonym: applied = UseSynonymProp(false); break;
        case E_PropType::Antonym: applied = UseAntonymProp(false); break;
        case E_PropType::Homonym: applied = UseHomonymProp(); break;
        case E_PropType::Love: applied = UseLoveProp(); break;
        case E_PropType::Hate: applied = UseHateProp(); break;
        case E_PropType::Need: applied = UseNeedProp(); break;
        case E_PropType::StrongSynonym: applied = UseSynonymProp(true); break;
        case E_PropType::StrongAntonym: applied = UseAntonymProp(true); break;
        case E_PropType::Mirror: applied = UseMirrorProp(scopeIndex); break;
        case E_PropType::Rotate: applied = UseRotateProp(scopeIndex); break;
        case E_PropType::Separate: applied = UseSeparateProp(scopeIndex); break;
        case E_PropType::Combine: applied = pairA >= 0 && UseCombineProp(pairA, pairB); break;
        default: break;
    }
    // 4.
    if (applied && InCardRange(type)) PlaySound(GameRules::CardSound(type));
    if (!applied) {
        // Nothing to act on after all: the screen goes back to play as after a refused drop.
        SetPropBlockBackgroundVisible(false);
        ReturnToNormalLater(kBackToNormal);
    }
    // 5.
    if (!card) return;
    qiv::WeakRef<Item_Game_PropBtn> ref(card);
    Tool::IE_DelayTimeFunc(this, kCardBack, [this, ref] {
        Item_Game_PropBtn* c = ref.get();
        if (!c) return;
        c->PlayShowAnimation();
        Tool::IE_DelayTimeFunc(this, kNameAfterBack, [this, ref] {
            if (ref) SetPropNameVisible(true, ref.get());
        });
    });
}

void UI_Game::CompleteCard(E_PropType type, const std::string& oldWord, const std::string& newWord,
                           const std::function<void()>& rowChange) {
    AddStep(oldWord, GameRules::RecordedType(type), newWord, false);
    SetInputWordText(newWord);
    if (rowChange) rowChange();
    SetPropBlockBackgroundVisible(false);
    Tool::IE_DelayTimeFunc(this, GameRules::CardSettleTime(type), [this] {
        m_E_GameState = E_GameState::Normal;
        SetUseChangingWordsCard(true);
    });
}

void UI_Game::AddStep(const std::string& input, E_PropType type, const std::string& gain, bool hidden) {
    const std::string levelWord = m_CurLevelData ? m_CurLevelData->m_Str_Word : "";
    auto record = GameRules::MakeStep(m_List_OperationRecord, input, type, gain, hidden, levelWord);
    if (!record) return;
    m_List_OperationRecord.push_back(*record);
    if (Component_Game_RecordBox* box = m_Script_RecordBox.get()) box->AddStep(*record);
}

// ---- Word cards --------------------------------------------------------------------------------------------

namespace {

// Plays a clip on an effect animator and calls done when it has ended (at once without an animator).
void PlayEffectClip(UI_Game* screen, qiv::Animator* animator, const std::string& clip, std::function<void()> done) {
    if (!animator) {
        qiv::LogWarning("Level screen: no effect animator for " + clip);
        Tool::IE_DelayTimeFunc(screen, 0, std::move(done));
        return;
    }
    qiv::GameObject* g = animator->gameObject();
    g->SetActive(true);
    qiv::WeakRef<qiv::GameObject> ref(g);
    auto finish = [ref, done] {
        if (ref) ref->SetActive(false);
        done();
    };
    if (Tool::PlayAnimarion(screen, animator, clip, finish) <= 0) {
        qiv::LogWarning("Level screen: no effect clip " + clip);
        Tool::IE_DelayTimeFunc(screen, 0, finish);
    }
}

// Plays a figure's animation once and calls done `tail` seconds after its end (`speed` divides its length).
void PlayFigure(UI_Game* screen, qiv::SkeletonAnimation* figure, const std::string& name, float speed, float tail,
                std::function<void()> done) {
    float end = 0;
    qiv::WeakRef<qiv::GameObject> ref;
    if (figure) {
        figure->gameObject()->SetActive(true);
        ref = qiv::WeakRef<qiv::GameObject>(figure->gameObject());
        if (auto entry = figure->SetAnimation(0, name, false)) {
            entry->mixDuration = 0;
            end = entry->animationEnd();
        }
    }
    Tool::IE_DelayTimeFunc(screen, end / speed + tail, [ref, done] {
        if (ref) ref->SetActive(false);
        done();
    });
}

}  // namespace

bool UI_Game::UseSynonymProp(bool isHard) {
    const std::string word = GetSynonymWords(false);
    if (word.empty()) return false;
    const E_PropType type = isHard ? E_PropType::StrongSynonym : E_PropType::Synonym;
    const std::string old = m_Str_InputWords;
    PlayEffectClip(this, m_Animator_AnOrHoOrSyProp.get(), GameRules::WordCardClipName(type), [this, type, old, word] {
        CompleteCard(type, old, word, [this, word] {
            if (auto* row = m_Script_InputWords.get()) row->ChangeWords(word);
        });
    });
    return true;
}

bool UI_Game::UseAntonymProp(bool isHard) {
    const std::string word = GetAntonymWords(false);
    if (word.empty()) return false;
    const E_PropType type = isHard ? E_PropType::StrongAntonym : E_PropType::Antonym;
    const std::string old = m_Str_InputWords;
    PlayEffectClip(this, m_Animator_AnOrHoOrSyProp.get(), GameRules::WordCardClipName(type), [this, type, old, word] {
        CompleteCard(type, old, word, [this, word] {
            if (auto* row = m_Script_InputWords.get()) row->ChangeWords(word);
        });
    });
    return true;
}

bool UI_Game::UseHomonymProp() {
    const std::string word = GetHomonymWords();
    if (word.empty()) return false;
    const std::string old = m_Str_InputWords;
    PlayEffectClip(this, m_Animator_AnOrHoOrSyProp.get(), GameRules::WordCardClipName(E_PropType::Homonym),
                   [this, old, word] {
                       CompleteCard(E_PropType::Homonym, old, word, [this, word] {
                           if (auto* row = m_Script_InputWords.get()) row->ChangeWords(word);
                       });
                   });
    return true;
}

bool UI_Game::UseNeedProp() {
    const std::string word = GetNeedWords();
    if (word.empty()) return false;
    const std::string old = m_Str_InputWords;
    PlayEffectClip(this, m_Animator_AnOrHoOrSyProp.get(), GameRules::WordCardClipName(E_PropType::Need),
                   [this, old, word] {
                       CompleteCard(E_PropType::Need, old, word, [this, word] {
                           if (auto* row = m_Script_InputWords.get()) row->ChangeWords(word);
                       });
                   });
    return true;
}

bool UI_Game::UseLoveProp() {
    const std::string word = GetLoveWords();
    if (word.empty()) return false;
    const std::string old = m_Str_InputWords;
    PlayFigure(this, m_USkeGra_Love.get(), kLoveAnimation, 1, kFigureTail, [this, old, word] {
        CompleteCard(E_PropType::Love, old, word, [this, word] {
            if (auto* row = m_Script_InputWords.get()) row->ChangeWords(word);
        });
    });
    return true;
}

bool UI_Game::UseHateProp() {
    const std::string word = GetHateWords();
    if (word.empty()) return false;
    const std::string old = m_Str_InputWords;
    PlayFigure(this, m_USkeGra_Hate.get(), kHateAnimation, 1, kFigureTail, [this, old, word] {
        CompleteCard(E_PropType::Hate, old, word, [this, word] {
            if (auto* row = m_Script_InputWords.get()) row->ChangeWords(word);
        });
    });
    return true;
}

// ---- Letter cards ------------------------------------------------------------------------------------------

bool UI_Game::UseMirrorProp(int index) {
    Qiv_Config* config = Qiv_Config::GetInstance();
    if (index < 0 || !config) return false;
    auto change = GameRules::MirrorWord(*config, m_Str_InputWords, index);
    if (!change) return false;
    const std::string old = m_Str_InputWords;
    const char from = old[static_cast<std::size_t>(index)];
    const char to = change->letter;
    auto done = [this, old, word = change->word, index, to] {
        CompleteCard(E_PropType::Mirror, old, word, [this, index, to] {
            if (auto* row = m_Script_InputWords.get()) row->ChangeWord(index, to);
        });
    };
    if (!GameRules::MirrorUsesFigure(to)) {
        PlayEffectClip(this, m_Animator_MirrorProp.get(), GameRules::MirrorClipName(from, to), done);
        return true;
    }
    PlayFigure(this, m_USkeGra_Mirror.get(), GameRules::MirrorFigureName(from, to), 1, kFigureTail, done);
    Tool::IE_DelayTimeFunc(this, GameRules::MirrorHammerDelay(to), [] { PlaySound(kHammerSound); });
    return true;
}

bool UI_Game::UseRotateProp(int index) {
    Qiv_Config* config = Qiv_Config::GetInstance();
    if (index < 0 || !config) return false;
    auto change = GameRules::RotateWord(*config, m_Str_InputWords, index);
    if (!change) return false;
    const std::string old = m_Str_InputWords;
    const char to = change->letter;
    PlayEffectClip(this, m_Animator_RotateProp.get(), GameRules::RotateClipName(old[static_cast<std::size_t>(index)], to),
                   [this, old, index, to] {
                       std::string word = m_Str_InputWords;
                       if (static_cast<std::size_t>(index) < word.size()) word[static_cast<std::size_t>(index)] = to;
                       CompleteCard(E_PropType::Rotate, old, word, [this, index, to] {
                           if (auto* row = m_Script_InputWords.get()) row->ChangeWord(index, to);
                       });
                   });
    return true;
}

bool UI_Game::UseSeparateProp(int index) {
    Qiv_Config* config = Qiv_Config::GetInstance();
    if (index < 0 || !config) return false;
    auto change = GameRules::SeparateWord(*config, m_Str_InputWords, index);
    if (!change) return false;
    const std::string old = m_Str_InputWords;
    const char a = change->letter, b = change->second;
    PlayFigure(this, m_USkeGra_Separate.get(), GameRules::SeparateAnimationName(old[static_cast<std::size_t>(index)]), 1,
               kFigureTail, [this, old, word = change->word, index, a, b] {
                   CompleteCard(E_PropType::Separate, old, word, [this, index, a, b] {
                       if (auto* row = m_Script_InputWords.get()) row->SplitWord(index, a, b);
                   });
               });
    return true;
}

bool UI_Game::UseCombineProp(int indexA, int indexB) {
    Qiv_Config* config = Qiv_Config::GetInstance();
    if (!config || indexA < 0 || indexB <= indexA) return false;
    auto change = GameRules::CombineWord(*config, m_Str_InputWords, indexA, indexB);
    if (!change) return false;
    const std::string old = m_Str_InputWords;
    const char to = change->letter;
    PlayFigure(this, m_USkeGra_Combine.get(), GameRules::CombineAnimationName(to), kCombineSpeed, kFigureTail,
               [this, old, word = change->word, indexA, indexB, to] {
                   CompleteCard(E_PropType::Combine, old, word, [this, indexA, indexB, to] {
                       if (auto* row = m_Script_InputWords.get()) row->CombineWord(indexA, indexB, to);
                   });
               });
    return true;
}

// ---- Greyed word cards and Respell -------------------------------------------------------------------------

void UI_Game::SetUseChangingWordsCard(bool on) {
    m_Bool_UseChangingWordsCard = on;
    for (auto& ref : m_List_PropBtn)
        if (Item_Game_PropBtn* card = ref.get(); card && GameRules::IsChangingWordsCard(card->GetPropType()))
            card->SetState(on ? Item_Game_PropBtn::E_State::NoClick : Item_Game_PropBtn::E_State::Nomal);
    SetRespellAnimation(on, true);
}

void UI_Game::OnClick_ResetInputStr() {
    // 1.
    if (m_Str_InputWords.empty()) return;
    // 2.
    Tool::Vibrate(1);
    SetUseChangingWordsCard(false);
    // 3.
    m_Float_EchoEffectTime = 0;
    m_Str_InputWords.clear();
    m_Bool_IsSubmit = false;
    // 4.
    if (auto* row = m_Script_InputWords.get()) row->ClearByAnimation();
    // 5.
    for (auto& ref : m_List_WordButton)
        if (Item_Game_WordButton* b = ref.get(); b && !b->gameObject()->activeSelf()) {
            b->gameObject()->SetActive(true);
            b->Reduction();
        }
}
