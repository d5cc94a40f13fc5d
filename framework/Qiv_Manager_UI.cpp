/*
 * Keeps the open screens in a chain, each linked to the one below by its previous type, with
 * m_E_TopInUIType naming the top. Opens pass through TOpenUI, which pushes a new screen or goes
 * back to one already in the chain; CloseTopInUI takes the top off and shows again what it
 * covered. Except for the tutorial, a screen must be registered before it can be opened. Pop-ups
 * can also wait in a queue that advances as screens close. Screen hooks may destroy a screen or
 * open another, so weak references are tested again after calls that can run them.
 */
#include "framework/Qiv_Manager_UI.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/template/TemplateCache.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_BlurOptimized.h"
#include "framework/Qiv_Component_UI.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Tool.h"

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

namespace {

// A chain is at most one entry per type; a longer walk means a loop in the previous types.
constexpr int kMaxChainWalk = static_cast<int>(E_UIType::End) + 1;

// Decides for the open and the close sound alike: the kinds UI and HelpUI are silent, and so are
// the types listed here whatever their kind.
bool PlaysMsgSound(E_UIType type, E_UIKinds kind) {
    return kind != E_UIKinds::UI && kind != E_UIKinds::HelpUI && type != E_UIType::LuckyLetter &&
           type != E_UIType::OpenChest && type != E_UIType::GameTargetTip;
}

}  // namespace

Qiv_Manager_UI& Qiv_Manager_UI::GetInstance() {
    return qiv::Engine::Instance().System<Qiv_Manager_UI>();
}

// Finds the canvases, their adaptation components and the blur camera once, and starts with the
// blur canvas and camera switched off. It runs on the first GetInstance, so the scene objects and
// the frame manager must exist by then; what is missing is logged and not looked for again here.
Qiv_Manager_UI::Qiv_Manager_UI() {
    m_Dict_UIComponent[E_UIType::None] = {};
    qiv::Engine& engine = qiv::Engine::Instance();
    if (qiv::GameObject* uis = engine.FindIncludingInactive("Canvas_UIs"))
        m_Canvas_UIs = uis->FindChild("Safe Area");
    if (!m_Canvas_UIs) qiv::LogError("Qiv_Manager_UI: the scene has no \"Canvas_UIs/Safe Area\"");
    if (qiv::GameObject* blur = engine.FindIncludingInactive("Canvas_Blur")) {
        blur->SetActive(false);
        m_Canvas_BlurUIs = blur->FindChild("Safe Area");
    }
    if (!m_Canvas_BlurUIs) qiv::LogError("Qiv_Manager_UI: the scene has no \"Canvas_Blur/Safe Area\"");
    if (m_Canvas_UIs) m_Adaptation_UIs = m_Canvas_UIs->GetComponent<Qiv_Adaptation>();
    if (m_Canvas_BlurUIs) m_Adaptation_BlurUIs = m_Canvas_BlurUIs->GetComponent<Qiv_Adaptation>();
    if (Qiv_FrameManager* frame = Qiv_FrameManager::GetInstance()) {
        if (qiv::GameObject* camera = frame->m_UCamera_Blur.get()) camera->SetActive(false);
    } else {
        qiv::LogError("Qiv_Manager_UI: created before the frame manager");
    }
}

void Qiv_Manager_UI::Register(E_UIType type, Qiv_Component_UI* component) {
    m_Dict_UIComponent[type] = component;
    // The component learns its own type here. A null component still makes an entry, which CanOpen
    // treats as no screen.
    if (component) component->m_E_UiType = type;
}

Qiv_Component_UI* Qiv_Manager_UI::GetComponentUI(E_UIType type) const {
    auto it = m_Dict_UIComponent.find(type);
    return it == m_Dict_UIComponent.end() ? nullptr : it->second.get();
}

void Qiv_Manager_UI::OpenUI(E_UIType type, E_UIKinds kind, qiv::ValueList args) {
    TOpenUI(type, kind, false, std::move(args));
}

void Qiv_Manager_UI::RetryOpenUI(E_UIType type, E_UIKinds kind, qiv::ValueList args) {
    // The retry flag matters only for a screen already in the chain: its ready hook and
    // in-animation run again.
    TOpenUI(type, kind, true, std::move(args));
}

void Qiv_Manager_UI::OpenRootUI(E_UIType type, qiv::ValueList args) {
    if (!CanOpen(type)) return;
    // A screen outside the chain becomes its only entry; for one already inside, TOpenUI goes back
    // to it and hides those above. CanOpen is asked first, so a refused open does not clear the
    // chain.
    if (!IsSameUI(type)) Clear();
    TOpenUI(type, E_UIKinds::UI, false, std::move(args));
}

