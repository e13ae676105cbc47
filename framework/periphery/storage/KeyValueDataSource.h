#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/periphery/serialization/ISerializer.h"
#include "framework/periphery/storage/DataSource.h"
#include "framework/periphery/storage/IKeyValueStorage.h"
#include "framework/periphery/storage/KeyValueDataEntry.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// A data source that keeps its model as text under one key of a key-value storage (the text form
// and the logged failures are those of KeyValueDataEntry). Load and save never throw for storage
// or serializer failures; type checks and construction do. Main thread.
template <class T>
class KeyValueDataSource : public DataSource<T> {
public:
    // ArgumentNullException naming "key" (blank), "storage" or "serializer".
    KeyValueDataSource(std::string identifier, std::string key, std::shared_ptr<IKeyValueStorage> storage,
                       std::shared_ptr<Serialization::ISerializer> serializer)
        : DataSource<T>(std::move(identifier)),
          entry_(std::move(key), std::move(storage), std::move(serializer), System::TypeOf<T>()) {
        System::TypeOf<KeyValueDataSource>();  // makes the registered name known to GetType
    }
    KeyValueDataSource(std::string key, std::shared_ptr<IKeyValueStorage> storage,
                       std::shared_ptr<Serialization::ISerializer> serializer)
        : KeyValueDataSource(std::string(), std::move(key), std::move(storage), std::move(serializer)) {}

    const std::string& Key() const noexcept { return entry_.Key(); }
    const std::shared_ptr<IKeyValueStorage>& Storage() const noexcept { return entry_.Storage(); }
    const std::shared_ptr<Serialization::ISerializer>& Serializer() const noexcept { return entry_.Serializer(); }

    bool IsExists() override { return entry_.IsExists(); }
    // Removes the key and saves the storage, so the data stay deleted after a crash.
    void Delete() override { entry_.Delete(); }

    // The stored model, checked and with its OnAfterLoad run, but not kept and not pointing back
    // at this source; null when there is none.
    std::shared_ptr<T> Peek() {
        return DataSource<T>::Peeked(entry_.Peek());
    }

protected:
    std::shared_ptr<System::Object> LoadDataModel() override { return entry_.Load(); }
    bool SaveDataModel(const std::shared_ptr<T>& model) override { return entry_.Save(System::Erase(model)); }

private:
    KeyValueDataEntry entry_;
};

}  // namespace Modules::Atrium::Storage

template <class T>
struct System::TypeDescription<Modules::Atrium::Storage::KeyValueDataSource<T>> {
    static constexpr std::string_view name = "Modules.Atrium.Storage.KeyValueDataSource`1";
    using GenericArguments = System::TypeList<T>;
    static void Describe(System::TypeBuilder<Modules::Atrium::Storage::KeyValueDataSource<T>>& b) {
        b.template Implements<Modules::Atrium::Storage::IDataSource<>>();
    }
};
