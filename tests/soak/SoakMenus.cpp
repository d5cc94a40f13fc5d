// The soak player's detours and the screens around the levels: the main menu's pages (map, shop, events),
// the theme packs' details screen, the pause pop-up, hints and the shop they lead to.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Input.h"
#include "engine/ui/UISystem.h"
#include "framework/LevelBagsConfig.h"
#include "framework/Qiv_Button.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_LocalData.h"
#include "framework/Qiv_Manager_UI.h"
#include "framework/Tool_Data.h"
#include "game/Item_Game_PropBtn.h"
#include "game/Item_Game_WordButton.h"
#include "game/UI_Game.h"
#include "meta/Item_Event_WinterTime.h"
#include "meta/Item_LevelBag_Level.h"
#include "meta/Item_Shop_Commodity.h"
#include "meta/Item_Shop_WatchVideo.h"
#include "meta/SubUI_Main_PersonalData.h"
#include "meta/SubUI_Main_PersonalData_ThemeInfo.h"
#include "meta/UI_LevelBagDetails.h"
#include "meta/UI_Main.h"
#include "soak/SoakPlayer.h"
#include "support/Reach.h"

using E_UIType = Qiv_UIHelper::E_UIType;

namespace {

// The first level on which the menus' detours are taken: the tutorial's lessons come before.
constexpr int kDetourLevel = 5;
// Actions on the events page before the wanted pack is given up for this boot.
constexpr int kEventTries = 24;

using qiv::test::OnTop;
using qiv::test::Shown;

// Callers may pass null: Shown is asked first, and OnTop only about an object that is shown.
bool Tappable(const qiv::GameObject* g) { return Shown(g) && OnTop(g); }

// The gem price of an entry rule "gem=<n>"; 0 for anything else.
int GemPrice(const std::string& price) {
    // "gem=250" gives 250. Text without digits or a number too large for int makes stoi throw and
    // ends as 0, which WantedPack treats as affordable at any balance.
    if (!price.starts_with("gem=")) return 0;
    try {
        return std::stoi(price.substr(4));
    } catch (...) {
        return 0;
    }
}

// "level=12" gives 12. Any other rule gives 0, so WantedPack takes such a pack as unlocked from
// the start.
int UnlockLevel(const std::string& rule) {
    if (!rule.starts_with("level=")) return 0;
    try {
        return std::stoi(rule.substr(6));
    } catch (...) {
        return 0;
    }
}

// Count must be positive: with 0 levels, a pack would pass the index >= Count test and count as
// finished before it was entered.
bool OrdinaryPack(const LevelBagsConfigData& row) { return row.GameModel.empty() && row.Count > 0; }

// The record's entry of a pack, read without adding one (null: never entered).
const Qiv_LocalData::LevelBag* FindPack(const Qiv_LocalData& data, int id) {
    // The result points into the record's own list, so use it before anything changes that list.
    for (const Qiv_LocalData::LevelBag& bag : data.m_List_PackLevel)
        if (bag.m_Int_LevelId == id) return &bag;
    return nullptr;
}

}  // namespace

// ---- picking and tapping --------------------------------------------------------------------------------

bool SoakPlayer::TapAnyOf(qiv::GameObject* root, const std::string& name) {
    std::vector<Qiv_Button*> buttons, shown;
    root->GetComponentsInChildren<Qiv_Button>(buttons);
    for (Qiv_Button* b : buttons)
        if (b->gameObject()->name() == name && Tappable(b->gameObject())) shown.push_back(b);
    // The roll below picks an index into the list, so an empty one has to return first.
    if (shown.empty()) return false;
    TapButton(shown[static_cast<std::size_t>(Roll(static_cast<int>(shown.size())))]->gameObject());
    return true;
}

// ---- packs ----------------------------------------------------------------------------------------------

