/*
 * Checks incoming Java calls and passes their argument to a stored action, with one wrapper per
 * argument kind. A call reaches OnCompleteProxy::OnInvoke, which runs CheckOnComplete, reads the
 * argument if there is one, and calls the wrapper's onComplete. The constructors that take just an
 * action delegate to the others with the kind's DefaultInterface.
 */
#include "framework/core/utilities/JavaCallbackWrappers.h"

#include <fmt/format.h>

#include "runtime/Exceptions.h"

namespace Modules::Atrium::InteropServices::AndroidJni {

void Detail::CheckOnComplete(const std::string& javaInterface, std::string_view method, Engine::JavaArgs args,
                             bool oneArgument) {
    if (method != "onComplete")
        throw System::ArgumentException(fmt::format("No such proxy method: {0}.{1}", javaInterface, method));
    // Only the count is checked; the argument's type is left to As<Arg>(). OnInvoke reads args[0]
    // right after this, so a call without arguments must be stopped here.
    if (args.size() != (oneArgument ? 1u : 0u))
        throw System::ArgumentException(oneArgument ? "onComplete expects one argument of the callback's kind"
                                                    : "onComplete expects no argument");
}

BooleanCallbackWrapper::BooleanCallbackWrapper(System::Action<bool> action)
    : BooleanCallbackWrapper(DefaultInterface, std::move(action)) {}
// Takes the name of another Java interface, whose onComplete must carry a single boolean.
BooleanCallbackWrapper::BooleanCallbackWrapper(std::string javaInterface, System::Action<bool> action)
    : OnCompleteProxy(std::move(javaInterface)), action_(std::move(action)) {}
void BooleanCallbackWrapper::onComplete(bool value) {
    // An empty action is allowed: the Java call is accepted and does nothing.
    if (action_) action_(value);
}

Int32CallbackWrapper::Int32CallbackWrapper(System::Action<std::int32_t> action)
    : Int32CallbackWrapper(DefaultInterface, std::move(action)) {}
Int32CallbackWrapper::Int32CallbackWrapper(std::string javaInterface, System::Action<std::int32_t> action)
    : OnCompleteProxy(std::move(javaInterface)), action_(std::move(action)) {}
void Int32CallbackWrapper::onComplete(std::int32_t value) {
    if (action_) action_(value);
}

StringCallbackWrapper::StringCallbackWrapper(System::Action<std::string> action)
    : StringCallbackWrapper(DefaultInterface, std::move(action)) {}
StringCallbackWrapper::StringCallbackWrapper(std::string javaInterface, System::Action<std::string> action)
    : OnCompleteProxy(std::move(javaInterface)), action_(std::move(action)) {}
void StringCallbackWrapper::onComplete(std::string value) {
    // The parameter is this method's own copy, so it can be moved on to the action.
    if (action_) action_(std::move(value));
}

VoidCallbackWrapper::VoidCallbackWrapper(System::Action<> action)
    : VoidCallbackWrapper(DefaultInterface, std::move(action)) {}
VoidCallbackWrapper::VoidCallbackWrapper(std::string javaInterface, System::Action<> action)
    : OnCompleteProxy(std::move(javaInterface)), action_(std::move(action)) {}
// Nothing to forward: CheckOnComplete has already refused a call that carries an argument.
void VoidCallbackWrapper::onComplete() {
    if (action_) action_();
}

}  // namespace Modules::Atrium::InteropServices::AndroidJni
