#pragma once
// The main menu's map page: one long strip of map art in a vertical scroll view with a node for every level
// up to the end of the player's chapter (one chapter more while all its keys are held), the chapter lock or
// the coming-soon sign above them, and around it the controls: the start button of the current level, the
// words and level chests, the lucky letter, the aimer, the free-coins video and up to three side offers.
//
// Positions repeat a template of 27 points every 6144 units. Only the nodes near the view exist: they come
// from the pool "map_level" and go back to it when they scroll away, with their key ("map_Key") or card
// ("map_card") icons; six background tiles of 1024 units move along with the scroll.
//
// After a win that unlocked a level, the page's activation plays the unlock: the won key flies to the lock
// (opening the next chapter when it was the chapter's last), the selection moves to the next node, a card
// on it flies into the start panel, and the start panel takes the new level's look; input is held by the
// mask's Animation reason from the activation until the end, when the daily prize, the map offer and, at
// level 5, the events-page lesson are queued.
//
// Map positions are (x from the content's centre line, height above its bottom edge); the content's
// anchored y is 0 with the map's top end in view and H - V with its bottom end in view.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Ease.h"
#include "engine/template/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/MainMenuServices.h"
#include "meta/Item_Map_Level.h"
#include "meta/UBtn_CoinsReserve.h"
#include "meta/UI_Main.h"
#include "sdk/QivOPSItem.h"

class SubUI_Main_MapLevel : public qiv::Component, public SubUI_Main_Page, public SubUI_Main_MapLevel_Seam {
    QIV_COMPONENT(SubUI_Main_MapLevel)

  public:
    static constexpr int INT_MAP_PAGE_HEIGHT = 6144;
    static constexpr int INT_DEFAULT_HEIGHT = 400;
    static constexpr int INT_ITEM_LEVEL_HEIHT = 80;
    static constexpr int INT_DEFAULT_ITEM_LEVEL_INDEX = -1;
    static constexpr const char* STR_POOL_MAP_LEVEL_KEY = "map_level";
    static constexpr const char* STR_POOL_MAP_CARD_KEY = "map_card";
    static constexpr const char* STR_POOL_MAP_KEY_KEY = "map_Key";

    // Height of a background tile's slot; the content's width; the top end's overscroll limit.
    static constexpr float kTileHeight = 1024;
    static constexpr float kContentWidth = 952;
    static constexpr float kOverscroll = 230;
    // The content height without template points: the bottom margin plus 820.
    static constexpr float kBaseHeight = 1220;
    // Widening of the visibility window beyond the view, each side.
    static constexpr float kVisibleMargin = 180;
    // The portrait above the current node; the cloud over the lock.
    static constexpr float kPortraitOffsetY = 172;
    static constexpr qiv::Vec2 kCloudPosition{0, 357};
    // The side-offer slots, in walk order.
    static constexpr qiv::Vec2 kSideSlots[3] = {{-118, -604}, {-125, -868}, {-125, -1162}};

