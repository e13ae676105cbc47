#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "framework/core/json/JSONCustomConverter.h"
#include "framework/core/json/JSONParser.h"
#include "framework/core/json/JSONSerializer.h"
#include "framework/core/json/JsonTraits.h"
#include "framework/core/json/JsonErased.h"
#include "framework/core/json/JsonValue.h"

namespace Jotter {

// The framework's small JSON reader and writer.
//   std::string text = Json::Serialize(record);
//   auto record = Json::Deserialize<Reward>(text);     // T{} for null or unreadable text
//   JsonValue any = Json::Deserialize(text);            // untyped
// Problems in the input are written to the engine's error log; reading never throws.
class Json {
public:
    using ConverterMap = std::map<std::type_index, std::shared_ptr<const JSONCustomConverter>>;
    using TagConverterMap = std::map<std::string, std::shared_ptr<const JSONCustomConverter>, std::less<>>;

    template <class T>
    static std::string Serialize(const T& obj) {
        JSONSerializer serializer;
        JsonTraits<T>::Write(serializer, obj);
        return std::move(serializer.builder);
    }
    static std::string Serialize(const char* obj) { return Serialize<const char*>(obj); }

    // Untyped reading; null for the empty text.
    static JsonValue Deserialize(std::string_view json);

    template <class T>
    static T Deserialize(std::string_view json) {
        T value{};
        TryDeserialize(json, value, nullptr, true);
        return value;
    }

    // Reads json into value. False when the text held a problem (kept in *error when given;
    // logged when log is set). A null or stopped reading leaves value as it was; *read tells
    // whether value was set (a reading with small problems, such as a dropped field, still sets it).
    template <class T>
    static bool TryDeserialize(std::string_view json, T& value, std::string* error = nullptr, bool log = false,
                               bool* read = nullptr) {
        JSONParser parser(json);
        T result{};
        const ReadResult outcome = ReadAs(parser, parser.NextToken(), result);
        if (parser.HasError()) {
            if (error != nullptr) *error = parser.Error();
            if (log) LogProblem(parser.Error());
        }
        const bool set = !parser.Failed() && outcome == ReadResult::Value;
        if (set) value = std::move(result);
        if (read != nullptr) *read = set;
        return !parser.HasError() && outcome != ReadResult::Mismatch;
    }

    // Through the type registry, for a type known at run time: the value read as `type` (null
    // for null or unreadable text, logged), and the JSON of an erased value of `type`.
    static System::Type::Erased Deserialize(std::string_view json, const System::Type& type);
    static std::string Serialize(const System::Type::Erased& value, const System::Type& type);

    // Writes the value's JSON and its type to the framework's debug log, which this build compiles out.
    template <class T>
    static void SerializeTest(const T&) {}

    // Converters by type and by "__type" tag, filled on first use.
    static const ConverterMap& JsonConverters();
    static const TagConverterMap& JsonConvertersString();
    static const JSONCustomConverter* FindConverter(std::type_index type);
    static const JSONCustomConverter* FindConverter(std::string_view tag);

private:
    static void LogProblem(const std::string& problem);
};

}  // namespace Jotter
