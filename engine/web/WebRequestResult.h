#pragma once

namespace Engine {

// How a web request ended.
enum class WebRequestResult {
    InProgress,           // not sent yet, or not done
    Success,              // an answer below 400 (or a file that was read)
    ConnectionError,      // no complete answer: refused, unresolved, dropped, timed out, aborted
    ProtocolError,        // the server answered 400 or above
    DataProcessingError,  // the answer arrived but could not be kept (the output file failed)
};

const char* ToString(WebRequestResult result);

}  // namespace Engine
