/*
 * Builds the screen from a table row and the saved pack record, then moves it forward when that
 * record has grown. ReadyInUI fills the cells, the title and the progress, and stores the pack id
 * and shown index that the other methods work from. OnEnable compares that index with the record
 * and hands a difference to PlayAward, which runs a timed sequence while input is held. Finished,
 * refused or interrupted, an award ends in EndAward, which redraws the screen from the record.
 */
#include "meta/UI_LevelBagDetails.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TweenUI.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(UI_LevelBagDetails)

namespace {

using E_EventId = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using E_MaskType = Canvas_Mask::E_MaskType;
using State = Item_LevelBag_Level_State;

constexpr float kPop = 1.2f;
constexpr float kPopUp = 0.15f;
constexpr float kPopDown = 0.3f;

void PlaySound(const char* name) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

// Drops the spaces so that a letter's index equals its level index: "AB CD" becomes "ABCD", and
// level 2 gets C.
std::string Letters(const std::string& title) {
    std::string out;
    for (char c : title)
        if (c != ' ') out += c;
    return out;
}

}  // namespace

// With 5 levels, index 3 gives 0.6 * 0.93 = 0.558 and index 5 gives exactly 1. A count of zero or
// less returns 0 before the division.
float UI_LevelBagDetails::BarFill(int index, int count) {
    if (count <= 0) return 0;
    const float f = static_cast<float>(index) / static_cast<float>(count);
    return index == count ? f : f * kBarFactor;
}

void UI_LevelBagDetails::Awake() {
    Qiv_Manager_Event::GetInstance().Register(E_EventId::ReceiveLevelBagRewards, gameObject(),
                                              [this](const qiv::ValueList& args) {
                                                  // The id is compared when the event fires, so the
                                                  // handler follows whichever pack is shown then and
                                                  // ignores rewards for other packs.
                                                  if (!args.empty() && args[0].AsInt() == m_Int_LevelId)
                                                      UpdateChestState(true);
                                              });
}

// Every check that can refuse the call comes before the first change, so a bad id leaves the
// earlier pack whole, its cells, id and index still matching.
void UI_LevelBagDetails::ReadyInUI(qiv::ValueList& args) {
    if (args.empty() || !args[0].Is<int>()) {
        qiv::LogError("UI_LevelBagDetails: opened without an integer pack id; the screen keeps its contents");
        return;
    }
    const int id = args[0].AsInt();
    LevelBagsConfig* table = LevelBagsConfig::Instance();
    const LevelBagsConfigData* row = table ? table->GetDataByID(id) : nullptr;
    if (!row) {
        qiv::LogError("UI_LevelBagDetails: pack " + std::to_string(id) +
                      " has no table row; the screen keeps its contents");
        return;
    }
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    const int index = data.GetLevelBag(id).m_Int_LevelIndex;
    // A copy of the row is kept because the progress and the award need its Count long after this
    // call.
    m_LevelBagsConfigData = *row;
    if (LevelBag_TargetWordContent* word = targetWordContentScript.get()) word->InitData(row->Title);
    const std::string letters = Letters(row->Title);
    if (static_cast<int>(letters.size()) < row->Count)
        qiv::LogError("UI_LevelBagDetails: pack " + std::to_string(id) + " has " + std::to_string(row->Count) +
                      " levels but its title only " + std::to_string(letters.size()) +
                      " letters; the cells past them stay blank");
    if (qiv::GameObject* tip = gameObject()->FindChild(kTipName)) tip->SetActive(id != kPackWithoutTip);

    Qiv_Manager_Pool& pool = Qiv_Manager_Pool::GetInstance();
    // The old cells go back to the pool before the loop below asks for new ones, so the same
    // objects can serve the new pack.
    for (auto& cell : m_List_Level)
        if (Item_LevelBag_Level* c = cell.get()) pool.Add(c->gameObject(), kPoolKey, false);
    m_List_Level.clear();
    // Id and index change together: OnEnable compares this index with the record of this id, and a
    // mismatched pair would start an award nobody earned.
    m_Int_LevelId = id;
    m_Int_CurLevelIndex = index;

    qiv::GameObject* content = m_UGObj_Content.get();
    for (int i = 0; i < row->Count; ++i) {
        qiv::GameObject* cell = pool.Pop(kPoolKey);
        if (!cell && content && m_Prefab_Level.get()) cell = qiv::GameObject::Instantiate(m_Prefab_Level.get(), content);
        auto* item = cell ? cell->GetComponent<Item_LevelBag_Level>() : nullptr;
        if (!item) {
            qiv::LogError("UI_LevelBagDetails: no level cell could be made");
            break;
        }
        if (content && cell->transform().parent() != &content->transform()) cell->SetParent(content, false);
        cell->SetActive(true);
        const char letter = static_cast<std::size_t>(i) < letters.size() ? letters[static_cast<std::size_t>(i)] : 0;
        // With index 2 of 5 levels, cells 0 and 1 are Complete, cell 2 is InProgress, and 3 and 4
        // are Lock. When index equals Count, no cell is InProgress.
        item->InitData(id, i, letter, i < index ? State::Complete : i == index ? State::InProgress : State::Lock);
        m_List_Level.emplace_back(item);
        // A reused cell may still hold an old place among its siblings. Moving each one to the end
        // in turn makes the child order follow the level order.
        cell->SetAsLastSibling();
    }
    // The layout is forced now because SetMapContentYByLevel, called below, reads cell positions
    // and the content height, which would otherwise still be those from before the cells changed.
    if (content) qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(content->transform());
    UpdateProgress();
    UpdateTargetWordContent();
    UpdateChestState(false);
    SetMapContentYByLevel(m_Int_CurLevelIndex);
}

