/*
 * Keeps data sources in a vector and finds them by a linear scan over their identifiers. Add turns
 * away an identifier that is already held, so lookups can stop at the first match. Saving, closing
 * and deleting run through ForEach, which visits every source before it reports failures.
 */
#include "framework/periphery/storage/DataSourceHub.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "runtime/Exceptions.h"

namespace Modules::Atrium::Storage {

std::vector<IDataSourceHub::DataSourcePtr>::const_iterator DataSourceHub::Find(std::string_view identifier) const {
    return std::find_if(dataSources_.begin(), dataSources_.end(),
                        [identifier](const DataSourcePtr& source) { return source->Identifier() == identifier; });
}

bool DataSourceHub::Contains(std::string_view identifier) const { return Find(identifier) != dataSources_.end(); }

bool DataSourceHub::Remove(std::string_view identifier) {
    const auto found = Find(identifier);
    if (found == dataSources_.end()) return false;
    dataSources_.erase(found);
    return true;
}

IDataSourceHub::DataSourcePtr DataSourceHub::GetDataSource(std::string_view identifier) const {
    const auto found = Find(identifier);
    return found == dataSources_.end() ? nullptr : *found;
}

IDataSourceHub::DataSourcePtr DataSourceHub::operator[](std::string_view identifier) const {
    const auto found = Find(identifier);
    if (found == dataSources_.end())
        throw System::KeyNotFoundException("The given key '" + std::string(identifier) +
                                           "' was not present in the dictionary.");
    return *found;
}

void DataSourceHub::Add(DataSourcePtr source) {
    // Checked first because the next check reads the identifier through the pointer.
    if (!source) throw System::ArgumentNullException("item");
    if (Contains(source->Identifier()))
        throw System::ArgumentException("An item with the same key has already been added. Key: " + source->Identifier());
    dataSources_.push_back(std::move(source));
}

// Compares pointers, not just names: with source A held under "player", another source B also
// named "player" is not contained, and Remove(B) leaves A in place.
bool DataSourceHub::Contains(const DataSourcePtr& source) const {
    return source && GetDataSource(source->Identifier()) == source;
}

bool DataSourceHub::Remove(const DataSourcePtr& source) { return Contains(source) && Remove(source->Identifier()); }

// The snapshot holds a shared_ptr to each source, so one removed during the run stays alive and is
// still visited. An exception is stored and the loop goes on: if the first of three sources
// throws, the other two still run and the aggregate carries one error.
template <class Operation>
void DataSourceHub::ForEach(const char* method, Operation operation) {
    std::vector<std::exception_ptr> errors;
    // a snapshot: an operation may change the hub
    for (const DataSourcePtr& source : Sources()) {
        try {
            operation(*source);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty())
        throw System::AggregateException(std::string("One or more exceptions occurred in method '") + method + "'.",
                                         std::move(errors));
}

// Only exceptions count as failures; a Save that answers false adds nothing to the aggregate.
void DataSourceHub::SaveAll() {
    ForEach("SaveAll", [](IDataSource<>& source) { source.Save(); });
}

void DataSourceHub::CloseAll(bool save) {
    ForEach("CloseAll", [save](IDataSource<>& source) { source.Close(save); });
}

void DataSourceHub::DeleteAll() {
    ForEach("DeleteAll", [](IDataSource<>& source) { source.Delete(); });
}

}  // namespace Modules::Atrium::Storage

CREAMLINE_TYPE(Modules::Atrium::Storage::DataSourceHub, "Modules.Atrium.Storage.DataSourceHub") {
    b.Implements<Modules::Atrium::Storage::IDataSourceHub>().Constructor<>();
}