    // ---- Set in the template ----
    qiv::WeakRef<qiv::GameObject> m_URTrans_MapScrollView;
    qiv::WeakRef<qiv::GameObject> m_URTrans_MapContent;
    qiv::WeakRef<qiv::GameObject> m_UPrefab_Level;  // carries an Item_Map_Level
    qiv::WeakRef<qiv::Text> m_UTxMP_CurLevel;
    qiv::WeakRef<qiv::Text> m_UTxMP_CurHardLevel;
    std::vector<qiv::WeakRef<qiv::GameObject>> m_Array_MapBackground;
    qiv::WeakRef<qiv::GameObject> m_UGObj_WatchVideo;
    qiv::WeakRef<qiv::Image> m_UImg_WordsChestProgress;
    qiv::WeakRef<qiv::Text> m_UTxMP_WordsChestProgress;
    qiv::WeakRef<qiv::GameObject> m_UGObj_LevelChestButton;
    qiv::WeakRef<qiv::GameObject> m_UGObj_LuckyLetter;
    qiv::WeakRef<qiv::Image> m_UImg_LuckyLetterIcon;
    qiv::WeakRef<qiv::Text> m_UTxMP_TargetLevelDes;
    qiv::WeakRef<qiv::Text> m_UTxMP_KeyCount;
    qiv::WeakRef<qiv::GameObject> m_UGObj_StartBtn;
    qiv::WeakRef<qiv::GameObject> m_UGObj_HardStartBtn;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Comingsoon;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Aimer;
    qiv::WeakRef<qiv::GameObject> m_UGObj_Christmas;
    qiv::WeakRef<qiv::GameObject> m_URTrans_ChapterLock;  // with an animator
    qiv::WeakRef<qiv::GameObject> m_URTrans_Yun;          // the cloud, with an animator
    qiv::WeakRef<qiv::GameObject> m_UGObj_KeyEffect;      // template
    qiv::WeakRef<qiv::GameObject> m_UGObj_SelectLevelEffect;
    qiv::WeakRef<qiv::GameObject> m_UGObj_HeadPortrait;
    qiv::WeakRef<qiv::GameObject> m_Prefab_Card;  // template, child image "Img_Luck_Words"
    qiv::WeakRef<qiv::GameObject> m_Prefab_Key;   // template
    qiv::WeakRef<qiv::GameObject> m_Prefab_LevelChangeEffect;  // template
    qiv::WeakRef<qiv::GameObject> m_Prefab_LevelButtonEffect;  // an object on the start panel
    qiv::WeakRef<qiv::Animator> m_Animator_My;
    qiv::WeakRef<qiv::Animator> m_Animator_WordsChest;
    qiv::WeakRef<qiv::Animator> m_Animator_LevelChest;
    qiv::WeakRef<qiv::Animator> m_Animator_StartGamePanel;
    qiv::WeakRef<qiv::Image> m_UImg_LevelChestBackground;
    qiv::WeakRef<qiv::Image> m_UImg_WordChestBackground;
    qiv::WeakRef<qiv::GameObject> starterBundle;  // with an Item_SaleButton
    qiv::WeakRef<qiv::GameObject> removeAds;
    qiv::WeakRef<qiv::GameObject> valentine;  // with an Item_SaleButton
    qiv::WeakRef<UBtn_CoinsReserve> uBtn_CoinsReserve;
    std::vector<std::string> m_Array_ChestBackground;     // [0] not ready, [1] ready
    std::vector<std::string> m_Array_StartBtnBackground;  // [0] hard, [1] super hard
    std::vector<qiv::WeakRef<qiv::GameObject>> m_Array_LockGearRTrans;
    qiv::EaseCurvePtr curve;   // the key's hops
    qiv::EaseCurvePtr curve1;  // the map's scrolls and the key's vertical flight
    qiv::EaseCurvePtr curve2;  // the key's horizontal flight
    qiv::EaseCurvePtr curve3;

    // ---- State ----
    std::vector<int> m_List_MapBackgroundIndex;  // per tile, the slot it stands at
    std::vector<qiv::Vec2> m_List_LevelItemPosTemplate;
    int INT_LEVEL_COUNT_BASE = 0;
    std::vector<qiv::Vec2> m_List_LevelItemPos;  // map position of each shown level
    std::vector<int> m_List_LevelItemIndex;      // per level, its node's index in m_List_LevelScript, or -1
    int m_Int_MaxCount = 0;                      // levels shown
    bool m_Bool_IsInit = false;
    int m_Int_CurLevel = 0;
    bool m_Bool_PlayGetKeyAnimation = false;
    std::vector<qiv::WeakRef<Item_Map_Level>> m_List_LevelScript;
    std::shared_ptr<QivOPSItem> cacheQivOPSItem;
    std::shared_ptr<QivOPSItem> watchAdsGetCoinQivOPSItem;

    // ---- Layout, chapters, scrolling, pooling ----
    void Init() override;
    void UpdateCurLevel() override;
    void Init_MapContentSize();
    void Init_MapBackground();
    float GetMapContentYByLevel(int level) const;
    Item_Map_Level* GetLevelBaseScript(int index) const;
    void UpdateKeyCount(int count);
    void ReloadLevelItemUI();
    void EventFunc_MapContentPosChange();
    bool LevelItemIsVisible(int index) const;
    void CreateLevelItem(int index);
    void CreateResIcon(MapLevelResIconType type, Item_Map_Level* node);
    void LevelItemAddPool(Item_Map_Level* node);
    void UpdateMapBackgroundUI(int slot);
    void SetMapBackgroundPosByIndex(int tile, int slot);
    void Init_LevelItemPosList();
    void TestNewLevel() {}

