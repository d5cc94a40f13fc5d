/*
 * Carries one opening of a chest from the shown prizes to the flying coins. ReadyInUI reads the
 * kind from the arguments and settles the prize list, the layout and the buttons; the later steps
 * work from that stored list. Both buttons lead to ClaimReward, with power 1 or, after a
 * successful video, 2, which records the chest, grants the prizes and closes the top screen. The
 * power is kept in m_Int_ClaimPower so that SuccessOutUI can work out the same coin amounts for
 * the flight. GetKindInfo is the table that these steps ask again by kind.
 */
#include "meta/UI_OpenChest.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/template/Registry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Canvas_Mask.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_Event.h"
#include "framework/Qiv_Manager_Sound.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool.h"
#include "framework/Tool_Load.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "sdk/QivCOPSStyle.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivOPSItem.h"

QIV_REGISTER_COMPONENT(UI_OpenChest)

using E_UIType = Qiv_UIHelper::E_UIType;
using Look = Chest::ChestType;
using From = QivCResGetFrom;

// Builds the row for a kind afresh on each call, so the prizes are copies that the caller may sort
// or move from without touching the configuration. Without a configuration the lists come back
// empty, while look, video node and reasons are still filled in.
UI_OpenChest::KindInfo UI_OpenChest::GetKindInfo(E_ChestType type) {
    const Qiv_Config* config = Qiv_Config::GetInstance();
    auto list = [config](std::vector<ResInfo> Qiv_Config::*member) {
        return config ? config->*member : std::vector<ResInfo>{};
    };
    switch (type) {
        case E_ChestType::WordsChest:
            return {list(&Qiv_Config::m_Config_WordsChestPrize),
                    Look::Normal,
                    "v_wordChest",
                    From::chestHidden,
                    From::chestHiddenVideo,
                    false};
        case E_ChestType::LevelChest:
            return {config ? config->m_Config_LevelChest.m_List_ResInfo : std::vector<ResInfo>{},
                    Look::Green,
                    "v_lvChest",
                    From::chestLevel,
                    From::chestLevelVideo,
                    false};
        case E_ChestType::LevelBagChest:
            // The prize list is left empty on purpose: ReadyInUI replaces it with the reward of
            // the pack whose id came with the arguments.
            return {{}, Look::Normal, "v_packChest", From::chestPack, From::chestPackVideo, false};
        case E_ChestType::AssociationChest:
            return {list(&Qiv_Config::m_Config_AssociationChestPrize),
                    Look::Normal,
                    "v_packChest",
                    From::chestPack,
                    From::chestPackVideo,
                    true};
        case E_ChestType::CollectChest:
            return {list(&Qiv_Config::m_Config_CollectChestPrize),
                    Look::Normal,
                    "v_packChest",
                    From::chestPack,
                    From::chestPackVideo,
                    true};
        case E_ChestType::TriviaBronzeChest:
            return {list(&Qiv_Config::m_Config_TriviaBronzeChestPrize),
                    Look::Gray,
                    "v_packChest",
                    From::chestPack,
                    From::chestPackVideo,
                    true};
        case E_ChestType::TriviaGoldChest:
            return {list(&Qiv_Config::m_Config_TriviaGoldChestPrize),
                    Look::Normal,
                    "v_packChest",
                    From::chestPack,
                    From::chestPackVideo,
                    true};
        case E_ChestType::WordSearchChest:
            return {list(&Qiv_Config::m_Config_WordSearchChestPrize),
                    Look::Normal,
                    "v_packChest",
                    From::chestPack,
                    From::chestPackVideo,
                    false};
    }
    // Reached only by a value that no case handles; the default row has no prizes, no reasons and
    // no return to the menu.
    qiv::LogError("UI_OpenChest: unknown chest kind " + std::to_string(static_cast<int>(type)));
    return {};
}

void UI_OpenChest::SortPrizes(std::vector<ResInfo>& prizes) {
    std::stable_sort(prizes.begin(), prizes.end(), [](const ResInfo& a, const ResInfo& b) {
        const bool coinA = a.m_E_ResType == E_ResType::Gem, coinB = b.m_E_ResType == E_ResType::Gem;
        // When exactly one of the two is coins, a goes first only if b is the coins, which puts
        // coins at the end. FillLayout relies on no particular type order, but with two prizes
        // this is what places the coins in slot 2.
        if (coinA != coinB) return coinB;
        return static_cast<int>(a.m_E_ResType) < static_cast<int>(b.m_E_ResType);
    });
}

