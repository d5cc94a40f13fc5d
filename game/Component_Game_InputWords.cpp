/*
 * Keeps the typed letters as an ordered list of weak references and places their buttons by list
 * position. Letters come in through AddWordButton or are built by CreateWordButton, and
 * UpdateWordButtonPoint spaces the row anew from the list's current length. Card changes start a
 * flash or a movement first and finish in delayed callbacks, which hold weak references because a
 * button can go away in between. A letter leaving through Retire, Clear or
 * RemoveWordButtonByAnimation is first offered to its own Reduction or ReductionByAnimation and is
 * destroyed only when that returns false.
 */
#include "game/Component_Game_InputWords.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Tool.h"
#include "game/GameRules.h"

QIV_REGISTER_COMPONENT(Component_Game_InputWords)

namespace {
using Ref = qiv::WeakRef<Item_Game_WordButton>;

void PlayChangeSound() {
    if (auto* sound = Qiv_Manager_Sound::GetInstance())
        sound->PlayAudioEffect(Component_Game_InputWords::kChangeSound);
}
}  // namespace

void Component_Game_InputWords::Awake() {
    if (!m_URTrans_My.get()) m_URTrans_My = qiv::WeakRef<qiv::GameObject>(gameObject());
}

// Null means either an index outside 0 to Count() - 1 or an entry whose button no longer exists.
// Count() still includes such an expired entry, so a valid index alone does not promise a button.
Item_Game_WordButton* Component_Game_InputWords::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return m_List_WordButton[static_cast<std::size_t>(index)].get();
}

float Component_Game_InputWords::GetWordButtonPointX(int index) const {
    return GameRules::WordButtonPointX(index, Count(), m_Int_Space);
}

// An index from 0 to Count() inserts before that position; anything else, such as the default -1,
// appends. In a row of three, 1 makes the button the second letter, while -1 and 7 put it last.
// The list must change before the layout call, since every x depends on the new length.
void Component_Game_InputWords::AddWordButton(Item_Game_WordButton* button, int insertIndex) {
    if (!button) return;
    if (insertIndex < 0 || insertIndex > Count())
        m_List_WordButton.emplace_back(button);
    else
        m_List_WordButton.insert(m_List_WordButton.begin() + insertIndex, Ref(button));
    button->SetState(Item_Game_WordButton::E_State::Selected);
    button->SetRestScale(Item_Game_WordButton::kRowScale);
    button->gameObject()->SetParent(gameObject(), true);
    UpdateWordButtonPoint();
}

// The row is centred, so one letter more or less shifts all the others; call this after the list
// changes. An expired entry is skipped but still takes up its slot, because both i and Count()
// include it.
void Component_Game_InputWords::UpdateWordButtonPoint() {
    for (int i = 0; i < Count(); ++i) {
        Item_Game_WordButton* button = At(i);
        if (!button) continue;
        qiv::DoLocalMove(button->gameObject(), {GetWordButtonPointX(i), kLayoutY, 0}, kLayoutTime);
        qiv::DoScale(button->gameObject(), Item_Game_WordButton::kRowScale, kLayoutTime);
    }
}

int Component_Game_InputWords::RemoveWordButtonByAnimation(Item_Game_WordButton* button) {
    for (int i = 0; i < Count(); ++i) {
        if (m_List_WordButton[static_cast<std::size_t>(i)].get() == button && button) {
            RemoveWordButtonByAnimation(i);
            return i;
        }
    }
    return -1;
}

// The entry leaves the list at once, even when its button has already expired, while the button
// itself disappears over time. The remaining letters stay where they are until
// UpdateWordButtonPoint runs, so a caller that wants the gap closed must ask for it.
void Component_Game_InputWords::RemoveWordButtonByAnimation(int index) {
    Item_Game_WordButton* button = At(index);
    if (index >= 0 && index < Count()) m_List_WordButton.erase(m_List_WordButton.begin() + index);
    if (!button) return;
    if (button->ReductionByAnimation()) return;
    qiv::GameObject* g = button->gameObject();
    // A layout tween may still be scaling this letter towards kRowScale and would compete with the
    // shrink to zero.
    qiv::KillTweens(g);
    // Finishes on a hidden row too: a card-made letter out of the list must not stay behind.
    qiv::DoScale(g, 0.0f, kLayoutTime)
        .SetRunWhileHidden()
        .OnComplete([ref = qiv::WeakRef<qiv::GameObject>(g)] {
            if (qiv::GameObject* o = ref.get()) qiv::GameObject::Destroy(o);
        });
}

