/*
 * Keeps the process-wide registry of runtime type descriptors and answers questions about them:
 * names, bases, casts, enum values, constructors and fields. A type is created and named under one
 * recursive mutex, entered in the lookup maps, and given its details by publishing a member
 * record. Later changes publish a new record instead of editing the old one. Queries read the
 * current record, and casts follow its base and interface links with type-erased pointers.
 * Definitions, constructions and arrays are built on first request and then reused, which lets
 * types be compared by address.
 */
#include "runtime/Type.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace System {

namespace {

// The registry lives for the whole process (never destroyed, so boxes and types stay usable in
// static destructors).
struct Registry {
    // Recursive because building one type asks for others: Definition holds it while NewDefinition
    // calls Definition for an outer type and New locks again. A plain mutex would deadlock there.
    std::recursive_mutex mutex;
    // The entry for a C++ type can be overwritten: a type registered later by name replaces the
    // fallback made for it earlier.
    std::unordered_map<std::type_index, Type*> byCpp;
    // Holds metadata names such as "Ns.Pair`2" as well as display names such as "Ns.Pair<,>". An
    // entry is not replaced once made, so a name keeps giving the same type.
    std::unordered_map<std::string, Type*> byName;
    // Keyed by the addresses of the definition and its arguments, in order. A second type made by
    // ConstructCppType for the same key is not entered here.
    std::map<std::pair<const Type*, std::vector<const Type*>>, Type*> constructed;
    std::map<std::pair<const Type*, int>, Type*> arrays;
    std::vector<const detail::TypeMembers*> published;
    std::vector<const Type*> all;  // every type made, replaced fallbacks included
    int constructing = 0;          // depth of constructions being made
    std::vector<void (*)()> pendingViews;  // view bindings waiting for the outermost construction
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

// A shared record whose address means "nothing published yet". IsPublished compares addresses, so
// a published record counts even when its contents are all defaults.
const detail::TypeMembers& EmptyMembers() {
    static const detail::TypeMembers* empty = new detail::TypeMembers();
    return *empty;
}

std::string DefaultModule(const std::string& ns) {
    // The dot in the prefix keeps a namespace such as "SystemTools" out of the System module.
    if (ns == "System" || ns.starts_with("System.")) return "System";
    return "creamline";
}

// Splits "Ns.Outer+Inner" into namespace and simple name.
void SplitName(std::string_view full, std::string& ns, std::string& name, std::string& declaring) {
    // "A.B.Outer+Mid+Inner" gives namespace "A.B", name "Inner" and declaring name
    // "A.B.Outer+Mid". The dot is searched for before the first plus only, so dots in nested names
    // are left alone.
    auto plus = full.find('+');
    std::string_view first = full.substr(0, plus);
    auto dot = first.rfind('.');
    ns = dot == std::string_view::npos ? std::string() : std::string(first.substr(0, dot));
    auto lastPlus = full.rfind('+');
    if (lastPlus != std::string_view::npos) {
        declaring = std::string(full.substr(0, lastPlus));
        name = std::string(full.substr(lastPlus + 1));
    } else {
        declaring.clear();
        name = std::string(dot == std::string_view::npos ? first : first.substr(dot + 1));
    }
}

// One level of a nested name. arity counts the parameters written on that level, so the arity of a
// whole definition is the sum over its segments.
struct Segment {
    std::string name;
    int arity = 0;
};

// "Ns.Outer`1+Inner`1" -> namespace "Ns", segments Outer/1, Inner/1.
std::vector<Segment> ParseMetadataName(std::string_view metadata, std::string& ns) {
    std::vector<Segment> segments;
    std::size_t start = 0;
    // The comparison includes equality so that an empty name or a trailing '+' still yields one
    // empty part, which the check on base then rejects. For "A+", start becomes 2, equal to the
    // size, and the second pass throws.
    while (start <= metadata.size()) {
        auto plus = metadata.find('+', start);
        std::string_view part =
            metadata.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        Segment s;
        auto tick = part.find('`');
        std::string_view base = part.substr(0, tick);
        if (tick != std::string_view::npos) {
            std::string_view digits = part.substr(tick + 1);
            if (digits.empty()) throw ArgumentException("Invalid generic definition name.", "metadataName");
            for (char c : digits) {
                if (c < '0' || c > '9') throw ArgumentException("Invalid generic definition name.", "metadataName");
                s.arity = s.arity * 10 + (c - '0');
            }
        }
        // The namespace is taken from the outermost segment; a dot in a later segment stays part
        // of its name.
        if (segments.empty()) {
            auto dot = base.rfind('.');
            ns = dot == std::string_view::npos ? std::string() : std::string(base.substr(0, dot));
            base = dot == std::string_view::npos ? base : base.substr(dot + 1);
        }
        if (base.empty()) throw ArgumentException("Invalid generic definition name.", "metadataName");
        s.name = std::string(base);
        segments.push_back(std::move(s));
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    return segments;
}

// Display of a definition's segments with the given arguments (null arguments: unbound).
std::string DisplaySegments(const std::string& ns, const std::vector<Segment>& segments,
                            const std::vector<const Type*>* arguments) {
    std::string out = ns.empty() ? std::string() : ns + ".";
    // Runs on across segments, because the arguments form one flat list. With A and B,
    // "Ns.Outer`1+Inner`1" becomes "Ns.Outer<A>+Inner<B>"; unbound, "Ns.Pair`2" becomes
    // "Ns.Pair<,>". The list must hold as many arguments as the arities add up to.
    std::size_t next = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) out += '+';
        out += segments[i].name;
        if (segments[i].arity == 0) continue;
        out += '<';
        for (int a = 0; a < segments[i].arity; ++a, ++next) {
            if (arguments == nullptr) {
                if (a > 0) out += ',';  // an unbound parameter shows nothing, and no blank
            } else {
                if (a > 0) out += ", ";
                out += (*arguments)[next]->FullName();
            }
        }
        out += '>';
    }
    return out;
}

std::string Demangle(const std::type_info& info) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence the free below, which also accepts null. On
    // failure the mangled name is used. The loop then turns "app::Widget" into "app.Widget".
    char* raw = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw != nullptr ? raw : info.name();
    std::free(raw);
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

// The built-in type of a C++ type known only at run time, made on first use.
const Type* KeywordTypeOf(const std::type_info& info) {
    // TypeOf needs its type at compile time, so a run-time type_info has to be matched case by
    // case. Null tells ForTypeInfo to make a fallback.
    if (info == typeid(Object)) return &TypeOf<Object>();
    if (info == typeid(std::string)) return &TypeOf<std::string>();
    if (info == typeid(bool)) return &TypeOf<bool>();
    if (info == typeid(char)) return &TypeOf<char>();
    if (info == typeid(std::int8_t)) return &TypeOf<std::int8_t>();
    if (info == typeid(std::uint8_t)) return &TypeOf<std::uint8_t>();
    if (info == typeid(std::int16_t)) return &TypeOf<std::int16_t>();
    if (info == typeid(std::uint16_t)) return &TypeOf<std::uint16_t>();
    if (info == typeid(std::int32_t)) return &TypeOf<std::int32_t>();
    if (info == typeid(std::uint32_t)) return &TypeOf<std::uint32_t>();
    if (info == typeid(std::int64_t)) return &TypeOf<std::int64_t>();
    if (info == typeid(std::uint64_t)) return &TypeOf<std::uint64_t>();
    if (info == typeid(float)) return &TypeOf<float>();
    if (info == typeid(double)) return &TypeOf<double>();
    if (info == typeid(void)) return &TypeOf<void>();
    return nullptr;
}

// Saves the lock and the name lookup after the first call. Two threads may both miss and call
// Definition, but they get the same address, so storing it twice does no harm.
const Type* CachedDefinition(std::atomic<const Type*>& slot, std::string_view metadata) {
    if (const Type* t = slot.load(std::memory_order_acquire)) return t;
    const Type* t = &Type::Definition(metadata);
    slot.store(t, std::memory_order_release);
    return t;
}

}  // namespace