bool Qiv_Manager_UI::CanOpen(E_UIType type) const {
    // The tutorial is built from its template at each open, so the template is what must exist,
    // not a registered component.
    if (type == E_UIType::GameGuide) {
        if (qiv::TemplateCache::Get().Load(Qiv_UIHelper::GetTemplatePath(type))) return true;
        qiv::LogError("Qiv_Manager_UI: cannot open " + Qiv_UIHelper::GetName(type) + ": no template \"" +
                      Qiv_UIHelper::GetTemplatePath(type) + "\"");
        return false;
    }
    if (type != E_UIType::None && type != E_UIType::End && GetComponentUI(type)) return true;
    qiv::LogError("Qiv_Manager_UI: cannot open " + Qiv_UIHelper::GetName(type) + ": no screen registered");
    return false;
}

// With pop-up B over full screen A, opening full screen C hides B and A and links C to B; closing
// C shows both again. Opening A again instead hides B and makes A the top, with A's own link
// unchanged.
void Qiv_Manager_UI::TOpenUI(E_UIType type, E_UIKinds kind, bool isRetry, qiv::ValueList args) {
    if (!CanOpen(type)) return;
    // 2. The tutorial is made anew at every open (before the blur, so a refusal leaves none).
    if (type == E_UIType::GameGuide && !RecreateGameGuide()) return;
    // 1. The blur canvas and camera.
    if (kind == E_UIKinds::BlurUI) SetBlurCanvasActive(true);
    // 3.
    qiv::WeakRef<Qiv_Component_UI> screen(GetComponentUI(type));
    screen->m_E_UIKinds = kind;
    // CloseTopInUI compares this count to tell whether the screen was opened again while it was
    // closing.
    ++screen->m_Int_OpenCount;
    // 4.
    if (PlaysMsgSound(type, kind)) PlayEffect("Msg");
    // 5.
    SetUIParent(screen.get(), (kind == E_UIKinds::BlurUI ? m_Canvas_BlurUIs : m_Canvas_UIs).get());
    // 6.
    if (kind == E_UIKinds::BlurUI) ShowBlur();
    // 7.
    const bool inChain = IsSameUI(type);
    // 8. A full screen hides the chain down to and including the previous full screen.
    if (kind == E_UIKinds::UI) {
        // This walk runs before the screen is shown, because it may hide the screen being opened
        // when that one is already in the chain.
        E_UIType t = m_E_TopInUIType;
        for (int n = 0; t != E_UIType::None && n < kMaxChainWalk; ++n) {
            Qiv_Component_UI* c = GetComponentUI(t);
            if (!c) break;
            HideComponentUI(t);
            if (c->m_E_UIKinds == E_UIKinds::UI) break;
            t = c->m_E_PrevUiType;
        }
    }
    // 9.
    ShowComponentUI(type);
    if (!screen) return;
    // 10. Back to a screen of the chain: the screens above it leave; else it is pushed.
    if (inChain) {
        E_UIType t = m_E_TopInUIType;
        for (int n = 0; t != type && t != E_UIType::None && n < kMaxChainWalk; ++n) {
            Qiv_Component_UI* c = GetComponentUI(t);
            if (!c) break;
            // A screen already hidden is skipped: a second hide would record all its sub-canvases
            // as inactive, and they would not come back at the next show.
            if (c->gameObject()->activeSelf()) HideComponentUI(t);
            t = c->m_E_PrevUiType;
        }
    } else {
        // Only a pushed screen gets a new link. Linking a screen of the chain to the top would
        // turn the chain into a loop.
        screen->m_E_PrevUiType = m_E_TopInUIType;
    }
    // 11.
    m_E_TopInUIType = type;
    m_List_TmpArgs.clear();
    for (auto& a : args) m_List_TmpArgs.push_back(std::move(a));
    // 12. Ready and the in-animation for a new or retried screen.
    if (!inChain || isRetry) {
        // The screen is already the top here, so another one opened by its ready hook is linked
        // above it.
        screen->m_ClickedEvent_ReadyInUI.Invoke(m_List_TmpArgs);
        if (!screen) return;
        // A screen hidden meanwhile (by its own ready hook) gets no wait: no mask is left up for it.
        if (screen->PlayAnimation_In()) {
            if (screen && screen->IsAnimationPending()) Tool::SetCanClick(Canvas_Mask::E_MaskType::Animation, false);
        } else {
            // Without an in-animation there is nothing to wait for, so the success hook runs at
            // once.
            screen->m_ClickedEvent_SuccessInUI.Invoke();
        }
        if (!screen) return;
    }
    // 13.
    screen->m_ClickedEvent_UpdateUI.Invoke();
    // The update hook and this refresh also run on a return to a screen of the chain, where the
    // ready hook and the animation are left out.
    if (screen) screen->UpdateBackground();
}

