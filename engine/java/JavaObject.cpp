/*
 * Makes Java objects from classes registered in C++ and passes calls on them to their class
 * definition. New runs the constructor to get the state, while Make takes a finished state; both
 * find the class through ClassOf. The object shares ownership of its definition, so it goes on
 * working with that one after the registry replaces or removes the class.
 */
#include "engine/java/JavaObject.h"

#include <utility>

#include "engine/java/JavaClassDefinition.h"
#include "engine/java/JavaClasses.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaVM.h"
#include "runtime/Exceptions.h"

namespace Engine {
namespace {

// Never returns null: an unknown name becomes a Java exception.
std::shared_ptr<const JavaClassDefinition> ClassOf(std::string_view className) {
    std::shared_ptr<const JavaClassDefinition> definition = JavaClasses::Find(className);
    if (!definition) throw JavaException("java.lang.ClassNotFoundException", std::string(className));
    return definition;
}

}  // namespace

std::shared_ptr<JavaObject> JavaObject::New(std::string_view className,
                                            std::initializer_list<JavaValue> args) {
    // Checked before the lookup, so a detached thread gets InvalidOperationException even for an
    // unknown class. Make has no such check.
    JavaVM::RequireAttached("A Java object made");
    std::shared_ptr<const JavaClassDefinition> definition = ClassOf(className);
    std::any state = definition->Construct(JavaArgs(args.begin(), args.size()));
    return std::make_shared<JavaObject>(std::move(definition), std::move(state));
}

std::shared_ptr<JavaObject> JavaObject::Make(std::string_view className, std::any state) {
    return std::make_shared<JavaObject>(ClassOf(className), std::move(state));
}

JavaObject::JavaObject(std::shared_ptr<const JavaClassDefinition> definition, std::any state)
    : definition_(std::move(definition)), state_(std::move(state)) {
    // Tests the member because the parameter has already been moved from and is empty.
    if (!definition_) throw System::ArgumentNullException("definition");
}

const std::string& JavaObject::ClassName() const noexcept {
    return definition_->Name();
}

bool JavaObject::IsInstanceOf(std::string_view name) const {
    return definition_->IsA(name);
}

JavaValue JavaObject::CallMethod(std::string_view method, std::optional<JavaKind> result, JavaArgs args) {
    JavaVM::RequireAttached("A Java call");
    // The object passes itself along, since the shared definition serves many objects and the
    // state is kept here.
    return definition_->CallMethod(*this, method, result, args);
}

void JavaObject::ThrowStateType() const {
    throw System::InvalidCastException("The Java object of " + ClassName() + " holds state of another type.");
}

}  // namespace Engine
