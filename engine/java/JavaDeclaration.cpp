/*
 * Turns Java declarations written as text into JavaType, JavaMethodDeclaration and
 * JavaFieldDeclaration values, and matches Java values against them. A method text is first split
 * at its parentheses; its head gives the result type and name, its list the parameter types, and
 * all types go through ParseType. Bad text ends in Bad, which quotes the declaration in an
 * ArgumentException. Matching starts in the inline JavaType::Accepts, which settles the plain
 * cases by kind and leaves null, named classes and mismatches to AcceptsOther.
 */
#include "engine/java/JavaDeclaration.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/java/JavaNames.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaProxy.h"
#include "runtime/Exceptions.h"

namespace Engine {
namespace {

// The result is a view into the caller's text, so it lives no longer than that text. The casts to
// unsigned char matter: std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Checks one Java identifier, or with `dotted` several joined by dots. `start` is true while the
// next character must open a part, so "a..b", ".a", "a." and "1a" fail while "com.example.Clock2"
// passes.
bool IsName(std::string_view text, bool dotted) {
    if (text.empty()) return false;
    bool start = true;
    for (char c : text) {
        if (dotted && c == '.') {
            if (start) return false;
            start = true;
            continue;
        }
        bool letter = std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
        if (!letter && (start || !std::isdigit(static_cast<unsigned char>(c)))) return false;
        start = false;
    }
    // Still at a start here means the text ended in a dot.
    return !start;
}

[[noreturn]] void Bad(std::string_view declaration, std::string_view why) {
    throw System::ArgumentException(fmt::format("Bad Java declaration '{}': {}.", declaration, why),
                                    "declaration");
}

// `declaration` is the whole text, used only in error messages. `allowVoid` is true just for
// method results.
JavaType ParseType(std::string_view text, std::string_view declaration, bool allowVoid) {
    text = Trim(text);
    JavaType type;
    if (text == "void") {
        if (!allowVoid) Bad(declaration, "void is no parameter type");
        type.kind = JavaKind::Void;
    } else if (text == "boolean") {
        type.kind = JavaKind::Boolean;
    } else if (text == "int") {
        type.kind = JavaKind::Int;
    } else if (text == "long") {
        type.kind = JavaKind::Long;
    } else if (text == "float") {
        type.kind = JavaKind::Float;
    } else if (text == "String" || text == "java.lang.String") {
        type.kind = JavaKind::String;
    } else if (text == "String[]" || text == "java.lang.String[]") {
        type.kind = JavaKind::StringArray;
    } else if (text == "Object" || text == "java.lang.Object") {
        // className stays empty, which means any object is accepted.
        type.kind = JavaKind::Object;
    } else if (IsName(text, true) && text != "double" && text != "short" && text != "byte" &&
               text != "char") {
        type.kind = JavaKind::Object;
        // className and classId must be set together: Accepts tests classId and AcceptsOther tests
        // className to see whether a class is demanded.
        type.className = std::string(text);
        type.classId = Detail::InternJavaName(text);
    } else {
        Bad(declaration, fmt::format("'{}' is not a type the bridge carries", text));
    }
    return type;
}

std::vector<JavaType> ParseParameters(std::string_view list, std::string_view declaration) {
    std::vector<JavaType> parameters;
    list = Trim(list);
    // Blank text means no parameters; without this return the loop would parse one empty type and
    // throw.
    if (list.empty()) return parameters;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = list.find(',', start);
        // At the last parameter `comma` is npos, and substr cuts the huge length to the end of the
        // list. An empty piece, as in "int,", is refused by ParseType.
        parameters.push_back(ParseType(list.substr(start, comma - start), declaration, false));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parameters;
}

// Splits "<head>(<list>)" and checks the shape.
void SplitCall(std::string_view text, std::string_view& head, std::string_view& list) {
    std::string_view trimmed = Trim(text);
    std::size_t open = trimmed.find('(');
    // The npos test comes first because back() is undefined on empty text.
    if (open == std::string_view::npos || trimmed.back() != ')' ||
        trimmed.find('(', open + 1) != std::string_view::npos)
        Bad(text, "expected a parameter list in parentheses at the end");
    head = Trim(trimmed.substr(0, open));
    // The 2 takes off both parentheses: "f(int)" has size 6 and open 1, so 3 characters from index
    // 2 give "int".
    list = trimmed.substr(open + 1, trimmed.size() - open - 2);
}

}  // namespace

// Reached when the inline Accepts could not say yes by kind alone. Null fits the reference kinds
// only, never a primitive or void.
bool JavaType::AcceptsOther(const JavaValue& value) const {
    if (value.IsNull())
        return kind == JavaKind::String || kind == JavaKind::StringArray || kind == JavaKind::Object;
    if (value.Kind() != kind) return false;
    // The dereferences below need non-null pointers; the JavaValue constructors turn a null object
    // or proxy into Java null, handled above.
    if (kind != JavaKind::Object || className.empty()) return true;
    const JavaValue::Storage& v = value.Get();
    if (const auto* object = std::get_if<std::shared_ptr<JavaObject>>(&v))
        return (*object)->IsInstanceOf(className);
    // A proxy matches only the exact interface it was made for, by comparing interned pointers. An
    // object is instead asked by name, so its class can also answer for interfaces.
    if (const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&v))
        return (*proxy)->JavaInterfaceId() == classId;
    return false;
}