int SoakPlayer::WantedPack() const {
    // Filters the configured packs and keeps the one with the lowest unlock level; -1 means there
    // is no config or nothing left to play.
    const LevelBagsConfig* config = LevelBagsConfig::Instance();
    if (!config) return -1;
    const Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    int best = -1, bestLevel = 0;
    for (const LevelBagsConfigData& r : config->dataArray) {
        const LevelBagsConfigData* row = &r;
        if (!OrdinaryPack(*row)) continue;
        const int unlock = UnlockLevel(row->UnlockingConditions);
        // The events page reads the level as the map does: never past the last one.
        if (data.GetCurLevel() < unlock) continue;
        // Packs that ActOnEvents gave up on; without this check the map would send the player
        // straight back to them.
        if (std::find(skippedPacks_.begin(), skippedPacks_.end(), row->id) != skippedPacks_.end()) continue;
        const Qiv_LocalData::LevelBag* bag = FindPack(data, row->id);
        const int index = bag ? bag->m_Int_LevelIndex : 0;
        // A pack with all its levels played stays wanted until its chest id is in the record too,
        // so 20 of 20 without the chest is still chosen.
        if (index >= row->Count && data.IsHaveLevelBagChestId(row->id)) continue;
        // A pack not bought yet is entered only while the coins pay for it (free rules aside).
        if (!(bag && bag->m_Bool_IsBuy) && row->LimitedTimeFree.empty() &&
            data.GetResCount(E_ResType::Gem) < GemPrice(row->Price))
            continue;
        // The strict comparison lets the earlier row win a tie: unlock levels 10, 5, 5 choose the
        // second row.
        if (best < 0 || unlock < bestLevel) {
            best = row->id;
            bestLevel = unlock;
        }
    }
    return best;
}

// Counts ordinary packs whose level index has reached their count. Unlike WantedPack it does not
// look at the chest, so a pack can be finished here and still be wanted there.
int SoakPlayer::PacksFinished() const {
    const LevelBagsConfig* config = LevelBagsConfig::Instance();
    if (!config) return 0;
    const Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    int n = 0;
    for (const LevelBagsConfigData& row : config->dataArray)
        if (const Qiv_LocalData::LevelBag* bag = FindPack(data, row.id);
            bag && OrdinaryPack(row) && bag->m_Int_LevelIndex >= row.Count)
            ++n;
    return n;
}

// ---- the main menu --------------------------------------------------------------------------------------

bool SoakPlayer::ActOnMain(qiv::GameObject* root) {
    UI_Main* menu = UI_Main::GetInstance();
    if (!menu) return TapAnyClose(root);
    // The map page is the hub: it leads to the shop and the events, and both go back to it through
    // UBtn_Map, as does a page not handled here.
    switch (menu->GetSubUIType()) {
        case UI_Main_E_SubUIType::MapLevel:
            return ActOnMap(root);
        case UI_Main_E_SubUIType::Shop:
            return ActOnShopPage(root);
        case UI_Main_E_SubUIType::PersonalData:
            return ActOnEvents(root);
        default:
            return TapNamed(root, {"UBtn_Map"});
    }
}

// Takes one action per call, in order of priority: a chest that is due, a wanted pack, a random
// detour, then starting the level. When a button cannot be tapped, the next choice gets its turn.
bool SoakPlayer::ActOnMap(qiv::GameObject* root) {
    Qiv_LocalData& data = Qiv_LocalData::GetInstance();
    // At most three detours between two level starts; the counter goes back to 0 when the start
    // button is tapped, so the player cannot circle the menus forever.
    const bool detours = options_.detours && data.m_Int_CurLevel >= kDetourLevel && mapDetours_ < 3;
    if (detours) {
        // A chest that can be claimed is claimed.
        const Qiv_Config* config = Qiv_Config::GetInstance();
        if (config && data.m_Int_WordsChestCount >= config->m_Int_MaxWordsChest &&
            TapNamed(root, {"UBtn_WordsChest"})) {
            ++mapDetours_;
            return true;
        }
        // With a target of 10, the chest is tried from m_Int_CurLevel 9 on.
        if (data.m_Int_CurLevel + 1 >= Tool_Data::GetTargetLevelChest() && TapNamed(root, {"UBtn_LevelChest"})) {
            ++mapDetours_;
            return true;
        }
    }
    if (options_.packs && data.m_Int_CurLevel >= kDetourLevel) {
        // Chosen afresh on each pass through here, so packs finished, skipped or newly affordable
        // since then are taken into account. ActOnEvents works on this id, with its try counter
        // set back to 0.
        wantedPack_ = WantedPack();
        if (wantedPack_ >= 0 && TapNamed(root, {"UBtn_Events"})) {
            eventTries_ = 0;
            waitUntil_ = gameTime_ + 1;
            return true;
        }
    }
    if (detours) {
        // A single roll decides, so one call makes at most one detour: 0 to 3 each name one, and 4
        // to 23 go on to start the level.
        const int pick = Roll(24);
        if (pick == 0 && TapNamed(root, {"UBtn_Shop"})) {
            ++mapDetours_;
            ++report_.detours.shopVisits;
            // ActOnShopPage reads these two as the progress of a visit; left over from the last
            // one, they would make it leave without buying.
            shopActions_ = 0;
            shopDone_ = false;
            waitUntil_ = gameTime_ + 1;
            return true;
        }
        if (pick == 1 && (TapAnyOf(root, "UBtn_StarterBundle") || TapAnyOf(root, "UBtn_RemoveAds") ||
                          TapAnyOf(root, "UBtn_Valentine"))) {
            ++mapDetours_;
            return true;
        }
        if (pick == 2 && TapNamed(root, {"UBtn_WatchVideo"})) {
            ++mapDetours_;
            ++report_.detours.adsWatched;
            return true;
        }
        // Here the chests are tapped whether or not they are due, unlike above.
        if (pick == 3 && (TapNamed(root, {"UBtn_LevelChest"}) || TapNamed(root, {"UBtn_WordsChest"}))) {
            ++mapDetours_;
            return true;
        }
    }
    if (TapNamed(root, {"UBtn_StartGame", "UBtn_HardStartGame"})) {
        mapDetours_ = 0;
        waitUntil_ = gameTime_ + 1;
        return true;
    }
    return TapNamed(root, {"UBtn_Map"});
}

