/*
 * Holds a Java class as lists of parsed declarations paired with C++ bodies, and carries out calls
 * against them. The builder methods append to the lists and return the same object for chaining. A
 * call picks an entry with Find, runs its body through RunBody and, for methods, tests the answer
 * with CheckResult. Static fields live apart in a locked block, since they alone still change
 * after registration.
 */
#include "engine/java/JavaClassDefinition.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <utility>

#include <fmt/format.h>

#include "engine/java/JavaException.h"
#include "runtime/Exceptions.h"

namespace Engine {

// Held through a shared_ptr, so a definition can be copied or moved despite the mutex, and copies
// share the same field values. It also lets the const SetStatic write. Find does not lock: the
// caller must hold the mutex for as long as it uses the returned pointer.
struct JavaClassDefinition::Fields {
    struct Field {
        JavaFieldDeclaration declaration;
        JavaValue value;
    };
    std::mutex mutex;
    std::vector<Field> items;

    Field* Find(std::string_view name) {
        for (Field& field : items)
            if (field.declaration.name == name) return &field;
        return nullptr;
    }
};

namespace {

// Runs a body: a Java exception passes as it is, anything else becomes a RuntimeException.
template <class F>
auto RunBody(F&& body) {
    try {
        return body();
    } catch (const JavaException&) {
        // Rethrows the same exception object, so its Java class and message reach the caller
        // unchanged.
        throw;
    } catch (const std::exception& e) {
        throw JavaException("java.lang.RuntimeException", e.what());
    } catch (...) {
        throw JavaException("java.lang.RuntimeException", "unknown C++ error");
    }
}

// Called outside RunBody, so a body that answers the wrong type surfaces as
// InvalidOperationException and is not wrapped as a java.lang.RuntimeException. For a void method
// whatever the body answers is let through.
void CheckResult(const JavaMethodDeclaration& declaration, const std::string& className,
                 const JavaValue& value) {
    if (declaration.result.kind == JavaKind::Void || declaration.result.Accepts(value)) return;
    throw System::InvalidOperationException(fmt::format("{}.{} answered {} where its declaration is {}.",
                                                        className, declaration.name, value.Describe(),
                                                        declaration.ToString()));
}

}  // namespace

JavaClassDefinition::JavaClassDefinition(std::string name)
    : name_(std::move(name)), fields_(std::make_shared<Fields>()) {
    // Tests the member, because the parameter has already been moved from.
    if (name_.empty()) throw System::ArgumentException("A Java class needs a name.", "name");
}

JavaClassDefinition& JavaClassDefinition::AsInterface() {
    interface_ = true;
    return *this;
}

JavaClassDefinition& JavaClassDefinition::Implements(std::string interfaceName) {
    interfaces_.push_back(std::move(interfaceName));
    return *this;
}

// Entries are kept in the order added, and Find takes the first that fits. When two overloads
// accept the same arguments, the one declared earlier wins.
JavaClassDefinition& JavaClassDefinition::Static(std::string_view declaration, StaticBody body) {
    statics_.push_back({JavaMethodDeclaration::Parse(declaration), std::move(body)});
    return *this;
}

// A null start value skips the type check and is replaced by the type's neutral value, so leaving
// out `initial` works for a primitive field too.
JavaClassDefinition& JavaClassDefinition::StaticField(std::string_view declaration, JavaValue initial) {
    JavaFieldDeclaration field = JavaFieldDeclaration::Parse(declaration);
    if (!initial.IsNull() && !field.type.Accepts(initial))
        throw System::ArgumentException(
            fmt::format("{}.{} cannot start as {}.", name_, field.name, initial.Describe()), "initial");
    if (initial.IsNull()) initial = field.type.Neutral();
    fields_->items.push_back({std::move(field), std::move(initial)});
    return *this;
}

JavaClassDefinition& JavaClassDefinition::Constructor(std::string_view parameters, ConstructorBody body) {
    constructors_.push_back({JavaMethodDeclaration::ParseConstructor(parameters), std::move(body)});
    return *this;
}

JavaClassDefinition& JavaClassDefinition::Method(std::string_view declaration, MethodBody body) {
    methods_.push_back({JavaMethodDeclaration::Parse(declaration), std::move(body)});
    return *this;
}

// Stores an empty body. FindDeclared still finds such an entry, while CallMethod treats it as
// missing.
JavaClassDefinition& JavaClassDefinition::Method(std::string_view declaration) {
    return Method(declaration, MethodBody());
}

// Compares names only and looks no interface up, so a parent of a listed interface counts only if
// it was passed to Implements itself.
bool JavaClassDefinition::IsA(std::string_view name) const {
    return name == name_ || name == "java.lang.Object" ||
           std::find(interfaces_.begin(), interfaces_.end(), name) != interfaces_.end();
}

// An empty `result` leaves the result kind open; otherwise the declaration must fit it as well as
// the arguments. The returned pointer goes into the vector, so it holds only while no entry is
// added.
template <class Body>
const JavaClassDefinition::Entry<Body>* JavaClassDefinition::Find(const std::vector<Entry<Body>>& entries,
                                                                  std::string_view method, JavaArgs args,
                                                                  std::optional<JavaKind> result) {
    for (const Entry<Body>& entry : entries) {
        // Equal sizes and a non-empty name together make method[0] valid to read.
        const std::string& name = entry.declaration.name;
        // The first letter settles most mismatches without a string comparison.
        if (name.size() != method.size() || (!name.empty() && name[0] != method[0])) continue;
        if (name == method && entry.declaration.Accepts(args, result)) return &entry;
    }
    return nullptr;
}

// Does not return, which is why callers may use their entry pointer right after the check. `kind`
// brings its own trailing space for the message.
void JavaClassDefinition::NoSuchMethod(std::string_view kind, std::string_view method, JavaArgs args,
                                       std::optional<JavaKind> result) const {
    std::string wanted =
        fmt::format("{}{}{}", method, DescribeKinds(args),
                    result ? fmt::format(" answering {}", ToString(*result)) : std::string());
    throw JavaException("java.lang.NoSuchMethodError", fmt::format("{} has no {}{}", name_, kind, wanted));
}

JavaValue JavaClassDefinition::CallStatic(std::string_view method, std::optional<JavaKind> result,
                                          JavaArgs args) const {
    const Entry<StaticBody>* entry = Find(statics_, method, args, result);
    if (!entry) NoSuchMethod("static method ", method, args, result);
    JavaValue value = RunBody([&] { return entry->body(args); });
    CheckResult(entry->declaration, name_, value);
    return value;
}

JavaValue JavaClassDefinition::CallMethod(JavaObject& self, std::string_view method,
                                          std::optional<JavaKind> result, JavaArgs args) const {
    const Entry<MethodBody>* entry = Find(methods_, method, args, result);
    // An entry without a body is only a declaration, so calling it fails like a name that does not
    // exist.
    if (!entry || !entry->body) NoSuchMethod("method ", method, args, result);
    JavaValue value = RunBody([&] { return entry->body(self, args); });
    CheckResult(entry->declaration, name_, value);
    return value;
}

// Constructors are searched under "<init>", the Java VM's name for them, so their parsed
// declarations must carry it. There is no implicit default constructor: a class that declares none
// cannot be made. The std::any goes back as the body made it, with no check of its type.
std::any JavaClassDefinition::Construct(JavaArgs args) const {
    if (interface_) throw JavaException("java.lang.InstantiationException", name_ + " is an interface");
    const Entry<ConstructorBody>* entry = Find(constructors_, "<init>", args, std::nullopt);
    if (!entry) NoSuchMethod("constructor ", "<init>", args, std::nullopt);
    return RunBody([&] { return entry->body(args); });
}

// When a kind is given it must equal the declared one exactly, with no conversion. The value is
// copied out before the lock is released.
JavaValue JavaClassDefinition::GetStatic(std::string_view field, std::optional<JavaKind> kind) const {
    std::lock_guard lock(fields_->mutex);
    Fields::Field* item = fields_->Find(field);
    if (!item || (kind && item->declaration.type.kind != *kind))
        throw JavaException("java.lang.NoSuchFieldError",
                            fmt::format("{} has no static field {}{}", name_, field,
                                        kind ? fmt::format(" of type {}", ToString(*kind)) : std::string()));
    return item->value;
}

// A value of the wrong type raises the same NoSuchFieldError as an unknown name. Unlike
// StaticField, null is not replaced by a neutral value here; the declared type decides whether to
// accept it.
void JavaClassDefinition::SetStatic(std::string_view field, JavaValue value) const {
    std::lock_guard lock(fields_->mutex);
    Fields::Field* item = fields_->Find(field);
    if (!item || !item->declaration.type.Accepts(value))
        throw JavaException("java.lang.NoSuchFieldError", fmt::format("{} has no static field {} taking {}",
                                                                      name_, field, value.Describe()));
    item->value = std::move(value);
}

// The result kind is left open, so the first declaration fitting name and arguments is returned.
// The pointer lives only as long as this definition.
const JavaMethodDeclaration* JavaClassDefinition::FindDeclared(std::string_view method, JavaArgs args) const {
    const Entry<MethodBody>* entry = Find(methods_, method, args, std::nullopt);
    return entry ? &entry->declaration : nullptr;
}

}  // namespace Engine