void UI_LevelBagDetails::UpdateProgress() {
    const int count = m_LevelBagsConfigData.Count;
    if (qiv::Text* t = m_UTxMP_Progress.get())
        t->SetText(std::to_string(m_Int_CurLevelIndex) + "/" + std::to_string(count));
    if (qiv::Image* bar = m_UImg_Progress.get()) bar->SetFillAmount(BarFill(m_Int_CurLevelIndex, count));
}

void UI_LevelBagDetails::UpdateTargetWordContent() {
    LevelBag_TargetWordContent* word = targetWordContentScript.get();
    if (!word) return;
    // Stops at the first missing or inactive picture, so those in use must stand at the front of
    // the list. Letters of finished levels lose the gray material and the others get it.
    for (std::size_t i = 0; i < word->wordImgs.size(); ++i) {
        qiv::Image* image = word->wordImgs[i].get();
        if (!image || !image->gameObject()->activeSelf()) break;
        image->SetMaterial(static_cast<int>(i) < m_Int_CurLevelIndex ? nullptr : m_Material_Gray);
    }
}

void UI_LevelBagDetails::UpdateChestState(bool isPlayAnimation) {
    qiv::SkeletonAnimation* ok = m_SkeletonGraphic_Ok.get();
    if (!ok) return;
    // Before a pack has been loaded the id is -1, which counts as not taken, so the mark stays
    // hidden.
    const bool taken = m_Int_LevelId >= 0 && Qiv_LocalData::GetInstance().IsHaveLevelBagChestId(m_Int_LevelId);
    ok->gameObject()->SetActive(taken);
    if (!taken || !isPlayAnimation) return;
    ok->ClearTracks();
    ok->SetAnimation(0, "animation", false);
    if (auto* figure = ok->gameObject()->GetComponent<qiv::Animator>()) {
        figure->SetEnabled(true);
        figure->Play("ChestTaken_In", 0);
    }
}

// Scrolls so that the level's cell stands in the middle of the view. A cell at y -900 in a view
// 1000 high gives 900 - 500 = 400, and content 2000 high limits the result to 0 to 1000. A level
// past the end, as when the pack is complete, uses the last cell.
void UI_LevelBagDetails::SetMapContentYByLevel(int level) {
    if (m_List_Level.empty()) return;
    if (level >= static_cast<int>(m_List_Level.size())) level = static_cast<int>(m_List_Level.size()) - 1;
    level = std::max(level, 0);
    Item_LevelBag_Level* cell = m_List_Level[static_cast<std::size_t>(level)].get();
    qiv::GameObject* content = m_UGObj_Content.get();
    if (!cell || !content || !content->transform().parent()) return;
    const float y0 = cell->transform().anchoredPosition().y;
    const float hView = content->transform().parent()->rect().height;
    const float hContent = content->transform().rect().height;
    float y = -y0 - hView / 2;
    y = std::max(y, 0.0f);
    y = std::min(y, hContent - hView);
    // Movement left over from a swipe would carry the content away from the position set next.
    if (auto* scroll = content->transform().parent()->gameObject()->GetComponentInParent<qiv::ScrollRect>())
        scroll->StopMovement();
    content->transform().SetAnchoredPosition({0, y});
}

// Takes a level index, which is also the picture's index in the title. Returns null when there is
// no such picture, and PlayAward then leaves the trail where it starts.
qiv::Transform* UI_LevelBagDetails::GetTargetWord(int index) const {
    LevelBag_TargetWordContent* word = targetWordContentScript.get();
    if (!word || index < 0 || static_cast<std::size_t>(index) >= word->wordImgs.size()) return nullptr;
    qiv::Image* image = word->wordImgs[static_cast<std::size_t>(index)].get();
    return image ? &image->transform() : nullptr;
}

