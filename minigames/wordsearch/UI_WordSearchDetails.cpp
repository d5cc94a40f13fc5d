/*
 * Draws the level column from a table of cell positions and plays the step to the next level after
 * a win. ReadyInUI builds the table, centres the level in progress and calls UpdateScrollUI, which
 * matches the shown cells to the scroll position through CreateItem and the pool. scroItemList,
 * indexList and indexHash describe the same shown cells and have to change together. curLevel
 * remembers the level last drawn as in progress; when it differs from the saved count, OnEnable
 * can start PlayAdvance, which holds the input until EndAdvance or OnDisable gives it back.
 */
#include "minigames/wordsearch/UI_WordSearchDetails.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "engine/ui/TweenUI.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Animation.h"
#include "minigames/wordsearch/WordSearchConfigManager.h"
#include "sdk/QivGameSDK.h"

QIV_REGISTER_COMPONENT(UI_WordSearchDetails)

using Id = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using Mask = Canvas_Mask::E_MaskType;
using State = Item_WordSearch_Level::State;

namespace {

// Seconds of the advance in playing order: 0.5 wait, 0.5 flight, 0.2 pause, 0.3 fill and 0.6 for
// the next cell, 2.1 in all, or 1.5 when no next cell is shown.
constexpr float kTrailWait = 0.5f;
constexpr float kTrailTime = 0.5f;
constexpr float kAfterKey = 0.2f;
constexpr float kFillTime = 0.3f;
constexpr float kNextTime = 0.6f;

void PlaySound(const char* name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

int ChestProgress() { return Qiv_LocalData::GetInstance().GetWordSearchChestProgress(); }
// Doubles as the zero-based index of the level in progress. It equals TableSize() once the last
// level is won, and then no cell is in progress.
int LevelCount() { return Qiv_LocalData::GetInstance().m_WordSearchLevelCount; }
int TableSize() { return WordSearchConfigManager::GetInstance().GetLevelCount(); }

void OpenChest() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi, {UI_OpenChest_E_ChestType::WordSearchChest});
}

qiv::GameObject* Make(const qiv::WeakRef<qiv::GameObject>& prefab, qiv::GameObject* parent) {
    const qiv::GameObject* p = prefab.get();
    return p ? qiv::GameObject::Instantiate(p, parent) : nullptr;
}

void DestroyAll(std::initializer_list<qiv::WeakRef<qiv::GameObject>> objects) {
    for (const auto& o : objects)
        if (qiv::GameObject* g = o.get()) qiv::GameObject::Destroy(g);
}

}  // namespace

void UI_WordSearchDetails::Awake() {
    qiv::WeakRef<UI_WordSearchDetails> self(this);
    Qiv_Manager_Event::GetInstance().Register(Id::ReceiveWordSearchChest, gameObject(), [self](const qiv::ValueList&) {
        if (!self) return;
        if (ProgressBox* box = self->progressBox.get()) box->SetProgress(ChestProgress(), kChestLevels);
    });
}

void UI_WordSearchDetails::OnDestroy() { Qiv_Manager_Event::GetInstance().Unregister(gameObject()); }

void UI_WordSearchDetails::OnEnable() {
    // The saved count moves on when WordSearch::GameComplete ends a win of the level in progress,
    // while curLevel still names the level drawn before, so a difference means an advance is due.
    if (curLevel != LevelCount() && Qiv_Manager_UI::GetInstance().IsSameUI(E_UIType::WordSearchDetails))
        PlayAdvance();
}

void UI_WordSearchDetails::OnDisable() {
    // Hidden mid-advance: its sequence ends with the screen, so the input it holds is given back here.
    if (advancing_) {
        advancing_ = false;
        Tool::SetCanClick(Mask::LayerAnimation, true);
    }
}

qiv::Transform* UI_WordSearchDetails::Content() const {
    const qiv::ScrollRect* s = scrollRect.get();
    return s ? s->content() : nullptr;
}

void UI_WordSearchDetails::ReadyInUI(qiv::ValueList&) {
    // 1.
    if (ProgressBox* box = progressBox.get()) box->SetProgress(ChestProgress(), kChestLevels);
    // 2.-5.
    curLevel = LevelCount();
    // The order matters: the reload sets the content position to 0, the centring needs the new
    // content height, and UpdateScrollUI needs both the table and the final position.
    ReloadItemPoints();
    SetMapContentYByLevel(curLevel);
    UpdateScrollUI();
    // 6.
    if (ChestProgress() >= kChestLevels) OpenChest();
}

