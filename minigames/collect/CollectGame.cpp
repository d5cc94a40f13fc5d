/*
 * Runs one level of finding the words that belong to given target words. ReadyInUI draws groups,
 * turns each group's first text into a target and deals the rest as chips among further words;
 * OnTap looks a chip up in dict and either advances its target or costs a heart. An index in
 * targetWords is also the index of its label in targetTxMPs, and the drawing, the flight and the
 * count all rely on that. Progress is raised at the tap, while the label follows when the trail
 * lands.
 */
#include "minigames/collect/CollectGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/motion/Animator.h"
#include "engine/template/Registry.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/TweenUI.h"
#include "framework/CollectBackgroundMusicEffectConfig.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Animation.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "minigames/hub/WordGameRun.h"

QIV_REGISTER_COMPONENT(CollectGame)

using Model = SubUI_Main_PersonalData_GameModel;

namespace {
// The level's row of the background and music table.
const CollectBackgroundMusicEffectConfigData* LevelRow() {
    // Null when no row is found, which each caller tests for.
    return WordGameRun::LevelRow<CollectBackgroundMusicEffectConfig>("CollectGame");
}

// Groups, related words kept per group and chips on the board, by difficulty.
struct Level {
    int groups, related, chips;
};
// The chips include the related words: at difficulty 2, two full groups give 2 * 4 = 8 of the 15,
// and 7 other words fill the rest.
Level LevelOf(int difficulty) {
    if (difficulty <= 1) return {1, 3, 9};
    if (difficulty == 2) return {2, 4, 15};
    return {3, 4, 21};
}
}  // namespace

void CollectGame::Awake() {
    WordGameRun::Listen(this, [this] { UpdateVitality(); }, [this](Item_AssociationGame_Text* chip) { OnTap(chip); });
}

void CollectGame::OnEnable() {
    if (const auto* row = LevelRow()) WordGameRun::PlayMusic(row->musicName);
}

void CollectGame::OnDisable() { WordGameRun::PlayMenuMusic(); }

void CollectGame::ReadyInUI(qiv::ValueList&) {
    // 1.-2.
    difficulty = WordGameRun::StartLevel("collect", miniGameTemplateScript.get());
    // 3.
    UpdateBackground();
    // Both are filled by appending or inserting below, so entries of the previous level would
    // otherwise stay valid targets.
    dict.clear();
    targetWords.clear();
    // 4.
    const Level level = LevelOf(difficulty);
    CollectAlgorithm* algorithm = collectAlgorithm.get();
    std::vector<CollectAlgorithm::Group> groups =
        algorithm ? algorithm->GetWords(level.groups, level.related) : std::vector<CollectAlgorithm::Group>{};
    // GetWords can return an empty group when all texts of a line were already used. It has to go
    // before group[0] is read below.
    std::erase_if(groups, [](const CollectAlgorithm::Group& g) { return g.empty(); });
    // 5.
    std::vector<std::string> words;
    for (const auto& group : groups)
        for (std::size_t i = 1; i < group.size(); ++i) {
            // GetWords gives no text twice over the groups, so a word leads to exactly one target.
            dict[group[i]] = group[0];
            words.push_back(group[i]);
        }
    // 6.-7.
    if (algorithm) algorithm->IncreaseConfusionWord(words, level.chips - static_cast<int>(words.size()));
    // Until here the related words stand together at the front, group by group; the shuffle hides
    // that order.
    Tool::UpsetList(words);
    // 8.
    WordGameRun::FillChips(wordGObjs, words, kPool, content.get(), itemTemplate.get());
    // 9.
    for (const auto& group : groups)
        targetWords.push_back({group[0], 0, static_cast<int>(group.size()) - 1});
    // 10.
    for (std::size_t i = 0; i < targetTxMPs.size(); ++i) {
        qiv::Text* label = targetTxMPs[i].get();
        if (!label) continue;
        // Labels beyond the number of targets are hidden: with one target, only the first label
        // stays visible.
        const bool shown = i < targetWords.size();
        label->gameObject()->SetActive(shown);
        if (!shown) continue;
        // A target completed in the previous level left its label faded or still fading, so the
        // fade is stopped and full white restored before the new text is set.
        qiv::KillTweens(label);
        label->SetColor({1, 1, 1, 1});
        UpdateTargetTextProgress(static_cast<int>(i));
    }
    // 11.
    UpdateVitality();
    // Comes after the chips and target labels are in place, because their sizes decide the layout.
    LayOut();
    // 12.
    const auto* row = LevelRow();
    WordGameRun::ReplaceBackgroundEffect(backgroundEffect, row ? row->Background : WordGameRun::kNoBackground,
                                         gameObject());
}

void CollectGame::LayOut() {
    qiv::GameObject* targets = targetContent.get();
    qiv::GameObject* box = content.get();
    qiv::Image* frame = gameBoxImg.get();
    // All three parts are needed, as the position of each block depends on the height of the
    // other.
    if (!targets || !box || !frame) return;
    // Both rebuilds run at once so that the heights read below belong to this level's content.
    qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(targets->transform());
    qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(box->transform());
    qiv::Transform& f = frame->gameObject()->transform();
    f.SetSizeDelta({f.sizeDelta().x, box->transform().sizeDelta().y});
    // The target block and the frame, kBlockGap apart, centred together.
    const float t = targets->transform().sizeDelta().y;
    const float g = f.sizeDelta().y;
    // Half the height of the whole stack, so the stack spans from +middle to -middle. With t 200,
    // g 600 and the gap of 60, middle is 430: the targets sit at 330 and cover 230 to 430, the
    // frame sits at -130 and covers -430 to 170, which leaves 60 between them. This holds for
    // centred pivots.
    const float middle = (t + g + kBlockGap) / 2;
    targets->transform().SetAnchoredPosition({0, middle - t / 2});
    f.SetAnchoredPosition({0, g / 2 - middle});
}

