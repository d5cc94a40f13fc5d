/*
 * Runs one level of a word-pair board: ReadyInUI draws the pairs, deals their words as shuffled
 * chips and keeps the pairs for checking, and OnTap judges the chips two at a time. selectWord
 * carries the first tap over to the second, and completeCount against wordsCount / 2 decides the
 * win. Music, backgrounds, lost hearts and the win go through WordGameRun. ReadyInUI has to run
 * before taps mean anything, since it fills pairs_ and resets what the previous level left.
 */
#include "minigames/association/AssociationGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/motion/Particles.h"
#include "engine/template/Registry.h"
#include "engine/ui/LayoutSystem.h"
#include "framework/AssociationBackgroundMusicEffectConfig.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "minigames/hub/WordGameRun.h"

QIV_REGISTER_COMPONENT(AssociationGame)

using Model = SubUI_Main_PersonalData_GameModel;

namespace {
// The level's row of the background and music table.
const AssociationBackgroundMusicEffectConfigData* LevelRow() {
    // May be null, so each caller tests the row before reading a field.
    return WordGameRun::LevelRow<AssociationBackgroundMusicEffectConfig>("AssociationGame");
}
}  // namespace

void AssociationGame::Awake() {
    WordGameRun::Listen(this, [this] { UpdateVitality(); }, [this](Item_AssociationGame_Text* chip) { OnTap(chip); });
}

void AssociationGame::OnEnable() {
    if (const auto* row = LevelRow()) WordGameRun::PlayMusic(row->musicName);
}

void AssociationGame::OnDisable() { WordGameRun::PlayMenuMusic(); }

void AssociationGame::ReadyInUI(qiv::ValueList&) {
    difficulty = WordGameRun::StartLevel("association", miniGameTemplateScript.get());
    completeCount = 0;
    // A chip remembered from the previous board would otherwise be judged against the first tap on
    // this one.
    selectWord = {};
    if (qiv::GameObject* p = completeStepParticle.get()) p->SetActive(false);
    UpdateBackground();
    // Counts words, not pairs: 12, 18 or 24 words stand for 6, 9 or 12 pairs.
    wordsCount = difficulty <= 1 ? 12 : difficulty == 2 ? 18 : 24;
    confuseWordsCount = 0;

    AssociationAlgorithm* algorithm = associationAlgorithm.get();
    const AssociationAlgorithm::Pairs drawn =
        algorithm ? algorithm->GetWords(wordsCount) : AssociationAlgorithm::Pairs{};
    // A list too thin for the count plays with what was drawn.
    wordsCount = static_cast<int>(drawn.size()) * 2;
    // Runs after the recount: 5 pairs drawn for 12 words give wordsCount 10 and "0/5", and the
    // fifth pair found wins.
    if (qiv::Text* t = progressTx.get()) t->SetText("0/" + std::to_string(wordsCount / 2));
    levelWordsDict.clear();
    pairs_.clear();
    std::vector<std::string> words;
    for (const auto& [word, partner] : drawn) {
        levelWordsDict[word] = partner;
        words.push_back(word);
        words.push_back(partner);
        // Smaller text first, so both tap orders lead to the same key: HOT with COLD is kept as
        // (COLD, HOT).
        pairs_.emplace(std::min(word, partner), std::max(word, partner));
    }
    // Adds the way back from partner to word. words still lies as word, partner, word, partner
    // here, so this has to come before the confuse words and the shuffle.
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) levelWordsDict[words[i + 1]] = words[i];
    if (algorithm) algorithm->AddConfuseWords(words, confuseWordsCount);
    Tool::UpsetList(words);

    WordGameRun::FillChips(wordGObjs, words, kPool, content.get(), itemTemplate.get());
    UpdateVitality();
    // Measures the box with its chips inside, so it follows FillChips.
    LayOut();

    const auto* row = LevelRow();
    WordGameRun::ReplaceBackgroundEffect(backgroundEffect, row ? row->Background : WordGameRun::kNoBackground,
                                         gameObject());
}

void AssociationGame::LayOut() {
    qiv::GameObject* box = content.get();
    if (!box) return;
    // Rebuilds at once instead of at the next layout pass, so the height read below already fits
    // the new chips.
    qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(box->transform());
    qiv::Image* frame = gameBoxImg.get();
    if (!frame) return;
    qiv::Transform& f = frame->gameObject()->transform();
    f.SetSizeDelta({f.sizeDelta().x, box->transform().sizeDelta().y});
    // With a centred pivot the counter sits kCounterGap above the frame's top edge: a frame 600
    // high at y 0 gives 0 + 300 + 65 = 365.
    if (qiv::GameObject* counter = progressContent.get())
        counter->transform().SetAnchoredPosition(
            {0, f.anchoredPosition().y + f.sizeDelta().y / 2 + kCounterGap});
}

void AssociationGame::UpdateBackground() {
    if (const auto* row = LevelRow()) WordGameRun::ShowBackground(row->Background);
    UpdateVitality();
}

void AssociationGame::UpdateVitality() {
    if (MiniGameTemplate* hud = miniGameTemplateScript.get()) hud->UpdateVitality();
}

void AssociationGame::OnClick_Pause() {
    WordGameRun::Pause(Model::Association);
}

bool AssociationGame::IsPair(const std::string& a, const std::string& b) const {
    // OnTap passes texts from GetText, which are in capitals, so the drawn words must be in
    // capitals to match.
    return pairs_.count({std::min(a, b), std::max(a, b)}) != 0;
}

void AssociationGame::OnTap(Item_AssociationGame_Text* chip) {
    // Null on the first tap of a pair, and also when the remembered chip no longer exists; the
    // tapped chip then becomes the first.
    Item_AssociationGame_Text* selected = selectWord.get();
    if (!selected) {
        selectWord = qiv::WeakRef<Item_AssociationGame_Text>(chip);
        return;
    }
    // Cleared before the verdict, so that whichever branch follows, the next tap starts a new
    // pair.
    selectWord = {};
    // Compares the chips, not their words: a second tap on the same chip takes the choice back and
    // costs nothing.
    if (selected == chip) {
        chip->UnSelect();
        return;
    }
    if (IsPair(chip->GetText(), selected->GetText())) {
        WordGameRun::Effect("PairRight");
        chip->Correct();
        selected->Correct();
        ++completeCount;
        if (qiv::Text* t = progressTx.get())
            t->SetText(std::to_string(completeCount) + "/" + std::to_string(wordsCount / 2));
        Tool::PlayAnimarion(this, progressTxAni.get(), "AssociationProgressText");
        if (qiv::GameObject* p = completeStepParticle.get()) {
            p->SetActive(true);
            if (auto* particles = p->GetComponentInChildren<qiv::ParticleSystem>(true)) particles->Play();
            // The object may be gone when the delay ends, so the callback holds a weak reference
            // and tests it.
            qiv::WeakRef<qiv::GameObject> ref(p);
            Tool::IE_DelayTimeFunc(this, kParticleTime, [ref] {
                if (qiv::GameObject* g = ref.get()) g->SetActive(false);
            });
        }
        if (completeCount == wordsCount / 2) GameComplete();
        return;
    }
    WordGameRun::Effect("PairError");
    // The flash ends with the background hidden, but taps stay on: both chips can be tried again
    // with other partners.
    chip->Error();
    selected->Error();
    WordGameRun::LoseHeart(this, miniGameTemplateScript.get(), Model::Association, kReviveDelay);
}

void AssociationGame::GameComplete() {
    WordGameRun::Win(miniGameTemplateScript.get(), Model::Association, "association");
}
