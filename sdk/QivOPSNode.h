#pragma once
// The strategy decision for one placement node: which operations item to present there, if any.
//
// Two results are told apart: nothing (std::nullopt: no answer, the whole request yields nothing) and the
// empty text (no candidate here, a fallback may run).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/QivOPSItem.h"
#include "sdk/QivOPStrategy.h"

class QivOPSNode {
  public:
    // The item to present at the node, or null. A non-empty style is the QivCOPSStyle name it must have.
    std::shared_ptr<QivOPSItem> GetOPSItem(std::string_view nodeName, std::string_view style = {});
    // The item id one rule chooses (following glPart and defaultFill sub-nodes).
    std::optional<std::string> GetOPSStrategyID(std::string_view nodeName, const QivOPSNodeModel& rule);
    // Filters and weighs one rule's STRATEGY pairs.
    std::optional<std::string> AnalyzingStrategy(std::string_view strategy);
    // Brings every stored window up to date.
    void ResetEffectiveTime();
    // Moves one item's window on when it has run out.
    void SetffectiveTime(const QivOPSItemModel* item);
    void Init() {}

    // The node of the current request; ad availability is asked for it also while sub-nodes run.
    std::string m_NodeName;

  private:
    // Sub-node names being evaluated, outermost first (stops a rule that reaches itself again).
    std::vector<std::string> m_Chain;
    std::optional<std::string> SubNode(const std::string& sub, const char* key);
};