// On failure the registered tutorial is untouched and false is returned, which stops TOpenUI
// before it changes the blur, the chain or any screen.
bool Qiv_Manager_UI::RecreateGameGuide() {
    // The new instance is checked first: a broken template leaves the old one and its chain link alone.
    qiv::GameObject* object =
        qiv::TemplateCache::Get().Instantiate(Qiv_UIHelper::GetTemplatePath(E_UIType::GameGuide), m_Canvas_UIs.get());
    Qiv_Component_UI* component = object ? object->GetComponent<Qiv_Component_UI>() : nullptr;
    if (!component) {
        qiv::LogError("Qiv_Manager_UI: the template \"" + Qiv_UIHelper::GetTemplatePath(E_UIType::GameGuide) +
                      "\" has no Qiv_Component_UI");
        if (object) {
            // Destruction completes later, so the object is switched off first to vanish at once.
            object->SetActive(false);
            qiv::GameObject::Destroy(object);
        }
        return false;
    }
    if (Qiv_Component_UI* old = GetComponentUI(E_UIType::GameGuide)) {
        // Its pending waits end now, not at the frame's end, so the new instance's mask reason stays up.
        old->m_Bool_Discarded = true;
        qiv::GameObject* oldObject = old->gameObject();
        oldObject->SetActive(false);
        qiv::GameObject::Destroy(oldObject);
    }
    Register(E_UIType::GameGuide, component);
    return true;
}

void Qiv_Manager_UI::SetUIParent(Qiv_Component_UI* component, qiv::GameObject* parent) {
    qiv::GameObject* object = component->gameObject();
    // The parent depends on the kind of the open, so a screen moves between the two canvases only
    // when that changes; otherwise its layout is left alone.
    if (!parent || object->parent() == parent) return;
    object->SetParent(parent, false);
    qiv::Transform& t = object->transform();
    // Anchors from 0 to 1 with zero offsets stretch the screen over its whole parent.
    t.SetAnchors({0, 0}, {1, 1});
    t.SetOffsetMin({0, 0});
    t.SetOffsetMax({0, 0});
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
}

// Answers whether the type is anywhere in the chain, not just on top. None gives false, because
// the walk ends there.
bool Qiv_Manager_UI::IsSameUI(E_UIType type) const {
    E_UIType t = m_E_TopInUIType;
    for (int n = 0; t != E_UIType::None && n < kMaxChainWalk; ++n) {
        if (t == type) return true;
        Qiv_Component_UI* c = GetComponentUI(t);
        if (!c) return false;
        t = c->m_E_PrevUiType;
    }
    return false;
}

void Qiv_Manager_UI::ShowComponentUI(E_UIType type) {
    if (type == E_UIType::None) return;
    Qiv_Component_UI* screen = GetComponentUI(type);
    if (!screen) return;
    qiv::WeakRef<Qiv_Component_UI> alive(screen);
    screen->gameObject()->SetActive(true);
    if (!alive) return;
    // Each kind gets a band of five sorting orders: a kind of value 2 puts the screen at 10 and
    // its sub-canvas of layer 1 at 11. Layers from 0 to 4 stay inside the band.
    const int order = static_cast<int>(screen->m_E_UIKinds) * 5;
    if (auto* canvas = screen->gameObject()->GetComponent<qiv::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
    }
    for (std::size_t i = 0; i < screen->m_List_SubCanvasInfo.size(); ++i) {
        qiv::Canvas* sub = screen->m_List_SubCanvasInfo[i].m_Canvas.get();
        if (!sub) continue;
        sub->SetOverrideSorting(true);
        sub->SetSortingOrder(screen->m_List_SubCanvasInfo[i].m_Layer + order);
        // Only sub-canvases that were active at the last hide are switched on. Before the first
        // hide the list is empty and they stay as they are.
        if (i < screen->m_List_IsActive.size() && screen->m_List_IsActive[i]) sub->gameObject()->SetActive(true);
        if (!alive) return;
    }
}