void UI_LevelBagDetails::OnClick_Back() {
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}

void UI_LevelBagDetails::OnEnable() {
    // Nothing can be compared before ReadyInUI has stored a pack, and a running award must not be
    // started twice.
    if (m_Int_LevelId == -1 || awarding_) return;
    if (!Qiv_Manager_UI::GetInstance().IsSameUI(E_UIType::LevelBagDetails)) return;
    const int n = Qiv_LocalData::GetInstance().GetLevelBag(m_Int_LevelId).m_Int_LevelIndex;
    if (m_Int_CurLevelIndex == n) return;
    // The shown index is the level just won and the record is the new progress: 2 shown and 3
    // recorded play the award of level 2 and light up cell 3.
    PlayAward(m_Int_CurLevelIndex, n);
}

void UI_LevelBagDetails::OnDisable() {
    // An award cut off by hiding the screen would otherwise leave input locked and its effects in
    // place.
    if (awarding_) EndAward();
}

// Makes an effect under this screen and lists it in effects_, which is how EndAward finds it for
// removal. Effects made with shown false wait for a later step to switch them on. Null means no
// prefab or no instance.
qiv::GameObject* UI_LevelBagDetails::Effect(const qiv::WeakRef<qiv::GameObject>& prefab, bool shown) {
    if (!prefab.get()) return nullptr;
    qiv::GameObject* fx = qiv::GameObject::Instantiate(prefab.get(), gameObject());
    if (!fx) return nullptr;
    fx->SetActive(shown);
    effects_.emplace_back(fx);
    return fx;
}

