// The shop on the start scene with the real screen manager, bought through a scripted phone host.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/Dot.h"
#include "framework/Qiv_Config.h"
#include "framework/Qiv_FrameManager.h"
#include "framework/Qiv_Manager_Event.h"
#include "meta/Item_Shop_Bundle.h"
#include "meta/Item_Shop_Commodity.h"
#include "meta/Item_Shop_Restore.h"
#include "meta/Item_Shop_WatchVideo.h"
#include "meta/PopUI_BuySuccess.h"
#include "meta/SubUI_Main_Shop.h"
#include "meta/UI_Main.h"
#include "sdk/QivCode.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "support/MenuHarness.h"

using namespace qiv;
using namespace qiv::test;

namespace {

using E_EventId = Qiv_EventHelper::E_EventId;
using Mask = Canvas_Mask::E_MaskType;

constexpr const char* kShop = "Canvas_Shop(Clone)";
constexpr const char* kBuySuccess = "Canvas_BuySuccess(Clone)";

// The stand-alone shop and the purchase-result pop-up, the SDK started on a scripted Android phone with the
// shipped strategy; the events the shop fires are logged.
struct ShopScreen {
    // Members are built in the order they are declared: the menu scene on Android first, then the
    // scripted host. Both therefore exist when the constructor body starts the SDK.
    MenuHarness h{RuntimePlatform::Android};
    std::shared_ptr<ScriptedHost> host = ScriptedHost::Install();
    std::vector<std::string> events;

