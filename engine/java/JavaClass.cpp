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
    Resolve(name_, "java.lang.ClassNotFoundException");
}

JavaValue JavaClass::Call(std::string_view method, std::optional<JavaKind> result, JavaArgs args) const {
    JavaVM::RequireAttached("A Java call");
    return Resolve(name_, "java.lang.NoClassDefFoundError")->CallStatic(method, result, args);
}

JavaValue JavaClass::GetField(std::string_view field, std::optional<JavaKind> kind) const {
    JavaVM::RequireAttached("A Java field read");
    return Resolve(name_, "java.lang.NoClassDefFoundError")->GetStatic(field, kind);
}

void JavaClass::SetStatic(std::string_view field, JavaValue value) const {
    JavaVM::RequireAttached("A Java field write");
    Resolve(name_, "java.lang.NoClassDefFoundError")->SetStatic(field, std::move(value));
}

}  // namespace Engine
