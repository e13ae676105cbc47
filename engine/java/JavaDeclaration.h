#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaValue.h"

namespace Engine {

// A declared Java type: a kind, and for objects the class or interface a value must be (empty:
// any object).
struct JavaType {
    JavaKind kind = JavaKind::Void;
    std::string className;
    // className interned (Detail::InternJavaName), null when empty.
    const std::string* classId = nullptr;

    // Whether `value` may be passed where this type is declared: the same kind, or null for
    // strings, arrays and objects; an object must be of the class or implement the interface.
    bool Accepts(const JavaValue& value) const {
        const JavaKind valueKind = value.Kind();
        if (valueKind == kind && kind != JavaKind::Void && (kind != JavaKind::Object || !classId)) return true;
        return AcceptsOther(value);
    }
    // The answer a caller gets when nothing better can be given: false, 0, or null.
    JavaValue Neutral() const;
    // "int", "String[]", "com.example.Callback".
    std::string ToString() const;

private:
    bool AcceptsOther(const JavaValue& value) const;
};

// A method as Java declares it, read from text such as "boolean IsReady(String, int)" or, for a
// constructor, "(String, int)". Types: void, boolean, int, long, float, String (also
// java.lang.String), String[], Object (also java.lang.Object) or a class name in dotted form.
// Bad text throws ArgumentException naming it.
struct JavaMethodDeclaration {
    JavaType result;
    std::string name;
    std::vector<JavaType> parameters;

    static JavaMethodDeclaration Parse(std::string_view text);
    static JavaMethodDeclaration ParseConstructor(std::string_view text);

    // The arguments fit the parameters, and the result is of the wanted kind (any when none).
    bool Accepts(JavaArgs args, std::optional<JavaKind> wantedResult) const;
    std::string ToString() const;
};

// A field as Java declares it: "String RELEASE".
struct JavaFieldDeclaration {
    JavaType type;
    std::string name;

    static JavaFieldDeclaration Parse(std::string_view text);
};

}  // namespace Engine