// Works over several calls: scrolls until a buy button can be tapped, taps one, then leaves.
// shopDone_ marks the buying part as over, whether it succeeded or was given up.
bool SoakPlayer::ActOnShopPage(qiv::GameObject* root) {
    if (options_.detours && !shopDone_) {
        // Coins bought through the store, or a video watched for them; the list is scrolled to the row.
        if (shopActions_ == 0) shopWantsVideo_ = !shopBuyWanted_ && Roll(3) == 0;
        // The kind of row is chosen while shopActions_ is 0 and kept through the scrolling. A
        // video needs a 0 from a roll of three and is ruled out when shopBuyWanted_ asks for
        // coins.
        std::vector<qiv::GameObject*> rows;
        if (shopWantsVideo_) {
            std::vector<Item_Shop_WatchVideo*> videos;
            root->GetComponentsInChildren<Item_Shop_WatchVideo>(videos);
            for (Item_Shop_WatchVideo* v : videos) rows.push_back(v->gameObject()->Find("Btn_Buy"));
        } else {
            std::vector<Item_Shop_Commodity*> packs;
            root->GetComponentsInChildren<Item_Shop_Commodity>(packs);
            for (Item_Shop_Commodity* p : packs) rows.push_back(p->gameObject()->Find("Btn_Buy"));
        }
        // Also drops the null left by a row without a Btn_Buy. Rows that are shown but covered or
        // scrolled away stay in the list, as they give the direction to scroll.
        std::erase_if(rows, [](qiv::GameObject* g) { return !Shown(g); });
        std::vector<qiv::GameObject*> tappable = rows;
        std::erase_if(tappable, [](qiv::GameObject* g) { return !OnTop(g); });
        if (!tappable.empty()) {
            TapButton(tappable[static_cast<std::size_t>(Roll(static_cast<int>(tappable.size())))]);
            if (shopWantsVideo_) {
                ++report_.detours.adsWatched;
            } else {
                ++report_.detours.purchases;
                purchaseCoins_ = Qiv_LocalData::GetInstance().GetResCount(E_ResType::Gem);
            }
            shopDone_ = true;
            shopBuyWanted_ = false;
            waitUntil_ = gameTime_ + 1;
            return true;
        }
        // Eight drags at most; after that, or with no row at all, the visit ends without a
        // purchase.
        if (!rows.empty() && ++shopActions_ <= 8) {
            const qiv::Vec2 centre = qiv::Input::CenterOf(root);
            // Screen y grows upwards, so a row below the centre calls for an upward drag of 400 to
            // pull the list up, and a row above it for a downward one.
            const float step = qiv::Input::CenterOf(rows.front()).y < centre.y ? 400.0f : -400.0f;
            Drag(centre, centre + qiv::Vec2{0, step});
            waitUntil_ = gameTime_ + 0.5;
            return true;
        }
        shopDone_ = true;
    }
    return TapNamed(root, {"UBtn_Map", "Btn_Close"});
}