// Only builds the button under the row; the caller has to put it in m_List_WordButton. Gives null
// when the template is unset or carries no Item_Game_WordButton, and in the latter case destroys
// the useless copy first.
Item_Game_WordButton* Component_Game_InputWords::CreateWordButton(char letter, qiv::Vec2 point) {
    const qiv::GameObject* prefab = m_Prefab_WordBtnItem.get();
    if (!prefab) return nullptr;
    qiv::GameObject* g = qiv::GameObject::Instantiate(prefab, gameObject());
    auto* button = g ? g->GetComponent<Item_Game_WordButton>() : nullptr;
    if (!button) {
        if (g) qiv::GameObject::Destroy(g);
        return nullptr;
    }
    button->Init(letter);
    button->SetRestScale(Item_Game_WordButton::kRowScale);
    g->transform().SetAnchoredPosition(point);
    g->transform().SetLocalScale(
        {Item_Game_WordButton::kRowScale, Item_Game_WordButton::kRowScale, Item_Game_WordButton::kRowScale});
    button->SetState(Item_Game_WordButton::E_State::NoCanTouchByInputPanel);
    return button;
}

void Component_Game_InputWords::AddTmpWord(char letter) {
    Item_Game_WordButton* tmp = CreateWordButton(letter, {0, 0});
    if (!tmp) return;
    // Appended before the position is worked out, so that Count() already includes the new letter
    // and Count() - 1 is its own slot.
    m_List_WordButton.emplace_back(tmp);
    tmp->SetHighlight(true);
    tmp->transform().SetAnchoredPosition({GetWordButtonPointX(Count() - 1), 0});
    m_Script_TmpWordButton = Ref(tmp);
    auto playIn = [ref = Ref(tmp)] {
        Item_Game_WordButton* b = ref.get();
        if (!b) return;
        b->gameObject()->SetActive(true);
        if (qiv::Animator* animator = b->m_Animator_My.get()) {
            animator->SetEnabled(true);
            animator->Play(kLuckyInClip);
        }
    };
    // With other letters present, the new one stays hidden for kLayoutTime while they slide aside,
    // then plays its entry clip. A lone letter has nothing to wait for and plays at once.
    if (Count() > 1) {
        tmp->gameObject()->SetActive(false);
        UpdateWordButtonPoint();
        Tool::IE_DelayTimeFunc(this, kLayoutTime, playIn);
    } else {
        playIn();
    }
}

void Component_Game_InputWords::RemoveTmpWord() {
    Item_Game_WordButton* tmp = m_Script_TmpWordButton.get();
    if (!tmp) return;
    qiv::GameObject::Destroy(tmp->gameObject());
    // Relies on the temporary letter still being the last entry, where AddTmpWord put it.
    if (!m_List_WordButton.empty()) m_List_WordButton.pop_back();
    UpdateWordButtonPoint();
    m_Script_TmpWordButton = Ref();
}

// Turns the temporary letter into an ordinary one: it stays in the list, and with the reference
// cleared a later RemoveTmpWord does nothing.
void Component_Game_InputWords::RestoreNormalWord() {
    Item_Game_WordButton* tmp = m_Script_TmpWordButton.get();
    if (!tmp) return;
    if (qiv::Animator* animator = tmp->m_Animator_My.get()) {
        animator->SetEnabled(true);
        animator->Play(kLuckyClip);
    }
    tmp->SetHighlight(false);
    m_Script_TmpWordButton = Ref();
}

// Does not touch m_List_WordButton, so the caller drops or overwrites the entry itself. Null is
// accepted, which lets delayed callbacks pass in references that may have expired.
void Component_Game_InputWords::Retire(Item_Game_WordButton* button) {
    if (!button) return;
    if (button->Reduction()) {
        button->gameObject()->SetActive(false);
    } else {
        qiv::GameObject::Destroy(button->gameObject());
    }
}