    // ---- Controls ----
    void UpdateUI() override;
    void SaleUpdate();
    void UpdateWordsChestProgress();
    void UpdateLuckyCardUI();
    void UpdateLevelChestButtonUI(bool bool_IsPlayChangeAni);
    void UpdateStartGameUBtnUI();
    void OnClick_StartGame() override;
    void OnClick_WordsChest();
    void OnClick_LevelChest();
    void OnClick_LuckyLetter() override;
    void OnClick_GetGems();
    void OnClick_RemoveAds();
    void OnClick_StarterBundle();
    void OnClick_Valentine();
    void OnClick_InviteFriends() {}

    // ---- The unlock ----
    void UnLockNewLevel();
    void PlayUnlockNewLevelAnimation(Item_Map_Level* old);
    void PlayLevelButtonEffect(Item_Map_Level* old, Item_Map_Level* now);

    // The map's geometry: the content's anchored y, its height and the view's height.
    float ContentY() const;
    float ContentHeight() const;
    float ViewHeight() const;

    void Awake() override;
    void OnEnable() override;

    QIV_FIELDS(SubUI_Main_MapLevel, m_URTrans_MapScrollView, m_URTrans_MapContent, m_UPrefab_Level,
               m_UTxMP_CurLevel, m_UTxMP_CurHardLevel, m_Array_MapBackground, m_UGObj_WatchVideo,
               m_UImg_WordsChestProgress, m_UTxMP_WordsChestProgress, m_UGObj_LevelChestButton,
               m_UGObj_LuckyLetter, m_UImg_LuckyLetterIcon, m_UTxMP_TargetLevelDes, m_UTxMP_KeyCount,
               m_UGObj_StartBtn, m_UGObj_HardStartBtn, m_UGObj_Comingsoon, m_UGObj_Aimer, m_UGObj_Christmas,
               m_URTrans_ChapterLock, m_URTrans_Yun, m_UGObj_KeyEffect, m_UGObj_SelectLevelEffect,
               m_UGObj_HeadPortrait, m_Prefab_Card, m_Prefab_Key, m_Prefab_LevelChangeEffect,
               m_Prefab_LevelButtonEffect, m_Animator_My, m_Animator_WordsChest, m_Animator_LevelChest,
               m_Animator_StartGamePanel, m_UImg_LevelChestBackground, m_UImg_WordChestBackground,
               starterBundle, removeAds, valentine, uBtn_CoinsReserve, m_Array_ChestBackground,
               m_Array_StartBtnBackground, m_Array_LockGearRTrans, curve, curve1, curve2, curve3)
    QIV_HANDLERS(SubUI_Main_MapLevel, EventFunc_MapContentPosChange, OnClick_StartGame, OnClick_WordsChest,
                 OnClick_LevelChest, OnClick_LuckyLetter, OnClick_GetGems, OnClick_RemoveAds,
                 OnClick_StarterBundle, OnClick_Valentine, OnClick_InviteFriends)

  private:
    qiv::GameObject* Content() const { return m_URTrans_MapContent.get(); }
    // Anchored position on the content of a map position.
    qiv::Vec2 ToAnchored(qiv::Vec2 mapPos) const;
    void SetContentY(float y);
    void FlyCard(Item_Map_Level* old, Item_Map_Level* now);
    // The chapter's lock opens, the map grows, the new chapter's nodes pop in.
    void OpenChapter(float flightTime);
    // The end of an unlock: current level taken over, start button, input back, pop-ups queued.
    void FinishUnlock(bool playChestChange);
    void QueueAfterUnlock();
    static void PlayEffect(const char* clip);
    // The won level's difficulty, for the start panel's change.
    Item_Map_Level::E_SubType unlockOldSubType_ = Item_Map_Level::E_SubType::Normal;
};
