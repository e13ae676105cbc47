/*
 * Derives a file name from an identifier and throws the cast errors for the header's conversion
 * templates.
 */
#include "framework/periphery/storage/DataSourceUtilities.h"

#include <fmt/format.h>

#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage::DataSourceUtilities {

// "player" gives "player.dat"; the identifier goes in unchanged.
std::string GetPathFromIdentifier(std::string_view identifier) { return std::string(identifier) + ".dat"; }

// Never returns, so ConvertToDataModel can end on this call without a return value; the message
// takes the stored class from the object itself.
void ThrowModelMismatch(const System::Object& stored, const System::Type& expected) {
    throw System::InvalidCastException(fmt::format("The type if data '{0}' doesn't match expected type of data model '{1}'",
                                                   stored.GetType().FullName(), expected.FullName()));
}

void ThrowSourceMismatch(const IDataSource<>& source, const System::Type& model) {
    throw System::InvalidCastException(fmt::format("Unable to reinterpret a data source of type {0} as data source of type {1}",
                                                   source.GetType().FullName(), model.FullName()));
}

}  // namespace Modules::Atrium::Storage::DataSourceUtilities
