#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/Object.h"
#include "runtime/Type.h"

namespace Modules::General::Serialization {

// The markers (attribute objects, FieldAttributes.h) on the fields a type declares, declared in
// the type's registration beside its fields:
//
//   CREAMLINE_TYPE(Game::Cake, "Game.Cake") {
//       b.Field("icing", &Game::Cake::icing)
//           .Declare(FieldMarkers(b.Self()).Mark("icing", std::make_shared<OverrideAttribute>()));
//   }
//
// A table covers only the fields of the type that declares it; each base declares its own.
// Immutable once registered; any thread.
class FieldMarkers {
public:
    explicit FieldMarkers(const System::Type& declaringType) : declaringType_(&declaringType) {}

    FieldMarkers& Mark(std::string field, std::shared_ptr<System::Object> attribute) {
        marks_.emplace_back(std::move(field), std::move(attribute));
        return *this;
    }

    const System::Type& DeclaringType() const noexcept { return *declaringType_; }

    // Whether the field carries a marker of the attribute type or of a type derived from it.
    bool Has(std::string_view field, const System::Type& attribute) const;
    // The markers of a field declared by `type`, through the table that type itself declares.
    static bool FieldHas(const System::Type::FieldInfo& field, const System::Type& attribute);

private:
    const System::Type* declaringType_;
    std::vector<std::pair<std::string, std::shared_ptr<System::Object>>> marks_;
};

}  // namespace Modules::General::Serialization
