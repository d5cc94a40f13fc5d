#pragma once
// A typed asset path set by a template ("AudioCilp/Btn", "Animators/Game"). The asset itself is loaded on
// first use by the loader registered for its type, and shared by every reference to the same path.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace qiv {

namespace detail {
using AnyAssetLoader = std::function<std::shared_ptr<const void>(std::string_view path)>;
void RegisterAssetLoader(std::type_index type, AnyAssetLoader loader);
// Null (with a log line unless quiet) when no loader is registered or the asset is missing; cached per type
// and path.
std::shared_ptr<const void> LoadAsset(std::type_index type, std::string_view path, bool quiet = false);
}  // namespace detail

// Registers how assets of type T are loaded by path (done once by the type's owner).
template <class T>
void RegisterAssetLoader(std::function<std::shared_ptr<const T>(std::string_view)> loader) {
    detail::RegisterAssetLoader(typeid(T), [loader = std::move(loader)](std::string_view path) {
        return std::static_pointer_cast<const void>(loader(path));
    });
}
// Drops the cached assets (the loaders stay).
void ClearAssetCache();

template <class T>
class Asset {
  public:
    Asset() = default;
    explicit Asset(std::string path) : path_(std::move(path)) {}
    // An asset made in code, without a path.
    explicit Asset(std::shared_ptr<const T> asset) : asset_(std::move(asset)), loaded_(true) {}

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty() && !asset_; }
    void SetPath(std::string path) {
        path_ = std::move(path);
        asset_.reset();
        loaded_ = false;
    }
    // The asset, loaded on first use; null when the path is empty or the asset cannot be loaded.
    const T* get() const {
        if (!loaded_) {
            loaded_ = true;
            if (!path_.empty())
                asset_ = std::static_pointer_cast<const T>(detail::LoadAsset(typeid(T), path_));
        }
        return asset_.get();
    }
    const T* operator->() const { return get(); }
    std::shared_ptr<const T> shared() const {
        get();
        return asset_;
    }

  private:
    std::string path_;
    mutable std::shared_ptr<const T> asset_;
    mutable bool loaded_ = false;
};

}  // namespace qiv