// Private access for the registry.
struct TypeRegistryAccess {
    // The new type has no name and only the empty record. The functions here that call this hold
    // the registry lock until the type is filled in and entered in a map, so a lookup does not
    // meet it half made.
    static Type* New() {
        auto& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        Type* t = new Type();
        r.all.push_back(t);
        return t;
    }

    static void SetNamed(Type& t, std::string_view full, bool keyword) {
        t.fullName_ = std::string(full);
        t.keyword_ = keyword;
        // A keyword type such as "object" has no namespace in its name, so its full and simple
        // names are equal and the namespace is set by hand.
        if (keyword) {
            t.name_ = std::string(full);
            t.namespace_ = "System";
        } else {
            SplitName(full, t.namespace_, t.name_, t.declaringName_);
        }
    }

    static Type& NewDefinition(std::string_view metadata) {
        std::string ns;
        auto segments = ParseMetadataName(metadata, ns);
        int arity = 0;
        for (const auto& s : segments) arity += s.arity;
        // A plain name is refused, so a non-generic type must have been registered before
        // Definition can return it.
        if (arity == 0) throw ArgumentException("The name is not that of a generic type definition.", "metadataName");
        Type* t = New();
        t->metadataName_ = std::string(metadata);
        t->arity_ = arity;
        t->namespace_ = ns;
        t->name_ = segments.back().name;
        t->fullName_ = DisplaySegments(ns, segments, nullptr);
        if (segments.size() > 1) {
            auto lastPlus = metadata.rfind('+');
            std::string_view outer = metadata.substr(0, lastPlus);
            std::string outerNs;
            auto outerSegments = ParseMetadataName(outer, outerNs);
            int outerArity = 0;
            for (const auto& s : outerSegments) outerArity += s.arity;
            // A generic outer type can be made right now from its metadata name:
            // "Ns.Outer`1+Inner" links to the definition "Ns.Outer`1". For "Ns.Outer+Inner`1" the
            // outer type is an ordinary one that may not be registered yet, so its name is kept
            // and DeclaringType looks it up later.
            if (outerArity > 0) {
                t->declaring_.store(&Type::Definition(outer));
            } else {
                t->declaringName_ = std::string(outer);
            }
        }
        detail::TypeMembers m;
        m.module = DefaultModule(ns);
        const std::string& full = t->metadataName_;
        // Definitions made from a name alone carry no C++ information, so these three interfaces
        // are recognised by exact spelling.
        m.isInterface = full == "System.Collections.Generic.IEnumerable`1" ||
                        full == "System.Collections.Generic.IReadOnlyCollection`1" ||
                        full == "System.Collections.Generic.IReadOnlyList`1";
        m.isAbstract = m.isInterface;
        detail::Publish(*t, std::move(m));
        return *t;
    }