void UI_WordSearchDetails::OnClick_Back() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

void UI_WordSearchDetails::ReloadItemPoints() {
    for (auto& cell : scroItemList)
        if (qiv::GameObject* g = cell.get()) {
            // Cells go to the pool hidden and the three lists are emptied, so the next
            // UpdateScrollUI finds nothing shown and fills the window from scratch.
            g->SetActive(false);
            itemPool.push_back(cell);
        }
    scroItemList.clear();
    indexList.clear();
    indexHash.clear();
    const int n = TableSize();
    m_ItemInfoList.assign(static_cast<std::size_t>(n), {});
    for (int i = 0; i < n; ++i) {
        // With the default 40 and 266 the pitch is 306: cell 0 spans 40 to 306, cell 1 spans 346
        // to 612. Values grow downwards from the content's top.
        const float top = static_cast<float>(m_Space + i * Pitch());
        m_ItemInfoList[static_cast<std::size_t>(i)] = {{0, top}, {0, top + static_cast<float>(m_LevelH)}, i};
    }
    qiv::Transform* content = Content();
    if (!content) return;
    float width = content->rect().width;
    if (Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get())
        width = adaptation->GetScreenWidth();
    else if (const qiv::ScrollRect* s = scrollRect.get())
        width = s->viewRect().rect().width;
    content->SetSizeDelta({width, static_cast<float>(m_Space + n * Pitch())});
    content->SetAnchoredPosition({0, 0});
}

float UI_WordSearchDetails::GetMapContentYByLevel(int level) const {
    const int n = TableSize();
    if (n <= 0) return 0;
    if (level >= n) level = n - 1;
    if (level < 0) level = 0;
    const qiv::ScrollRect* s = scrollRect.get();
    const qiv::Transform* content = Content();
    if (!s || !content) return 0;
    const float viewport = s->viewRect().rect().height;
    const float top = static_cast<float>(m_Space + level * Pitch());
    // Puts the middle of the cell, plus half a gap, at the middle of the viewport. Level 5 in a
    // viewport 1600 high: 1570 + 133 + 20 - 800 = 923. In a long column the clamp then holds the
    // first levels at 0 and the last ones at the column's end.
    const float y = top + static_cast<float>(m_LevelH / 2) + static_cast<float>(m_Space / 2) - viewport / 2;
    return std::min(std::max(y, 0.0f), content->rect().height - viewport);
}

void UI_WordSearchDetails::SetMapContentYByLevel(int level) {
    if (qiv::Transform* content = Content()) content->SetAnchoredPosition({0, GetMapContentYByLevel(level)});
}

bool UI_WordSearchDetails::ItemIsLegal(int index, float topY, float downY) const {
    // One edge inside the window is enough, and touching its border counts. A cell with both edges
    // outside is left out, so the window must be at least as tall as a cell.
    const ItemInfo& info = m_ItemInfoList[static_cast<std::size_t>(index)];
    return (info.tPoint.y >= topY && info.tPoint.y <= downY) || (info.dPoint.y >= topY && info.dPoint.y <= downY);
}

void UI_WordSearchDetails::UpdateScrollUI() {
    qiv::Transform* content = Content();
    const qiv::ScrollRect* s = scrollRect.get();
    if (!content || !s) return;
    // 1.
    const float y = content->anchoredPosition().y;
    // The content moves up as the list scrolls down, so its anchored y is the window's top in the
    // table's coordinates.
    const float topY = std::max(y, 0.0f);
    const float downY = std::max(y + s->transform().rect().height, 0.0f);
    const int n = static_cast<int>(m_ItemInfoList.size());
    // 2.-3.
    for (std::size_t k = scroItemList.size(); k-- > 0;) {
        // Walked from the back, so that erasing entry k shifts only entries already checked. The
        // same k is valid in both lists.
        const int index = indexList[k];
        if (index < n && ItemIsLegal(index, topY, downY)) continue;
        itemPool.push_back(scroItemList[k]);
        scroItemList.erase(scroItemList.begin() + static_cast<long>(k));
        indexList.erase(indexList.begin() + static_cast<long>(k));
        indexHash.erase(index);
    }
    // 4.
    if (!indexList.empty()) {
        // Cells in view form one unbroken run, so the search goes outwards from a kept one and
        // stops at the first out of view. Window 400 to 1300 with cells 0 to 2 shown: cell 0 ends
        // at 306 and leaves, 1 and 2 stay, 3 and 4 are added, and 5 at 1570 stops the loop.
        const int f = indexList.front();
        for (int i = f - 1; i >= 0; --i) {
            if (indexHash.contains(i)) continue;
            if (!ItemIsLegal(i, topY, downY)) break;
            CreateItem(m_ItemInfoList[static_cast<std::size_t>(i)], i);
        }
        for (int i = f + 1; i < n; ++i) {
            if (indexHash.contains(i)) continue;
            if (!ItemIsLegal(i, topY, downY)) break;
            CreateItem(m_ItemInfoList[static_cast<std::size_t>(i)], i);
        }
        return;
    }
    // 5.
    for (int i = 0; i < n; ++i)
        if (ItemIsLegal(i, topY, downY)) CreateItem(m_ItemInfoList[static_cast<std::size_t>(i)], i);
}