// Resets the state of the previous opening before anything is shown, since claimed_ and
// m_Int_ClaimPower would otherwise carry over. Without arguments the screen opens as a words
// chest.
void UI_OpenChest::ReadyInUI(qiv::ValueList& args) {
    claimed_ = false;
    m_E_ChestType = args.empty() ? E_ChestType::WordsChest : args[0].Get<E_ChestType>();
    KindInfo kind = GetKindInfo(m_E_ChestType);
    if (Chest* chest = chestScript.get()) chest->SetType(kind.look);
    qivOPSItem = QivGameSDK::OPSGetItem(kind.videoNode);

    std::vector<ResInfo> prizes = std::move(kind.prizes);
    if (m_E_ChestType == E_ChestType::LevelBagChest) {
        if (args.size() < 2 || !args[1].Is<int>())
            qiv::LogError("UI_OpenChest: a pack chest opened without its pack id");
        m_Int_Id = args.size() >= 2 ? args[1].Get<int>() : 0;
        prizes = UI_OpenChest_GetLevelBagChestReward(m_Int_Id);
    }

    qiv::GameObject* layout = nullptr;
    for (int n = 1; n <= 4; ++n) {
        qiv::GameObject* g = gameObject()->Find("Panel/ResCount_" + std::to_string(n));
        if (!g) continue;
        // The layout is chosen by the number of prizes: three prizes switch on ResCount_3 and
        // switch the others off. With none, or more than four, no layout matches, layout stays
        // null and FillLayout returns at once.
        const bool used = static_cast<std::size_t>(n) == prizes.size();
        g->SetActive(used);
        if (used) layout = g;
    }
    SortPrizes(prizes);
    m_List_ChestResInfo = std::move(prizes);
    FillLayout(layout);

    // Zero means that nothing has been claimed yet; SuccessOutUI then sends no coins flying.
    m_Int_ClaimPower = 0;
    if (qiv::GameObject* lower = m_UGObj_LowerPartChest.get()) lower->SetActive(false);

    // The video offer needs an item, its model and the video style together. The same flag decides
    // the show call, the visibility of the video button and the place of the claim button, so the
    // three always agree.
    const bool video = qivOPSItem && qivOPSItem->m_QivOPSItemModel &&
                       qivOPSItem->m_QivOPSItemModel->STYLE == ToName(QivCOPSStyle::video);
    if (video) QivGameSDK::OPSActionShow(qivOPSItem);
    if (qiv::GameObject* ads = m_URTrans_WatchAds.get()) ads->SetActive(video);
    if (qiv::GameObject* claim = m_URTrans_Claim.get())
        claim->transform().SetAnchoredPosition(video ? kClaimBesideVideo : kClaimAlone);
}

namespace {
// The named object anywhere below root.
qiv::GameObject* FindBelow(qiv::GameObject* root, const std::string& name) {
    // Depth first: a child is compared before its own descendants, and those before the next
    // sibling, so the first match in that order wins. The root itself is never compared.
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        qiv::GameObject* child = root->GetChild(i);
        if (child->name() == name) return child;
        if (qiv::GameObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}
// A slot is shown with the frame it stands in (its parent below the layout).
void ShowSlot(qiv::GameObject* layout, qiv::GameObject* slot, bool show) {
    // A slot hanging directly under the layout is switched itself, because switching its parent
    // would hide the whole layout.
    qiv::GameObject* holder = slot->parent() && slot->parent() != layout ? slot->parent() : slot;
    holder->SetActive(show);
}
}  // namespace

void UI_OpenChest::FillLayout(qiv::GameObject* layout) {
    if (!layout) return;
    // Slots and the coin block that no prize fills stay hidden.
    for (int n = 1; n <= 4; ++n)
        if (qiv::GameObject* icon = FindBelow(layout, "UImg_ResIcon_" + std::to_string(n)))
            ShowSlot(layout, icon, false);
    if (qiv::GameObject* block = FindBelow(layout, "GemContent")) block->SetActive(false);

    // From three prizes on, coins go to their own block instead of an icon slot. With two items
    // and 50 coins, the items take slots 1 and 2 and the block reads "x50"; with one item and 50
    // coins, the coins are drawn as an ordinary icon in slot 2.
    const bool coinBlock = m_List_ChestResInfo.size() >= 3;
    int slot = 1;
    for (const ResInfo& prize : m_List_ChestResInfo) {
        const std::string count = "x" + std::to_string(prize.m_Int_ResCount);
        if (coinBlock && prize.m_E_ResType == E_ResType::Gem) {
            qiv::GameObject* block = FindBelow(layout, "GemContent");
            if (!block) continue;
            block->SetActive(true);
            if (qiv::GameObject* label = block->Find("UTxMP_GemCount"))
                if (auto* text = label->GetComponent<qiv::Text>()) text->SetText(count);
            if (auto* fitter = block->GetComponent<qiv::ContentSizeFitter>()) fitter->SetLayout(0);
            // Leaves slot as it is, since the coin block uses up no icon slot.
            continue;
        }
        if (qiv::GameObject* icon = FindBelow(layout, "UImg_ResIcon_" + std::to_string(slot))) {
            ShowSlot(layout, icon, true);
            if (auto* image = icon->GetComponent<qiv::Image>()) {
                image->SetSprite(Tool_Load::LoadResIcon(prize.m_E_ResType));
                image->SetNativeSize();
            }
            if (qiv::GameObject* label = icon->Find("UTxMP_PropCount"))
                if (auto* text = label->GetComponent<qiv::Text>()) text->SetText(count);
        }
        ++slot;
    }
}

void UI_OpenChest::OnClick_Claim() {
    ClaimReward(1);
}

void UI_OpenChest::OnClick_DoubleGems() {
    // Taps are blocked before the video action starts and released in its callback whether or not
    // it succeeded, so a failed video leaves the screen usable. The callback holds only a weak
    // reference, as the screen may be gone by then; in that case nothing is claimed but taps are
    // still released.
    if (claimed_ || !qivOPSItem) return;
    Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, false);
    qiv::WeakRef<UI_OpenChest> self(this);
    QivGameSDK::OPSActionClick(qivOPSItem, [self](bool ok) {
        if (UI_OpenChest* screen = self.get(); ok && screen) screen->ClaimReward(2);
        Tool::SetCanClick(Canvas_Mask::E_MaskType::SDK, true);
    });
}