void Qiv_Manager_UI::HideComponentUI(E_UIType type) {
    if (type == E_UIType::None) return;
    Qiv_Component_UI* screen = GetComponentUI(type);
    if (!screen) return;
    qiv::WeakRef<Qiv_Component_UI> alive(screen);
    // This switches off the blur canvas and its camera; the effect on the main camera is ended
    // separately by HideBlur.
    if (screen->m_E_UIKinds == E_UIKinds::BlurUI) SetBlurCanvasActive(false);
    screen->gameObject()->SetActive(false);
    if (!alive) return;
    screen->m_List_IsActive.clear();
    for (auto& info : screen->m_List_SubCanvasInfo) {
        qiv::Canvas* sub = info.m_Canvas.get();
        // The state is stored by index before the canvas is switched off. A lost canvas gets
        // false, so the later indexes still match in ShowComponentUI.
        screen->m_List_IsActive.push_back(sub && sub->gameObject()->activeSelf());
        if (sub) sub->gameObject()->SetActive(false);
    }
}

void Qiv_Manager_UI::CloseTopInUI() {
    const E_UIType type = m_E_TopInUIType;
    if (type == E_UIType::None) return;
    qiv::WeakRef<Qiv_Component_UI> screen(GetComponentUI(type));
    if (!screen) {
        qiv::LogError("Qiv_Manager_UI: the top screen " + Qiv_UIHelper::GetName(type) + " is not registered");
        return;
    }
    // 1.
    if (screen->m_E_UIKinds == E_UIKinds::BlurUI) HideBlur();
    // 2. A full screen shows the chain below it down to and including the next full screen.
    if (screen->m_E_UIKinds == E_UIKinds::UI) {
        // The covered screens are shown before the out-animation starts, so they are already there
        // while the top leaves.
        E_UIType t = screen->m_E_PrevUiType;
        for (int n = 0; t != E_UIType::None && n < kMaxChainWalk; ++n) {
            Qiv_Component_UI* c = GetComponentUI(t);
            if (!c) break;
            ShowComponentUI(t);
            if (c->m_E_UIKinds == E_UIKinds::UI) break;
            t = c->m_E_PrevUiType;
        }
        if (!screen) return;
    }
    // 3.
    if (PlaysMsgSound(type, screen->m_E_UIKinds)) PlayEffect("MsgClose");
    // 4.
    m_E_TopInUIType = screen->m_E_PrevUiType;
    // 5. With an out-animation the rest runs at its end.
    const int openCount = screen->m_Int_OpenCount;
    // The top has already moved down, so a screen opened from here on is linked to the one below,
    // not to the one closing.
    if (screen->PlayAnimation_Out()) {
        // A hidden top (closed with CloseUI) ends its close at once and leaves no mask up.
        if (screen && screen->IsAnimationPending()) Tool::SetCanClick(Canvas_Mask::E_MaskType::Animation, false);
        return;
    }
    // 6. The queued pop-up opens before the closed hook; a screen opened again by it stays shown.
    PopCachePopup();
    if (!screen) return;
    screen->m_ClickedEvent_SuccessOutUI.Invoke();
    // If the count was 3 before the close and is 4 now, the screen was opened again in between and
    // must not be hidden.
    if (screen && screen->m_Int_OpenCount == openCount) HideComponentUI(type);
}

// Takes a screen out of the chain by linking the one above it to the one below: closing B in C
// over B over A leaves C over A. The top has no screen above to relink, so it is hidden but
// remains the top until CloseTopInUI. No close sound is played and the pop-up queue does not move.
void Qiv_Manager_UI::CloseUI(E_UIType type) {
    Qiv_Component_UI* closed = GetComponentUI(type);
    E_UIType t = m_E_TopInUIType;
    for (int n = 0; t != E_UIType::None && n < kMaxChainWalk; ++n) {
        Qiv_Component_UI* c = GetComponentUI(t);
        if (!c) break;
        if (c->m_E_PrevUiType == type) {
            c->m_E_PrevUiType = closed ? closed->m_E_PrevUiType : E_UIType::None;
            break;
        }
        t = c->m_E_PrevUiType;
    }
    // A shown blur-kind screen takes its camera blur with it.
    if (closed && closed->m_E_UIKinds == E_UIKinds::BlurUI && closed->gameObject()->activeSelf()) HideBlur();
    HideComponentUI(type);
}

// Hides the whole chain without close sounds or out-animations and leaves the pop-up queue alone.
// The old links stay in the screens, but TOpenUI overwrites a screen's link when it is pushed
// again.
void Qiv_Manager_UI::Clear() {
    E_UIType t = m_E_TopInUIType;
    for (int n = 0; t != E_UIType::None && n < kMaxChainWalk; ++n) {
        Qiv_Component_UI* c = GetComponentUI(t);
        if (!c) break;
        // Read before the hide, because switching the screen off may destroy it.
        const E_UIType prev = c->m_E_PrevUiType;
        HideComponentUI(t);
        t = prev;
    }
    m_E_TopInUIType = E_UIType::None;
}

