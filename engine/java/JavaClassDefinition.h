#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/java/JavaDeclaration.h"
#include "engine/java/JavaValue.h"

namespace Engine {

// A Java class or interface implemented in C++, built once and then registered (JavaClasses):
//
//   JavaClassDefinition("com.example.Clock")
//       .StaticField("String ZONE", JavaValue("UTC"))
//       .Static("long Now()", [](JavaArgs) { return JavaValue(std::int64_t{42}); })
//       .Constructor("(int)", [](JavaArgs args) { return std::any(args[0].As<std::int32_t>()); })
//       .Method("int Offset()", [](JavaObject& self, JavaArgs) { return
//       JavaValue(self.State<std::int32_t>()); });
//
// Declarations are Java text (JavaMethodDeclaration); a name may be overloaded. A body raises a
// Java exception by throwing JavaException; anything else it throws reaches the caller as
// java.lang.RuntimeException. Bodies run on the calling thread. Once registered a definition
// changes no more, except for the values of its static fields (locked).
class JavaClassDefinition {
public:
    using StaticBody = std::function<JavaValue(JavaArgs)>;
    using MethodBody = std::function<JavaValue(JavaObject& self, JavaArgs)>;
    // Answers the new object's C++ state.
    using ConstructorBody = std::function<std::any(JavaArgs)>;

    explicit JavaClassDefinition(std::string name);

    JavaClassDefinition& AsInterface();
    JavaClassDefinition& Implements(std::string interfaceName);
    JavaClassDefinition& Static(std::string_view declaration, StaticBody body);
    JavaClassDefinition& StaticField(std::string_view declaration, JavaValue initial = {});
    JavaClassDefinition& Constructor(std::string_view parameters, ConstructorBody body);
    JavaClassDefinition& Method(std::string_view declaration, MethodBody body);
    // A method an interface declares (proxies implement it).
    JavaClassDefinition& Method(std::string_view declaration);

    const std::string& Name() const noexcept { return name_; }
    bool IsInterface() const noexcept { return interface_; }
    // This class or interface itself, or an interface it implements.
    bool IsA(std::string_view name) const;

    // The calls JavaClass, JavaObject and JavaProxy make. A method or field that is not there
    // (by name, argument kinds and result kind) throws JavaException NoSuchMethodError or
    // NoSuchFieldError.
    JavaValue CallStatic(std::string_view method, std::optional<JavaKind> result, JavaArgs args) const;
    JavaValue CallMethod(JavaObject& self, std::string_view method, std::optional<JavaKind> result,
                         JavaArgs args) const;
    std::any Construct(JavaArgs args) const;
    JavaValue GetStatic(std::string_view field, std::optional<JavaKind> kind) const;
    void SetStatic(std::string_view field, JavaValue value) const;
    // The declaration of an interface method fitting the call, or null.
    const JavaMethodDeclaration* FindDeclared(std::string_view method, JavaArgs args) const;

private:
    template <class Body>
    struct Entry {
        JavaMethodDeclaration declaration;
        Body body;
    };
    struct Fields;

    template <class Body>
    static const Entry<Body>* Find(const std::vector<Entry<Body>>& entries, std::string_view method,
                                   JavaArgs args, std::optional<JavaKind> result);
    [[noreturn]] void NoSuchMethod(std::string_view kind, std::string_view method, JavaArgs args,
                                   std::optional<JavaKind> result) const;

    std::string name_;
    bool interface_ = false;
    std::vector<std::string> interfaces_;
    std::vector<Entry<StaticBody>> statics_;
    std::vector<Entry<MethodBody>> methods_;
    std::vector<Entry<ConstructorBody>> constructors_;
    std::shared_ptr<Fields> fields_;
};

}  // namespace Engine