void CollectGame::UpdateBackground() {
    if (const auto* row = LevelRow()) WordGameRun::ShowBackground(row->Background);
    UpdateVitality();
}

void CollectGame::UpdateVitality() {
    if (MiniGameTemplate* hud = miniGameTemplateScript.get()) hud->UpdateVitality();
}

void CollectGame::UpdateTargetTextProgress(int index) {
    // Checked against both lists, since the template may hold more or fewer labels than the level
    // has targets.
    if (index < 0 || index >= static_cast<int>(targetWords.size()) ||
        index >= static_cast<int>(targetTxMPs.size()))
        return;
    qiv::Text* label = targetTxMPs[static_cast<std::size_t>(index)].get();
    if (!label) return;
    const WordProgress& w = targetWords[static_cast<std::size_t>(index)];
    const std::string p = std::to_string(w.progress);
    const std::string n = std::to_string(w.count);
    // A finished target is coloured as a whole and dimmed, as in "HAPPY (4/4)"; an open one such
    // as "HAPPY (2/4)" has only the total coloured.
    if (w.IsComplete()) {
        label->SetText("<color=#F8B500>" + w.word + " (" + p + "/" + n + ")</color>");
        qiv::DoFade(label, kCompleteAlpha, kCompleteFade);
        return;
    }
    label->SetText(w.word + " (" + p + "/<color=#F8B500>" + n + "</color>)");
    if (w.progress == 0) label->SetColor({1, 1, 1, 1});
}

void CollectGame::PlayGetWordAnimation(qiv::Vec3 position, int index) {
    if (index < 0 || index >= static_cast<int>(targetTxMPs.size())) return;
    qiv::Text* label = targetTxMPs[static_cast<std::size_t>(index)].get();
    const qiv::GameObject* prefab = trailTemplate.get();
    qiv::GameObject* trail = prefab ? qiv::GameObject::Instantiate(prefab, gameObject()) : nullptr;
    // Without a flight the label is updated right away, so the count on screen stays correct. A
    // trail made for a missing label is destroyed here, because the delayed clean-up below is not
    // reached.
    if (!trail || !label) {
        qiv::LogError("CollectGame: no trail template or target label");
        UpdateTargetTextProgress(index);
        if (trail) qiv::GameObject::Destroy(trail);
        return;
    }
    trail->transform().SetPosition(position);
    qiv::WeakRef<qiv::Text> labelRef(label);
    Tool_Animation::Move(&trail->transform(), label->gameObject()->transform().position(), 1.0f, kFlightTime,
                         [this, index, labelRef] {
                             // Reads the progress at landing, not at the tap: when two words of
                             // one target are tapped within the flight time, the first trail to
                             // land already shows both.
                             UpdateTargetTextProgress(index);
                             if (qiv::Text* l = labelRef.get())
                                 Tool::PlayAnimarion(this, l->gameObject()->GetComponent<qiv::Animator>(),
                                                     "AssociationProgressText");
                         });
    // The trail goes even when the screen is hidden meanwhile.
    qiv::WeakRef<qiv::GameObject> trailRef(trail);
    // Longer than the flight of 0.3 seconds, so the trail object stays for about 0.9 seconds after
    // it lands.
    Tool::IE_DelayTimeFunc(Qiv_FrameManager::GetInstance(), kTrailLife, [trailRef] {
        if (qiv::GameObject* g = trailRef.get()) qiv::GameObject::Destroy(g);
    });
}

void CollectGame::OnClick_Pause() {
    WordGameRun::Pause(Model::Collect);
}

void CollectGame::OnTap(Item_AssociationGame_Text* chip) {
    // 1.
    const Qiv_Config* config = Qiv_Config::GetInstance();
    // In Debug mode a tap on any chip completes the level, whatever its word.
    if (config && config->m_E_GameModel == Qiv_Config::E_GameModel::Debug) {
        GameComplete();
        return;
    }
    // 2.
    const auto entry = dict.find(chip->GetText());
    // GetText returns capitals, so the keys taken from the word list must be in capitals for a
    // related chip to be found.
    if (entry != dict.end()) {
        WordGameRun::Effect("PairRight");
        // Also turns the chip's taps off, so each word counts once. IsComplete tests for equality
        // and relies on progress not passing count.
        chip->Correct();
        // Finds the target by its text, which is unique on the board because GetWords repeats
        // none. Its offset from begin() is the label index for the flight.
        auto target = std::find_if(targetWords.begin(), targetWords.end(),
                                   [&](const WordProgress& w) { return w.word == entry->second; });
        if (target != targetWords.end()) {
            target->progress += 1;
            PlayGetWordAnimation(chip->transform().position(), static_cast<int>(target - targetWords.begin()));
        }
        // Does not wait for the trail, as progress is already raised. An empty target list would
        // pass this test, but a word found in dict means at least one target exists.
        if (std::all_of(targetWords.begin(), targetWords.end(), [](const WordProgress& w) { return w.IsComplete(); }))
            GameComplete();
        return;
    }
    // 3.
    WordGameRun::Effect("PairError");
    // The chip stays tappable after the flash, so tapping the same wrong word again costs another
    // heart.
    chip->Error();
    WordGameRun::LoseHeart(this, miniGameTemplateScript.get(), Model::Collect, kReviveDelay);
}

void CollectGame::GameComplete() {
    MiniGameTemplate* hud = miniGameTemplateScript.get();
    // A further call while the win is under way, as from repeated taps in Debug mode, must not
    // count the level twice. Without a HUD there is no win.
    if (!hud || hud->IsCompleting()) return;
    WordGameRun::Win(hud, Model::Collect, "collect");
}