E_UIType Qiv_Manager_UI::PopUI(E_UIType type) {
    Qiv_Component_UI* screen = GetComponentUI(type);
    if (!screen || !IsSameUI(type)) return E_UIType::None;
    const E_UIType prev = screen->m_E_PrevUiType;
    Qiv_Component_UI* below = GetComponentUI(prev);
    if (prev == E_UIType::None || !below) return E_UIType::None;
    // The screen below is in the chain already, so this open hides what lies above it and skips
    // its ready hook. Passing its last kind keeps its canvas and sorting order.
    TOpenUI(prev, below->m_E_UIKinds, false, {});
    return prev;
}

void Qiv_Manager_UI::ShowSubUI(qiv::Canvas* canvas) {
    if (canvas) canvas->gameObject()->SetActive(true);
}

void Qiv_Manager_UI::HideSubUI(qiv::Canvas* canvas) {
    if (canvas) canvas->gameObject()->SetActive(false);
}

// The cursor is the index of the next entry to open, and 0 means the queue is idle. Queuing A, B
// and C opens A at once with the cursor at 1; the following closes open B (2) and C (3), and the
// close after that finds 3 entries used up, empties the list and returns the cursor to 0.
void Qiv_Manager_UI::OpenCachePopup(E_UIType type, E_UIKinds kind, qiv::ValueList args) {
    if (!CanOpen(type)) return;
    m_List_CachePopup.push_back({type, kind, std::move(args)});
    if (m_CachePopupCursor != 0) return;
    // The cursor moves before the open, so a hook that queues or closes sees this entry as opened.
    m_CachePopupCursor = 1;
    // A copy is opened, because hooks run by the open may add to the list or clear it.
    CachePopupInfo first = m_List_CachePopup.front();
    TOpenUI(first.e_UIType, first.e_UIKinds, false, std::move(first.args));
}

void Qiv_Manager_UI::PopCachePopup() {
    // With nothing queued both the cursor and the size are 0, so an ordinary close ends here and
    // opens nothing.
    if (m_CachePopupCursor < 0 || m_CachePopupCursor >= static_cast<std::int32_t>(m_List_CachePopup.size())) {
        m_CachePopupCursor = 0;
        m_List_CachePopup.clear();
        return;
    }
    CachePopupInfo next = m_List_CachePopup[static_cast<std::size_t>(m_CachePopupCursor)];
    // Advanced before the open, so a close made by one of its hooks moves on to the following
    // entry instead of opening this one twice.
    ++m_CachePopupCursor;
    TOpenUI(next.e_UIType, next.e_UIKinds, false, std::move(next.args));
}

void Qiv_Manager_UI::SetBlurCanvasActive(bool active) {
    // The stored reference is the safe area inside the blur canvas, so its parent is the object to
    // switch.
    if (qiv::GameObject* safe = m_Canvas_BlurUIs.get())
        if (qiv::GameObject* canvas = safe->parent()) canvas->SetActive(active);
    if (Qiv_FrameManager* frame = Qiv_FrameManager::GetInstance())
        if (qiv::GameObject* camera = frame->m_UCamera_Blur.get()) camera->SetActive(active);
}


void Qiv_Manager_UI::PlayEffect(const char* name) {
    // Without a sound player the call does nothing; the sound switch is checked by PlayAudioEffect
    // itself.
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name, false);
}

namespace {

// Looked up at every call, so a replaced main camera is still found. When the effect is missing,
// an error is logged and the screen opens or closes without it.
Qiv_BlurOptimized* MainCameraBlur() {
    qiv::GameObject* camera = qiv::Engine::Instance().Find("Main Camera");
    Qiv_BlurOptimized* blur = camera ? camera->GetComponent<Qiv_BlurOptimized>() : nullptr;
    if (!blur) qiv::LogError("Qiv_Manager_UI: no blur effect on \"Main Camera\"");
    return blur;
}

}  // namespace

void Qiv_Manager_UI::ShowBlur() {
    if (Qiv_BlurOptimized* blur = MainCameraBlur()) {
        blur->SetEnabled(true);
        blur->ShowBlur();
    }
}

void Qiv_Manager_UI::HideBlur() {
    if (Qiv_BlurOptimized* blur = MainCameraBlur()) blur->HideBlur();
}
