#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// Where the settings reading on this thread is: the file the resource store is reading and the
// path of the field inside it ("tint", "layers[2].order"). The store opens a Scope for each
// settings file it reads; settings records and asset references read inside it tell their
// problems with the file and the field. Outside a scope the file is unknown (empty).
class SettingsReadContext {
public:
    // A reading of `file` on this thread, until destroyed (the previous one comes back). A quiet
    // reading logs nothing: the store reads a broken file again to find the field at fault.
    class Scope {
    public:
        explicit Scope(std::string file, bool quiet = false);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string file_;
        std::string field_;
        bool quiet_;
    };

    static const std::string& File();
    static const std::string& Field();

    // The field path grows by a member or an element index; Depth and Truncate put it back.
    static void PushMember(std::string_view name);
    static void PushIndex(std::size_t index);
    static std::size_t Depth();
    static void Truncate(std::size_t depth);

    // Logs a problem with the current field, unless the reading is quiet.
    static void ReportHere(std::string_view problem);
    // Logs a problem with a field named earlier (an asset reference resolved later).
    static void Report(std::string_view file, std::string_view field, std::string_view problem);
};

}  // namespace Engine
