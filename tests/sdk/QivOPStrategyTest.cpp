/*
 * Loads strategy documents and checks what can be looked up in them, first with small documents
 * written for one test and then with the one the game ships. Init prefers the host's text and
 * falls back to the packaged asset, while Load takes a text directly; the lookups of rules, items
 * and products then read the document held by the QivOPStrategy singleton. ShippedStrategy builds
 * on the StrategyConfig fixture and calls Init on the source assets, so its tests fail when the
 * configuration and the names used by the game drift apart. The tests of name expansion and of the
 * enum name tables need no loaded document.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/Assets.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "sdk/QivCOPSCalculation.h"
#include "sdk/QivCOPSInfo.h"
#include "sdk/QivCOPSLoopType.h"
#include "sdk/QivCOPSNode.h"
#include "sdk/QivCOPSStyle.h"
#include "sdk/QivCOPSUIID.h"
#include "sdk/QivOPStrategy.h"
#include "sdk/QivUtil.h"

namespace {

// Tests choose a subfolder of this path as the asset root, which decides what Init finds as the
// packaged document.
const std::string kFixtures = std::string(QIV_FIXTURES) + "/strategy";

class StrategyConfig : public ::testing::Test {
  protected:
    // Product ids depend on the platform, so it starts as Android; tests that compare platforms
    // switch it themselves.
    void SetUp() override {
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        host = qiv::ScriptedHost::Install();
        host->Answer(792, "true");  // the tagged log prints
    }
    // Lists the rules as stored after expansion, in order and with repeated names kept.
    std::vector<std::string> NodeNames() const {
        std::vector<std::string> names;
        for (const auto& rule : QivOPStrategy::Instance().GetNode()) names.push_back(rule.NODE);
        return names;
    }
    std::shared_ptr<qiv::ScriptedHost> host;
};

TEST_F(StrategyConfig, LoadsTheHostTextFirstUnderItsKey) {
    // The packaged document is made available as well, so finding from_host shows that the host's
    // text takes precedence and not merely that it can be read.
    qiv::Assets::SetRoot(kFixtures + "/packaged");
    host->Answer(768, R"({"OPSNODE":[{"NODE":"from_host","STRATEGY":"{x=1}"}]})");
    QivOPStrategy::Instance().Init();
    EXPECT_EQ(NodeNames(), std::vector<std::string>{"from_host"});
    EXPECT_EQ(host->TextsOf(768), std::vector<std::string>{"_Config_QivO_NEW"});
    // The packaged document does contain an item. The empty list shows that the host's text
    // replaces that document as a whole and that the two are not merged.
    EXPECT_TRUE(QivOPStrategy::Instance().GetItemList().empty());
}

TEST_F(StrategyConfig, FallsBackToThePackagedDocument) {
    qiv::Assets::SetRoot(kFixtures + "/packaged");
    struct Case {
        const char* what;
        std::string online;
        // An empty answer counts as having no online text and falls back silently; a text that is
        // present but unusable has to be reported first.
        bool warns;
    };
    // The unusable texts fail in different ways: one is cut off, one is valid JSON but an array
    // instead of an object, and one is balanced but so deep that descending into it level by level
    // could exhaust the stack. All of them must end in the packaged document.
    const Case cases[] = {
        {"no online text", "", false},
        {"online text that is not JSON", "{\"OPSNODE\": [", true},
        {"online JSON that is not a document", "[1,2]", true},
        {"online JSON nested 300,000 levels", R"({"OPSNODE":)" + std::string(300000, '[') +
                                                  std::string(300000, ']') + "}",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset comes first, so that a case does not lean on the document an earlier Init left
        // behind.
        qiv::Engine::Reset();
        host->Answer(768, c.online);
        qiv::LogCapture log;
        QivOPStrategy::Instance().Init();
        EXPECT_EQ(NodeNames(), std::vector<std::string>{"from_package"});
        EXPECT_EQ(QivOPStrategy::Instance().GetItemList().at(0).ID, "packaged_item");
        EXPECT_EQ(log.Contains("online strategy configuration is not readable"), c.warns);
        // This line is meant for the situation where the packaged document fails too, so a
        // successful fallback must not print it.
        EXPECT_FALSE(log.Contains("请检查本地配置"));
    }
}

TEST_F(StrategyConfig, WithoutAnyDocumentWarnsAndEveryListIsEmpty) {
    qiv::Assets::SetRoot(kFixtures + "/broken");
    {
        // The inner scope ends this capture before the next one opens, which keeps the lines of
        // the two Init calls apart.
        qiv::LogCapture log;
        QivOPStrategy::Instance().Init();
        EXPECT_TRUE(log.Contains("packaged strategy configuration is not readable"));
        EXPECT_TRUE(log.Contains(" 请检查本地配置 ------ "));
        EXPECT_EQ(QivOPStrategy::Instance().Model(), nullptr);
    }
    // A missing document is told apart from a broken one: both print the general warning, but only
    // the broken one is also called not readable.
    qiv::Assets::SetRoot(kFixtures + "/no-such-folder");
    qiv::LogCapture log;
    QivOPStrategy& strategy = QivOPStrategy::Instance();
    strategy.Init();
    EXPECT_TRUE(log.Contains(" 请检查本地配置 ------ "));
    EXPECT_FALSE(log.Contains("not readable"));
    EXPECT_EQ(strategy.Model(), nullptr);
    // With no model, each query still gives the empty result of its own kind: an empty list, a
    // null pointer, nullopt or an empty text. Callers can therefore use these queries without
    // testing Model() first.
    EXPECT_TRUE(strategy.GetAdjustList().empty());
    EXPECT_TRUE(strategy.GetIAPList().empty());
    EXPECT_TRUE(strategy.GetItemList().empty());
    EXPECT_TRUE(strategy.GetNode().empty());
    EXPECT_EQ(strategy.GetOPSNodeByName("on_lvStart"), nullptr);
    EXPECT_EQ(strategy.GetOPSItemByName("anything"), nullptr);
    EXPECT_EQ(strategy.GetBuyID("inApp", "0.99"), std::nullopt);
    EXPECT_EQ(strategy.GetIaps(), "");
}

TEST_F(StrategyConfig, AbsentKeysReadAsEmptyTexts) {
    // A value of the wrong type and an unknown key do not make Load fail; the row is kept and its
    // other fields are read as usual.
    ASSERT_TRUE(QivOPStrategy::Instance().Load(R"({"OPSITEMLIST":[{"ID":"a","TIME":3600,"extra":"x"}]})"));
    const QivOPSItemModel& item = QivOPStrategy::Instance().GetItemList().at(0);
    EXPECT_EQ(item.ID, "a");
    EXPECT_EQ(item.STYLE, "");
    EXPECT_EQ(item.TIME, "");  // a number where a text belongs keeps the empty text
}

TEST(StrategyNodes, ExpansionSplitsNameListsInPlace) {
    struct Case {
        std::vector<std::string> in;
        std::vector<std::string> out;
    };
    // Names are cut at every comma and nothing is trimmed or dropped, so n commas always give n +
    // 1 rules: "a,,b" has two commas and gives three names, the middle one empty. The parts take
    // the place of the original rule, which keeps the order of the rules around it.
    const Case cases[] = {
        {{"on_lvStart"}, {"on_lvStart"}},
        {{"first", "on_lvStart,on_lvRestart", "last"}, {"first", "on_lvStart", "on_lvRestart", "last"}},
        {{"a, b"}, {"a", " b"}},     // a blank part keeps its blank
        {{"a,,b"}, {"a", "", "b"}},  // an empty part gives an empty name
        {{"a,"}, {"a", ""}},
        {{",a"}, {"", "a"}},
        {{"a,b", "c,d,e"}, {"a", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        std::vector<QivOPSNodeModel> in;
        for (std::size_t i = 0; i < c.in.size(); ++i) {
            // The four texts fill a rule by position: name, condition, calculation and strategy.
            in.push_back({c.in[i], "(lv>" + std::to_string(i) + ")", "{maxTimes=1}", "{x=1}"});
        }
        std::vector<QivOPSNodeModel> out = QivOPStrategy::ExpandNodes(in);
        std::vector<std::string> names;
        for (const auto& rule : out) names.push_back(rule.NODE);
        EXPECT_EQ(names, c.out) << c.in.at(0);
        // The rules made from a list must carry the full calculation and strategy, not just the
        // first of them.
        for (const auto& rule : out) {
            EXPECT_EQ(rule.CALCULATION, "{maxTimes=1}");
            EXPECT_EQ(rule.STRATEGY, "{x=1}");
        }
    }
}

TEST_F(StrategyConfig, ExpandedCopiesAreIndependentAndKeepTheirRules) {
    ASSERT_TRUE(QivOPStrategy::Instance().Load(R"json({"OPSNODE":[
        {"NODE":"x","STRATEGY":"{x=1}"},
        {"NODE":"on_lvStart,on_lvRestart","CONDITION":"(lv>=3)","CALCULATION":"{cdSeconds=5}","STRATEGY":"{a=1}"},
        {"NODE":"on_lvStart","STRATEGY":"{later=1}"}]})json"));
    // Three rules in the document become four: the list at index 1 fills places 1 and 2, and the
    // later on_lvStart moves to place 3.
    EXPECT_EQ(NodeNames(), (std::vector<std::string>{"x", "on_lvStart", "on_lvRestart", "on_lvStart"}));
    const auto& rules = QivOPStrategy::Instance().GetNode();
    // Comparing addresses shows that the lookup points into the stored list and does not return a
    // copy.
    EXPECT_EQ(QivOPStrategy::Instance().GetOPSNodeByName("on_lvStart"), &rules[1]);  // the first of the name
    const QivOPSNodeModel* restart = QivOPStrategy::Instance().GetOPSNodeByName("on_lvRestart");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->CONDITION, "(lv>=3)");
    EXPECT_EQ(restart->CALCULATION, "{cdSeconds=5}");
    EXPECT_EQ(restart->STRATEGY, "{a=1}");
    // Each copy owns its texts, so a change to one rule cannot show up in its sibling.
    EXPECT_NE(&rules[1].STRATEGY, &rules[2].STRATEGY);
    // The unsplit name is gone after loading; only its parts can be looked up.
    EXPECT_EQ(QivOPStrategy::Instance().GetOPSNodeByName("on_lvStart,on_lvRestart"), nullptr);
}

TEST_F(StrategyConfig, ItemsAreFoundByIdAndSharedWithTheDocument) {
    ASSERT_TRUE(QivOPStrategy::Instance().Load(R"({"OPSITEMLIST":[{"ID":"a","STYLE":"video"},
        {"ID":"a","STYLE":"ngs"},{"ID":"","STYLE":"promotion"}]})"));
    QivOPStrategy& strategy = QivOPStrategy::Instance();
    auto a = strategy.GetOPSItemByName("a");
    ASSERT_NE(a, nullptr);
    // When two rows share an id, the first one in the document is found.
    EXPECT_EQ(a->STYLE, "video");
    // Writing through the result changes the document's own row, which the next line reads back
    // through the list. Everyone who holds this row sees the new NODE.
    a->NODE = "v_getHint";
    EXPECT_EQ(strategy.GetItemList()[0].NODE, "v_getHint");
    // A row with an empty id does exist here, but an empty name must not find it.
    EXPECT_EQ(strategy.GetOPSItemByName(""), nullptr);
    EXPECT_EQ(strategy.GetOPSItemByName("b"), nullptr);
    // The row outlives a new document.
    ASSERT_TRUE(strategy.Load("{}"));
    // The result shares ownership of the row, so it stays valid, with the NODE written above,
    // although the document it came from has been replaced.
    EXPECT_EQ(a->NODE, "v_getHint");
}

TEST_F(StrategyConfig, GetBuyIdByTypeAndPrice) {
    qiv::Assets::SetRoot(kFixtures);
    auto text = qiv::Assets::LoadText("iap");
    ASSERT_TRUE(text);
    ASSERT_TRUE(QivOPStrategy::Instance().Load(*text));
    struct Case {
        const char* type;
        const char* price;
        // The two empty results differ: nullopt means that no product has this type and price,
        // while an empty text means that a product was found but has no id for the platform.
        std::optional<std::string> android;
        std::optional<std::string> ios;
    };
    const Case cases[] = {
        {"inApp", "0.99", "a.first", "i.first"},                   // the first of two wins
        {"inAppUnConsume", "2.99", "a.removeads", "i.removeads"},  // one without RESTORE_ITEM is skipped
        {"subs", "4.99", "", "i.sub"},                             // found, with an empty Android id
        {"inApp", "2.99", std::nullopt, std::nullopt},
        {"inAppUnConsume", "0.99", std::nullopt, std::nullopt},
        {"inApp", "1.99", std::nullopt, std::nullopt},
        {"", "1.99", std::nullopt, std::nullopt},        // an empty type matches nothing
        {"inApp", "", std::nullopt, std::nullopt},       // nor does an empty price
        {"inApp", "0.990", std::nullopt, std::nullopt},  // prices compare as text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.price);
        qiv::Platform::Set(qiv::RuntimePlatform::Android);
        EXPECT_EQ(QivOPStrategy::Instance().GetBuyID(c.type, c.price), c.android);
        qiv::Platform::Set(qiv::RuntimePlatform::IPhonePlayer);
        EXPECT_EQ(QivOPStrategy::Instance().GetBuyID(c.type, c.price), c.ios);
        // The editor gets the iOS id, so the Android id is used on Android only and not as the
        // default.
        qiv::Platform::Set(qiv::RuntimePlatform::WindowsEditor);
        EXPECT_EQ(QivOPStrategy::Instance().GetBuyID(c.type, c.price), c.ios);
    }
}

TEST_F(StrategyConfig, ProductsByPlatformId) {
    ASSERT_TRUE(QivOPStrategy::Instance().Load(R"({"IAPLIST":[
        {"TYPE":"inApp","PRICE":"0.99","ANDROID":"a.one","IOS":"i.one"},
        {"TYPE":"inAppUnConsume","PRICE":"2.99","ANDROID":"","IOS":"i.two"}]})"));
    QivOPStrategy& strategy = QivOPStrategy::Instance();

    qiv::Platform::Set(qiv::RuntimePlatform::Android);
    // The text is made of id|TYPE entries joined by commas. A product without an id on the current
    // platform is not left out: its entry starts directly with the bar, which gives
    // ",|inAppUnConsume" here.
    EXPECT_EQ(strategy.GetIaps(), "a.one|inApp,|inAppUnConsume");
    ASSERT_NE(strategy.GetIapModel("a.one"), nullptr);
    EXPECT_EQ(strategy.GetIapModel("a.one")->PRICE, "0.99");
    // Lookup by id uses only the current platform's ids, so the iOS id of the same product finds
    // nothing on Android, and the reverse holds below.
    EXPECT_EQ(strategy.GetIapModel("i.one"), nullptr);
    EXPECT_EQ(strategy.GetIapModel(""), nullptr);  // not the product with the empty Android id

    qiv::Platform::Set(qiv::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(strategy.GetIaps(), "i.one|inApp,i.two|inAppUnConsume");
    ASSERT_NE(strategy.GetIapModel("i.two"), nullptr);
    EXPECT_EQ(strategy.GetIapModel("i.two")->TYPE, "inAppUnConsume");
    EXPECT_EQ(strategy.GetIapModel("a.one"), nullptr);

    ASSERT_TRUE(strategy.Load(R"({"IAPLIST":[]})"));
    EXPECT_EQ(strategy.GetIaps(), "");
}

TEST(StrategyNames, TablesMatchTheirValues) {
    // This list fixes both spelling and order, because a name's index here is the numeric value of
    // its enumerator. Inserting a name in the middle shifts all later values and has to be matched
    // here.
    const std::vector<std::string> nodes = {
        "on_lvStart",    "on_lvStarAfter", "on_lvCompleted",   "on_lvCompletedOff", "on_lvPause",
        "on_lvPauseOff", "on_lvRestart",   "on_openFreeEvent", "v_lvChest",         "v_wordChest",
        "v_mapGetCoin",  "v_shopGetCoin",  "v_autoWord",       "v_packChest",       "v_dailyVideo",
        "v_getHint",     "v_revive",       "v_unlockPack",     "v_eventMid",        "ps_map",
        "ps_buyHint",    "pop_map",        "pop_gameStart",    "ps_piggy"};
    // The sizes are compared first and with ASSERT, because the loop indexes by the length of this
    // list and would not notice extra names at the end of the table.
    ASSERT_EQ(std::size(QivCNameTable<QivCOPSNode>::names), nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_EQ(ToName(static_cast<QivCOPSNode>(i)), nodes[i]);
        EXPECT_EQ(FromName<QivCOPSNode>(nodes[i]), static_cast<QivCOPSNode>(i));
    }
    // The loop only compares names by position. These fixed numbers also tie single enumerators to
    // their values, which catches an enum that was reordered without its table.
    EXPECT_EQ(static_cast<int>(QivCOPSNode::ps_piggy), 23);
    EXPECT_EQ(static_cast<int>(QivCOPSNode::v_packChest), 13);
    // nd_splash is a node of the shipped document but has no enumerator, so it can be handled only
    // as a text.
    EXPECT_EQ(FromName<QivCOPSNode>("nd_splash"), std::nullopt);
    // Names are compared with their case: a capital first letter is enough to miss.
    EXPECT_EQ(FromName<QivCOPSNode>("On_lvStart"), std::nullopt);

    EXPECT_EQ(ToName(QivCOPSStyle::piggyBank), "piggyBank");
    EXPECT_EQ(static_cast<int>(QivCOPSStyle::ngs), 2);
    EXPECT_EQ(ToName(QivCOPSLoopType::LimitStart_noLoop), "LimitStart_noLoop");
    EXPECT_EQ(static_cast<int>(QivCOPSLoopType::NoCD), 3);
    EXPECT_EQ(ToName(QivCOPSCalculation::defaultFill), "defaultFill");
    EXPECT_EQ(static_cast<int>(QivCOPSCalculation::hitGapTimes), 4);
    EXPECT_EQ(ToName(QivCOPSInfo::coin_max), "coin_max");
    EXPECT_EQ(static_cast<int>(QivCOPSInfo::coin_add), 3);
    EXPECT_EQ(ToName(QivCOPSUIID::valentines_day), "valentines_day");
    EXPECT_EQ(static_cast<int>(QivCOPSUIID::removeads), 3);
    // A value beyond the table gives an empty name instead of reading past its end.
    EXPECT_EQ(ToName(static_cast<QivCOPSStyle>(9)), "");
}

// The shipped document, read the way the game reads it.
class ShippedStrategy : public StrategyConfig {
  protected:
    void SetUp() override {
        // The base SetUp has to run first, because Init asks the host that it installs.
        StrategyConfig::SetUp();
        qiv::Assets::SetRoot(QIV_SOURCE_ASSETS);
        QivOPStrategy::Instance().Init();
        ASSERT_NE(QivOPStrategy::Instance().Model(), nullptr);
    }
    // Collects the styles of all items that any rule of this node names, and answers the style
    // only if there is exactly one. No rule, no known item or two styles all give "mixed or none",
    // which no caller expects. The word jump is skipped because it is not an item, and unknown ids
    // are passed over here, since the test of the nodes checks them separately.
    std::string StyleChosenAt(const std::string& node) {
        std::set<std::string> styles;
        for (const auto& rule : QivOPStrategy::Instance().GetNode()) {
            if (rule.NODE != node) continue;
            for (const auto& [id, weight] : QivUtil::ParseDic(rule.STRATEGY)) {
                if (id == "jump") continue;
                auto item = QivOPStrategy::Instance().GetOPSItemByName(id);
                if (item) styles.insert(item->STYLE);
            }
        }
        return styles.size() == 1 ? *styles.begin() : "mixed or none";
    }
};

// A number where a text belongs does not stop Load; the field just stays empty. A TIME written as
// 3600 without quotes would be lost silently, so the raw JSON is checked here before that
// conversion.
TEST_F(ShippedStrategy, EveryValueIsAText) {
    auto text = qiv::Assets::LoadText("QivConfig/OP_STRATEGY");
    ASSERT_TRUE(text);
    auto json = qiv::ParseJson(*text);
    ASSERT_TRUE(json);
    for (const char* list : {"ADJUSTLIST", "IAPLIST", "OPSITEMLIST", "OPSNODE"}) {
        ASSERT_TRUE(json->contains(list)) << list;
        for (const auto& record : (*json)[list]) {
            for (const auto& [key, value] : record.items())
                EXPECT_TRUE(value.is_string()) << list << "." << key;
        }
    }
}

TEST_F(ShippedStrategy, EveryNodeTheGameAsksResolvesToItemsOfItsStyle) {
    // These three names are missing from the QivCOPSNode table, so they are written out. The other
    // on_ and v_ names come from the table, which means that a new enumerator with such a prefix
    // is checked without changing this test.
    std::vector<std::string> ngsNodes = {"nd_splash", "nd_resume", "on_eventMid"};
    std::vector<std::string> videoNodes;
    for (std::string_view name : QivCNameTable<QivCOPSNode>::names) {
        if (name.starts_with("on_")) ngsNodes.emplace_back(name);
        if (name.starts_with("v_")) videoNodes.emplace_back(name);
    }
    for (const auto& node : ngsNodes) EXPECT_EQ(StyleChosenAt(node), "ngs") << node;
    for (const auto& node : videoNodes) EXPECT_EQ(StyleChosenAt(node), "video") << node;
    // The ps_ and pop_ nodes are listed by hand because ps_piggy shares a prefix with them but
    // expects another style.
    for (const char* node : {"ps_map", "ps_buyHint", "pop_map", "pop_gameStart"}) {
        EXPECT_EQ(StyleChosenAt(node), "promotion") << node;
    }
    EXPECT_EQ(StyleChosenAt("ps_piggy"), "piggyBank");

    // Every id a rule names exists.
    for (const auto& rule : QivOPStrategy::Instance().GetNode()) {
        for (const auto& [id, weight] : QivUtil::ParseDic(rule.STRATEGY)) {
            if (id == "jump") continue;
            EXPECT_NE(QivOPStrategy::Instance().GetOPSItemByName(id), nullptr) << id;
        }
    }
    // The start-up splash has no cooldown: with no hit yet it would measure from tick 0.
    const QivOPSNodeModel* splash = QivOPStrategy::Instance().GetOPSNodeByName("nd_splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(QivUtil::ParseDic(splash->CALCULATION).count("cdSeconds"), 0u);
}

TEST_F(ShippedStrategy, OffersAndProductsFitTheGame) {
    QivOPStrategy& strategy = QivOPStrategy::Instance();
    // Every price the shop, the bundles and the offers buy by price.
    for (const char* price : {"0.99", "6.99", "29.99", "1.99", "4.99", "9.99", "19.99", "39.99", "79.99"}) {
        // value_or("") lets one check cover both failures: no product at this price, and a product
        // whose id is empty. The platform is still Android from the base SetUp, so these are the
        // Android ids.
        EXPECT_TRUE(strategy.GetBuyID("inApp", price).value_or("").size() > 0) << price;
    }
    int unconsumable = 0;
    for (const QivOIapModel& iap : strategy.GetIAPList()) {
        if (iap.TYPE != "inAppUnConsume") continue;
        ++unconsumable;
        EXPECT_EQ(iap.PRICE, "2.99");
        // The restore text has to contain the remove-ads setting, or restoring the purchase would
        // not bring that status back.
        EXPECT_NE(iap.RESTORE_ITEM.find("removeAdsStatus=1"), std::string::npos);
    }
    // Exactly one such product may exist. The price check inside the loop would pass unnoticed if
    // the list had none, so the count is needed as well.
    EXPECT_EQ(unconsumable, 1);
    EXPECT_TRUE(strategy.GetBuyID("inAppUnConsume", "2.99").value_or("").size() > 0);

    // The three promotions and the piggy bank sell a product each.
    for (const char* id : {"pro_starter", "pro_valentines_day", "pro_removeads"}) {
        auto item = strategy.GetOPSItemByName(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->STYLE, "promotion");
        // An offer names its product indirectly, through its own type and price, so both must
        // agree with one entry of the product list. Changing a price in only one of the two places
        // breaks this link.
        EXPECT_TRUE(strategy.GetBuyID(item->TYPE, item->PRICE).value_or("").size() > 0) << id;
        // The loop type is free text in the document; a misspelled one loads without complaint and
        // is noticed only when it is matched with the enum names.
        EXPECT_TRUE(FromName<QivCOPSLoopType>(item->LOOP_TYPE).has_value()) << id;
    }
    EXPECT_NE(strategy.GetOPSItemByName("pro_removeads")->ITEM.find("removeAdsStatus=1"), std::string::npos);
    for (const char* id : {"pro_starter", "pro_valentines_day"}) {
        auto goods = QivUtil::ParseDic(strategy.GetOPSItemByName(id)->ITEM);
        for (const char* key : {"coin", "hint", "lucky"}) EXPECT_EQ(goods.count(key), 1u) << id << " " << key;
    }
    const QivOPSNodeModel* piggyRule = strategy.GetOPSNodeByName("ps_piggy");
    ASSERT_NE(piggyRule, nullptr);
    // Takes the first id of the rule and relies on the strategy naming at least one.
    std::string piggyId = QivUtil::ParseDic(piggyRule->STRATEGY).begin()->first;
    auto piggy = strategy.GetOPSItemByName(piggyId);
    ASSERT_NE(piggy, nullptr);
    EXPECT_EQ(piggy->STYLE, "piggyBank");
    EXPECT_TRUE(strategy.GetBuyID(piggy->TYPE, piggy->PRICE).value_or("").size() > 0);
    EXPECT_TRUE(FromName<QivCOPSLoopType>(piggy->LOOP_TYPE).has_value());
    auto info = QivUtil::ParseDic(piggy->INFO);
    for (const char* key : {"coin_add", "coin_min", "coin_max"}) {
        // ASSERT stops the test before at() is called with a key that is absent.
        ASSERT_EQ(info.count(key), 1u) << key;
        EXPECT_GT(QivUtil::ParseInt(info.at(key)), 0) << key;
    }
    // The two limits may be equal but must not be swapped.
    EXPECT_LE(QivUtil::ParseInt(info.at("coin_min")), QivUtil::ParseInt(info.at("coin_max")));
    // Attribution entries are complete.
    for (const QivOAdjustModel& adjust : strategy.GetAdjustList()) {
        EXPECT_FALSE(adjust.CONDITION.empty());
        EXPECT_FALSE(adjust.TOKEN.empty());
    }
}

// Only the outer shape is checked: AILV has to be an object, and ABLevel has to hold an array
// under its own name. The contents are not examined.
TEST_F(ShippedStrategy, CompanionAssetsAreJson) {
    auto ailv = qiv::Assets::LoadText("QivConfig/AILV");
    ASSERT_TRUE(ailv);
    auto ailvJson = qiv::ParseJson(*ailv);
    ASSERT_TRUE(ailvJson);
    EXPECT_TRUE(ailvJson->is_object());
    auto ab = qiv::Assets::LoadText("config/ABLevel");
    ASSERT_TRUE(ab);
    auto abJson = qiv::ParseJson(*ab);
    ASSERT_TRUE(abJson);
    EXPECT_TRUE((*abJson)["ABLevel"].is_array());
}

}  // namespace