    static Type& NewConstructed(const Type& definition, const std::vector<const Type*>& arguments) {
        Type* t = New();
        std::string ns;
        auto segments = ParseMetadataName(definition.metadataName_, ns);
        t->fullName_ = DisplaySegments(ns, segments, &arguments);
        t->name_ = definition.name_;
        t->namespace_ = definition.namespace_;
        t->definition_ = &definition;
        t->arguments_ = arguments;
        t->arity_ = definition.arity_;
        t->declaringName_ = definition.declaringName_;
        // A nested construction reports the outer definition as its declaring type, not a
        // construction of it. If that link is not resolved yet, the name copied above serves
        // instead.
        if (const Type* d = definition.declaring_.load()) t->declaring_.store(d);

        const auto& dm = definition.Members();
        detail::TypeMembers m;
        m.module = dm.module;
        m.isInterface = dm.isInterface;
        m.isAbstract = dm.isAbstract;
        const std::string& meta = definition.metadataName_;
        // There is a first argument to dereference: NewDefinition refuses arity 0, and
        // MakeConstructed checks the count and refuses nulls before this runs.
        const Type& e = *arguments[0];
        // The null casts make these links count for IsAssignableFrom while Cast skips them. Links
        // run one way, from List to IReadOnlyList, IReadOnlyCollection and IEnumerable, which has
        // none. Keep it so: this type is not yet in the constructed map, and a link back would
        // start building it again.
        if (meta == "System.Collections.Generic.List`1") {
            t->element_ = &e;
            m.interfaces = {{&Type::ReadOnlyListOf(e), nullptr},
                            {&Type::ReadOnlyCollectionOf(e), nullptr},
                            {&Type::EnumerableOf(e), nullptr}};
        } else if (meta == "System.Collections.Generic.IReadOnlyList`1") {
            t->element_ = &e;
            m.interfaces = {{&Type::ReadOnlyCollectionOf(e), nullptr}, {&Type::EnumerableOf(e), nullptr}};
        } else if (meta == "System.Collections.Generic.IReadOnlyCollection`1") {
            t->element_ = &e;
            m.interfaces = {{&Type::EnumerableOf(e), nullptr}};
        } else if (meta == "System.Collections.Generic.IEnumerable`1") {
            t->element_ = &e;
        }
        detail::Publish(*t, std::move(m));
        return *t;
    }

