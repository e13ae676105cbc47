/*
 * Finds fields, properties and methods by name and supplies the untyped half of the delegate
 * helpers. The three finders share Search, which walks from a type up through its bases and moves
 * the object pointer along, so a member comes back with the part of the object its accessor
 * expects. GetFieldInfo and GetPropertyInfo drop that part, while the templates in the header use
 * it to read, write or bind.
 */
#include "framework/core/utilities/ReflectionHelper.h"

namespace Modules::Atrium::Reflection {

namespace {

// The members T itself declares, not those it inherits from a base.
const MemberTable* OwnTable(const System::Type& type) {
    const MemberTable* table = type.GetDeclaration<MemberTable>();
    const System::Type* base = type.BaseType();
    // A table identical to the base's was inherited. Answering null postpones the match until
    // Search reaches the base, when the object pointer has been moved to the base's part; the
    // accessors cast that pointer straight to the declaring type, so matching earlier would hand
    // them the wrong address.
    if (table != nullptr && base != nullptr && base->GetDeclaration<MemberTable>() == table) return nullptr;
    return table;
}

// Searches `type` and then its bases with `pick` (the type, whether static members are wanted ->
// the member or null), moving the object's pointer to each base's part on the way.
template <class M, class Pick>
detail::Found<M> Search(const System::Type* type, const void* obj, Pick pick) {
    void* part = const_cast<void*>(obj);
    for (const System::Type* t = type; t != nullptr;) {
        // The nearest type wins: if a type and its base both declare a matching Count, the base's
        // is not reached. A member that `pick` rejects, such as a static one when an instance one
        // is wanted, hides nothing.
        if (const M* member = pick(*t)) return {member, part};
        const System::Type* base = t->BaseType();
        if (base == nullptr) break;
        // A base may lie at an offset within the object: 16 bytes in, a part at 1000 becomes 1016.
        // A null part has nothing to move and stays null all the way up.
        if (part != nullptr) {
            // A non-owning erased pointer, so the registry's upcast can move it.
            part = t->Cast(Erased(Erased(), part), *base).get();
            // Going on with a null part would return an instance member with no object to use it
            // on.
            if (part == nullptr) break;
        }
        t = base;
    }
    return {};
}

// Public is required, and then the flag for the member's kind. Public | Static (24) finds static
// methods only; Static alone (8) finds nothing.
bool Wanted(bool isStatic, BindingFlags flags) {
    if (!HasFlag(flags, BindingFlags::Public)) return false;
    return HasFlag(flags, isStatic ? BindingFlags::Static : BindingFlags::Instance);
}

}  // namespace

detail::Found<System::Type::FieldInfo> ReflectionHelper::FindField(const System::Type* type, const void* obj,
                                                                   std::string_view name) {
    // Matching the kind to the object ensures that an instance field is never returned with a null
    // part.
    const bool wantStatic = obj == nullptr;
    return Search<System::Type::FieldInfo>(type, obj,
                                           [&](const System::Type& t) -> const System::Type::FieldInfo* {
                                               for (const auto& field : t.Fields())
                                                   if (field.name == name && field.isStatic == wantStatic)
                                                       return &field;
                                               return nullptr;
                                           });
}

detail::Found<PropertyInfo> ReflectionHelper::FindProperty(const System::Type* type, const void* obj,
                                                           std::string_view name) {
    const bool wantStatic = obj == nullptr;
    auto found = Search<PropertyInfo>(type, obj, [&](const System::Type& t) -> const PropertyInfo* {
        if (const MemberTable* table = OwnTable(t))
            for (const auto& property : table->properties)
                if (property.name == name && property.isStatic == wantStatic) return &property;
        return nullptr;
    });
    return found;
}

detail::Found<MethodInfo> ReflectionHelper::FindMethod(const System::Type* type, const void* obj,
                                                       std::string_view name, BindingFlags flags) {
    // Here the flags choose the kind, not the object, so an instance method can come back with a
    // null part and callers have to check for that. Parameters play no role in the match: among
    // methods of one name in a table, the first registered of a wanted kind is taken.
    return Search<MethodInfo>(type, obj, [&](const System::Type& t) -> const MethodInfo* {
        if (const MemberTable* table = OwnTable(t))
            for (const auto& method : table->methods)
                if (method.name == name && Wanted(method.isStatic, flags)) return &method;
        return nullptr;
    });
}

const System::Type::FieldInfo* ReflectionHelper::GetFieldInfo(const System::Type* type, const void* obj,
                                                              std::string_view fieldName) {
    return FindField(type, obj, fieldName).member;
}

const PropertyInfo* ReflectionHelper::GetPropertyInfo(const System::Type* type, const void* obj,
                                                      std::string_view propertyName) {
    return FindProperty(type, obj, propertyName).member;
}

CompiledMethod ReflectionHelper::CreateDelegateToMethod(const System::Type* objectType,
                                                        std::string_view methodName,
                                                        BindingFlags bindingFlags) {
    const MethodInfo* method = FindMethod(objectType, nullptr, methodName, bindingFlags).member;
    if (method == nullptr) return {};
    // Reached only when the flags include Instance, since the lookup above passes no object.
    if (!method->isStatic)
        throw System::ArgumentException(
            "Static method requires null instance, non-static method requires non-null instance.", "method");
    CompiledMethod compiled;
    compiled.parameters = method->parameters;
    compiled.returnType = method->returnType;
    // Goes through Invoke for its count check, because the arguments arrive untyped; the typed
    // delegates in the header compare signatures beforehand and call the invoker directly. The
    // lambda keeps a pointer to the registered description, which has to outlive the delegate.
    compiled.DynamicInvoke = [method](std::span<const Erased> arguments) {
        return method->Invoke(nullptr, arguments);
    };
    return compiled;
}

// Fills in just what DelegateSignature::Matches compares, the return type and the parameters. The
// result has no invoker and must not be called.
MethodInfo ReflectionHelper::Getter(const PropertyInfo& property) {
    MethodInfo signature;
    signature.returnType = property.type;
    return signature;
}

// An int property yields a void signature with one int parameter, so it matches
// System::Delegate<void(int)> and no other parameter type.
MethodInfo ReflectionHelper::Setter(const PropertyInfo& property) {
    MethodInfo signature;
    signature.returnType = &System::TypeOf<void>();
    signature.parameters.push_back({"value", property.type});
    return signature;
}

}  // namespace Modules::Atrium::Reflection
