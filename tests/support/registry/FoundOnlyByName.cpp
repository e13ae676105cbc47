#include "runtime/Object.h"
#include "runtime/Type.h"

// A type that no code names: only a lookup by name reaches it, so it is known only when the
// program takes this file's library whole and runs its start-up registration.
namespace Testing {

struct FoundOnlyByName : System::Object {
    int marker = 7;
};

}  // namespace Testing

CREAMLINE_DECLARE_TYPE(Testing::FoundOnlyByName);

CREAMLINE_TYPE(Testing::FoundOnlyByName, "Testing.FoundOnlyByName") {
    b.Constructor<>().Field("marker", &Testing::FoundOnlyByName::marker);
}
