#pragma once
// What the strategy chose for a placement node: the node name and the chosen configuration row.
#include <memory>
#include <string>

#include "sdk/QivOPStrategy.h"

class QivOPSItem {
  public:
    // Sets the row's NODE to the node as well.
    QivOPSItem(std::string node, std::shared_ptr<QivOPSItemModel> model);

    std::string m_Node;
    // The configuration's own row, shared with it.
    std::shared_ptr<QivOPSItemModel> m_QivOPSItemModel;
};