void UI_OpenChest::ClaimReward(int power) {
    if (claimed_) return;  // one claim per opening
    // Set before anything is granted, so a second tap, or a video result arriving after a plain
    // claim, finds the chest already taken.
    claimed_ = true;
    m_Int_ClaimPower = power;
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    switch (m_E_ChestType) {
        case E_ChestType::WordsChest:
            data.ReceiveWordsChest();
            break;
        case E_ChestType::LevelChest:
            data.IncLevelChestIndex();
            break;
        case E_ChestType::LevelBagChest:
            data.AddLevelBagChestId(m_Int_Id);
            break;
        case E_ChestType::WordSearchChest:
            // The count is raised before the event fires, so a listener that reads it sees the new
            // value.
            data.m_WordSearchChestCount += 1;
            Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::ReceiveWordSearchChest);
            break;
        // The remaining kinds have no record to update here; they only grant their prizes.
        default:
            break;
    }
    const KindInfo kind = GetKindInfo(m_E_ChestType);
    const QivCResGetFrom reason = power == 1 ? kind.reason : kind.videoReason;
    for (const ResInfo& prize : m_List_ChestResInfo) {
        // Only coins are multiplied: at power 2, 50 coins become 100, while 3 of another resource
        // stay 3. SuccessOutUI repeats this product, so the two must change together.
        const int amount =
            prize.m_E_ResType == E_ResType::Gem ? prize.m_Int_ResCount * power : prize.m_Int_ResCount;
        data.AddResCount(prize.m_E_ResType, amount, reason);
    }
    Qiv_Manager_UI::GetInstance().CloseTopInUI();
}

// Closing without a claim leaves the power at 0 and skips the coin flight, but the return to the
// main menu depends on the kind alone and happens either way.
void UI_OpenChest::SuccessOutUI() {
    if (m_Int_ClaimPower != 0) {
        for (const ResInfo& prize : m_List_ChestResInfo)
            if (prize.m_E_ResType == E_ResType::Gem)
                Qiv_Manager_Event::GetInstance().Fire(Qiv_EventHelper::E_EventId::FlyCoin,
                                                      {prize.m_Int_ResCount * m_Int_ClaimPower});
    }
    if (GetKindInfo(m_E_ChestType).backToMenu) Qiv_Manager_UI::GetInstance().OpenRootUI(E_UIType::Main);
}

void UI_OpenChest::EventFunc_ShowLowerPartChest() {
    if (qiv::GameObject* lower = m_UGObj_LowerPartChest.get()) lower->SetActive(true);
}

void UI_OpenChest::EventFunc_ChestOpenAudioEffect() {
    if (Qiv_Manager_Sound* sound = Qiv_Manager_Sound::GetInstance()) sound->PlayAudioEffect("ChestOpen");
}
