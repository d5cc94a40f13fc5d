#include "game/PopUI_HiddenWords.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/template/Registry.h"
#include "framework/MainMenuServices.h"
#include "framework/Qiv_Adaptation.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Pool.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool_Load.h"

QIV_REGISTER_COMPONENT(PopUI_HiddenWords)

using E_UIType = Qiv_UIHelper::E_UIType;
using E_UIKinds = Qiv_Manager_UI::E_UIKinds;

void PopUI_HiddenWords::Awake() {
    Qiv_Adaptation* adaptation = Qiv_Manager_UI::GetInstance().m_Adaptation_UIs.get();
    if (qiv::GameObject* mask = gameObject()->FindChild("UImg_MaskBackground"); adaptation && mask)
        adaptation->AdaptBackground(&mask->transform());
}

std::string PopUI_HiddenWords::RowText(const std::string& word, bool found) {
    if (found) return kFoundColour + word;
    return std::string(qiv::Utf8Length(word), '?');
}

void PopUI_HiddenWords::ReadyInUI(qiv::ValueList& args) {
    const int level = !args.empty() && args[0].kind() == qiv::Value::Kind::Int ? args[0].AsInt() : -1;
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // 1.
    const Qiv_Config* config = Qiv_Config::GetInstance();
    const int max = config ? config->m_Int_MaxWordsChest : 0;
    const int count = std::min(data.m_Int_WordsChestCount, max);
    const bool full = max <= 0 || count >= max;
    if (qiv::GameObject* g = m_UObj_ProgressContent.get()) g->SetActive(!full);
    if (qiv::GameObject* g = m_UObj_ClaimBtn.get()) g->SetActive(full);
    if (!full) {
        if (qiv::Image* bar = m_UImg_Progress.get()) bar->SetFillAmount(static_cast<float>(count) / static_cast<float>(max));
        if (qiv::Text* t = m_UTxMP_Progress.get()) t->SetText(std::to_string(count) + "/" + std::to_string(max));
    }
    // 2.
    std::vector<qiv::GameObject*> old;
    for (auto& ref : m_List_HiddenWords)
        if (qiv::GameObject* g = ref.get()) old.push_back(g);
    m_List_HiddenWords.clear();
    auto& pool = Qiv_Manager_Pool::GetInstance();
    pool.AddRange(old, STR_POOL_HIDDEN_WORDS_KEY, false);
    // 3.
    std::vector<std::string> found;
    if (level >= 0) found = data.GetLevelHideWords(level);
    std::shared_ptr<const LevelData> words = level >= 0 ? Tool_Load::GetLevelData(level, E_UIType::Game) : nullptr;
    if (!words) qiv::LogWarning("Hidden words: no level " + std::to_string(level) + "; no rows shown");
    // 4.
    int total = 0;
    if (words)
        for (const std::string& word : words->m_List_DictWords) {
            auto it = words->m_Dict_WordsInfo.find(word);
            if (it == words->m_Dict_WordsInfo.end() || !it->second.m_Bool_IsHideWords) continue;
            ++total;
            qiv::GameObject* row = pool.Pop(STR_POOL_HIDDEN_WORDS_KEY);
            if (!row && m_Prefab_Word.get() && m_URTans_Box.get())
                row = qiv::GameObject::Instantiate(m_Prefab_Word.get(), m_URTans_Box.get());
            if (!row) continue;
            row->SetActive(true);
            row->SetAsLastSibling();
            m_List_HiddenWords.emplace_back(row);
            const bool got = std::find(found.begin(), found.end(), word) != found.end();
            if (qiv::Text* t = row->GetComponentInChildren<qiv::Text>()) t->SetText(RowText(word, got));
        }
    // 5.
    if (qiv::Text* t = m_UTxMP_HintWords.get())
        t->SetText(kHeader + std::to_string(found.size()) + "/" + std::to_string(total) + "</color>");
}

void PopUI_HiddenWords::OnClick_CloseUI() { Qiv_Manager_UI::GetInstance().CloseTopInUI(); }

void PopUI_HiddenWords::OnClick_Claim() {
    Qiv_Manager_UI& ui = Qiv_Manager_UI::GetInstance();
    ui.CloseTopInUI();
    ui.OpenUI(E_UIType::OpenChest, E_UIKinds::PopUi, {UI_OpenChest_E_ChestType::WordsChest});
}
