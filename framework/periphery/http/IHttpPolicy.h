#pragma once

#include "framework/periphery/http/IHttpOperation.h"

namespace Http {

// The mark of a decorator that wraps another operation (repeaters, the reachability waiter).
template <class T>
class IHttpPolicy : public IHttpOperation<T> {};

}  // namespace Http
