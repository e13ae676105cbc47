/*
 * Reads and writes JSON for values whose type is known only as a registry Type, held as
 * type-erased shared pointers. ReadErased and WriteErased try the same kinds in the same order:
 * built-in types, enumerations, sequences, maps, then types with fields. Containers and records
 * recurse through these two for their contents, while built-in types are handed on to JsonTraits.
 * A reader is given a token already fetched, must use up the value behind it and reports through
 * ReadResult; unless that is Value, the pointer it returns is null.
 */
#include "framework/core/json/JsonErased.h"

#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "runtime/DateTime.h"
#include "runtime/Guid.h"

namespace Jotter {

using Erased = System::Type::Erased;
using System::Type;

namespace {

// Reads or writes the C++ type X when `type` is X.
template <class X>
bool ReadAsIf(JSONParser& parser, TOKEN token, const Type& type, Erased& out, ReadResult& result) {
    // False means that nothing was read, so the next candidate type can still try the same token.
    if (type.CppType() == nullptr || *type.CppType() != typeid(X)) return false;
    auto value = std::make_shared<X>();
    result = ReadAs(parser, token, *value);
    if (result == ReadResult::Value) out = value;
    // True means the type was recognised, not that the read succeeded. The token is used up by
    // now, so no other candidate may try it, and out stays null on Null or Mismatch.
    return true;
}

template <class X>
bool WriteAsIf(JSONSerializer& s, const Erased& value, const Type& type) {
    if (type.CppType() == nullptr || *type.CppType() != typeid(X)) return false;
    // The cast relies on the typeid check above, and value must not be null; WriteErased deals
    // with null before it gets here.
    JsonTraits<X>::Write(s, *static_cast<const X*>(value.get()));
    return true;
}

template <class... X>
bool ReadBuiltin(JSONParser& parser, TOKEN token, const Type& type, Erased& out, ReadResult& result) {
    // The fold over || stops at the first X that matches, so at most one reader touches the
    // parser.
    return (ReadAsIf<X>(parser, token, type, out, result) || ...);
}

template <class... X>
bool WriteBuiltin(JSONSerializer& s, const Erased& value, const Type& type) {
    return (WriteAsIf<X>(s, value, type) || ...);
}

// One list serves both reading and writing, which keeps the two in step. Types are matched by
// exact typeid, so long and long long both have to be listed even where they are the same size.
// Plain char travels as a one-character text, while signed char and unsigned char travel as
// numbers.
#define JOTTER_BUILTINS                                                                                              \
    bool, char, signed char, unsigned char, short, unsigned short, int, unsigned int, long, unsigned long, long long, \
        unsigned long long, float, double, std::string, System::Guid, System::DateTime

Erased ReadEnum(JSONParser& parser, TOKEN token, const Type& type, ReadResult& result) {
    std::int64_t number = 0;
    if (token == TOKEN::STRING) {
        std::string name;
        parser.ReadString(name);
        if (!type.TryGetEnumValue(name, number)) {
            parser.Note(fmt::format("'{}' names no member of {}", name.substr(0, 32), type.FullName()));
            // An unknown name is dropped, unlike a malformed number below, which becomes 0.
            result = ReadResult::Mismatch;
            return nullptr;
        }
    } else if (token == TOKEN::NUMBER) {
        const std::string_view word = parser.ReadWord();
        switch (detail::FitInteger(word, number)) {
            case detail::IntegerFit::Fits: break;
            case detail::IntegerFit::NotAnInteger:
                detail::NoteBadNumber<std::int64_t>(parser, word);
                // A word such as 2.5 is noted and then goes on as number 0, whereas a whole number
                // beyond 64 bits is dropped.
                number = 0;
                break;
            case detail::IntegerFit::OutOfRange:
                detail::NoteOutOfRange<std::int64_t>(parser, word);
                result = ReadResult::Mismatch;
                return nullptr;
        }
        // The round trip finds numbers that fit 64 bits but not the enumeration: with a one-byte
        // unsigned underlying type, 300 would come back as 44. A number inside the range is
        // accepted even if no member has it.
        Erased value = type.EnumFromInt64(number);
        // a number the underlying type cannot hold comes back changed
        if (type.EnumToInt64(value.get()) != number) {
            parser.Note(fmt::format("'{}' is beyond the range of {}; the value is dropped", word.substr(0, 32),
                                    type.FullName()));
            result = ReadResult::Mismatch;
            return nullptr;
        }
        result = ReadResult::Value;
        return value;
    } else {
        result = SkipOrNull(parser, token);
        return nullptr;
    }
    result = ReadResult::Value;
    return type.EnumFromInt64(number);
}

Erased ReadList(JSONParser& parser, TOKEN token, const Type& type, const Type::SequenceOps& ops, ReadResult& result) {
    // The element type is dereferenced for each element below, so a sequence without one is
    // skipped as a mismatch.
    if (token != TOKEN::SQUARED_OPEN || type.ElementType() == nullptr) {
        result = SkipOrNull(parser, token);
        return nullptr;
    }
    parser.Consume();
    // Enter may refuse, and then no Leave is due; after a successful Enter each way out of the
    // loop calls Leave once.
    if (!parser.Enter()) {
        result = ReadResult::Null;
        return nullptr;
    }
    std::vector<Erased> elements;
    for (;;) {
        TOKEN t = parser.NextToken();
        // Commas are stepped over and not counted, so [1,,2,] reads as two elements.
        if (t == TOKEN::COMMA) continue;
        if (t == TOKEN::SQUARED_CLOSE) break;
        if (t == TOKEN::NONE) {
            if (!parser.Failed()) parser.Note("an array is cut short");
            parser.Leave();
            result = ReadResult::Null;
            return nullptr;
        }
        ReadResult r = ReadResult::Null;
        Erased element = ReadErased(parser, t, *type.ElementType(), r);
        if (r == ReadResult::Mismatch) {
            parser.Note("an array element of another type was dropped");
            // A dropped element leaves no gap: for a list of integers, [1,"x",3] gives two
            // elements, 1 and 3. A null element is kept, as a null pointer handed to ops.make.
            continue;
        }
        elements.push_back(std::move(element));
    }
    parser.Leave();
    result = ReadResult::Value;
    return ops.make(elements);
}

Erased ReadKey(JSONParser& parser, TOKEN token, const Type& keyType) {
    std::string text;
    if (token == TOKEN::STRING) {
        parser.ReadString(text);
    } else if (token == TOKEN::NUMBER) {
        text.assign(parser.ReadWord());
    } else {
        return nullptr;
    }
    // the key's text read again as the key type
    std::string quoted = text;
    // The inner parser needs text it can tokenise. For a string or enumeration key the quotes and
    // escapes are put back, so that it sees a string token; for an integer key the text 12 is left
    // bare and is read as a number.
    if (keyType.IsEnum() || (keyType.CppType() != nullptr && *keyType.CppType() == typeid(std::string))) {
        JSONSerializer q;
        q.WriteString(text);
        quoted = std::move(q.builder);
    }
    JSONParser inner(quoted);
    ReadResult r = ReadResult::Null;
    Erased key = ReadErased(inner, inner.NextToken(), keyType, r);
    // The error check matters because a malformed number still reads as Value with 0; without it
    // such a key could pass as 0.
    return r == ReadResult::Value && !inner.HasError() ? key : nullptr;
}

Erased ReadMap(JSONParser& parser, TOKEN token, const Type& type, const Type::MapOps& ops, ReadResult& result) {
    const auto& args = type.GenericArguments();
    // The loop below uses args[0] for the key and args[1] for the value, hence the demand for
    // exactly two arguments. A type that cannot be instantiated is skipped in the same way.
    Erased map = token == TOKEN::CURLY_OPEN && args.size() == 2 ? type.CreateInstance() : nullptr;
    if (!map) {
        result = SkipOrNull(parser, token);
        return nullptr;
    }
    parser.Consume();
    if (!parser.Enter()) {
        result = ReadResult::Null;
        return nullptr;
    }
    for (;;) {
        TOKEN t = parser.NextToken();
        if (t == TOKEN::COMMA) continue;
        if (t == TOKEN::CURLY_CLOSE) break;
        Erased key = t == TOKEN::NONE ? nullptr : ReadKey(parser, t, *args[0]);
        // After a bad key or a missing colon the place of the next entry is unknown, so the whole
        // map is given up and the entries read so far are discarded.
        if (!key || parser.NextToken() != TOKEN::COLON) {
            if (!parser.Failed()) parser.Note(t == TOKEN::NONE ? "an object is cut short" : "an object key or its ':' cannot be read");
            parser.Leave();
            result = ReadResult::Null;
            return nullptr;
        }
        parser.Consume();
        ReadResult r = ReadResult::Null;
        Erased value = ReadErased(parser, parser.NextToken(), *args[1], r);
        if (r == ReadResult::Mismatch) {
            parser.Note("an object entry of another type was dropped");
            continue;
        }
        // This also runs for a JSON null, with value as a null pointer; only a mismatched entry is
        // left out.
        ops.set(map.get(), key, value);
    }
    parser.Leave();
    result = ReadResult::Value;
    return map;
}

Erased ReadRecord(JSONParser& parser, TOKEN token, const Type& type, ReadResult& result) {
    Erased object = token == TOKEN::CURLY_OPEN ? type.CreateInstance() : nullptr;
    if (!object) {
        result = SkipOrNull(parser, token);
        return nullptr;
    }
    result = ReadRecordFields(parser, token, [&](std::string_view key, TOKEN vt) {
        const Type::FieldInfo* field = type.FindField(key);
        if (field == nullptr || field->isStatic) {  // input never sets static state
            // The value of an ignored name must still be read, or the walk would take it for the
            // next key.
            parser.ParseByToken(vt);
            return;
        }
        ReadResult r = ReadResult::Null;
        Erased value = ReadErased(parser, vt, *field->type, r);
        // On Null or Mismatch the field keeps whatever CreateInstance gave it.
        if (r == ReadResult::Value) field->SetValue(object.get(), value);
    });
    // An object cut short is discarded whole, even if some of its fields were already set.
    return result == ReadResult::Value ? object : nullptr;
}

}  // namespace

Erased ReadErased(JSONParser& parser, TOKEN token, const Type& type, ReadResult& result) {
    Erased out;
    if (ReadBuiltin<JOTTER_BUILTINS>(parser, token, type, out, result)) return out;
    if (type.IsEnum()) return ReadEnum(parser, token, type, result);
    if (const Type::SequenceOps* ops = type.Sequence()) return ReadList(parser, token, type, *ops, result);
    if (const Type::MapOps* ops = type.Map()) return ReadMap(parser, token, type, *ops, result);
    if (!type.AllFields().empty()) return ReadRecord(parser, token, type, result);
    parser.Note(fmt::format("{} cannot be read from JSON", type.FullName()));
    parser.ParseByToken(token);
    // The value has been read past, so the container or record around it can drop this one and
    // carry on.
    result = ReadResult::Mismatch;
    return nullptr;
}

void WriteErased(JSONSerializer& s, const Erased& value, const Type& type) {
    if (!value) {
        s.WriteNull();
        return;
    }
    if (WriteBuiltin<JOTTER_BUILTINS>(s, value, type)) return;
    if (type.IsEnum()) {
        const std::int64_t number = type.EnumToInt64(value.get());
        // The number is written when names are switched off or when no member has this number;
        // ReadEnum takes either form.
        const std::string* name = JSONSerializer::SerializeEnumAsString ? type.GetEnumName(number) : nullptr;
        if (name != nullptr) {
            s.WriteString(*name);
        } else {
            s.WriteInt(number);
        }
        return;
    }
    if (const Type::SequenceOps* ops = type.Sequence()) {
        s.Raw('[');
        const std::size_t count = ops->count(value.get());
        for (std::size_t i = 0; i < count; ++i) {
            if (i != 0) s.Raw(',');
            WriteErased(s, ops->get(value.get(), i), *type.ElementType());
        }
        s.Raw(']');
        return;
    }
    if (const Type::MapOps* ops = type.Map()) {
        const auto& args = type.GenericArguments();
        s.Raw('{');
        bool first = true;
        ops->forEach(value.get(), [&](const Erased& key, const Erased& item) {
            if (!first) s.Raw(',');
            first = false;
            JSONSerializer k;
            WriteErased(k, key, *args[0]);
            // Text, and enumerations written by name, come out already quoted and are copied as
            // they are. A numeric key such as 5 comes out bare and is quoted here.
            if (!k.builder.empty() && k.builder.front() == '"') {
                s.builder.append(k.builder);
            } else {
                s.WriteString(k.builder);  // every key is quoted
            }
            s.Raw(':');
            WriteErased(s, item, *args[1]);
        });
        s.Raw('}');
        return;
    }
    const Type* runtime = &type;
    // The value may be of a class derived from the declared one. MostDerived supplies both the
    // runtime type and the pointer that goes with it, so the getters below take object and not
    // value.
    const Erased object = type.MostDerived(value, &runtime);
    s.Raw('{');
    bool first = true;
    for (const Type::FieldInfo* field : runtime->AllFields()) {
        if (field->isStatic) continue;
        const Erased item = field->GetValue(object.get());
        // Skipping before first is cleared keeps the commas right when leading fields are null. On
        // reading, an absent name leaves the field as constructed.
        if (!item) continue;  // null fields are left out
        if (!first) s.Raw(',');
        first = false;
        s.WriteString(field->name);
        s.Raw(':');
        WriteErased(s, item, *field->type);
    }
    s.Raw('}');
}

}  // namespace Jotter
