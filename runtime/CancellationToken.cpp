/*
 * Tokens and registrations are thin handles on one CancellationState: a token shares ownership of
 * it, while a registration holds it weakly, so keeping a registration around does not keep the
 * state alive. A token without a state answers "not canceled" and ignores Register.
 */
#include "runtime/CancellationToken.h"

#include "runtime/CancellationState.h"
#include "runtime/Exceptions.h"

namespace System {

namespace {

// All tokens built as already canceled share this state, so they compare equal to one another.
std::shared_ptr<detail::CancellationState> CanceledState() {
    static const std::shared_ptr<detail::CancellationState> state = [] {
        auto s = std::make_shared<detail::CancellationState>();
        s->Cancel();
        return s;
    }();
    return state;
}

}  // namespace

bool CancellationTokenRegistration::Unregister() {
    auto state = state_.lock();
    // Clearing the link makes a second Unregister or Dispose answer false.
    state_.reset();
    return state && id_ != 0 && state->Unregister(id_);
}

CancellationToken::CancellationToken(bool canceled) {
    if (canceled) state_ = CanceledState();
}

bool CancellationToken::IsCancellationRequested() const {
    return state_ && state_->IsCanceled();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_ || !callback) return {};
    std::uint64_t id = state_->Register(std::move(callback));
    return CancellationTokenRegistration(state_, id);
}

std::stop_token CancellationToken::StopToken() const {
    return state_ ? state_->StopToken() : std::stop_token();
}

}  // namespace System