    static Type& NewArray(const Type& element, int rank) {
        Type* t = New();
        const Type* innermost = &element;
        while (innermost->IsArray()) innermost = innermost->element_;
        std::string brackets = "[" + std::string(static_cast<std::size_t>(rank - 1), ',') + "]";
        // A new rank goes before the brackets already there, as C# writes it: an element "A[]"
        // with rank 2 gives "A[,][]". This relies on the full name of an array starting with that
        // of its innermost element.
        std::string inner = element.fullName_.substr(innermost->fullName_.size());
        t->fullName_ = innermost->fullName_ + brackets + inner;
        t->name_ = innermost->name_ + brackets + inner;
        t->namespace_ = innermost->namespace_;
        t->rank_ = rank;
        t->element_ = &element;
        detail::TypeMembers m;
        m.module = "System";
        // Arrays of higher rank are not sequences of their element, so they get no collection
        // interfaces.
        if (rank == 1) {
            m.interfaces = {{&Type::ReadOnlyListOf(element), nullptr},
                            {&Type::ReadOnlyCollectionOf(element), nullptr},
                            {&Type::EnumerableOf(element), nullptr}};
        }
        detail::Publish(*t, std::move(m));
        return *t;
    }

    // A stand-alone type for C++ types nobody has named. Its demangled name is not entered in
    // byName, so Find does not return it. When the C++ type is registered later, byCpp moves on,
    // but this object stays alive for those who hold a reference.
    static Type& NewFallback(const std::type_info& info) {
        Type* t = New();
        t->fallback_ = true;
        t->fullName_ = Demangle(info);
        t->name_ = t->fullName_;
        return *t;
    }

    static const std::string& FullName(const Type& t) { return t.fullName_; }
    static bool IsFallback(const Type& t) { return t.fallback_; }
    static bool IsPublished(const Type& t) { return &t.Members() != &EmptyMembers(); }
    static const detail::TypeMembers& MembersOf(const Type& t) { return t.Members(); }
    // The release store makes the finished record visible together with its pointer to a thread
    // that loads it with acquire.
    static void Store(Type& t, const detail::TypeMembers* m) { t.members_.store(m, std::memory_order_release); }
};

namespace {
Type& MakeConstructed(const Type& definition, std::vector<const Type*> arguments, bool bindViews);
}  // namespace

// Starting on the shared empty record means queries read defaults, not a null pointer, before
// anything is published.
Type::Type() : members_(&EmptyMembers()) {}
Type::~Type() = default;

namespace detail {

void DeleteObject(Object* object) { delete object; }

void ThrowReadOnly(void*, const Type::Erased&) { throw NotSupportedException("Collection is read-only."); }

// Lets a caller hold the registry across several calls, so that looking a type up and creating it
// become one step. The functions below may lock again because the mutex is recursive.
RegistryLock::RegistryLock() { TheRegistry().mutex.lock(); }
RegistryLock::~RegistryLock() { TheRegistry().mutex.unlock(); }

// Takes no lock itself, so the caller must hold the registry mutex, as FromTypeInfo and
// ForTypeInfo do.
Type* FindCppType(const std::type_info& info) {
    auto& r = TheRegistry();
    auto it = r.byCpp.find(std::type_index(info));
    return it == r.byCpp.end() ? nullptr : it->second;
}

// Returns the type named but not published; its members stay at the defaults until Publish is
// called.
Type& NewCppType(const std::type_info& info, std::string_view name, bool keyword) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    Type* t = TypeRegistryAccess::New();
    TypeRegistryAccess::SetNamed(*t, name, keyword);
    r.byCpp[std::type_index(info)] = t;
    r.byName.try_emplace(std::string(name), t);  // the first of two types with one name keeps it
    return *t;
}

