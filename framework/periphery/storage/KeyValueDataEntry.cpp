/*
 * Moves one model between its erased value and the text stored under one key. Load and Peek share
 * Read, which fetches the text, decodes it and boxes the result; Save runs the other way and then
 * flushes the storage. Both ask for the serializer's forms on each call and prefer the text form,
 * so what one writes the other can read.
 */
#include "framework/periphery/storage/KeyValueDataEntry.h"

#include <exception>
#include <optional>
#include <utility>

#include "engine/Debug.h"
#include "framework/periphery/serialization/Base64Stream.h"
#include "framework/periphery/storage/StorageDetail.h"
#include "runtime/Exceptions.h"
#include "runtime/crypto/Base64.h"
#include "runtime/io/MemoryStream.h"

namespace Modules::Atrium::Storage {

KeyValueDataEntry::KeyValueDataEntry(std::string key, std::shared_ptr<IKeyValueStorage> storage,
                                     std::shared_ptr<Serialization::ISerializer> serializer,
                                     const System::Type& modelType)
    : key_(std::move(key)), storage_(std::move(storage)), serializer_(std::move(serializer)), modelType_(modelType) {
    // The checks look at the members because the parameters have already been moved from.
    if (Detail::IsBlank(key_)) throw System::ArgumentNullException("key");
    if (!storage_) throw System::ArgumentNullException("storage");
    if (!serializer_) throw System::ArgumentNullException("serializer");
}

bool KeyValueDataEntry::IsExists() { return storage_->ContainsKey(key_); }

void KeyValueDataEntry::Delete() {
    // A missing key changes nothing, so the storage is not saved for it.
    if (storage_->Remove(key_)) storage_->Save();
}

std::shared_ptr<System::Object> KeyValueDataEntry::Read(bool keepAside) {
    // Declared outside the try so that the last handler can tell whether a text was fetched; while
    // it is unset there is nothing to keep aside.
    std::optional<std::string> text;
    try {
        if (!storage_->ContainsKey(key_)) return nullptr;
        // The empty answer has already been logged by UsableForms.
        const auto forms = Detail::UsableForms(*serializer_, "Unsupported serializer type: ");
        if (!forms) return nullptr;
        text = storage_->Get(key_);
        System::Type::Erased value;
        if (forms->text) {
            value = forms->text->Deserialize(*text, modelType_);
        } else {
            // The serializer reads the raw bytes through this decoder, which undoes the Base64
            // that Save applied to them.
            Serialization::Base64Stream decoder(std::make_shared<System::IO::MemoryStream>(*text),
                                                Serialization::Base64StreamMode::Decode);
            value = forms->stream->Deserialize(decoder, modelType_);
        }
        return value ? modelType_.Box(value) : nullptr;
    } catch (const System::ArgumentNullException&) {
        Detail::LogFailure("Failed to get data. Key is null");
    } catch (const System::KeyNotFoundException&) {
        Detail::LogFailure("Failed to get data by key '" + key_ + "'");
    } catch (...) {
        Detail::LogFailure("Failed to deserialize object from data by key '" + key_ + "'. See below for details.");
        if (keepAside && text) KeepAside(*text);
    }
    return nullptr;
}

// The model is encoded completely before the storage is touched, so a serializer failure leaves
// the previous text under the key. False can also come from the storage's own Set or Save, after
// encoding succeeded.
bool KeyValueDataEntry::Save(const System::Type::Erased& model) {
    const auto forms = Detail::UsableForms(*serializer_, "Unsupported serializer type: '");
    if (!forms) return false;
    try {
        std::string text;
        if (forms->text) {
            text = forms->text->Serialize(model, modelType_);
        } else {
            System::IO::MemoryStream bytes;
            forms->stream->Serialize(bytes, model, modelType_);
            text = System::Cryptography::ToBase64(bytes.ToArray());
        }
        storage_->Set(key_, text);
        storage_->Save();
        return true;
    } catch (const System::ArgumentNullException&) {
        Detail::LogFailure("Failed to set data. Key is null.");
    } catch (...) {
        Detail::LogFailure("Failed to serialize object for key '" + key_ + "'. See below for details.");
    }
    return false;
}

// Runs inside Read's handler, so it catches its own failures; otherwise they would escape from
// Load. For key "profile" the text goes to "profile.corrupt", and a later unreadable text of that
// key goes to the same place.
void KeyValueDataEntry::KeepAside(const std::string& text) {
    const std::string aside = key_ + ".corrupt";
    try {
        storage_->Set(aside, text);
        Engine::Debug::LogError("The data under key '" + key_ + "' cannot be read; it is kept under key '" + aside + "'.");
    } catch (...) {
        // Here the exception being handled is the one from Set, not the decoding failure that Read
        // has already logged.
        Detail::LogFailure("Failed to keep the unreadable data under key '" + key_ + "' as '" + aside +
                           "'. See below for details.");
    }
}

}  // namespace Modules::Atrium::Storage
