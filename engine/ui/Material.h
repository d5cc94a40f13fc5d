#pragma once
// A named material with float, colour and vector parameters. Graphics share one by pointer; Clone makes an
// own copy. The name is the material's asset path ("Shader/Materials/Gray"); the back end draws the looks it
// knows by the path's last part ("Gray", "Brightness", "Dissolve" with its float, "WipesLight" with
// "_OffsetX", "_Width", "_Brightness", "_Angle", "_ChangeColor", "_UvRect"); an unknown one draws as none.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace qiv {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

class Material {
  public:
    explicit Material(std::string name = {}) : name_(std::move(name)) {}
    static std::shared_ptr<Material> Create(std::string name) {
        return std::make_shared<Material>(std::move(name));
    }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& name() const { return name_; }

    void SetFloat(const std::string& key, float v) {
        auto [it, added] = floats_.emplace(key, v);
        if (!added && it->second == v) return;
        it->second = v;
        ++version_;
    }
    float GetFloat(const std::string& key, float fallback = 0) const {
        auto it = floats_.find(key);
        return it == floats_.end() ? fallback : it->second;
    }
    bool HasFloat(const std::string& key) const { return floats_.count(key) != 0; }
    void SetInt(const std::string& key, int v) { SetFloat(key, static_cast<float>(v)); }
    int GetInt(const std::string& key, int fallback = 0) const {
        return static_cast<int>(GetFloat(key, static_cast<float>(fallback)));
    }
    void SetColor(const std::string& key, Color c) {
        auto [it, added] = colors_.emplace(key, c);
        if (!added && it->second == c) return;
        it->second = c;
        ++version_;
    }
    Color GetColor(const std::string& key, Color fallback = Color::White()) const {
        auto it = colors_.find(key);
        return it == colors_.end() ? fallback : it->second;
    }
    void SetVector(const std::string& key, Vec4 v) {
        auto [it, added] = vectors_.emplace(key, v);
        if (!added && it->second == v) return;
        it->second = v;
        ++version_;
    }
    Vec4 GetVector(const std::string& key, Vec4 fallback = {}) const {
        auto it = vectors_.find(key);
        return it == vectors_.end() ? fallback : it->second;
    }
    // Bumped at every change of a value (drawing caches compare it); setting the same value is no change.
    unsigned version() const { return version_; }

  private:
    std::string name_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vec4> vectors_;
    unsigned version_ = 0;
};

}  // namespace qiv