Type& NewFallbackType(const std::type_info& info) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    Type& t = TypeRegistryAccess::NewFallback(info);
    r.byCpp[std::type_index(info)] = &t;
    return t;
}

Type& ConstructCppType(const std::type_info& info, const Type& definition, std::vector<const Type*> arguments) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    Type* t = &MakeConstructed(definition, arguments, false);
    // A construction first requested through MakeGeneric has no C++ type yet and is adopted as it
    // is. The separate type made otherwise is reached through byCpp, while the constructed map
    // keeps the first one. The arguments were passed by copy above because they may be needed
    // again here.
    if (t->CppType() != nullptr && *t->CppType() != info) {
        // Another C++ type already maps to this construction: keep their operations apart.
        t = &TypeRegistryAccess::NewConstructed(definition, arguments);
    }
    r.byCpp[std::type_index(info)] = t;
    return *t;
}

// Returns a copy, so a caller can extend it and hand it to Publish without touching the record
// that other threads may be reading.
TypeMembers CurrentMembers(const Type& type) {
    if (TypeRegistryAccess::IsPublished(type)) return TypeRegistryAccess::MembersOf(type);
    TypeMembers m;
    m.module = DefaultModule(type.Namespace());
    return m;
}

// Replaces the whole record and keeps the old one in the published list, undeleted. References and
// pointers given out by Fields, Interfaces or FindField point into records, so freeing a replaced
// one would leave them dangling.
void Publish(Type& type, TypeMembers members) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto* m = new TypeMembers(std::move(members));
    r.published.push_back(m);
    TypeRegistryAccess::Store(type, m);
}

bool IsPublished(const Type& type) { return TypeRegistryAccess::IsPublished(type); }
bool IsFallback(const Type& type) { return TypeRegistryAccess::IsFallback(type); }

}  // namespace detail

const std::string& Type::Module() const { return Members().module; }

const Type* Type::DeclaringType() const {
    if (const Type* d = declaring_.load(std::memory_order_acquire)) return d;
    if (declaringName_.empty()) return nullptr;
    // A failed lookup is not remembered, so a later call succeeds once the outer type has been
    // registered.
    const Type* d = Find(declaringName_);
    if (d != nullptr) declaring_.store(d, std::memory_order_release);
    return d;
}

bool Type::IsInterface() const { return Members().isInterface; }
bool Type::IsAbstract() const { return Members().isAbstract; }
bool Type::IsEnum() const { return Members().isEnum; }
bool Type::IsValueType() const { return Members().isValueType; }
const Type* Type::BaseType() const { return Members().base; }
Type::Link Type::BaseLink() const {
    const auto& m = Members();
    return {m.base, m.baseCast};
}
const std::vector<Type::Link>& Type::Interfaces() const { return Members().interfaces; }

// Climbs from other through its bases and interfaces until it meets this type by address. It needs
// no casts, so it can say yes where Cast finds no usable route and returns null.
bool Type::IsAssignableFrom(const Type& other) const {
    if (this == &other) return true;
    if (keyword_ && fullName_ == "object") return true;
    const auto& m = other.Members();
    if (m.base != nullptr && IsAssignableFrom(*m.base)) return true;
    for (const auto& link : m.interfaces) {
        if (IsAssignableFrom(*link.type)) return true;
    }
    return false;
}

// The object must be a pointer as this type sees it. Each link converts it for the next type up,
// since a base or interface may lie at another address. Null means there was a null object or no
// route.
Type::Erased Type::Cast(const Erased& object, const Type& target) const {
    if (!object) return nullptr;
    if (&target == this) return object;
    const auto& m = Members();
    // Reaching object means boxing through the hook of the current type, not following links.
    if (target.keyword_ && target.fullName_ == "object") {
        return m.box ? Erased(m.box(object)) : nullptr;
    }
    if (m.base != nullptr && m.baseCast != nullptr) {
        // A null from the base branch is not final; the interfaces are still tried.
        if (Erased r = m.base->Cast(m.baseCast(object), target)) return r;
    }
    for (const auto& link : m.interfaces) {
        if (link.cast == nullptr) continue;
        if (Erased r = link.type->Cast(link.cast(object), target)) return r;
    }
    return nullptr;
}