qiv::GameObject* UI_WordSearchDetails::CreateItem(const ItemInfo& itemInfo, int index) {
    qiv::Transform* content = Content();
    // 1.
    qiv::GameObject* cell = nullptr;
    // contains comes first because operator[] on a missing key would insert an empty entry. An
    // entry whose cell is gone counts as not shown.
    const bool shown = indexHash.contains(index) && indexHash[index];
    if (shown) cell = indexHash[index].get();
    while (!cell && !itemPool.empty()) {
        cell = itemPool.front().get();
        itemPool.erase(itemPool.begin());
    }
    if (!cell && content) {
        cell = Make(itemPrefab, content->gameObject());
        if (cell) cell->SetAsFirstSibling();
    }
    if (!cell) {
        qiv::LogError("Word search map: no level cell template");
        return nullptr;
    }
    // 2.
    const int count = LevelCount();
    // With a count of 4, cells 0 to 3 are complete, 4 is in progress and the rest are locked.
    const State state = index == count ? State::InProgress : index < count ? State::Complete : State::Lock;
    // 3.
    cell->SetActive(true);
    if (auto* item = cell->GetComponent<Item_WordSearch_Level>())
        item->InitData(index, WordSearchConfigManager::GetInstance().GetLevelInfo(index).titleStr, state);
    // 4.
    if (!shown) {
        // Recorded only for a cell not yet shown, so a repeated call just refreshes the text and
        // state. The y is negated because the table counts downwards and the anchored position
        // upwards.
        scroItemList.emplace_back(cell);
        indexList.push_back(index);
        indexHash[index] = qiv::WeakRef<qiv::GameObject>(cell);
        cell->transform().SetAnchoredPosition({0, -itemInfo.tPoint.y});
    }
    return cell;
}

// ---- Advance -------------------------------------------------------------------------------------------------

