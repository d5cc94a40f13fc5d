#include "minigames/association/AssociationGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/motion/Particles.h"
#include "engine/template/Registry.h"
#include "engine/template/TemplateCache.h"
#include "engine/ui/LayoutSystem.h"
#include "framework/AssociationBackgroundMusicEffectConfig.h"
#include "framework/Background.h"
#include "framework/Qiv_EventHelper.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "meta/RAMData.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "sdk/QivDEvent.h"

QIV_REGISTER_COMPONENT(AssociationGame)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;
using MaskType = Canvas_Mask::E_MaskType;
using Model = SubUI_Main_PersonalData_GameModel;

namespace {
void Effect(const char* name) {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect(name);
}

// The level's row of the background and music table (rows by position).
const AssociationBackgroundMusicEffectConfigData* LevelRow() {
    AssociationBackgroundMusicEffectConfig* table = AssociationBackgroundMusicEffectConfig::Instance();
    const int row = RAMData::Get().MiniGameProgress;
    if (!table || row < 0 || row >= static_cast<int>(table->dataArray.size())) {
        qiv::LogError("AssociationGame: no background and music row " + std::to_string(row));
        return nullptr;
    }
    return &table->dataArray[static_cast<std::size_t>(row)];
}
}  // namespace

void AssociationGame::Awake() {
    Qiv_Manager_Event& bus = Qiv_Manager_Event::GetInstance();
    bus.Register(Qiv_EventHelper::E_EventId::MiniGame_AddVitality, gameObject(),
                 [this](const qiv::ValueList&) { UpdateVitality(); });
    bus.Register(Qiv_EventHelper::E_EventId::AssociationGame_OnClickWord, gameObject(),
                 [this](const qiv::ValueList& args) {
                     if (args.empty() || !args[0].Is<Item_AssociationGame_Text*>()) return;
                     if (auto* chip = args[0].Get<Item_AssociationGame_Text*>()) OnTap(chip);
                 });
}

void AssociationGame::OnEnable() {
    if (const auto* row = LevelRow())
        if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayBGaudio(row->musicName);
}

void AssociationGame::OnDisable() {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayBGaudio("BGM_Menu");
}

void AssociationGame::ReadyInUI(qiv::ValueList&) {
    RAMData& run = RAMData::Get();
    QivHashtable extras;
    extras.Set("text_2", "association");
    QivDEvent::Instance().lvStart(run.MiniGameProgress + 1, extras);
    difficulty = run.MiniGameProgress + 1;
    if (MiniGameTemplate* hud = miniGameTemplateScript.get()) hud->UpdateUI();
    completeCount = 0;
    selectWord = {};
    if (qiv::GameObject* p = completeStepParticle.get()) p->SetActive(false);
    UpdateBackground();
    wordsCount = difficulty <= 1 ? 12 : difficulty == 2 ? 18 : 24;
    confuseWordsCount = 0;

    AssociationAlgorithm* algorithm = associationAlgorithm.get();
    const AssociationAlgorithm::Pairs drawn =
        algorithm ? algorithm->GetWords(wordsCount) : AssociationAlgorithm::Pairs{};
    // A list too thin for the count plays with what was drawn.
    wordsCount = static_cast<int>(drawn.size()) * 2;
    if (qiv::Text* t = progressTx.get()) t->SetText("0/" + std::to_string(wordsCount / 2));
    levelWordsDict.clear();
    pairs_.clear();
    std::vector<std::string> words;
    for (const auto& [word, partner] : drawn) {
        levelWordsDict[word] = partner;
        words.push_back(word);
        words.push_back(partner);
        pairs_.emplace(std::min(word, partner), std::max(word, partner));
    }
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) levelWordsDict[words[i + 1]] = words[i];
    if (algorithm) algorithm->AddConfuseWords(words, confuseWordsCount);
    Tool::UpsetList(words);

    Qiv_Manager_Pool& pool = Qiv_Manager_Pool::GetInstance();
    std::vector<qiv::GameObject*> old;
    for (auto& g : wordGObjs)
        if (g) old.push_back(g.get());
    pool.AddRange(old, kPool, false);
    wordGObjs.clear();
    for (const std::string& w : words) {
        qiv::GameObject* chip = pool.Pop(kPool);
        if (chip) {
            chip->SetParent(content.get(), false);
            chip->SetAsLastSibling();
        } else if (itemTemplate) {
            chip = qiv::GameObject::Instantiate(itemTemplate.get(), content.get());
        }
        if (!chip) continue;
        chip->SetActive(true);
        if (auto* item = chip->GetComponent<Item_AssociationGame_Text>()) item->InitData(w);
        wordGObjs.emplace_back(chip);
    }
    UpdateVitality();
    LayOut();

    if (qiv::GameObject* effect = backgroundEffect.get()) qiv::GameObject::Destroy(effect);
    backgroundEffect = {};
    if (const auto* row = LevelRow())
        backgroundEffect = qiv::WeakRef<qiv::GameObject>(qiv::TemplateCache::Get().Instantiate(
            "gameBg/effect_beij_" + std::to_string(row->Background), gameObject()));
    if (qiv::GameObject* effect = backgroundEffect.get()) effect->SetAsFirstSibling();
}