const std::vector<Type::ConstructorInfo>& Type::Constructors() const { return Members().constructors; }

const Type::ConstructorInfo* Type::FindConstructor(std::initializer_list<const Type*> parameters) const {
    for (const auto& c : Members().constructors) {
        // Sizes are compared first because this form of std::equal reads as many elements from the
        // second range as the first one has. Types must match by address; no conversions are
        // considered.
        if (c.parameters.size() == parameters.size() &&
            std::equal(c.parameters.begin(), c.parameters.end(), parameters.begin())) {
            return &c;
        }
    }
    return nullptr;
}

Type::Erased Type::ConstructorInfo::Invoke(std::span<const Erased> arguments) const {
    // The count is the one thing checked here; the types of the arguments are left to the caller
    // and the invoke hook.
    if (arguments.size() != parameters.size()) throw ArgumentException("Parameter count mismatch.");
    return invoke(arguments);
}

std::string Type::ConstructorInfo::Signature() const {
    std::string s = "Void .ctor(";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) s += ", ";
        s += parameters[i]->FullName();
    }
    return s + ")";
}

const std::vector<Type::FieldInfo>& Type::Fields() const { return Members().fields; }

// Lists this type's own fields first, then those of each base in turn. A base field with the same
// name is kept, whereas FindField stops at the nearest.
std::vector<const Type::FieldInfo*> Type::AllFields() const {
    std::vector<const FieldInfo*> all;
    for (const Type* t = this; t != nullptr; t = t->BaseType()) {
        for (const auto& f : t->Fields()) all.push_back(&f);
    }
    return all;
}

const Type::FieldInfo* Type::FindField(std::string_view name) const {
    for (const Type* t = this; t != nullptr; t = t->BaseType()) {
        for (const auto& f : t->Fields()) {
            if (f.name == name) return &f;
        }
    }
    return nullptr;
}

const std::vector<Type::EnumMember>& Type::EnumMembers() const { return Members().enumMembers; }

// When several members share a value, the first one listed gives the name. A combination of flags
// that is no member itself gives null.
const std::string* Type::GetEnumName(std::int64_t value) const {
    for (const auto& e : Members().enumMembers) {
        if (e.value == value) return &e.name;
    }
    return nullptr;
}

// The match is exact, including case, and value is left untouched when the answer is false.
bool Type::TryGetEnumValue(std::string_view name, std::int64_t& value) const {
    for (const auto& e : Members().enumMembers) {
        if (e.name == name) {
            value = e.value;
            return true;
        }
    }
    return false;
}

std::int64_t Type::EnumToInt64(const void* value) const {
    const auto& m = Members();
    if (m.enumToInt == nullptr) throw ArgumentException("Type provided must be an Enum.", "enumType");
    if (value == nullptr) throw ArgumentNullException("value");
    return m.enumToInt(value);
}

Type::Erased Type::EnumFromInt64(std::int64_t value) const {
    const auto& m = Members();
    if (m.enumFromInt == nullptr) throw ArgumentException("Type provided must be an Enum.", "enumType");
    return m.enumFromInt(value);
}

// The nearest declaration wins: the type itself is searched before its bases. The result is
// untyped, so the caller must cast it to the type it passed as kind. The record keeps ownership.
const void* Type::FindDeclaration(const std::type_info& kind) const {
    const std::type_index key(kind);
    for (const Type* t = this; t != nullptr; t = t->BaseType()) {
        for (const auto& [k, record] : t->Members().declarations) {
            if (k == key) return record.get();
        }
    }
    return nullptr;
}

// A type without a create hook gives null, as Box does without a box hook, while Unbox throws for
// a null box or a missing hook.
Type::Erased Type::CreateInstance() const {
    const auto& m = Members();
    return m.create ? m.create() : nullptr;
}

std::shared_ptr<Object> Type::Box(const Erased& value) const {
    const auto& m = Members();
    return m.box && value ? m.box(value) : nullptr;
}