// Asking for coins here keeps ActOnShopPage from choosing a video. With detours on, that first
// call either raises shopActions_ or sets shopDone_, so the visit is counted once.
bool SoakPlayer::ActOnShop(qiv::GameObject* root) {
    // The shop screen opened for hints (out of coins): coins first, then back.
    if (shopActions_ == 0 && !shopDone_) {
        shopBuyWanted_ = true;
        ++report_.detours.shopVisits;
    }
    return ActOnShopPage(root);
}

// Takes one step per call towards the wanted pack: select the tab, find the card, scroll to it,
// tap its play button.
bool SoakPlayer::ActOnEvents(qiv::GameObject* root) {
    auto* page = root->GetComponentInChildren<SubUI_Main_PersonalData>();
    // Each call with a wanted pack uses up a try, even one that only waits for a covered tab, so
    // the 24 tries bound the whole search. Giving up records the pack as skipped before the id is
    // cleared.
    if (!page || wantedPack_ < 0 || ++eventTries_ > kEventTries) {
        if (wantedPack_ >= 0) skippedPacks_.push_back(wantedPack_);
        wantedPack_ = -1;
        return TapNamed(root, {"UBtn_Map"});
    }
    // The pack cards are on tab 1, whose list is kindContent[1] below.
    if (page->selectKindType != 1 && page->kindBtns.size() > 1) {
        qiv::GameObject* tab = page->kindBtns[1].get();
        if (!Tappable(tab)) return false;
        qiv::Input::Tap(tab);
        waitUntil_ = gameTime_ + 0.5;
        return true;
    }
    Item_Event_WinterTime* card = nullptr;
    for (auto& ref : page->challengeWinterTimes)
        if (ref && ref->themeInfo && ref->themeInfo->id == wantedPack_) card = ref.get();
    qiv::GameObject* play = card && card->playBtnBackground ? card->playBtnBackground->gameObject() : nullptr;
    // No card for this pack, or one whose play button is not shown, is not worth scrolling for:
    // the pack is skipped at once.
    if (!Shown(play)) {
        skippedPacks_.push_back(wantedPack_);
        wantedPack_ = -1;
        return TapNamed(root, {"UBtn_Map"});
    }
    if (OnTop(play)) {
        // A card the coins do not pay for leads to the shop page, where coins are bought.
        if (Qiv_LocalData::GetInstance().GetResCount(E_ResType::Gem) < 100) shopBuyWanted_ = true;
        // The tap may end on the shop page instead of the pack, so that page has to find a fresh
        // visit.
        shopActions_ = 0;
        shopDone_ = false;
        TapButton(play);
        waitUntil_ = gameTime_ + 1;
        return true;
    }
    // Scrolled to it: a drag on the list towards the card.
    qiv::GameObject* list = page->kindContent.size() > 1 ? page->kindContent[1].get() : nullptr;
    if (!Shown(list)) return false;
    const qiv::Vec2 centre = qiv::Input::CenterOf(list);
    const qiv::Vec2 at = qiv::Input::CenterOf(play);
    // With the centre at y 500 and the card at 900, the step is -300: a downward drag that brings
    // the upper card into view.
    const float step = at.y > centre.y ? -300.0f : 300.0f;
    Drag(centre, centre + qiv::Vec2{0, step});
    waitUntil_ = gameTime_ + 0.5;
    return true;
}

// Opens the first shown level cell that is in progress, dragging it into reach first if it is
// covered. With no such cell the pack is dropped and the player goes back, so that the map chooses
// anew.
bool SoakPlayer::ActOnPackDetails(qiv::GameObject* root) {
    auto* details = root->GetComponentInChildren<UI_LevelBagDetails>();
    if (!details) return TapAnyClose(root);
    // Leaves the screen alone while it hands out an award; no other branch is tried meanwhile.
    if (details->IsAwarding()) return false;
    for (auto& ref : details->m_List_Level) {
        Item_LevelBag_Level* cell = ref.get();
        if (!cell || cell->m_State != Item_LevelBag_Level_State::InProgress) continue;
        qiv::GameObject* g = cell->gameObject();
        if (!Shown(g)) continue;
        if (!OnTop(g)) {
            const qiv::Vec2 centre = qiv::Input::CenterOf(root);
            Drag(centre, centre + qiv::Vec2{0, qiv::Input::CenterOf(g).y > centre.y ? -250.0f : 250.0f});
            return true;
        }
        qiv::Input::Tap(g);
        waitUntil_ = gameTime_ + 1;
        return true;
    }
    // Nothing left to play: back to the events page.
    wantedPack_ = -1;
    return TapNamed(root, {"UBtn_Back"});
}

