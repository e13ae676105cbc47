#pragma once

#include <memory>
#include <string>

#include "framework/periphery/serialization/ISerializer.h"
#include "framework/periphery/storage/IKeyValueStorage.h"
#include "runtime/Object.h"
#include "runtime/Type.h"

namespace Modules::Atrium::Storage {

// The key of one key-value data source and how its model travels to and from the text stored
// there; the model is an erased value of `modelType`. KeyValueDataSource<T> is the typed face of
// it. Main thread.
//
// The text is the serializer's text form when it has one, else the standard Base64 of its
// stream form. Failures are logged, then answered with nothing or false: "Unsupported serializer
// type: ..." when the serializer has neither form, "Failed to get data. Key is null" or "Failed
// to set data. Key is null." for a missing-argument failure, "Failed to get data by key '<key>'"
// for a key-not-found one, else "Failed to deserialize object from data by key '<key>'. See
// below for details." or "Failed to serialize object for key '<key>'. See below for details.";
// each followed by the failure. A text that cannot be decoded is kept under "<key>.corrupt" when
// loaded (not when peeked), so the next save cannot lose it. Delete removes the key and saves the
// storage at once.
class KeyValueDataEntry {
public:
    // ArgumentNullException naming "key" (blank), "storage" or "serializer".
    KeyValueDataEntry(std::string key, std::shared_ptr<IKeyValueStorage> storage,
                      std::shared_ptr<Serialization::ISerializer> serializer, const System::Type& modelType);

    const std::string& Key() const noexcept { return key_; }
    const std::shared_ptr<IKeyValueStorage>& Storage() const noexcept { return storage_; }
    const std::shared_ptr<Serialization::ISerializer>& Serializer() const noexcept { return serializer_; }

    bool IsExists();
    void Delete();
    std::shared_ptr<System::Object> Load() { return Read(true); }
    std::shared_ptr<System::Object> Peek() { return Read(false); }
    // Stores the text under the key, then saves the storage.
    bool Save(const System::Type::Erased& model);

private:
    std::shared_ptr<System::Object> Read(bool keepAside);
    void KeepAside(const std::string& text);

    std::string key_;
    std::shared_ptr<IKeyValueStorage> storage_;
    std::shared_ptr<Serialization::ISerializer> serializer_;
    const System::Type& modelType_;
};

}  // namespace Modules::Atrium::Storage
