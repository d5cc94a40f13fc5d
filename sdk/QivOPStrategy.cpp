/*
 * Loads the strategy document and answers lookups in it. Init tries the online text and then the
 * packaged one; Load parses into a fresh model, expands its node lists and swaps it in as the last
 * step, so the getters see either the old document or the complete new one. Lookups go through a
 * list in document order and the first match wins. The lists and raw pointers handed out belong to
 * the current model and must not be kept across a Load, while a row from GetOPSItemByName keeps
 * its document alive.
 */
#include "sdk/QivOPStrategy.h"

#include <utility>

#include "engine/platform/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/QivGameSDK.h"
#include "sdk/QivInternalCode.h"
#include "sdk/QivLog.h"

namespace {

// One lasting empty list per element type, so that the getters can return a reference even when no
// document is loaded.
template <class T>
const std::vector<T>& EmptyList() {
    static const std::vector<T> empty;
    return empty;
}

}  // namespace

QivOPStrategy& QivOPStrategy::Instance() {
    return qiv::Engine::Instance().System<QivOPStrategy>();
}

void QivOPStrategy::Init() {
    std::string online = QivGameSDK::Invoke(QivInternalCode::UT_GET_ONLINE_CONFIG, ONLINE_KEY);
    if (!online.empty()) {
        if (Load(online)) return;
        qiv::LogWarning(
            "QivOPStrategy: the online strategy configuration is not readable; using the packaged one");
    }
    std::optional<std::string> packaged = qiv::Assets::LoadText(PACKAGED_PATH);
    if (packaged && !packaged->empty()) {
        if (Load(*packaged)) return;
        qiv::LogWarning(std::string("QivOPStrategy: the packaged strategy configuration is not readable: ") +
                        PACKAGED_PATH);
    }
    // With both sources failed the model stays as it was. If that is null, the lists are empty and
    // QivOPSNode finds no item for any node.
    QivLog::Log_Warning(" 请检查本地配置 ------ ");
}

bool QivOPStrategy::Load(std::string_view text) {
    auto model = std::make_shared<QivOPStrategyModel>();
    if (!qiv::FromJsonText(text, *model, "strategy configuration")) return false;
    // Done before the model is put in place, because lookups compare NODE as a whole: a rule still
    // named "a,b" would match neither a nor b.
    model->OPSNODE = ExpandNodes(model->OPSNODE);
    m_QivOPStrategyModel = std::move(model);
    return true;
}

std::vector<QivOPSNodeModel> QivOPStrategy::ExpandNodes(const std::vector<QivOPSNodeModel>& nodes) {
    std::vector<QivOPSNodeModel> out;
    out.reserve(nodes.size());
    for (const QivOPSNodeModel& entry : nodes) {
        const std::string& names = entry.NODE;
        if (names.find(',') == std::string::npos) {
            out.push_back(entry);
            continue;
        }
        // One copy per part, untrimmed; an empty part gives a copy with an empty name.
        std::size_t start = 0;
        // "a,b" gives copies named "a" and "b" with the same condition, limits and strategy. After
        // a trailing comma start equals the text's length, where substr still works and gives the
        // empty part.
        while (true) {
            std::size_t comma = names.find(',', start);
            QivOPSNodeModel copy = entry;
            copy.NODE = names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            out.push_back(std::move(copy));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return out;
}

const std::vector<QivOAdjustModel>& QivOPStrategy::GetAdjustList() const {
    return m_QivOPStrategyModel ? m_QivOPStrategyModel->ADJUSTLIST : EmptyList<QivOAdjustModel>();
}

const std::vector<QivOIapModel>& QivOPStrategy::GetIAPList() const {
    return m_QivOPStrategyModel ? m_QivOPStrategyModel->IAPLIST : EmptyList<QivOIapModel>();
}

const std::vector<QivOPSItemModel>& QivOPStrategy::GetItemList() const {
    return m_QivOPStrategyModel ? m_QivOPStrategyModel->OPSITEMLIST : EmptyList<QivOPSItemModel>();
}

const std::vector<QivOPSNodeModel>& QivOPStrategy::GetNode() const {
    return m_QivOPStrategyModel ? m_QivOPStrategyModel->OPSNODE : EmptyList<QivOPSNodeModel>();
}

// Gives sub-nodes their first rule only; QivOPSNode::GetOPSItem walks GetNode itself in order to
// try every rule of a name.
const QivOPSNodeModel* QivOPStrategy::GetOPSNodeByName(std::string_view node) const {
    for (const QivOPSNodeModel& rule : GetNode()) {
        if (rule.NODE == node) return &rule;
    }
    return nullptr;
}

std::shared_ptr<QivOPSItemModel> QivOPStrategy::GetOPSItemByName(std::string_view id) const {
    if (id.empty() || !m_QivOPStrategyModel) return nullptr;
    for (QivOPSItemModel& item : m_QivOPStrategyModel->OPSITEMLIST) {
        // Shares ownership of the whole document, so the row outlives a reload.
        if (item.ID == id) return std::shared_ptr<QivOPSItemModel>(m_QivOPStrategyModel, &item);
    }
    return nullptr;
}

const std::string& QivOPStrategy::PlatformId(const QivOIapModel& iap) {
    return qiv::Platform::Current() == qiv::RuntimePlatform::Android ? iap.ANDROID : iap.IOS;
}

std::optional<std::string> QivOPStrategy::GetBuyID(std::string_view type, std::string_view price) const {
    if (type.empty() || price.empty()) return std::nullopt;
    for (const QivOIapModel& iap : GetIAPList()) {
        if (iap.TYPE.empty() || iap.PRICE.empty() || iap.TYPE != type || iap.PRICE != price) continue;
        // Such a row is passed over and the search goes on, so a later row with the same type and
        // price can still match.
        if (type != "inApp" && iap.RESTORE_ITEM.empty()) continue;
        return PlatformId(iap);
    }
    return std::nullopt;
}

const QivOIapModel* QivOPStrategy::GetIapModel(std::string_view productID) const {
    if (productID.empty()) return nullptr;
    for (const QivOIapModel& iap : GetIAPList()) {
        if (PlatformId(iap) == productID) return &iap;
    }
    return nullptr;
}

std::string QivOPStrategy::GetIaps() const {
    std::string out;
    bool first = true;
    // Two products give, for example, "coins1|inApp,vip1|sub"; an empty list gives the empty text.
    for (const QivOIapModel& iap : GetIAPList()) {
        if (!first) out += ',';
        first = false;
        out += PlatformId(iap);
        out += '|';
        out += iap.TYPE;
    }
    return out;
}
