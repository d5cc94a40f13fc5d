/*
 * Moves objects that belong to the level screen into the tip and back again. ReadyInUI notes the
 * old parent and each letter's height, then lays the items out; SuccessIn waits and starts the
 * closing. From there the two models part: letters go to a temporary holder and are flown home by
 * EventFunc_FlyWords, while pictures are reset and returned by SuccessOut. The lists filled in
 * ReadyInUI carry the state between these calls, so they must stay untouched until the closing is
 * over.
 */
#include "game/BlurUI_GameTargetTip.h"

#include "engine/core/Log.h"
#include "engine/motion/Tween.h"
#include "engine/template/Registry.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutSystem.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"

QIV_REGISTER_COMPONENT(BlurUI_GameTargetTip)

namespace {

using Items = std::shared_ptr<std::vector<qiv::WeakRef<qiv::GameObject>>>;

void SetSpacing(qiv::GameObject* content, float spacing) {
    if (auto* layout = content ? content->GetComponent<qiv::HorizontalLayoutGroup>() : nullptr)
        layout->SetSpacing(spacing);
}

}  // namespace

void BlurUI_GameTargetTip::Awake() {
    Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get();
    if (qiv::GameObject* mask = gameObject()->FindChild("UImg_MaskBackground"); adaptation && mask)
        adaptation->AdaptBackground(&mask->transform());
}

// Expects the game model first and the shared item list second. The first item must be alive,
// because its parent is taken as the home of the whole set.
void BlurUI_GameTargetTip::ReadyInUI(qiv::ValueList& args) {
    // 1.
    m_List_OldWorldPointY.clear();
    m_GameModel = args.size() > 0 ? args[0].Get<GameModel>() : GameModel::Words;
    if (m_GameModel != GameModel::Words && m_GameModel != GameModel::Picture) return;
    Items items = args.size() > 1 ? args[1].Get<Items>() : nullptr;
    m_List_Word.clear();
    m_List_Winter.clear();
    if (!items || items->empty() || !(*items)[0]) {
        qiv::LogWarning("Target tip: opened without items");
        return;
    }
    qiv::GameObject* content = m_UTrans_WordsContent.get();
    m_UTrans_OldParent = (*items)[0]->parent();
    for (auto& ref : *items) {
        qiv::GameObject* g = ref.get();
        if (!g) continue;
        if (m_GameModel == GameModel::Words) {
            // 2.
            m_List_OldWorldPointY.push_back(g->transform().position().y);
            g->SetParent(content, true);
            g->SetActive(true);
            m_List_Word.emplace_back(g->GetComponent<Item_Game_Word>());
        } else {
            // 3.
            g->SetParent(content, true);
            g->transform().SetLocalScale({0.6f, 0.6f, 1});
            g->SetActive(true);
            m_List_Winter.emplace_back(g->GetComponent<Item_Game_WinterFun>());
        }
    }
    // Up to seven letters get a gap of 10; from eight on they stand without a gap.
    if (m_GameModel == GameModel::Words)
        SetSpacing(content, m_List_OldWorldPointY.size() < 8 ? 10.0f : 0.0f);
    else
        SetSpacing(content, 60);
}

void BlurUI_GameTargetTip::SuccessIn() {
    Tool::IE_DelayTimeFunc(this, kShowTime, [this] {
        Qiv_Manager_UI::GetInstance().CloseTopInUI();
        // Pictures stay in the tip's content until SuccessOut.
        if (m_GameModel != GameModel::Words) return;
        for (auto& w : m_List_Word)
            if (w) w->gameObject()->SetParent(m_UTrans_TmpWordsContent.get(), true);
    });
}

void BlurUI_GameTargetTip::EventFunc_FlyWords() {
    if (m_GameModel != GameModel::Words) return;
    qiv::GameObject* parent = m_UTrans_OldParent.get();
    std::vector<float> parkedY;
    for (auto& w : m_List_Word) {
        // A letter that is gone still adds an entry, which keeps the indexes in line with
        // m_List_Word.
        parkedY.push_back(w ? w->transform().position().y : 0);
        if (w && parent) w->gameObject()->SetParent(parent, true);
    }
    // The home layout places the letters now (their X); each then starts from where it was parked.
    if (parent) qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(parent->transform());
    for (std::size_t i = 0; i < m_List_Word.size(); ++i)
        if (Item_Game_Word* w = m_List_Word[i].get()) {
            qiv::Vec3 p = w->transform().position();
            p.y = parkedY[i];
            w->transform().SetPosition(p);
        }
    for (std::size_t i = 0; i < m_List_Word.size() && i < m_List_OldWorldPointY.size(); ++i) {
        qiv::WeakRef<Item_Game_Word> item = m_List_Word[i];
        // Starts are staggered by index: letter 3 sets off after 0.12 seconds and lands at about
        // 0.52.
        const float y = m_List_OldWorldPointY[i];
        // The flight belongs to the letter: the tip closes while it runs.
        Tool::IE_DelayTimeFunc(this, kFlyGap * static_cast<float>(i), [item, y] {
            if (item) qiv::DoMoveY(item->gameObject(), y, kFlyTime).SetEase(qiv::Ease::InOutSine);
        });
    }
}

void BlurUI_GameTargetTip::SuccessOut() {
    if (m_GameModel != GameModel::Picture) return;
    qiv::GameObject* parent = m_UTrans_OldParent.get();
    bool first = true;
    for (auto& cell : m_List_Winter) {
        // Skipped cells leave the flag alone, so the first living picture is the one that stays
        // visible and plays its entry; the others are switched off.
        if (!cell) continue;
        qiv::GameObject* g = cell->gameObject();
        if (parent) g->SetParent(parent, false);
        // Undoes the 0.6 scale given in ReadyInUI.
        g->transform().SetLocalScale({1, 1, 1});
        g->transform().SetLocalPosition(kStagePosition);
        if (first) {
            cell->SetAnimationState(Item_Game_WinterFun::AnimationState::In);
        } else {
            g->SetActive(false);
        }
        first = false;
    }
}