Type::Erased Type::Unbox(const std::shared_ptr<Object>& box) const {
    if (!box) throw NullReferenceException();
    const auto& m = Members();
    if (m.unbox == nullptr) throw InvalidCastException();
    return m.unbox(box);
}

std::shared_ptr<IDisposable> Type::AsDisposable(const Erased& object) const {
    const auto& m = Members();
    return m.asDisposable && object ? m.asDisposable(object) : nullptr;
}

// Falls back to this type when the object is null or the record cannot tell, so the answer is
// usable in both cases.
const Type& Type::RuntimeTypeOf(const void* object) const {
    const auto& m = Members();
    return m.runtimeType && object ? *m.runtimeType(object) : *this;
}

Type::Erased Type::MostDerived(const Erased& object, const Type** runtimeType) const {
    const auto& m = Members();
    if (!object || m.mostDerived == nullptr) {
        if (runtimeType != nullptr) *runtimeType = this;
        return object;
    }
    // runtimeType is called unchecked, so a record that sets mostDerived must set it too. The
    // pointer and the type belong together: the pointer returned is the one that type expects.
    if (runtimeType != nullptr) *runtimeType = m.runtimeType(object.get());
    return m.mostDerived(object);
}

// Goes down to the object's real type first and climbs from there, so an object held as its base
// can be cast to a derived type or to an interface that only the derived type has.
Type::Erased Type::DynamicCast(const Erased& object, const Type& target) const {
    if (!object) return nullptr;
    const Type* runtime = nullptr;
    Erased derived = MostDerived(object, &runtime);
    return runtime->Cast(derived, target);
}

const Type::SequenceOps* Type::Sequence() const { return Members().sequence; }
const Type::MapOps* Type::Map() const { return Members().map; }
const std::type_info* Type::CppType() const { return Members().cppType; }

const Type* Type::Find(std::string_view name) {
    // Drop a trailing ", Module" written outside angle brackets.
    int depth = 0;
    // Commas inside brackets belong to the name: "Ns.Pair<A, B>, Mod" is cut at the second comma,
    // leaving "Ns.Pair<A, B>". The lookup is exact, so arguments must be separated as
    // DisplaySegments writes them, and a type not registered yet gives null.
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<' || name[i] == '[') ++depth;
        if (name[i] == '>' || name[i] == ']') --depth;
        if (name[i] == ',' && depth == 0) {
            name = name.substr(0, i);
            break;
        }
    }
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const Type* Type::FromTypeInfo(const std::type_info& info) {
    std::lock_guard lock(TheRegistry().mutex);
    return detail::FindCppType(info);
}

const Type& Type::ForTypeInfo(const std::type_info& info) {
    std::lock_guard lock(TheRegistry().mutex);
    // The lock is held over all three steps, so two threads cannot make two fallbacks for one C++
    // type. Built-in types are tried before the fallback so that one not used yet still gets its
    // proper name.
    if (Type* t = detail::FindCppType(info)) return *t;
    if (const Type* keyword = KeywordTypeOf(info)) return *keyword;
    Type& t = detail::NewFallbackType(info);
    detail::TypeMembers m;
    m.cppType = &info;
    detail::Publish(t, std::move(m));
    return t;
}

const Type& Type::Definition(std::string_view metadataName) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(std::string(metadataName));
    // Returns whatever is registered under the name, without checking that it is a generic
    // definition; MakeConstructed makes that check.
    if (it != r.byName.end()) return *it->second;
    Type& t = TypeRegistryAccess::NewDefinition(metadataName);
    r.byName.emplace(std::string(metadataName), &t);
    // Also filed under its display form, so Find accepts "Ns.Pair<,>" as well as "Ns.Pair`2".
    r.byName.try_emplace(TypeRegistryAccess::FullName(t), &t);
    return t;
}

