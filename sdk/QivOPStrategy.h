#pragma once
// The operations-strategy document: attribution events, store products, operations items and placement
// node rules. Loaded once at SDK start-up from the host's online configuration, or from the packaged copy.
//
// Every field is a JSON string; an absent key reads as the empty text, an absent list as an empty list.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "sdk/QivDConstant.h"

// Attribution event sent after analytics events while its condition holds.
struct QivOAdjustModel {
    std::string CONDITION;
    std::string TOKEN;
    std::string ONCE;  // "YES": at most once per install
};
QIV_JSON_RECORD(QivOAdjustModel, CONDITION, TOKEN, ONCE)

// Store product, found by TYPE and PRICE.
struct QivOIapModel {
    std::string TYPE;
    std::string PRICE;
    std::string ANDROID;       // store product id on Android
    std::string IOS;           // store product id on every other platform
    std::string RESTORE_ITEM;  // status markers a restored purchase grants
};
QIV_JSON_RECORD(QivOIapModel, TYPE, PRICE, ANDROID, IOS, RESTORE_ITEM)

// Operations item. Its JSON is also the stored form of a pending purchase.
struct QivOPSItemModel {
    std::string NODE;  // the node the item was last chosen for (set at run time)
    std::string ID;
    std::string TYPE;
    std::string PRICE;
    std::string STYLE;  // a QivCOPSStyle name
    std::string INFO;   // {key=value} pairs for the screens
    std::string ITEM;   // {key=value} goods and status markers
    std::string LOOP_TYPE;
    std::string TIME;
    std::string TIME_LOOP;
    std::string TIME_START;
    std::string TIME_END;
    std::string TAG;
};
QIV_JSON_RECORD(QivOPSItemModel, NODE, ID, TYPE, PRICE, STYLE, INFO, ITEM, LOOP_TYPE, TIME, TIME_LOOP,
                TIME_START, TIME_END, TAG)

// One rule of a placement node.
struct QivOPSNodeModel {
    std::string NODE;  // after loading, always a single name
    std::string CONDITION;
    std::string CALCULATION;
    std::string STRATEGY;  // {itemId=weight} pairs, "jump" meaning show nothing
};
QIV_JSON_RECORD(QivOPSNodeModel, NODE, CONDITION, CALCULATION, STRATEGY)

struct QivOPStrategyModel {
    std::vector<QivOAdjustModel> ADJUSTLIST;
    std::vector<QivOIapModel> IAPLIST;
    std::vector<QivOPSItemModel> OPSITEMLIST;
    std::vector<QivOPSNodeModel> OPSNODE;
};
QIV_JSON_RECORD(QivOPStrategyModel, ADJUSTLIST, IAPLIST, OPSITEMLIST, OPSNODE)

class QivOPStrategy : public qiv::EngineSystem {
  public:
    // Online-configuration key of the document, and the packaged fallback.
    static constexpr const char* ONLINE_KEY = QivDConstant::ONLINE_NAME_OPS;
    static constexpr const char* PACKAGED_PATH = "QivConfig/OP_STRATEGY";

    // The process's strategy (lives on the engine).
    static QivOPStrategy& Instance();

    // Loads the document: the host's online text first, the packaged copy when that is empty or unreadable.
    void Init();
    // Parses a document and expands its node lists; false (nothing changed) when the text is not a document.
    bool Load(std::string_view text);

    // The loaded document, or null.
    const QivOPStrategyModel* Model() const { return m_QivOPStrategyModel.get(); }

    // The document's lists; empty without a document.
    const std::vector<QivOAdjustModel>& GetAdjustList() const;
    const std::vector<QivOIapModel>& GetIAPList() const;
    const std::vector<QivOPSItemModel>& GetItemList() const;
    const std::vector<QivOPSNodeModel>& GetNode() const;

    // First node rule with exactly that name, or null.
    const QivOPSNodeModel* GetOPSNodeByName(std::string_view node) const;
    // First item whose ID is the text (null for the empty text). The row is shared: it stays valid while
    // anyone holds it, and a change of its NODE is seen by every holder.
    std::shared_ptr<QivOPSItemModel> GetOPSItemByName(std::string_view id) const;
    // Store product id of the first product with this type and price (and a RESTORE_ITEM unless the type is
    // "inApp"): the Android id on Android, the iOS id elsewhere. Nothing when none matches or an argument is
    // empty.
    std::optional<std::string> GetBuyID(std::string_view type, std::string_view price) const;
    // First product whose platform id is the text, or null.
    const QivOIapModel* GetIapModel(std::string_view productID) const;
    // Every product as "platformId|TYPE", joined by ",".
    std::string GetIaps() const;

    // Splits every rule that names several nodes into one rule per name, in place and in order.
    static std::vector<QivOPSNodeModel> ExpandNodes(const std::vector<QivOPSNodeModel>& nodes);

  private:
    static const std::string& PlatformId(const QivOIapModel& iap);

    std::shared_ptr<QivOPStrategyModel> m_QivOPStrategyModel;
};
