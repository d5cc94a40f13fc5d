/*
 * Runs one level: GameStart turns the level's words into a grid, PlayGrid lays it out and resets
 * the state, then pointer events from the bus drive the selection. A press stores the first cell
 * in puzzleWords, each move has UpdateLineUI rebuild the cells after it, and the release tests the
 * collected text against the answer list. A filled puzzleWords means a drag is under way.
 * completeDict and hintDict, keyed by answer text, record the found and the hinted words, and a
 * full completeDict starts GameComplete, which saves the progress and opens the level map.
 */
#include "minigames/wordsearch/WordSearch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "framework/Background.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Animation.h"
#include "sdk/QivDEvent.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivUtil.h"

QIV_REGISTER_COMPONENT(WordSearch)

using Id = Qiv_EventHelper::E_EventId;
using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using Mask = Canvas_Mask::E_MaskType;
using Dir = Tool::Dir;

namespace {

constexpr float kTrailTime = 0.3f;
constexpr float kTrailLife = 1.2f;
// Seconds of the three win stages, run one after the other: 1.2 + 1.55 + 1.0 = 3.75 until the
// level map opens.
constexpr float kWinWait = 1.2f;
constexpr float kWinShow = 1.55f;
constexpr float kWinTail = 1.0f;
constexpr float kWinVolume = 0.3f;
// This and kLead are lengths at scale 1 and get multiplied by the bar or cell scale before use.
constexpr float kReachPad = 50;
constexpr float kLead = 40;

void PlaySound(const std::string& name) {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

void SetShown(qiv::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

QivHashtable WordSearchExtras() {
    QivHashtable extras;
    extras.Set("text_2", "wordSearch");
    return extras;
}

float Distance(qiv::Vec2 a, qiv::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// One cell step on screen along a direction (rows grow downwards).
void Step(Dir dir, int& dx, int& dy) {
    // Straight directions set just one of the two, so both start at 0. No direction leaves both at
    // 0, which GetConnectedPuzzleWords relies on to move off its first cell.
    dx = 0;
    dy = 0;
    switch (dir) {
        case Dir::up: dy = -1; break;
        case Dir::down: dy = 1; break;
        case Dir::right: dx = 1; break;
        case Dir::left: dx = -1; break;
        case Dir::leftUp: dx = -1; dy = -1; break;
        case Dir::rightUp: dx = 1; dy = -1; break;
        case Dir::leftDown: dx = -1; dy = 1; break;
        case Dir::rightDown: dx = 1; dy = 1; break;
    }
}

}  // namespace

void WordSearch::Awake() {
    instance = this;
    WordSearch_PauseSeam::Register(this, this);
    auto& bus = Qiv_Manager_Event::GetInstance();
    qiv::WeakRef<WordSearch> self(this);
    bus.Register(Id::HintChange, gameObject(), [self](const qiv::ValueList&) {
        if (self) self->UpdateHintCount();
    });
    bus.Register(Id::WordSearch_PointerDown, gameObject(), [self](const qiv::ValueList& a) {
        if (!self || a.size() < 2) return;
        auto* cell = a[0].Get<WordSearch_PuzzleWord*>();
        auto data = a[1].Get<std::shared_ptr<qiv::PointerEventData>>();
        if (cell && data) self->OnPuzzleWordDown(cell, *data);
    });
    bus.Register(Id::WordSearch_Move, gameObject(), [self](const qiv::ValueList& a) {
        if (!self || a.empty()) return;
        auto data = a[0].Get<std::shared_ptr<qiv::PointerEventData>>();
        if (data) self->OnPuzzleWordMove(*data);
    });
    bus.Register(Id::WordSearch_PointerUp, gameObject(), [self](const qiv::ValueList&) {
        if (self) self->OnPuzzleWordUp();
    });
}

void WordSearch::OnDestroy() {
    if (instance == this) instance = nullptr;
    Qiv_Manager_Event::GetInstance().Unregister(gameObject());
}

void WordSearch::OnEnable() {
    UpdateHintCount();
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayBGaudio("BGM_Play");
    QivGameSDK::AdBanner(true);
}

void WordSearch::OnDisable() {
    if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayBGaudio("BGM_Menu");
    QivGameSDK::AdBanner(false);
    // A drag cut short by hiding the screen leaves nothing selected.
    for (auto& c : puzzleWords)
        if (WordSearch_PuzzleWord* cell = c.get()) cell->UnSelect();
    // front() is undefined on an empty vector, hence the test. The release must also come before
    // the clear below, since it needs the first cell.
    if (WordSearch_Line* bar = line.get(); bar && !puzzleWords.empty())
        if (WordSearch_LineManager* lines = lineManager.get()) lines->ReleaseLine(bar, puzzleWords.front().get());
    puzzleWords.clear();
}

// ---- Set-up ----------------------------------------------------------------------------------------------

void WordSearch::ReadyInUI(qiv::ValueList& args) {
    // Index 0 stands in for a missing or non-integer argument. The level is zero-based here, while
    // the label and the event reports use level + 1.
    int level = 0;
    if (!args.empty() && args[0].Is<int>())
        level = args[0].AsInt();
    else
        qiv::LogError("Word search: opened without a level index; level 1 is played");
    curLevel = level;
    GameStart(curLevel);
    QivDEvent::Instance().lvStart(curLevel + 1, WordSearchExtras());
}

void WordSearch::GameStart(int levelIndex) {
    // 1.
    if (qiv::Text* t = levelCountTxMP.get()) t->SetText("level " + std::to_string(levelIndex + 1));
    // 2.
    levelInfo = WordSearchConfigManager::GetInstance().GetLevelInfo(levelIndex);
    if (qiv::Text* t = titleTxMp.get()) t->SetText(Upper(levelInfo.titleStr));
    // 3.-5.
    const std::vector<std::string> words = levelInfo.GetAnswers();
    WordSearchLevelGeneration::Settings settings;
    // The level's h goes in as the generator's width and its w as the height, so the grid is made
    // with the two crossed.
    settings.width = levelInfo.h;
    settings.height = levelInfo.w;
    auto puzzle = WordSearchLevelGeneration::newPuzzle(words, settings);
    if (!puzzle) qiv::LogError("Word search: level " + std::to_string(levelIndex + 1) + " gives no grid");
    PlayGrid(words, puzzle ? std::move(*puzzle) : WordSearchLevelGeneration::Puzzle{});
}

void WordSearch::PlayGrid(std::vector<std::string> levelAnswers, WordSearchLevelGeneration::Puzzle grid) {
    // What an earlier level left behind is reset here, because the same component can play
    // several. The parameters are taken by value, so they can be moved into the members.
    winning_ = false;
    puzzleWords.clear();
    line = {};
    answers = std::move(levelAnswers);
    if (InGallonsOrLitersBox* box = inGallonsOrLitersBox.get()) box->InitData(answers);
    grid_ = std::move(grid);
    // solve writes its records here, and OnClick_Hint later looks up an answer's start in them;
    // grid_ and answers must be set before the call.
    wordStartIndexess.clear();
    WordSearchLevelGeneration::solve(grid_, answers, wordStartIndexess);
    // 6.
    if (WordSearch_GameContent* content = gameContent.get()) content->InitData(grid_);
    if (WordSearch_LineManager* lines = lineManager.get()) lines->Init();
    completeDict.clear();
    hintDict.clear();
    // 7.
    if (qiv::GameObject* old = backgroundEffect.get()) qiv::GameObject::Destroy(old);
    backgroundEffect = {};
    if (qiv::GameObject* effect = qiv::TemplateCache::Get().Instantiate(kBackgroundEffect, gameObject())) {
        effect->SetAsFirstSibling();
        backgroundEffect = qiv::WeakRef<qiv::GameObject>(effect);
    } else {
        qiv::LogError(std::string("Word search: no ") + kBackgroundEffect);
    }
}

void WordSearch::UpdateBackground() {
    if (Background* bg = Background::GetInstance()) bg->ChangeBackground(kBackground);
}

void WordSearch::OnClick_Pause() { Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Pause, E_UIKinds::PopUi); }

void WordSearch::UpdateHintCount() {
    const int n = Qiv_LocalData::GetInstance().GetResCount(E_ResType::Hint);
    qiv::GameObject* badge = redPointGObj.get();
    SetShown(badge, n > 0);
    SetShown(addGObj.get(), n <= 0);
    if (badge && n > 0)
        if (qiv::GameObject* label = badge->FindChild("UTxMP_HintCount"))
            if (auto* t = label->GetComponent<qiv::Text>()) t->SetText(std::to_string(n));
}

// ---- Hint --------------------------------------------------------------------------------------------------

void WordSearch::OnClick_Hint() {
    // 1.
    if (answers.empty() || completeDict.size() >= answers.size()) return;
    // 2.
    std::vector<std::size_t> candidates;
    for (std::size_t k = 0; k < answers.size(); ++k)
        if (!completeDict.contains(answers[k]) && !hintDict.contains(answers[k])) candidates.push_back(k);
    // Tested before the hint is paid for, so a tap with nothing left to show costs nothing.
    if (candidates.empty()) return;
    // 3.
    if (!Qiv_LocalData::GetInstance().AddResCount(E_ResType::Hint, -1, QivCResUseTo::levels)) {
        Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::BuyMoreHints, E_UIKinds::PopUi);
        return;
    }
    // 4.
    PlaySound("hint");
    UpdateHintCount();
    // 5.
    const std::size_t k =
        candidates[static_cast<std::size_t>(qiv::Random::Range(0, static_cast<int>(candidates.size())))];
    const std::string& answer = answers[k];
    hintDict[answer] = true;
    InGallonsOrLitersBox* box = inGallonsOrLitersBox.get();
    WordSearch_AnswerTxMP* chip = box ? box->GetAnswerTxMP(answer) : nullptr;
    // 6. The start of the answer: the solve record whose word is the answer.
    const WordSearchLevelGeneration::Location* start = nullptr;
    for (const auto& loc : wordStartIndexess)
        if (loc.word == answer) start = &loc;
    WordSearch_GameContent* content = gameContent.get();
    WordSearch_LineManager* lines = lineManager.get();
    // A record's y is passed first: GetPuzzleWord takes the cell's X first, as the drag code does,
    // and the grid's axes are crossed against it.
    WordSearch_PuzzleWord* cell = start && content ? content->GetPuzzleWord(start->y, start->x) : nullptr;
    if (!cell || !lines) {
        qiv::LogError("Word search: no start cell for the hint " + answer);
        return;
    }
    // The typed null selects the overload that takes a cell, as there is another for a colour. The
    // bar is tied to its cell further down, once it is placed. content is not null here, because
    // the cell came from it.
    WordSearch_Line* bar = lines->GetLine(content->gameObject(), static_cast<WordSearch_PuzzleWord*>(nullptr));
    if (!bar) return;
    const float s = cell->GetScale();
    bar->transform().SetLocalScale({s, s, 1});
    // Start and end are the same point, so the bar shows as a dot on the answer's first letter.
    bar->SetPosition(cell->transform(), cell->transform().anchoredPosition());
    // A drag that starts on this cell can get this bar from GetLine, which OnPuzzleWordUp has to
    // allow for.
    lines->BindPuzzleWord(bar, cell);
    // 7.
    const qiv::Color colour = bar->GetColor();
    const qiv::GameObject* prefab = tuoWeiEffectPrefab.get();
    qiv::GameObject* trail = prefab ? qiv::GameObject::Instantiate(prefab, gameObject()) : nullptr;
    if (!trail) {
        qiv::LogError("Word search: no trail template");
        if (box && chip) box->AddAnswerBg(chip, colour);
        return;
    }
    trail->transform().SetPosition(cell->transform().position());
    qiv::WeakRef<InGallonsOrLitersBox> boxRef(box);
    qiv::WeakRef<WordSearch_AnswerTxMP> chipRef(chip);
    const qiv::Vec3 target = chip ? chip->transform().position() : trail->transform().position();
    // The last argument runs when the trail arrives. Box or chip may be gone by then, hence the
    // weak references, and the colour is copied so that the bar is no longer needed.
    Tool_Animation::Move(&trail->transform(), target, 1.0f, kTrailTime, [boxRef, chipRef, colour] {
        InGallonsOrLitersBox* b = boxRef.get();
        WordSearch_AnswerTxMP* c = chipRef.get();
        if (!b || !c) return;
        qiv::GameObject* bg = b->AddAnswerBg(c, colour);
        if (bg) bg->SetAsLastSibling();
        // The background is moved to the end first and the chip after it, so the chip ends up
        // above its background.
        c->gameObject()->SetAsLastSibling();
        if (bg) Tool_Animation::ZoomInAndOut(&bg->transform(), 1.3f, 0.3f);
        Tool_Animation::ZoomInAndOut(&c->transform(), 1.3f, 0.3f);
    });
    // 8.
    qiv::WeakRef<qiv::GameObject> trailRef(trail);
    Tool::IE_DelayTimeFunc(Qiv_FrameManager::GetInstance(), kTrailLife, [trailRef] {
        if (qiv::GameObject* g = trailRef.get()) qiv::GameObject::Destroy(g);
    });
}

// ---- Drag selection ------------------------------------------------------------------------------------------

void WordSearch::OnPuzzleWordDown(WordSearch_PuzzleWord* cell, const qiv::PointerEventData& data) {
    // 1.
    if (!puzzleWords.empty() || !cell || winning_) return;
    // Past the guard above no drag is under way, so a second finger cannot take over the
    // selection, and no win is playing.
    WordSearch_LineManager* lines = lineManager.get();
    WordSearch_GameContent* content = gameContent.get();
    if (!lines || !content) return;
    // 2.-3.
    puzzleWords = {qiv::WeakRef<WordSearch_PuzzleWord>(cell)};
    WordSearch_Line* bar = lines->GetLine(content->gameObject(), cell);
    line = qiv::WeakRef<WordSearch_Line>(bar);
    // 4.
    if (bar) bar->transform().SetLocalScale(cell->transform().localScale());
    // 5.
    PlaySound("p1");
    // 6.
    if (WordSearch_TipBox* tip = tipBox.get()) tip->Show(bar ? bar->GetColor() : qiv::Color{1, 1, 1, 1});
    // 7.
    UpdateLineUI(data);
}

void WordSearch::OnPuzzleWordMove(const qiv::PointerEventData& data) {
    if (!puzzleWords.empty()) UpdateLineUI(data);
}

void WordSearch::UpdateLineUI(const qiv::PointerEventData& pointerEventData) {
    WordSearch_GameContent* content = gameContent.get();
    WordSearch_PuzzleWord* first = puzzleWords.empty() ? nullptr : puzzleWords.front().get();
    if (!content || !first) return;
    const qiv::Vec2 f = first->transform().anchoredPosition();
    const float s = first->GetScale();
    const float minX = content->GetMinW(), maxX = content->GetMaxW();
    const float minY = content->GetMinH(), maxY = content->GetMaxH();
    // 1.
    qiv::Vec2 p;
    if (!content->transform().ScreenPointToLocal(pointerEventData.position, p)) p = f;
    p.x = std::clamp(p.x, minX, maxX);
    p.y = std::clamp(p.y, minY, maxY);
    // 2.
    const qiv::Vec2 away{f.x - p.x, f.y - p.y};
    const float theta = std::atan2(away.y, away.x) * 180.0f / std::numbers::pi_v<float>;
    const Dir dir = Tool::GetDir(theta);
    // 3.
    const float v = kLead * s;
    const float d = Distance(p, f);
    // The offset on each axis for a diagonal of length d + v. With d 200 and scale 1, (200 + 40) /
    // 1.414 is about 169.7, so the end lies 240 from the first cell.
    const float e = d / std::numbers::sqrt2_v<float> + v / std::numbers::sqrt2_v<float>;
    // 4.
    qiv::Vec2 q;
    // The end is snapped to the chosen direction: straight drags keep one coordinate of the first
    // cell, diagonals move both by e. Here y grows upwards, so up adds to y, while in Step it
    // lowers the row.
    switch (dir) {
        case Dir::up: q = {f.x, p.y + v}; break;
        case Dir::down: q = {f.x, p.y - v}; break;
        case Dir::right: q = {p.x + v, f.y}; break;
        case Dir::left: q = {p.x - v, f.y}; break;
        case Dir::leftUp: q = {f.x - e, f.y + e}; break;
        case Dir::rightUp: q = {f.x + e, f.y + e}; break;
        case Dir::leftDown: q = {f.x - e, f.y - e}; break;
        case Dir::rightDown: q = {f.x + e, f.y - e}; break;
    }
    // 5.
    const std::vector<WordSearch_PuzzleWord*> next = GetConnectedPuzzleWords(static_cast<int>(dir), q);
    // 6.
    WordSearch_PuzzleWord* oldEnd = puzzleWords.back().get();
    // Starts at 1, as the first cell stays selected. Cells the drag has drawn back from are
    // cleared before the list is replaced, because afterwards nothing here would still point to
    // them.
    for (std::size_t i = 1; i < puzzleWords.size(); ++i) {
        WordSearch_PuzzleWord* c = puzzleWords[i].get();
        if (c && std::find(next.begin(), next.end(), c) == next.end()) c->UnSelect();
    }
    // 7.
    WordSearch_PuzzleWord* end = next.empty() ? first : next.back();
    // Only a new end cell takes the zoom off the old one and plays a sound, not every small move.
    // The sound follows the length: three cells play p3, and 14 or more play p14.
    const bool changed = end != oldEnd;
    if (changed && oldEnd) oldEnd->RestoreZoom();
    end->Enlarge();
    // 8.
    puzzleWords.resize(1);
    for (WordSearch_PuzzleWord* c : next) puzzleWords.emplace_back(c);
    std::string tip;
    for (auto& c : puzzleWords)
        if (WordSearch_PuzzleWord* cell = c.get()) {
            cell->Select();
            tip += cell->GetText();
        }
    // 9.
    if (changed) PlaySound("p" + std::to_string(std::min<std::size_t>(puzzleWords.size(), 14)));
    // 10.
    qiv::Vec2 barEnd = q;
    // The lead can push q past the limits that p was clamped to: with maxX 500 and the pointer
    // there, q.x is 540 at scale 1. The bar then ends at the last selected cell.
    if (q.x < minX || q.x > maxX || q.y < minY || q.y > maxY) barEnd = end->transform().anchoredPosition();
    if (WordSearch_Line* bar = line.get()) bar->SetPosition(first->transform(), barEnd);
    // 11.
    if (WordSearch_TipBox* box = tipBox.get()) box->SetText(tip);
}

std::vector<WordSearch_PuzzleWord*> WordSearch::GetConnectedPuzzleWords(int dir, qiv::Vec2 endPoint) const {
    std::vector<WordSearch_PuzzleWord*> out;
    WordSearch_GameContent* content = gameContent.get();
    WordSearch_PuzzleWord* first = puzzleWords.empty() ? nullptr : puzzleWords.front().get();
    if (!content || !first) return out;
    const qiv::Vec2 f = first->transform().anchoredPosition();
    const WordSearch_Line* bar = line.get();
    const float barScale = bar ? bar->transform().localScale().x : first->GetScale();
    // A cell joins when its centre lies less than this from the first one. At scale 1 with the
    // pointer 200 to the right, q is 240 away and reach is 290: cells at 100 and 200 are in, and
    // one at 300 stays out until the pointer passes 210.
    const float reach = Distance(f, endPoint) + kReachPad * barScale;
    int dx = 0, dy = 0;
    Step(static_cast<Dir>(dir), dx, dy);
    int x = first->GetX() + dx, y = first->GetY() + dy;
    // The walk ends where GetPuzzleWord gives null or at the first cell out of reach; cells
    // further along the direction are farther still.
    while (WordSearch_PuzzleWord* c = content->GetPuzzleWord(x, y)) {
        if (Distance(c->transform().anchoredPosition(), f) >= reach) break;
        out.push_back(c);
        x += dx;
        y += dy;
    }
    return out;
}

void WordSearch::OnPuzzleWordUp() {
    if (puzzleWords.empty()) return;
    WordSearch_PuzzleWord* first = puzzleWords.front().get();
    WordSearch_PuzzleWord* last = puzzleWords.back().get();
    WordSearch_LineManager* lines = lineManager.get();
    InGallonsOrLitersBox* box = inGallonsOrLitersBox.get();
    WordSearch_TipBox* tip = tipBox.get();
    WordSearch_Line* bar = line.get();
    std::string t;
    for (auto& c : puzzleWords)
        if (WordSearch_PuzzleWord* cell = c.get()) t += cell->GetText();
    // 1.
    for (auto& c : puzzleWords)
        if (WordSearch_PuzzleWord* cell = c.get()) cell->UnSelect();
    // 2.
    WordSearch_AnswerTxMP* chip = box ? box->GetAnswerTxMP(t) : nullptr;
    // An answer found before counts as a miss too, so it cannot be completed twice.
    if (!chip || completeDict.contains(t)) {
        // 3.
        PlaySound("wordFoundError");
        if (tip) tip->Hide(false);
        if (lines) lines->ReleaseLine(bar, first);
    } else {
        // 4.
        if (bar && first && last) bar->SetPosition(first->transform(), last->transform().anchoredPosition());
        completeDict[t] = true;
        if (lines) {
            // The drag took the hint bar of its first cell for another answer: that bar is kept for the
            // answer found and the cell gets a new dot in the hint's colour, so the hint stays shown.
            if (bar && first && lines->BoundLine(first) == bar && !hintDict.contains(t)) {
                lines->UnbindPuzzleWord(bar, first);
                if (WordSearch_GameContent* content = gameContent.get())
                    if (WordSearch_Line* dot = lines->GetLine(content->gameObject(), bar->GetColor())) {
                        const float s = first->GetScale();
                        dot->transform().SetLocalScale({s, s, 1});
                        dot->SetPosition(first->transform(), first->transform().anchoredPosition());
                        lines->BindPuzzleWord(dot, first);
                    }
            }
            lines->InLine(bar);
        }
        // Needs the selected cells, so it has to run before puzzleWords is cleared below.
        chip->Complete(puzzleWords);
        if (tip) tip->Hide(true);
        // The hint is used up. Cutting the tie to the first cell keeps a later drag from there
        // from picking up this bar, and the entry is erased only now because the test before
        // InLine still reads it.
        if (hintDict.contains(t)) {
            if (lines) lines->UnbindPuzzleWord(bar, first);
            hintDict.erase(t);
            if (box) box->RemoveAnswerBg(chip);
        }
        PlaySound("SearchWord");
        // completeDict is keyed by text, so the counts can only meet when the answers are all
        // different words.
        if (completeDict.size() >= answers.size()) GameComplete();
    }
    // 5.
    if (last) last->RestoreZoom();
    puzzleWords.clear();
    line = {};
}

// ---- Win -----------------------------------------------------------------------------------------------------

void WordSearch::GameComplete() {
    // Blocks new drags until the level map opens. onCancel below clears it too, so a screen hidden
    // mid-way accepts drags again.
    winning_ = true;
    auto music = [](float v) {
        if (auto* sound = Qiv_Manager_Sound::GetInstance()) sound->SetMusicVolume(v);
    };
    // Hidden mid-way, the screen gives the music and the input back.
    qiv::WeakRef<WordSearch> self(this);
    // Passed to each of the three nested delays, so whichever is running when the screen goes
    // restores the music and the flag.
    const Tool::Hold hold{.onCancel = [self, music] {
                              music(1.0f);
                              if (WordSearch* ws = self.get()) ws->winning_ = false;
                          },
                          .mask = Mask::Animation};
    // 1.
    Tool::IE_DelayTimeFunc(this, kWinWait, [this, hold, music] {
        // 2.
        music(kWinVolume);
        PlaySound("Completed");
        PlaySound("Fireworks");
        PlaySound("Clap");
        if (qiv::SkeletonAnimation* clap = paiShouSkeGra.get()) {
            clap->gameObject()->SetActive(true);
            // Cleared tracks and a mix of 0 make the clip start from its own first frame, not
            // blended from a pose left by an earlier win.
            clap->ClearTracks();
            if (auto entry = clap->SetAnimation(0, "paishou", false)) entry->mixDuration = 0;
        }
        if (qiv::Animator* title = gameEndTitleAni.get()) {
            title->gameObject()->SetActive(true);
            Tool::PlayAnimarion(this, title, "gameEnd_In");
        }
        SetShown(yanHuaGObj.get(), true);
        SetShown(diHuangGObj.get(), true);
        Tool::IE_DelayTimeFunc(this, kWinShow, [this, hold, music] {
            // 3.
            if (qiv::Animator* title = gameEndTitleAni.get()) title->gameObject()->SetActive(false);
            Tool::IE_DelayTimeFunc(this, kWinTail, [this, music] {
                // 4.
                SetShown(yanHuaGObj.get(), false);
                SetShown(diHuangGObj.get(), false);
                music(1.0f);
                if (qiv::SkeletonAnimation* clap = paiShouSkeGra.get()) clap->gameObject()->SetActive(false);
                // 5.
                QivDEvent::Instance().lvComplete(curLevel + 1, WordSearchExtras());
                // 6.
                Qiv_LocalData& data = Qiv_LocalData::GetInstance();
                // Only a win of the level in progress moves the count: at 4, winning index 4 makes
                // it 5, while replaying index 2 leaves it. It has to happen before the map opens,
                // whose OnEnable compares the count with its curLevel.
                if (curLevel == data.m_WordSearchLevelCount) data.m_WordSearchLevelCount += 1;
                winning_ = false;
                // 7.
                Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::WordSearchDetails, E_UIKinds::UI);
            }, hold);
        }, hold);
    }, hold);
}