namespace {

bool IsViewDefinition(const Type& definition) {
    return &definition == &Type::EnumerableDefinition() || &definition == &Type::ReadOnlyCollectionDefinition() ||
           &definition == &Type::ReadOnlyListDefinition();
}

// The construction, made once. With bindViews, a read-only view made from its element alone gets
// the operations of its C++ view (so a collection asked for by Type can be built).
Type& MakeConstructed(const Type& definition, std::vector<const Type*> arguments, bool bindViews) {
    if (!definition.IsGenericTypeDefinition()) {
        throw InvalidOperationException(definition.FullName() + " is not a GenericTypeDefinition.");
    }
    if (arguments.size() != static_cast<std::size_t>(definition.GenericArity())) {
        throw ArgumentException(
            "The number of generic arguments provided doesn't equal the arity of the generic type definition.",
            "instantiation");
    }
    for (const Type* a : arguments) {
        if (a == nullptr) throw ArgumentNullException("typeArguments");
    }
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    Type* t;
    {
        // Counts constructions nested inside one another. As an object it also counts down when an
        // exception leaves the block, and the block ends before the test below, so the outermost
        // call sees 0.
        struct Depth {
            int& depth;
            explicit Depth(int& d) : depth(d) { ++depth; }
            ~Depth() { --depth; }
        } depth(r.constructing);
        auto key = std::make_pair(&definition, arguments);
        auto it = r.constructed.find(key);
        if (it != r.constructed.end()) {
            t = it->second;
        } else {
            t = &TypeRegistryAccess::NewConstructed(definition, arguments);
            // Entered only after it is fully built, so an exception while building leaves no
            // broken entry behind.
            r.constructed.emplace(std::move(key), t);
            r.byName.try_emplace(TypeRegistryAccess::FullName(*t), t);
        }
        // A construction that already has a C++ type needs no binding. The hook comes from the
        // element's record and may be null, in which case the view stays without operations.
        if (bindViews && t->CppType() == nullptr && IsViewDefinition(definition)) {
            if (auto bind = TypeRegistryAccess::MembersOf(*t->GenericArguments()[0]).bindViews) {
                r.pendingViews.push_back(bind);
            }
        }
    }
    // Bind only once no construction is half made, so the views meet the constructions recorded.
    if (r.constructing == 0) {
        // Each binding is removed before it runs, because it may come back into this function and
        // add to or drain the same list; an iterator over the vector would not survive that.
        while (!r.pendingViews.empty()) {
            auto bind = r.pendingViews.back();
            r.pendingViews.pop_back();
            bind();
        }
    }
    return *t;
}

}  // namespace

const Type& Type::MakeGeneric(const Type& definition, std::vector<const Type*> arguments) {
    return MakeConstructed(definition, std::move(arguments), true);
}

const Type& Type::MakeArray(const Type& element, int rank) {
    if (rank < 1 || rank > 32) throw ArgumentOutOfRangeException("rank");
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Rank is part of the key, so "A[]" and "A[,]" are separate types.
    auto key = std::make_pair(&element, rank);
    auto it = r.arrays.find(key);
    if (it != r.arrays.end()) return *it->second;
    Type& t = TypeRegistryAccess::NewArray(element, rank);
    r.arrays.emplace(key, &t);
    r.byName.try_emplace(TypeRegistryAccess::FullName(t), &t);
    return t;
}

// The slot is static inside each accessor, so every definition caches its own address.
const Type& Type::ListDefinition() {
    static std::atomic<const Type*> slot{nullptr};
    return *CachedDefinition(slot, "System.Collections.Generic.List`1");
}
const Type& Type::DictionaryDefinition() {
    static std::atomic<const Type*> slot{nullptr};
    return *CachedDefinition(slot, "System.Collections.Generic.Dictionary`2");
}
// This accessor and the two below supply the addresses IsViewDefinition compares with. Their names
// must stay spelled as in NewDefinition and NewConstructed, or the interface flags and links would
// be lost.
const Type& Type::EnumerableDefinition() {
    static std::atomic<const Type*> slot{nullptr};
    return *CachedDefinition(slot, "System.Collections.Generic.IEnumerable`1");
}
const Type& Type::ReadOnlyCollectionDefinition() {
    static std::atomic<const Type*> slot{nullptr};
    return *CachedDefinition(slot, "System.Collections.Generic.IReadOnlyCollection`1");
}
const Type& Type::ReadOnlyListDefinition() {
    static std::atomic<const Type*> slot{nullptr};
    return *CachedDefinition(slot, "System.Collections.Generic.IReadOnlyList`1");
}

}  // namespace System

CREAMLINE_TYPE(System::IDisposable, "System.IDisposable") { b.Interface(); }