JavaValue JavaType::Neutral() const {
    switch (kind) {
        case JavaKind::Boolean:
            return JavaValue(false);
        case JavaKind::Int:
            return JavaValue(std::int32_t{0});
        case JavaKind::Long:
            return JavaValue(std::int64_t{0});
        case JavaKind::Float:
            return JavaValue(0.0f);
        // Void, strings, arrays and objects all answer Java null.
        default:
            return JavaValue();
    }
}

std::string JavaType::ToString() const {
    if (kind == JavaKind::Object && !className.empty()) return className;
    // The qualification is needed because the member ToString hides the free function.
    return std::string(Engine::ToString(kind));
}

JavaMethodDeclaration JavaMethodDeclaration::Parse(std::string_view text) {
    std::string_view head, list;
    SplitCall(text, head, list);
    // The last blank separates type from name: in "boolean IsReady" it is at index 7. The head is
    // already trimmed, so a name always follows it.
    std::size_t space = head.find_last_of(" \t");
    if (space == std::string_view::npos) Bad(text, "expected a result type and a name");
    JavaMethodDeclaration declaration;
    declaration.result = ParseType(head.substr(0, space), text, true);
    declaration.name = std::string(Trim(head.substr(space + 1)));
    if (!IsName(declaration.name, false))
        Bad(text, fmt::format("'{}' is not a method name", declaration.name));
    declaration.parameters = ParseParameters(list, text);
    return declaration;
}

JavaMethodDeclaration JavaMethodDeclaration::ParseConstructor(std::string_view text) {
    std::string_view head, list;
    SplitCall(text, head, list);
    if (!head.empty()) Bad(text, "a constructor declares only its parameters");
    JavaMethodDeclaration declaration;
    // IsName refuses angle brackets, so Parse can never produce this name for an ordinary method.
    // The result keeps its default kind, Void.
    declaration.name = "<init>";
    declaration.parameters = ParseParameters(list, text);
    return declaration;
}

bool JavaMethodDeclaration::Accepts(JavaArgs args, std::optional<JavaKind> wantedResult) const {
    // The result kind must match exactly; no number is widened, and a wanted Object says nothing
    // about the class.
    if (wantedResult && *wantedResult != result.kind) return false;
    if (args.size() != parameters.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i)
        if (!parameters[i].Accepts(args[i])) return false;
    return true;
}

// Gives the form Parse reads, with short type names: "java.lang.String" comes back as "String". A
// constructor reads "void <init>(...)".
std::string JavaMethodDeclaration::ToString() const {
    std::string text = result.ToString() + " " + name + "(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i) text += ", ";
        text += parameters[i].ToString();
    }
    return text + ")";
}

JavaFieldDeclaration JavaFieldDeclaration::Parse(std::string_view text) {
    std::string_view trimmed = Trim(text);
    // "String RELEASE" splits at index 6; the trim above keeps a trailing blank from being taken
    // as the separator.
    std::size_t space = trimmed.find_last_of(" \t");
    if (space == std::string_view::npos) Bad(text, "expected a type and a name");
    JavaFieldDeclaration field;
    field.type = ParseType(trimmed.substr(0, space), text, false);
    field.name = std::string(Trim(trimmed.substr(space + 1)));
    if (!IsName(field.name, false)) Bad(text, fmt::format("'{}' is not a field name", field.name));
    return field;
}

}  // namespace Engine