// ---- the level screen's detours -------------------------------------------------------------------------

bool SoakPlayer::LevelDetour(UI_Game* game, const std::string& typed) {
    // One level lower than the menus' limit: with kDetourLevel at 5, detours start at
    // m_Int_CurLevel 4. False means that nothing was tapped or dragged.
    if (!options_.detours || game->m_Int_CurLevel < kDetourLevel - 1) return false;
    qiv::GameObject* root = game->gameObject();
    // Of the 40 values, 0 to 2 try the hint and 3 the pause; the rest, and a button that cannot be
    // tapped, fall through to the card drop.
    const int pick = Roll(40);
    if (pick < 3 && TapNamed(root, {"Btn_Hint"})) {
        ++report_.detours.hints;
        waitUntil_ = gameTime_ + 0.5;
        return true;
    }
    if (pick == 3 && TapNamed(root, {"Btn_Pause"})) {
        ++report_.detours.pausePopups;
        waitUntil_ = gameTime_ + 0.5;
        return true;
    }
    // Needs nothing typed, since the refusal depends on an empty row, and has its own roll of
    // four.
    if (typed.empty() && Roll(4) == 0) {
        // A letter card dropped on the empty row: refused, it goes back to its slot.
        for (auto& ref : game->m_List_PropBtn) {
            Item_Game_PropBtn* card = ref.get();
            // Lucky letter cards are left out of this drop; the first other card that is shown and
            // uncovered is used, and only that one.
            if (!card || card->GetPropType() == E_PropType::LuckyLetter || !card->m_UImg_PropBtn) continue;
            qiv::GameObject* face = card->m_UImg_PropBtn->gameObject();
            if (!Shown(face) || !OnTop(face)) continue;
            Component_Game_InputWords* row = game->m_Script_InputWords.get();
            if (!row) return false;
            ++report_.detours.refusedCards;
            Drag(qiv::Input::CenterOf(face), row->transform().LocalToScreen({0, 0}));
            waitUntil_ = gameTime_ + 1;
            return true;
        }
    }
    return false;
}

bool SoakPlayer::ActOnHint(UI_Game* game) {
    // The hint lifted a card above its dark layer: it is dropped where the step says, or skipped.
    Item_Game_PropBtn* card = nullptr;
    // The lifted card is known by its parent's name, TmpPropButtonPanel. If that panel or the
    // card's image is not ready, the call returns false without acting.
    for (auto& ref : game->m_List_PropBtn)
        if (ref && ref->gameObject()->parent() && ref->gameObject()->parent()->name() == "TmpPropButtonPanel")
            card = ref.get();
    if (!card || !card->m_UImg_PropBtn || !Shown(card->m_UImg_PropBtn->gameObject()) ||
        !OnTop(card->m_UImg_PropBtn->gameObject()))
        return false;
    // Rolled only once the card can be reached, so about one ready hint in five is skipped; if the
    // skip button cannot be tapped, the card is dropped as usual.
    if (Roll(5) == 0 && TapNamed(game->gameObject(), {"Btn_SkipHint"})) {
        waitUntil_ = gameTime_ + 1;
        return true;
    }
    const GetWordStep& step = game->m_GetWordStep;
    // A negative step would become a huge index in the cast, so it is raised to 0 and reads the
    // first text; a step past the end gives an empty text.
    const auto k = static_cast<std::size_t>(std::max(0, game->m_Int_HintStep));
    const std::string text = k < step.m_Array_PropStr.size() ? step.m_Array_PropStr[k] : std::string();
    Drag(qiv::Input::CenterOf(card->m_UImg_PropBtn->gameObject()), CardTarget(game, text));
    waitUntil_ = gameTime_ + 0.8;
    return true;
}

// Retries on one roll in three, otherwise resumes or closes; a retry button that cannot be tapped
// also ends in resuming.
bool SoakPlayer::ActOnPause(qiv::GameObject* root) {
    if (Roll(3) == 0 && TapNamed(root, {"UBtn_Retry"})) {
        ++report_.detours.retries;
        // The retry begins the level again, so the key kept from before it is dropped.
        stepKey_.clear();
        waitUntil_ = gameTime_ + 1;
        return true;
    }
    return TapNamed(root, {"UBtn_Resume", "UBtn_Close"}) || TapAnyClose(root);
}