void AssociationGame::LayOut() {
    qiv::GameObject* box = content.get();
    if (!box) return;
    qiv::LayoutRebuilder::ForceRebuildLayoutImmediate(box->transform());
    qiv::Image* frame = gameBoxImg.get();
    if (!frame) return;
    qiv::Transform& f = frame->gameObject()->transform();
    f.SetSizeDelta({f.sizeDelta().x, box->transform().sizeDelta().y});
    if (qiv::GameObject* counter = progressContent.get())
        counter->transform().SetAnchoredPosition(
            {0, f.anchoredPosition().y + f.sizeDelta().y / 2 + kCounterGap});
}

void AssociationGame::UpdateBackground() {
    if (const auto* row = LevelRow())
        if (Background* background = Background::GetInstance()) background->ChangeBackground(row->Background);
    UpdateVitality();
}

void AssociationGame::UpdateVitality() {
    if (MiniGameTemplate* hud = miniGameTemplateScript.get()) hud->UpdateVitality();
}

void AssociationGame::OnClick_Pause() {
    Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::QuitAndFail, E_UIKinds::PopUi,
                                         {false, Model::Association});
}

bool AssociationGame::IsPair(const std::string& a, const std::string& b) const {
    return pairs_.count({std::min(a, b), std::max(a, b)}) != 0;
}

void AssociationGame::OnTap(Item_AssociationGame_Text* chip) {
    Item_AssociationGame_Text* selected = selectWord.get();
    if (!selected) {
        selectWord = qiv::WeakRef<Item_AssociationGame_Text>(chip);
        return;
    }
    selectWord = {};
    if (selected == chip) {
        chip->UnSelect();
        return;
    }
    if (IsPair(chip->GetText(), selected->GetText())) {
        Effect("PairRight");
        chip->Correct();
        selected->Correct();
        ++completeCount;
        if (qiv::Text* t = progressTx.get())
            t->SetText(std::to_string(completeCount) + "/" + std::to_string(wordsCount / 2));
        Tool::PlayAnimarion(this, progressTxAni.get(), "AssociationProgressText");
        if (qiv::GameObject* p = completeStepParticle.get()) {
            p->SetActive(true);
            if (auto* particles = p->GetComponentInChildren<qiv::ParticleSystem>(true)) particles->Play();
            qiv::WeakRef<qiv::GameObject> ref(p);
            Tool::IE_DelayTimeFunc(this, kParticleTime, [ref] {
                if (qiv::GameObject* g = ref.get()) g->SetActive(false);
            });
        }
        if (completeCount == wordsCount / 2) GameComplete();
        return;
    }
    Effect("PairError");
    chip->Error();
    selected->Error();
    RAMData& run = RAMData::Get();
    run.MiniGameVitality -= 1;
    if (MiniGameTemplate* hud = miniGameTemplateScript.get()) hud->PlayHeartbrokeAn(run.MiniGameVitality);
    if (run.MiniGameVitality > 0) return;
    Tool::SetCanClick(MaskType::Animation, false);
    Tool::IE_DelayTimeFunc(this, kReviveDelay,
                           [] {
                               Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::Continue, E_UIKinds::PopUi,
                                                                    {Model::Association});
                           },
                           {.onCancel = [] { Tool::SetCanClick(MaskType::Animation, true); }});
}

void AssociationGame::GameComplete() {
    MiniGameTemplate* hud = miniGameTemplateScript.get();
    if (!hud) return;
    hud->GameComplete(
        [] {
            Qiv_Manager_UI::GetInstance().OpenUI(E_UIType::MiniGame_Main, E_UIKinds::UI,
                                                 {Model::Association});
        },
        {.firstWait = 1.0f, .analyticsName = "association", .liftBlock = false});
}
