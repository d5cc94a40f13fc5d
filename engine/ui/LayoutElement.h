/*
 * Holds size wishes that the layout reads when it works out an object's min, preferred and
 * flexible sizes. The setters go through one helper that skips equal values and otherwise bumps
 * the layout version, which marks the object's layout as changed for the next rebuild.
 */
#pragma once
// Overrides the layout sizes of its object; a negative value leaves that size to the other elements.
// With ignoreLayout the object is left out of its parent group's layout.
#include "engine/ui/UIBehaviour.h"

namespace qiv {

class LayoutElement : public UIBehaviour {
    QIV_COMPONENT(LayoutElement)
  public:
    unsigned uiKind() const override { return kLayoutElement | kLayoutOverride; }

    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }
    float minWidth() const { return minWidth_; }
    void SetMinWidth(float v) { Set(minWidth_, v); }
    float minHeight() const { return minHeight_; }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    float preferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    float flexibleWidth() const { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    float flexibleHeight() const { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    int layoutPriority() const { return layoutPriority_; }
    void SetLayoutPriority(int v) { Set(layoutPriority_, v); }

  private:
    template <class T>
    void Set(T& field, T v) {
        if (field == v) return;
        field = v;
        // Without an object there is no transform to bump yet; the value is still stored.
        if (gameObject()) transform().BumpLayoutVersion();
    }
    bool ignoreLayout_ = false;
    float minWidth_ = -1, minHeight_ = -1;
    float preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // Text, image and group sizes count as priority 0, so the default of 1 wins even with a
    // smaller value: a preferred width of 50 here beats a text's 120.
    int layoutPriority_ = 1;
};

}  // namespace qiv