// The main steps start at fixed times: the cell's letter pops at 0 s, the trail flies from 0.5 to
// 1.0 s, the bar fills from 1.2 to 1.5 s. Then either the next cell lights up and the award ends
// at 2.1 s, or the chest opens at 2.5 s.
void UI_LevelBagDetails::PlayAward(int k, int n) {
    const int count = m_LevelBagsConfigData.Count;
    if (k < 0 || k >= static_cast<int>(m_List_Level.size()) || n > count) {
        qiv::LogError("UI_LevelBagDetails: pack progress " + std::to_string(n) + " does not follow level " +
                      std::to_string(k) + "; the screen is redrawn without the award");
        EndAward();
        return;
    }
    awarding_ = true;
    Tool::SetCanClick(E_MaskType::Animation, false);
    // Scrolling comes before the positions are read below; the other way round, the trail would
    // start where the letter used to be.
    SetMapContentYByLevel(n);
    Item_LevelBag_Level* cell = m_List_Level[static_cast<std::size_t>(k)].get();
    cell->SetState(State::Complete);
    qiv::WeakRef<qiv::Image> letter = cell->m_UImg_Letter;
    // The finished letter is held gray until the trail leaves it half a second later, when its
    // material is cleared.
    if (qiv::Image* l = letter.get()) l->SetMaterial(cell->m_Material_Gray);
    const qiv::Vec3 letterAt = letter.get() ? letter->transform().position() : cell->transform().position();

    qiv::WeakRef<qiv::GameObject> trail(Effect(m_Effect_Tuowei, false));
    qiv::WeakRef<qiv::GameObject> glow1(Effect(m_Effect_TiLiang, true));
    qiv::WeakRef<qiv::GameObject> glow2(Effect(m_Effect_TiLiang, false));
    qiv::WeakRef<qiv::GameObject> ring;
    if (n < count) ring = qiv::WeakRef<qiv::GameObject>(Effect(m_Effect_KuoSan, false));
    if (qiv::GameObject* t = trail.get()) t->transform().SetPosition(letterAt);
    qiv::Transform* target = GetTargetWord(k);
    qiv::WeakRef<qiv::GameObject> titleLetter(target ? target->gameObject() : nullptr);
    const qiv::Vec3 targetAt = target ? target->position() : letterAt;

    qiv::Sequence s = NewSequence();
    s.AppendCallback([this, glow1, letter, letterAt] {
        if (qiv::GameObject* g = glow1.get()) g->transform().SetPosition(letterAt);
        // The pop is a sequence of its own, so its 0.45 s run inside the following half-second
        // wait instead of lengthening the main sequence.
        if (qiv::Image* l = letter.get())
            NewSequence()
                .Append(qiv::DoScale(l->gameObject(), kPop, kPopUp))
                .Append(qiv::DoScale(l->gameObject(), 1.0f, kPopDown));
        PlaySound("chestfull");
    });
    s.AppendInterval(0.5f);
    s.AppendCallback([trail, letter] {
        if (qiv::Image* l = letter.get()) l->SetMaterial(nullptr);
        if (qiv::GameObject* t = trail.get()) t->SetActive(true);
    });
    if (trail.get()) s.Append(qiv::DoMove(trail.get(), targetAt, 0.5f));
    else s.AppendInterval(0.5f);
    s.AppendCallback([this, glow2, titleLetter, targetAt] {
        if (qiv::GameObject* g = glow2.get()) {
            g->SetActive(true);
            g->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
            g->transform().SetPosition(targetAt);
        }
        PlaySound("KeyIn");
        if (qiv::GameObject* t = titleLetter.get()) {
            // Title letters may have a scale other than 1, so the pop is measured from their own
            // scale and returns to it.
            const qiv::Vec3 own = t->transform().localScale();
            NewSequence()
                .Append(qiv::DoScale(t, qiv::Vec3{own.x * kPop, own.y * kPop, 1}, kPopUp))
                .Append(qiv::DoScale(t, own, kPopDown));
            if (auto* image = t->GetComponent<qiv::Image>()) image->SetMaterial(nullptr);
        }
    });
    s.AppendInterval(0.2f);
    // The bar ends on the value UpdateProgress sets afterwards, so it does not jump.
    if (qiv::Image* bar = m_UImg_Progress.get()) s.Append(qiv::DoFillAmount(bar, BarFill(n, count), 0.3f));
    else s.AppendInterval(0.3f);
    if (n < count) {
        s.AppendCallback([this, ring, n] {
            PlaySound("LevelBtn");
            Item_LevelBag_Level* next = m_List_Level[static_cast<std::size_t>(n)].get();
            // Without the next cell the index is not moved here; EndAward takes it from the record
            // 0.6 s later.
            if (!next) return;
            if (qiv::GameObject* r = ring.get()) {
                r->SetActive(true);
                r->transform().SetPosition(next->transform().position());
            }
            NewSequence()
                .Append(qiv::DoScale(next->gameObject(), qiv::Vec3{1.05f, 1.05f, 1}, kPopUp))
                .Append(qiv::DoScale(next->gameObject(), 1.0f, kPopDown));
            next->SetState(State::InProgress);
            m_Int_CurLevelIndex = n;
            UpdateProgress();
        });
        s.AppendInterval(0.6f);
        s.AppendCallback([this] { EndAward(); });
        return;
    }
    s.AppendCallback([this, n, trail, glow1, glow2] {
        m_Int_CurLevelIndex = n;
        UpdateProgress();
        // These effects go before the chest glow appears. Their entries in effects_ stay behind as
        // dead references, which EndAward skips.
        for (const auto& fx : {trail, glow1, glow2})
            if (qiv::GameObject* o = fx.get()) qiv::GameObject::Destroy(o);
        PlaySound("chestfull_s");
        qiv::WeakRef<qiv::GameObject> cardGlow(Effect(m_Effect_CardTiLiang, true));
        if (qiv::GameObject* g = cardGlow.get(); g && m_UGObj_ChestIcon.get())
            g->transform().SetPosition(m_UGObj_ChestIcon->transform().position());
        // The id is copied so that the chest opened a second later belongs to the pack that was
        // completed. EndAward runs before the popup opens, so input is free by then.
        const int id = m_Int_LevelId;
        Tool::IE_DelayTimeFunc(this, 1.0f, [this, id] {
            EndAward();
            Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi,
                                                 {UI_OpenChest_E_ChestType::LevelBagChest, id});
        });
    });
}

// Serves the normal end, a hidden screen and a refused award alike. Cells whose state is already
// right are left alone.
void UI_LevelBagDetails::EndAward() {
    for (auto& fx : effects_)
        if (qiv::GameObject* o = fx.get()) qiv::GameObject::Destroy(o);
    effects_.clear();
    if (m_Int_LevelId >= 0) {
        // Whatever was cut short, the screen shows the record as it stands.
        const int n = Qiv_LocalData::GetInstance().GetLevelBag(m_Int_LevelId).m_Int_LevelIndex;
        m_Int_CurLevelIndex = std::min(n, m_LevelBagsConfigData.Count);
        for (std::size_t i = 0; i < m_List_Level.size(); ++i)
            if (Item_LevelBag_Level* c = m_List_Level[i].get()) {
                const int idx = static_cast<int>(i);
                const State want = idx < n ? State::Complete : idx == n ? State::InProgress : State::Lock;
                if (c->m_State != want) c->SetState(want);
            }
        UpdateProgress();
        UpdateTargetWordContent();
    }
    // A refused award arrives here without having locked input, so only a started one unlocks it.
    if (awarding_) Tool::SetCanClick(E_MaskType::Animation, true);
    awarding_ = false;
}
