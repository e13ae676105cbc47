#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace Engine {

// Marks asset types that are scene objects (templates): the store never unloads them. A type
// opts in by specializing this to std::true_type beside its definition.
template <typename T>
struct IsSceneObjectAsset : std::false_type {};

// An asset of any type, as an untyped load answers it: the object and its exact type.
class AnyAsset {
public:
    AnyAsset() = default;

    // Empty when `object` is null.
    template <typename T>
    static AnyAsset Of(std::shared_ptr<T> object) {
        AnyAsset asset;
        if (object) {
            using Plain = std::remove_cv_t<T>;
            asset.type_ = typeid(Plain);
            asset.sceneObject_ = IsSceneObjectAsset<Plain>::value;
            asset.object_ = std::const_pointer_cast<Plain>(std::move(object));
            asset.throwPointer_ = [](void* pointer) { throw static_cast<Plain*>(pointer); };
        }
        return asset;
    }

    explicit operator bool() const { return object_ != nullptr; }

    // Exact type test: an asset of another type counts as none.
    template <typename T>
    bool Is() const {
        return object_ != nullptr && type_ == std::type_index(typeid(std::remove_cv_t<T>));
    }

    template <typename T>
    std::shared_ptr<T> As() const {
        return Is<T>() ? std::static_pointer_cast<T>(object_) : nullptr;
    }

    // The object as a T when it is one: of exactly T, or of a class publicly and unambiguously
    // derived from T. None otherwise.
    template <typename T>
    std::shared_ptr<T> Cast() const {
        using Plain = std::remove_cv_t<T>;
        if (Is<Plain>()) {
            return std::static_pointer_cast<T>(object_);
        }
        if constexpr (std::is_class_v<Plain>) {
            if (object_ != nullptr) {
                // The erased type is known only to the thrower: matching the thrown pointer to the
                // handler does the derived-to-base conversion (adjusting the address as needed).
                try {
                    throwPointer_(object_.get());
                } catch (Plain* base) {
                    return std::shared_ptr<T>(object_, base);
                } catch (...) {
                }
            }
        }
        return nullptr;
    }

    std::type_index Type() const { return type_; }
    const std::shared_ptr<void>& Object() const { return object_; }
    bool IsSceneObject() const { return sceneObject_; }

    // Same object.
    friend bool operator==(const AnyAsset& a, const AnyAsset& b) { return a.object_ == b.object_; }

private:
    std::shared_ptr<void> object_;
    // Throws the object's address as a pointer to its exact type.
    void (*throwPointer_)(void*) = nullptr;
    std::type_index type_ = typeid(void);
    bool sceneObject_ = false;
};

}  // namespace Engine
