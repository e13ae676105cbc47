/*
 * Reaches the static methods and fields of a named Java class through the definition registered in
 * JavaClasses. Each operation checks that the thread is attached, gets the definition from Current
 * and passes the work on to it.
 */
#include "engine/java/JavaClass.h"

#include <utility>

#include "engine/java/JavaClasses.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaVM.h"

namespace Engine {
namespace {

std::shared_ptr<const JavaClassDefinition> Resolve(const std::string& name, const char* missing) {
    std::shared_ptr<const JavaClassDefinition> definition = JavaClasses::Find(name);
    if (!definition) throw JavaException(missing, name);
    return definition;
}

}  // namespace

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
    JavaVM::RequireAttached("A Java class handle made");
    Resolve(name_, "java.lang.ClassNotFoundException");  // the first lookup installs the defaults
    generation_ = JavaClasses::Generation();             // before the kept lookup: a change meanwhile
    definition_ = Resolve(name_, "java.lang.ClassNotFoundException");  // is seen at the next call
}

// The caller owns `fresh` so that a newly found definition stays alive while its body runs, even
// if the class is unregistered meanwhile. The handle keeps its old generation number, so after any
// registry change each call looks the name up again, and a class that is gone by then raises
// NoClassDefFoundError.
const JavaClassDefinition& JavaClass::Current(std::shared_ptr<const JavaClassDefinition>& fresh) const {
    if (JavaClasses::Generation() == generation_) return *definition_;
    fresh = Resolve(name_, "java.lang.NoClassDefFoundError");
    return *fresh;
}

JavaValue JavaClass::Call(std::string_view method, std::optional<JavaKind> result, JavaArgs args) const {
    JavaVM::RequireAttached("A Java call");
    std::shared_ptr<const JavaClassDefinition> fresh;
    return Current(fresh).CallStatic(method, result, args);
}

JavaValue JavaClass::GetField(std::string_view field, std::optional<JavaKind> kind) const {
    JavaVM::RequireAttached("A Java field read");
    std::shared_ptr<const JavaClassDefinition> fresh;
    return Current(fresh).GetStatic(field, kind);
}

void JavaClass::SetStatic(std::string_view field, JavaValue value) const {
    JavaVM::RequireAttached("A Java field write");
    std::shared_ptr<const JavaClassDefinition> fresh;
    Current(fresh).SetStatic(field, std::move(value));
}

}  // namespace Engine
