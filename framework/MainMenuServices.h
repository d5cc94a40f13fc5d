#pragma once
// What the framework and the level screens use of the menus, the map and the shop: the value records the
// game configuration holds, and the members of the main menu and its map page that the level screens call.
// The menus derive their screen components from the two seams below and register them when created; the
// class-scoped names of the menus (SubUI_Main_Shop::ShopInfo, ...) are aliases of the records here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "framework/ResInfo.h"

// The hint pack of the buy-hints pop-up.
struct PopUI_BuyMoreHints_HintGemPrice {
    std::int32_t m_Int_HintCount = 0;  // hints per purchase
    std::int32_t m_Int_GemCount = 0;   // coin price
};
QIV_JSON_RECORD(PopUI_BuyMoreHints_HintGemPrice, m_Int_HintCount, m_Int_GemCount)

// A bundle row of the shop. Pictures and materials are asset paths.
struct SubUI_Main_Shop_BundleInfo {
    std::string m_Sprite_Background;
    std::string m_Sprite_TitleBackground;
    std::string m_Str_Title;
    std::string m_Sprite_BundleIcon;
    std::int32_t m_Int_HintPropCount = 0;
    std::int32_t m_Int_LuckyCardCount = 0;
    std::int32_t m_Int_GemCount = 0;
    float m_Float_Price = 0;  // store price
    std::string m_Material_Title;
    std::int32_t m_Int_Discount = 0;
};
QIV_JSON_RECORD(SubUI_Main_Shop_BundleInfo, m_Sprite_Background, m_Sprite_TitleBackground, m_Str_Title,
                m_Sprite_BundleIcon, m_Int_HintPropCount, m_Int_LuckyCardCount, m_Int_GemCount, m_Float_Price,
                m_Material_Title, m_Int_Discount)

// A coin-pack row of the shop.
struct SubUI_Main_Shop_GoodsInfo {
    float m_Float_Price = 0;  // store price
    std::int32_t m_Int_GemCount = 0;
    std::string m_Sprite_ChestIcon;
};
QIV_JSON_RECORD(SubUI_Main_Shop_GoodsInfo, m_Float_Price, m_Int_GemCount, m_Sprite_ChestIcon)

// The shop's rows.
struct SubUI_Main_Shop_ShopInfo {
    std::vector<SubUI_Main_Shop_BundleInfo> m_List_BundleInfo;
    std::vector<SubUI_Main_Shop_GoodsInfo> m_List_GoodsInfo;
};
QIV_JSON_RECORD(SubUI_Main_Shop_ShopInfo, m_List_BundleInfo, m_List_GoodsInfo)

// The day-7 reward of the daily reward.
struct UI_DailyReward_RewardInfoDay7 {
    std::int32_t m_Int_Hint = 0;
    std::int32_t m_Int_Coin = 0;
    std::int32_t m_Int_LuckyLetter = 0;
};
QIV_JSON_RECORD(UI_DailyReward_RewardInfoDay7, m_Int_Hint, m_Int_Coin, m_Int_LuckyLetter)

// The seven-day reward: days 1 to 6, then day 7.
struct UI_DailyReward_DailyRewardInfo {
    ResInfo m_ResInfo1;
    ResInfo m_ResInfo2;
    ResInfo m_ResInfo3;
    ResInfo m_ResInfo4;
    ResInfo m_ResInfo5;
    ResInfo m_ResInfo6;
    UI_DailyReward_RewardInfoDay7 m_RewardInfoDay7;
};
QIV_JSON_RECORD(UI_DailyReward_DailyRewardInfo, m_ResInfo1, m_ResInfo2, m_ResInfo3, m_ResInfo4, m_ResInfo5,
                m_ResInfo6, m_RewardInfoDay7)

// The chest kinds the chest screen opens.
enum class UI_OpenChest_E_ChestType : std::int32_t {
    WordsChest = 0,
    LevelChest = 1,
    LevelBagChest = 2,
    AssociationChest = 3,
    CollectChest = 4,
    TriviaBronzeChest = 5,
    TriviaGoldChest = 6,
    WordSearchChest = 7,
};

// The pages of the main menu.
enum class UI_Main_E_SubUIType : std::int32_t {
    PersonalData = 0,
    MapLevel = 1,
    Shop = 2,
    End = 3,  // no page selected yet
};

// The map page as the level screens see it.
class SubUI_Main_MapLevel_Seam {
  public:
    virtual ~SubUI_Main_MapLevel_Seam() = default;

    // Set by the level-complete screen: the last win opened a new level.
    bool m_Bool_IsUnlockNewLevel = false;
    // The coin-reserve bonus of the last main-line win.
    std::int32_t m_Int_AddCoinsReserve = 0;

    // The page's own current level becomes the saved current level.
    virtual void UpdateCurLevel() = 0;
    // Refreshes the page and scrolls to its current level.
    virtual void UpdateUI() = 0;
    virtual void OnClick_LuckyLetter() = 0;
    virtual void OnClick_StartGame() = 0;
};

// The main menu as the framework and the level screens see it.
class UI_Main_Seam {
  public:
    virtual ~UI_Main_Seam() = default;

    // The events page's navigation button, and the navigation bar it sits in.
    qiv::WeakRef<qiv::GameObject> eventBtnRTrans;
    qiv::WeakRef<qiv::GameObject> m_Animator_Navigation;

    // The page now showing.
    virtual UI_Main_E_SubUIType GetSubUIType() const = 0;
    // The navigation buttons' tap.
    virtual void OnClick_Menu(UI_Main_E_SubUIType page) = 0;
    // The map page (page object 1), or null before it exists.
    virtual SubUI_Main_MapLevel_Seam* GetMapLevel() = 0;
    // The menu's top bar (the restore banner's parent), or null.
    virtual qiv::GameObject* GetTopInfo() { return nullptr; }

    // The menu registered by its screen component, or null; a destroyed component reads as null.
    static UI_Main_Seam* GetInstance() {
        auto* slot = qiv::Engine::Instance().FindSystem<Slot>();
        return slot && slot->owner ? slot->menu : nullptr;
    }
    // Called by the main menu's component when it is created.
    static void Register(qiv::Object* owner, UI_Main_Seam* menu) {
        auto& slot = qiv::Engine::Instance().System<Slot>();
        slot.owner = qiv::WeakRef<qiv::Object>(owner);
        slot.menu = menu;
    }

  private:
    struct Slot : qiv::EngineSystem {
        qiv::WeakRef<qiv::Object> owner;
        UI_Main_Seam* menu = nullptr;
    };
};