qiv::GameObject* Component_Game_InputWords::MakeFlash(qiv::Vec3 localPosition) {
    const qiv::GameObject* prefab = m_Prefab_TiLiangEffect.get();
    if (!prefab) return nullptr;
    qiv::GameObject* flash = qiv::GameObject::Instantiate(prefab, gameObject());
    if (flash) flash->transform().SetLocalPosition(localPosition);
    return flash;
}

namespace {
void DestroyLater(qiv::Component* owner, qiv::GameObject* object, float delay) {
    if (!object) return;
    auto destroy = [ref = qiv::WeakRef<qiv::GameObject>(object)] {
        if (qiv::GameObject* o = ref.get()) qiv::GameObject::Destroy(o);
    };
    Tool::IE_DelayTimeFunc(owner, delay, destroy,
                           {.onCancel = destroy});  // also when the row is hidden first
}
}  // namespace

// The old letters slide together at x 0 during kLayoutTime, and the swap runs after kChangeDelay,
// which is the same 0.2 seconds. The new letters start at that meeting point and the layout call
// spreads them out. The word is captured by value because the callback runs after this call has
// returned.
void Component_Game_InputWords::ChangeWords(const std::string& word) {
    for (const Ref& ref : m_List_WordButton)
        if (Item_Game_WordButton* b = ref.get()) qiv::DoLocalMoveX(b->gameObject(), 0, kLayoutTime);
    if (qiv::GameObject* flash = m_Prefab_ZiTiTiLiangEffect.get()) flash->SetActive(true);
    Tool::IE_DelayTimeFunc(this, kChangeDelay, [this, word] {
        PlayChangeSound();
        std::vector<Ref> old = std::move(m_List_WordButton);
        m_List_WordButton.clear();
        m_Script_TmpWordButton = Ref();
        for (const Ref& ref : old) Retire(ref.get());
        for (char c : word)
            if (Item_Game_WordButton* b = CreateWordButton(c, {0, 0})) m_List_WordButton.emplace_back(b);
        UpdateWordButtonPoint();
    });
    Tool::IE_DelayTimeFunc(this, kFlashTime, [this] {
        if (qiv::GameObject* flash = m_Prefab_ZiTiTiLiangEffect.get()) flash->SetActive(false);
    });
}

void Component_Game_InputWords::ChangeWord(int index, char letter) {
    Item_Game_WordButton* old = At(index);
    if (!old) return;
    DestroyLater(this, MakeFlash(old->transform().localPosition()), kFlashTime);
    // The row can change during the delay, so the callback acts only if the same button still
    // stands at the same index. If a letter before index 2 was removed meanwhile, At(2) is another
    // button and the change is dropped.
    Tool::IE_DelayTimeFunc(this, kFlashDelay, [this, index, letter, ref = Ref(old)] {
        PlayChangeSound();
        Item_Game_WordButton* before = ref.get();
        if (!before || At(index) != before) return;
        Item_Game_WordButton* made = CreateWordButton(letter, before->transform().anchoredPosition());
        // Otherwise a later RemoveTmpWord could still find the replaced letter and take the last
        // entry off the row.
        if (m_Script_TmpWordButton.get() == before) m_Script_TmpWordButton = Ref();
        Retire(before);
        // Without a new button the entry is erased, so the list does not keep a reference to a
        // retired letter.
        if (made)
            m_List_WordButton[static_cast<std::size_t>(index)] = Ref(made);
        else
            m_List_WordButton.erase(m_List_WordButton.begin() + index);
    });
}

