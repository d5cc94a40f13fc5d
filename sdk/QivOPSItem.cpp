#include "sdk/QivOPSItem.h"

#include <utility>

QivOPSItem::QivOPSItem(std::string node, std::shared_ptr<QivOPSItemModel> model)
    : m_Node(std::move(node)), m_QivOPSItemModel(std::move(model)) {
    if (m_QivOPSItemModel) m_QivOPSItemModel->NODE = m_Node;
}
