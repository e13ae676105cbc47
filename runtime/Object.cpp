/*
 * Finds an object's Type through typeid of its dynamic class.
 */
#include "runtime/Object.h"

#include "runtime/Type.h"

namespace System {

const Type& Object::GetType() const { return Type::ForTypeInfo(typeid(*this)); }

}  // namespace System