void Component_Game_InputWords::SplitWord(int index, char first, char second) {
    Item_Game_WordButton* old = At(index);
    if (!old) return;
    DestroyLater(this, MakeFlash(old->transform().localPosition()), kFlashTime);
    Tool::IE_DelayTimeFunc(this, kFlashDelay, [this, index, first, second, ref = Ref(old)] {
        PlayChangeSound();
        Item_Game_WordButton* before = ref.get();
        if (!before || At(index) != before) return;
        const qiv::Vec2 at = before->transform().anchoredPosition();
        Item_Game_WordButton* a = CreateWordButton(first, at);
        Item_Game_WordButton* b = CreateWordButton(second, at);
        if (m_Script_TmpWordButton.get() == before) m_Script_TmpWordButton = Ref();
        Retire(before);
        m_List_WordButton.erase(m_List_WordButton.begin() + index);
        // insertAt moves on only after a successful insert. Splitting index 1 of three letters
        // puts the halves at 1 and 2 and pushes the old third letter to 3; if the first half could
        // not be made, the second takes index 1.
        int insertAt = index;
        for (Item_Game_WordButton* made : {a, b})
            if (made) m_List_WordButton.insert(m_List_WordButton.begin() + insertAt++, Ref(made));
        UpdateWordButtonPoint();
    });
}

void Component_Game_InputWords::CombineWord(int firstIndex, int secondIndex, char letter) {
    Item_Game_WordButton* first = At(firstIndex);
    Item_Game_WordButton* second = At(secondIndex);
    if (!first || !second || firstIndex == secondIndex) return;
    const int lo = std::min(firstIndex, secondIndex), hi = std::max(firstIndex, secondIndex);

    qiv::GameObject* flash = nullptr;
    if (const qiv::GameObject* prefab = m_Prefab_TiLiangEffect.get()) {
        flash = qiv::GameObject::Instantiate(prefab, gameObject());
        if (flash) flash->transform().SetPosition(At(lo)->transform().position());
    }
    // Placed while both old letters still count, so it appears where the left one stands; the
    // delayed layout call then moves it to its place in the shorter row.
    Item_Game_WordButton* made = CreateWordButton(letter, {GetWordButtonPointX(lo), 0});
    if (made) made->gameObject()->SetActive(false);
    qiv::DoScale(second->gameObject(), 0.0f, kChangeDelay);

    // The higher index goes first, because erasing the lower one would shift it. Joining 1 and 3
    // in a row of five erases 3, then 1, and inserts the new letter at 1, leaving four. The list
    // changes at once, while the buttons follow after kChangeDelay.
    m_List_WordButton.erase(m_List_WordButton.begin() + hi);
    m_List_WordButton.erase(m_List_WordButton.begin() + lo);
    if (made) m_List_WordButton.insert(m_List_WordButton.begin() + lo, Ref(made));
    for (Item_Game_WordButton* b : {first, second})
        if (m_Script_TmpWordButton.get() == b) m_Script_TmpWordButton = Ref();

    Tool::IE_DelayTimeFunc(this, kChangeDelay, [this, newRef = Ref(made), a = Ref(first), b = Ref(second)] {
        PlayChangeSound();
        if (Item_Game_WordButton* n = newRef.get()) n->gameObject()->SetActive(true);
        UpdateWordButtonPoint();
        Retire(a.get());
        Retire(b.get());
    });
    DestroyLater(this, flash, kFlashTime);
}

void Component_Game_InputWords::ClearByAnimation() {
    // One step per letter, each timed from the call, so frame rounding does not add up over the row.
    for (int k = 1; k <= Count(); ++k)
        Tool::IE_DelayTimeFunc(this, kClearStep * static_cast<float>(k), [this] { ClearStep(); });
}

void Component_Game_InputWords::ClearStep() {
    if (!m_List_WordButton.empty()) RemoveWordButtonByAnimation(Count() - 1);
}

void Component_Game_InputWords::Clear() {
    std::vector<Ref> old = std::move(m_List_WordButton);
    m_List_WordButton.clear();
    m_Script_TmpWordButton = Ref();
    // Letters a card change left under the row when the row was hidden before the change ended go too.
    for (std::size_t i = 0; i < gameObject()->childCount(); ++i)
        if (auto* b = gameObject()->GetChild(i)->GetComponent<Item_Game_WordButton>();
            b && std::none_of(old.begin(), old.end(), [b](const Ref& r) { return r.get() == b; }))
            old.emplace_back(b);
    // Runs after the child scan, so no letter leaves the row or is destroyed while the children
    // are being walked by index.
    for (const Ref& ref : old) {
        Item_Game_WordButton* b = ref.get();
        if (b && !b->Reduction()) qiv::GameObject::Destroy(b->gameObject());
    }
}