void UI_WordSearchDetails::PlayAdvance() {
    const int c = curLevel;
    qiv::Transform* content = Content();
    // 1.
    advancing_ = true;
    Tool::SetCanClick(Mask::LayerAnimation, false);
    if (content) content->SetAnchoredPosition({0, GetMapContentYByLevel(c)});
    // Brings the won level's cell into view and into indexHash, which the lookups of c here and of
    // c + 1 further down rely on.
    UpdateScrollUI();
    Item_WordSearch_Level* cell = nullptr;
    if (auto it = indexHash.find(c); it != indexHash.end() && it->second)
        cell = it->second->GetComponent<Item_WordSearch_Level>();
    // Needed because UpdateScrollUI leaves cells already shown alone, and this one may still have
    // the look it got while in progress.
    if (cell) cell->SetState(State::Complete);
    // 2.
    qiv::GameObject* trail = Make(tuoWeiEffectPrefab, gameObject());
    qiv::GameObject* burst1 = Make(burstEffectPrefab, gameObject());
    qiv::GameObject* burst2 = Make(burstEffectPrefab, gameObject());
    const qiv::GameObject* startPoint = cell ? cell->effectStartPointGObj.get() : nullptr;
    const qiv::Vec3 start = startPoint ? startPoint->transform().position() : transform().position();
    if (trail) {
        trail->SetActive(false);
        trail->transform().SetPosition(start);
    }
    if (burst2) burst2->SetActive(false);
    ProgressBox* box = progressBox.get();
    qiv::GameObject* chest = box ? box->chestGObj.get() : nullptr;
    const qiv::Vec3 chestAt = chest ? chest->transform().position() : start;
    // The callbacks run later, when these objects may be gone, so each holds weak references and
    // tests them.
    qiv::WeakRef<qiv::GameObject> trailRef(trail), burst1Ref(burst1), burst2Ref(burst2), chestRef(chest);
    qiv::WeakRef<ProgressBox> boxRef(box);
    // 10. The next cell, when it is shown now.
    Item_WordSearch_Level* next = nullptr;
    // There is no entry when the level won was the last one or the next cell lies outside the
    // window; the shorter ending below is then used.
    if (auto it = indexHash.find(c + 1); it != indexHash.end() && it->second)
        next = it->second->GetComponent<Item_WordSearch_Level>();
    qiv::GameObject* spread = next ? Make(spreadEffectPrefab, next->gameObject()) : nullptr;
    if (spread) spread->SetActive(false);
    qiv::WeakRef<qiv::GameObject> spreadRef(spread);
    qiv::WeakRef<Item_WordSearch_Level> nextRef(next);

    // 3.
    qiv::Sequence seq = NewSequence();
    seq.AppendCallback([burst1Ref, start] {
        if (qiv::GameObject* b = burst1Ref.get()) b->transform().SetPosition(start);
        PlaySound("chestfull");
    });
    seq.AppendInterval(kTrailWait);
    seq.AppendCallback([trailRef] {
        if (qiv::GameObject* t = trailRef.get()) t->SetActive(true);
    });
    if (trail)
        seq.Append(qiv::DoMove(trail, chestAt, kTrailTime));
    else
        seq.AppendInterval(kTrailTime);
    seq.AppendCallback([burst2Ref, chestRef, chestAt] {
        if (qiv::GameObject* b = burst2Ref.get()) {
            b->transform().SetPosition(chestAt);
            b->transform().SetLocalScale({0.5f, 0.5f, 1});
            b->SetActive(true);
        }
        PlaySound("KeyIn");
        if (qiv::GameObject* g = chestRef.get()) Tool_Animation::ZoomInAndOut(&g->transform(), 1.2f);
    });
    seq.AppendInterval(kAfterKey);
    seq.AppendCallback([this, boxRef] {
        if (ProgressBox* b = boxRef.get()) b->ToProgress(ChestProgress(), kChestLevels);
        if (qiv::Transform* content = Content()) {
            // One pitch down, but not past the centred position of the new level. From 923 both
            // give 1229; from level 0 in the same viewport the centred position is still 0, so the
            // column stays put.
            const float to = std::min(content->anchoredPosition().y + static_cast<float>(Pitch()),
                                      GetMapContentYByLevel(LevelCount()));
            Own(qiv::DoAnchorPosY(content->gameObject(), to, kFillTime));
        }
    });
    seq.AppendInterval(kFillTime);
    if (next) {
        seq.AppendCallback([this, spreadRef, nextRef] {
            PlaySound("LevelBtn");
            if (qiv::GameObject* s = spreadRef.get()) {
                s->transform().SetLocalPosition({0, -static_cast<float>(m_LevelH / 2), 0});
                s->SetActive(true);
            }
            if (Item_WordSearch_Level* n = nextRef.get()) n->SetState(State::InProgress);
            // From here on OnEnable sees no difference. A screen hidden before this step keeps the
            // old curLevel, so the advance can play again on return.
            curLevel = LevelCount();
        });
        seq.AppendInterval(kNextTime);
        seq.AppendCallback([this, trailRef, spreadRef, burst1Ref, burst2Ref] {
            DestroyAll({trailRef, spreadRef, burst1Ref, burst2Ref});
            EndAdvance();
            if (ChestProgress() >= kChestLevels)
                OpenChest();
            else
                QivGameSDK::AdNgsShow("on_eventMid");
        });
    } else {
        seq.AppendCallback([this, trailRef, burst1Ref, burst2Ref] {
            DestroyAll({trailRef, burst1Ref, burst2Ref});
            // Recorded here too, so that the advance does not play again at the next return.
            curLevel = LevelCount();
            EndAdvance();
            if (ChestProgress() >= kChestLevels) OpenChest();
        });
    }
}

void UI_WordSearchDetails::EndAdvance() {
    advancing_ = false;
    Tool::SetCanClick(Mask::LayerAnimation, true);
}
