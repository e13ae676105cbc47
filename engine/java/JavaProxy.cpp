/*
 * Lets Java call a C++ object through a registered interface. The constructor resolves the
 * interface once and keeps it; Invoke then checks the thread, finds the declared method, runs the
 * subclass's OnInvoke and checks its answer against the declared result. Refused calls, unfit
 * answers and exceptions from OnInvoke are logged and answered with a neutral value.
 */
#include "engine/java/JavaProxy.h"

#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/java/JavaClassDefinition.h"
#include "engine/java/JavaClasses.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaNames.h"
#include "engine/java/JavaVM.h"
#include "runtime/Exceptions.h"

namespace Engine {

JavaProxy::JavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {
    JavaVM::RequireAttached("A Java proxy made");
    interface_ = JavaClasses::Find(javaInterface_);
    if (!interface_ || !interface_->IsInterface())
        throw JavaException("java.lang.ClassNotFoundException",
                            interface_ ? javaInterface_ + " is a class, not an interface" : javaInterface_);
    // JavaType::AcceptsOther compares this pointer with a parameter's classId, so both must come
    // from InternJavaName.
    interfaceId_ = Detail::InternJavaName(javaInterface_);
}

JavaProxy::~JavaProxy() = default;

JavaValue JavaProxy::Invoke(std::string_view method, JavaArgs args) noexcept {
    // Declared outside the try so that the final return still knows the result type after an
    // exception; it stays null if the failure came before the lookup finished.
    const JavaMethodDeclaration* declared = nullptr;
    try {
        if (!JavaVM::IsCurrentThreadAttached()) {
            Debug::LogError(
                fmt::format("Java proxy {}: {} called on a thread that is not attached to the Java VM; "
                            "not run.",
                            javaInterface_, method));
            return {};
        }
        declared = interface_->FindDeclared(method, args);
        if (!declared) {
            Debug::LogError(fmt::format("Java proxy {}: the interface declares no {}{}; not run.",
                                        javaInterface_, method, DescribeKinds(args)));
            return {};
        }
        JavaValue answer = OnInvoke(method, args);
        // Whatever OnInvoke returned is dropped. This must precede Accepts, which refuses even
        // null for a void type and would log an error.
        if (declared->result.kind == JavaKind::Void) return {};
        if (declared->result.Accepts(answer)) return answer;
        Debug::LogError(fmt::format("Java proxy {}: {} answered {} where it declares {}; answered neutrally.",
                                    javaInterface_, method, answer.Describe(), declared->ToString()));
    } catch (...) {
        std::string what = System::ExceptionToString(std::current_exception());
        // Logging can throw too, and an exception leaving this noexcept function would end the
        // program.
        try {
            Debug::LogError(
                fmt::format("Java proxy {}: {} threw {}; answered neutrally.", javaInterface_, method, what));
        } catch (...) {
        }
    }
    // If a method declared boolean answers a string or null, the caller gets false.
    return declared ? declared->result.Neutral() : JavaValue();
}

}  // namespace Engine
