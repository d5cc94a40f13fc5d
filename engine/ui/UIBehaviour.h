#pragma once
// Base of the UI components. The UI passes (drawing order, ray casts, layout) recognise a node's parts by
// one cast to this class and its kind bits.
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace qiv {

class UIBehaviour : public Component {
  public:
    enum Kind : unsigned {
        kCanvas = 1u << 0,
        kCanvasGroup = 1u << 1,
        kGraphic = 1u << 2,
        kMask = 1u << 3,
        kRectMask = 1u << 4,
        kLayoutGroup = 1u << 5,
        kSizeFitter = 1u << 6,
        kLayoutElement = 1u << 7,  // supplies min, preferred or flexible sizes
    };
    virtual unsigned uiKind() const { return 0; }
    RectTransform& rectTransform() const { return transform(); }
};

}  // namespace qiv