    // The setup hook may change the record and the shop table. It runs after the SDK has started
    // but before the shop is mounted, so the shop builds its rows from the changed values.
    explicit ShopScreen(std::function<void(Qiv_LocalData&, SubUI_Main_Shop::ShopInfo&)> setup = {}) {
        // Scripted before the SDK starts, so even its first query about an ad gets a yes.
        host->Answer(QivInternalCode::AD_V_HAS, "true");
        GameObject* sdk = Engine::Instance().Find("QivGameSDK");
        // Added only when the scene object lacks it, so that one component handles the host's
        // messages.
        if (!sdk->GetComponent<QivGameSDK>()) sdk->AddComponent<QivGameSDK>();
        QivGameSDK::Init("a0", "");
        if (setup) setup(h.Data(), Qiv_Config::GetInstance()->m_Config_Shop);
        h.Mount(E_UIType::Shop);
        h.Mount(E_UIType::BuySuccess);
        GameObject* listener = GameObject::Create("EventLog");
        // Each handler gets its own copy of the name as a string, because the loop's variables are
        // gone by the time an event fires. The handlers also keep this, so the harness must stay
        // where it was built.
        for (auto [id, name] : {std::pair{E_EventId::FlyCoin, "FlyCoin"}, {E_EventId::SaleUpdate, "SaleUpdate"},
                                {E_EventId::BuyStarterPackSuccess, "BuyStarterPackSuccess"},
                                {E_EventId::BuyRemoveAdsSuccess, "BuyRemoveAdsSuccess"},
                                {E_EventId::ShopRestore, "ShopRestore"}})
            Qiv_Manager_Event::GetInstance().Register(id, listener, [this, name = std::string(name)](const ValueList& a) {
                // The name is followed by each argument with its type, as in "FlyCoin int 500".
                std::string text = name;
                for (const Value& v : a) text += " " + v.Describe();
                events.push_back(text);
            });
        // Start-up calls are dropped, so the tests read only the requests they cause.
        host->ClearCalls();
    }
    void Open() {
        h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
        h.Run(1.0f);
        h.TakeLog();
    }
    SubUI_Main_Shop* shop() { return h.Screen<SubUI_Main_Shop>(E_UIType::Shop); }
    std::vector<GameObject*> Rows() {
        std::vector<GameObject*> rows;
        GameObject* content = shop()->m_URTrans_Content.get();
        // A row on its way out can still be listed as a child, so rows marked as destroying are
        // left out.
        for (std::size_t i = 0; i < content->childCount(); ++i)
            if (!content->GetChild(i)->destroying()) rows.push_back(content->GetChild(i));
        return rows;
    }
    // There is no range check, so i must be the index of a bundle that is still listed.
    GameObject* Bundle(int i) { return shop()->m_List_Bundle[static_cast<std::size_t>(i)]->gameObject(); }
    // Answers the pending store purchase.
    void Answer(const char* answer) {
        host->Post(QivInternalCode::IAP_BUY, answer);
        h.Frames(1);
    }
    static bool SdkMask() { return Qiv_FrameManager::GetInstance()->m_Script_Mask->IsSet(Mask::SDK); }
    // Reads the saved text instead of the live record. Parsing throws on an empty string, so this
    // is for use after a save.
    static nlohmann::json Stored() { return nlohmann::json::parse(Prefs::Instance().GetString("a0")); }
    std::string Label(GameObject* root, const std::string& path) {
        GameObject* g = root->Find(path);
        Text* t = g ? g->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // Joins the events in the order they fired and empties the list, so the next call reports only
    // newer ones.
    std::string TakeEvents() {
        std::string out;
        for (auto& e : events) out += (out.empty() ? "" : ", ") + e;
        events.clear();
        return out;
    }
};

}  // namespace

// Row sizes of the shipped templates: bundle 440 high, coin pack 300 x 400, video and remove-ads rows 220,
// restore row 150.
TEST(Shop, RowsArePlacedFromTheTemplatesSizes) {
    struct Case {
        const char* what;
        int bundles, packs;
        bool removeAdsBought;
        // expected (x, d) per row, d measured from the content's top edge, and the content height
        std::vector<std::pair<float, float>> bundlePoints, packPoints;
        // In the case without a remove-ads row removeAdsD is not compared, which is why it can be
        // 0 there.
        float removeAdsD, videoD, restoreD, height;
    };
    // The figures fit rows placed by their centres. Bundles are 440 high with gaps of 30, so their
    // centres lie 470 apart; packs step 330 sideways and 430 down. The first row after the packs
    // keeps a gap of 60: the last pack ends at 2230 + 200 = 2430, so remove ads sits at 2430 + 60
    // + 110 = 2600. Video follows at 2850 and restore at 3065, whose lower edge of 3140 plus a
    // foot of 30 gives 3170.
    const Case cases[] = {
        {"shipped table", 3, 6, false, {{0, 410}, {0, 880}, {0, 1350}},
         {{-330, 1800}, {0, 1800}, {330, 1800}, {-330, 2230}, {0, 2230}, {330, 2230}},
         2600, 2850, 3065, 3170},
        {"four packs: the fourth starts a second row on the left", 3, 4, false, {{0, 410}, {0, 880}, {0, 1350}},
         {{-330, 1800}, {0, 1800}, {330, 1800}, {-330, 2230}}, 2600, 2850, 3065, 3170},
        {"no packs: 60 below the last bundle", 2, 0, false, {{0, 410}, {0, 880}}, {}, 1270, 1520, 1735, 1840},
        {"remove ads bought: no row", 1, 3, true, {{0, 410}}, {{-330, 860}, {0, 860}, {330, 860}}, 0, 1230, 1445,
         1550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopScreen s([&](Qiv_LocalData& data, SubUI_Main_Shop::ShopInfo& table) {
            table.m_List_BundleInfo.resize(static_cast<std::size_t>(c.bundles));
            // The given pack fills the table only where it has to grow; a smaller count just cuts
            // it.
            table.m_List_GoodsInfo.resize(static_cast<std::size_t>(c.packs), {1.99f, 400, "Shop/coins_1"});
            data.m_Bool_IsBuyRemoveAds = c.removeAdsBought;
        });
        s.Open();
        SubUI_Main_Shop* shop = s.shop();
        ASSERT_NE(shop, nullptr);
        const float H = shop->m_URTrans_Content->transform().sizeDelta().y;
        EXPECT_EQ(H, c.height);
        auto at = [&](GameObject* row) {
            const Vec2 p = row->transform().anchoredPosition();
            // Positions are measured upwards from the middle of the content, so this turns them
            // into a distance from its top edge. For the shipped table the restore row has y =
            // 1585 - 3065 = -1480, which gives 3065 again.
            return std::pair{p.x, H / 2 - p.y};
        };
        // The sizes are asserted first, because the loops below index both lists by the expected
        // counts.
        ASSERT_EQ(shop->m_List_Bundle.size(), c.bundlePoints.size());
        for (std::size_t i = 0; i < c.bundlePoints.size(); ++i)
            EXPECT_EQ(at(shop->m_List_Bundle[i]->gameObject()), c.bundlePoints[i]) << "bundle " << i;
        ASSERT_EQ(shop->m_List_Commodity.size(), c.packPoints.size());
        for (std::size_t j = 0; j < c.packPoints.size(); ++j)
            EXPECT_EQ(at(shop->m_List_Commodity[j]->gameObject()), c.packPoints[j]) << "pack " << j;
        EXPECT_EQ(shop->m_UGObj_RemoveAds.get() != nullptr, !c.removeAdsBought);
        if (GameObject* row = shop->m_UGObj_RemoveAds.get()) {
            EXPECT_EQ(at(row), std::pair(0.0f, c.removeAdsD));
        }
        ASSERT_NE(shop->m_UGObj_WatchVideo.get(), nullptr);  // the shipped strategy has a video item
        EXPECT_EQ(at(shop->m_UGObj_WatchVideo.get()), std::pair(0.0f, c.videoD));
        EXPECT_EQ(at(shop->m_UGObj_Restore.get()), std::pair(0.0f, c.restoreD));
        EXPECT_EQ(shop->GetItemPoint(9, 0), shop->m_UGObj_Restore->transform().anchoredPosition());
        // The stand-alone screen does not fade its rows in and starts at the top of the list.
        for (GameObject* row : s.Rows()) EXPECT_EQ(row->GetComponent<CanvasGroup>(), nullptr) << row->name();
        EXPECT_EQ(shop->m_URTrans_Content->transform().anchoredPosition(), Vec2(0, 0));
        EXPECT_EQ(shop->m_List_Bundle[0]->m_Particle_CoinEffect->sortingOrder, 16);
    }
}

TEST(Shop, CardsShowTheirRows) {
    ShopScreen s;
    s.Open();
    SubUI_Main_Shop* shop = s.shop();
    // The starter card stands first in the table. Gem counts are shown as bare numbers, while the
    // two props carry an "x".
    GameObject* starter = s.Bundle(0);
    EXPECT_EQ(s.Label(starter, "TitleBackground/UTxMP_Title"), "STARTER BUNDLE");
    EXPECT_EQ(s.Label(starter, "Goods/Gem/UTxMP_GemCount"), "500");
    EXPECT_EQ(s.Label(starter, "Goods/Hint/UTxMP_HintPropCount"), "x3");
    EXPECT_EQ(s.Label(starter, "Goods/Lucky/UTxMP_LuckyCardCount"), "x3");
    EXPECT_EQ(s.Label(starter, "Btn_Buy/UTxMP_PriceCount"), "$0.99");
    EXPECT_EQ(s.Label(starter, "Discount/UTxMP_Discount"), "70%");
    EXPECT_EQ(shop->m_List_Bundle[0]->m_UImg_LuckyLetterIcon->sprite(), "LuckyLetterIcon/Lucky-Letter_A");
    // The last pack covers the other end of the table, with the largest count and price.
    GameObject* biggest = shop->m_List_Commodity.back()->gameObject();
    EXPECT_EQ(s.Label(biggest, "Count/UTxMP_GemCount"), "22000");
    EXPECT_EQ(s.Label(biggest, "Btn_Buy/UTxMP_PriceCount"), "$79.99");
    EXPECT_EQ(shop->m_List_Commodity.back()->m_UImg_ChestIcon->sprite(), "Shop/coins_6");
}

TEST(Shop, TheStarterBundleGrantsShowsTheResultThenLeavesTheList) {
    ShopScreen s;
    s.Open();
    // The counts before the purchase are kept, so the grant is checked as a difference and not
    // against the starting values of a new record.
    const int coins = s.h.Data().GetResCount(E_ResType::Gem);
    const int hints = s.h.Data().GetResCount(E_ResType::Hint);
    // The bundle cards share one object name, so this path has to resolve to the first of them.
    // The product name requested below confirms that it was the starter.
    ASSERT_TRUE(s.h.Tap(std::string(kShop) + "/Content/Scroll/Content/Item_Shop_Bundle(Clone)/Btn_Buy"));
    s.h.Frames(3);
    EXPECT_EQ(s.host->TextsOf(QivInternalCode::IAP_BUY), std::vector<std::string>{"com.qivwords.game.bundle_starter"});
    // The mask stays up from the request to the store's answer, which keeps further input out in
    // between.
    EXPECT_TRUE(ShopScreen::SdkMask());
    s.Answer("true");
    EXPECT_FALSE(ShopScreen::SdkMask());
    // SaleUpdate alone at this point: the events for the starter pack and the flying coins wait
    // until the result pop-up is closed.
    EXPECT_EQ(s.TakeEvents(), "SaleUpdate");
    EXPECT_TRUE(s.h.Data().m_Bool_IsBuyStarterPack);
    EXPECT_EQ(s.h.Chain(), "BuySuccess<Shop");
    EXPECT_NE(s.h.TakeLog().find("sound:BuySuccess"), std::string::npos);
    // Stored with the grants.
    EXPECT_EQ(ShopScreen::Stored()["m_List_ResCount"][0].get<int>(), coins + 500);
    EXPECT_EQ(ShopScreen::Stored()["m_List_ResCount"][1].get<int>(), hints + 3);
    EXPECT_TRUE(ShopScreen::Stored()["m_Bool_IsBuyStarterPack"].get<bool>());

    s.h.Run(0.6f);
    auto* result = s.h.Screen<PopUI_BuySuccess>(E_UIType::BuySuccess);
    ASSERT_NE(result, nullptr);
    GameObject* props = result->gameObject()->Find("Panel/Props");
    EXPECT_EQ(s.Label(props, "Gem/UTxMP_PropCount"), "500");
    EXPECT_EQ(s.Label(props, "Hint/UTxMP_PropCount"), "x3");
    EXPECT_EQ(s.Label(props, "LuckyCard/UTxMP_PropCount"), "x3");

    // Closing it drops the starter card: a 0.2 s fade, and every row below slides up one bundle slot.
    SubUI_Main_Shop* shop = s.shop();
    // Taken before the pop-up closes, because afterwards index 0 belongs to the next bundle.
    GameObject* starter = s.Bundle(0);
    GameObject* restore = shop->m_UGObj_Restore.get();
    // On screen (from the content's top) the restore row starts where it was and ends one slot higher.
    auto fromTop = [&](GameObject* row) {
        // Uses the present content height. The content shrinks when the card leaves, which shifts
        // the anchored positions, but the distance from the top remains comparable.
        return shop->m_URTrans_Content->transform().sizeDelta().y / 2 - row->transform().anchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(fromTop(restore), 3065);
    ASSERT_TRUE(s.h.Tap(std::string(kBuySuccess) + "/Panel/Btn_Ok"));
    // Stops at the first frame in which events arrive, so that the checks below catch the slide
    // near its start. The limit of 120 frames ends the loop if none come.
    for (int frame = 0; frame < 120 && s.events.empty(); ++frame) s.h.Frames(1);
    EXPECT_EQ(s.h.Chain(), "Shop");
    EXPECT_EQ(s.TakeEvents(), "BuyStarterPackSuccess, FlyCoin int 500");
    ASSERT_EQ(shop->m_List_Bundle.size(), 2u);
    // The tolerance of 40 allows for one frame of movement but not for a jump, which would put the
    // row 470 higher at once.
    EXPECT_NEAR(fromTop(restore), 3065, 40);  // one frame into the slide from where it showed
    // Made while the fading card still exists. It turns null once the card is destroyed, whereas
    // the plain pointer would dangle.
    WeakRef<GameObject> gone(starter);
    s.h.Run(0.25f);
    EXPECT_EQ(gone.get(), nullptr);
    s.h.Run(0.4f);
    const float H = shop->m_URTrans_Content->transform().sizeDelta().y;
    // One bundle slot is 440 + 30 = 470, so the height becomes 2700. The restore row ends 2595
    // from the top, at y = 1350 - 2595 = -1245.
    EXPECT_EQ(H, 3170 - 470);
    EXPECT_FLOAT_EQ(restore->transform().anchoredPosition().y, H / 2 - (3065 - 470));
}

TEST(Shop, AFailedPurchaseChangesNothing) {
    struct Case {
        const char* what;
        float price;
        const char* answer;  // null: the price names no product
    };
    // The first two prices belong to products, so the store is asked and answers. 3.49 belongs to
    // none, so there is no purchase to answer.
    const Case cases[] = {{"cancelled", 4.99f, "cancel"}, {"failed", 0.99f, "false"}, {"no product", 3.49f, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopScreen s([&](Qiv_LocalData&, SubUI_Main_Shop::ShopInfo& table) {
            // Set on the first pack, which is the one bought, and on the first bundle as well.
            table.m_List_GoodsInfo[0].m_Float_Price = c.price;
            table.m_List_BundleInfo[0].m_Float_Price = c.price;
        });
        s.Open();
        // The whole record as text, so that a change to any stored field shows, not only to the
        // coins.
        const std::string before = s.h.Data().ToJson();
        s.shop()->m_List_Commodity[0]->OnClick_Buy();
        if (c.answer) s.Answer(c.answer);
        s.h.Run(0.5f);
        // The mask must be down in each case, also when no answer was posted because the price
        // names no product.
        EXPECT_FALSE(ShopScreen::SdkMask());
        EXPECT_EQ(s.h.Chain(), "Shop");
        EXPECT_EQ(s.h.Data().ToJson(), before);
        EXPECT_EQ(s.TakeEvents(), "");
    }
}

// The restore rule by the SDK's remove-ads status and the record's flag, and where its banner shows.
TEST(Shop, RestoreSucceedsOnlyForAStatusTheRecordLacks) {
    struct Case {
        bool sdkStatus, recordFlag;
        bool popUpOnTop;  // another screen above the shop: no banner
        bool success;
    };
    // Success needs the SDK's status without the record's flag. The last row repeats the
    // successful case with another screen on top, which changes the banner and the foot but not
    // the outcome.
    const Case cases[] = {{true, false, false, true}, {true, true, false, false}, {false, false, false, false},
                          {false, true, false, false}, {true, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sdkStatus) + std::to_string(c.recordFlag) + std::to_string(c.popUpOnTop));
        ShopScreen s([&](Qiv_LocalData& data, SubUI_Main_Shop::ShopInfo&) { data.m_Bool_IsBuyRemoveAds = c.recordFlag; });
        // Paid past the shop's own rows, so the SDK has the status while the record's flag keeps
        // the value set above. The ASSERT makes sure that the case really starts from there.
        if (c.sdkStatus) {
            Dot::Pay(2.99f, {});
            s.Answer("true");
            ASSERT_TRUE(QivGameSDK::UserHasRemoveAds());
        }
        s.h.Stub(E_UIType::Setting);
        s.Open();
        if (c.popUpOnTop) s.h.Manager().OpenUI(E_UIType::Setting, E_UIKinds::PopUi);
        s.host->ClearCalls();
        SubUI_Main_Shop* shop = s.shop();
        // Called directly, so the restore also runs while another screen lies over the button.
        shop->m_UGObj_Restore->GetComponent<Item_Shop_Restore>()->OnClickRestore();
        EXPECT_TRUE(s.host->calls().empty());  // nothing is asked of the host or the store
        // On success the purchase event comes before ShopRestore, so listeners of the second find
        // the grant already announced. A failure fires ShopRestore alone, with false.
        EXPECT_EQ(s.TakeEvents(), c.success ? "BuyRemoveAdsSuccess, ShopRestore bool true" : "ShopRestore bool false");
        EXPECT_EQ(s.h.Data().m_Bool_IsBuyRemoveAds, c.success || c.recordFlag);
        GameObject* banner = Qiv_FrameManager::GetInstance()->m_Animator_TopBanner->gameObject();
        // With a screen above it the shop shows no banner, though the restore itself goes through.
        // Otherwise the banner moves under the shop's top bar.
        if (c.popUpOnTop) {
            EXPECT_FALSE(banner->activeSelf());
        } else {
            EXPECT_TRUE(banner->activeSelf());
            EXPECT_EQ(banner->parent(), shop->m_UGObj_TopInfo.get());
            EXPECT_EQ(s.Label(banner, "Img_gam/Text_tips"), SubUI_Main_Shop::RestoreBannerText(c.success));
        }
        EXPECT_EQ(SubUI_Main_Shop::RestoreBannerText(true), "<color=#81ef00>Restore Purchase Successed!</color>");
        EXPECT_EQ(SubUI_Main_Shop::RestoreBannerText(false), "<color=#e92323>Restore Purchase Failed!</color>");
        // A success drops the remove-ads row: it fades out and the rows below jump up at once.
        if (c.success) {
            EXPECT_EQ(shop->m_UGObj_RemoveAds.get(), nullptr);
            const float H = shop->m_URTrans_Content->transform().sizeDelta().y;
            // The foot is the stand-alone 30 only while the shop itself is on top.
            EXPECT_EQ(H, 3170 - 250 + (c.popUpOnTop ? 150 : 0));
            EXPECT_EQ(H / 2 - shop->m_UGObj_Restore->transform().anchoredPosition().y, 3065 - 250);
        } else if (!c.recordFlag) {
            // Checked only without the flag: with it set the row was never made, so there is none
            // to keep.
            EXPECT_NE(shop->m_UGObj_RemoveAds.get(), nullptr);
        }
    }
}

// The video row plays the strategy's video item: 10 to 29 coins, reason video, and the coins fly.
TEST(Shop, TheVideoRowGrantsTenToTwentyNineCoins) {
    // The amount varies from one play to the next, so several runs on a new screen each test the
    // range more than once.
    for (int run = 0; run < 6; ++run) {
        ShopScreen s;
        s.Open();
        GameObject* row = s.shop()->m_UGObj_WatchVideo.get();
        ASSERT_NE(row, nullptr);
        auto* video = row->GetComponent<Item_Shop_WatchVideo>();
        ASSERT_NE(video->qivOPSItem, nullptr);
        const int coins = s.h.Data().GetResCount(E_ResType::Gem);
        // Emptied so that the search through the calls below finds only the report of this video.
        s.host->ClearCalls();
        video->OnClick_WatchVideo();
        EXPECT_TRUE(ShopScreen::SdkMask());
        // The mask went up with the click and the reward waits for this message; nothing is
        // granted before it.
        s.host->Post(QivInternalCode::AD_V_SHOW, "success");
        s.h.Frames(2);
        EXPECT_FALSE(ShopScreen::SdkMask());
        const int gained = s.h.Data().GetResCount(E_ResType::Gem) - coins;
        EXPECT_GE(gained, 10);
        EXPECT_LE(gained, 29);
        // The event must carry the same amount that the record gained, whatever was drawn.
        EXPECT_EQ(s.TakeEvents(), "FlyCoin int " + std::to_string(gained));
        bool reported = false;
        // Both words have to be in the same call, so a coin report with another reason does not
        // count.
        for (const auto& call : s.host->calls())
            reported = reported || (call.text.find("resGet") != std::string::npos &&
                                    call.text.find("\"video\"") != std::string::npos);
        EXPECT_TRUE(reported);
        EXPECT_NE(s.shop()->m_UGObj_WatchVideo.get(), nullptr);  // the row stays
    }
}

// The main menu's page: its rows fade in one after another, its foot leaves room for the navigation bar, and
// a fade cut short by hiding the menu ends fully visible when it shows again.
TEST(Shop, ThePageFadesItsRowsInAndEndsVisibleAfterAHide) {
    ShopScreen s;
    // The real menu is needed, because the shop page under test is one of its sub-screens. The
    // stand-alone shop mounted by the harness serves later to cover it.
    s.h.Mount(E_UIType::Main);
    for (E_UIType t : {E_UIType::Setting, E_UIType::DailyReward, E_UIType::StarterBundle, E_UIType::RemoveAds,
                       E_UIType::Valentine, E_UIType::Pause})
        s.h.Stub(t);
    s.h.Manager().OpenUI(E_UIType::Main, E_UIKinds::UI, {true});
    s.h.Run(1.0f);
    auto* menu = s.h.Screen<UI_Main>(E_UIType::Main);
    ASSERT_NE(menu, nullptr);
    menu->OnClick_Menu(UI_Main_E_SubUIType::Shop);
    SubUI_Main_Shop* page = nullptr;
    // The page is set up some frames after the click, so this polls for at most 120 frames. It
    // stops as soon as the page is ready, which leaves the fade near its start for the checks
    // below.
    for (int frame = 0; frame < 120 && !(page && page->m_Bool_IsInit); ++frame) {
        s.h.Frames(1);
        page = menu->m_Array_SubUIGObj[2]->GetComponent<SubUI_Main_Shop>();
    }
    ASSERT_TRUE(page && page->m_Bool_IsInit);
    // The stand-alone height of 3170 includes a foot of 30; the page has 180 instead, which gives
    // 3320.
    EXPECT_EQ(page->m_URTrans_Content->transform().sizeDelta().y, 3170 + 150);  // foot 180
    // Collected in the order the rows fade in, since the comparison below relies on neighbours in
    // this list. The shipped table gives 3 bundles, 6 packs, remove ads and video: 11 groups.
    std::vector<CanvasGroup*> groups;
    for (auto& card : page->m_List_Bundle) groups.push_back(card->gameObject()->GetComponent<CanvasGroup>());
    for (auto& card : page->m_List_Commodity) groups.push_back(card->gameObject()->GetComponent<CanvasGroup>());
    groups.push_back(page->m_UGObj_RemoveAds->GetComponent<CanvasGroup>());
    groups.push_back(page->m_UGObj_WatchVideo->GetComponent<CanvasGroup>());
    // The restore row takes no part in the fade, so it must have no group.
    EXPECT_EQ(page->m_UGObj_Restore->GetComponent<CanvasGroup>(), nullptr);
    for (CanvasGroup* g : groups) ASSERT_NE(g, nullptr);
    // 0.05 s apart in that order: bundles, packs, remove ads, video.
    s.h.Run(0.3f);
    // Each row starts later than the one before it, so its alpha may equal its neighbour's but not
    // exceed it.
    for (std::size_t i = 1; i < groups.size(); ++i) EXPECT_LE(groups[i]->alpha(), groups[i - 1]->alpha()) << i;
    EXPECT_GT(groups.front()->alpha(), 0);
    // The video row is the eleventh and starts after 10 x 0.05 = 0.5 s, so at 0.3 s it is still
    // fully transparent.
    EXPECT_EQ(groups.back()->alpha(), 0);
    // Hidden mid-fade by a full screen, shown again: no canvas group is left.
    s.h.Manager().OpenUI(E_UIType::Shop, E_UIKinds::UI);
    s.h.Run(1.0f);
    s.h.Manager().CloseTopInUI();
    s.h.Run(1.0f);
    // The groups are looked up again instead of reusing the pointers collected above, because the
    // components should be gone by now. A row without a group can no longer be held at a partial
    // alpha.
    for (auto& card : page->m_List_Bundle) EXPECT_EQ(card->gameObject()->GetComponent<CanvasGroup>(), nullptr);
    for (auto& card : page->m_List_Commodity) EXPECT_EQ(card->gameObject()->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(page->m_UGObj_RemoveAds->GetComponent<CanvasGroup>(), nullptr);
}
