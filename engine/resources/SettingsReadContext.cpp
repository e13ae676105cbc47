/*
 * Tracks, separately for each thread, the file being read and the path of the current field, so a
 * reader deep inside a record can report where a problem lies. Scopes nest by saving the earlier
 * state and restoring it; within one, readers push names and indexes and cut back to a remembered
 * depth.
 */
#include "engine/resources/SettingsReadContext.h"

#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"

namespace Engine {

namespace {

struct Where {
    std::string file;
    std::string field;
    bool quiet = false;
};

Where& Current() {
    thread_local Where where;
    return where;
}

}  // namespace

// The field path starts empty, so an inner reading does not extend the outer one's path. Scopes
// must end in reverse order, as each restores what it found.
SettingsReadContext::Scope::Scope(std::string file, bool quiet) {
    Where& where = Current();
    file_ = std::exchange(where.file, std::move(file));
    field_ = std::exchange(where.field, std::string());
    quiet_ = std::exchange(where.quiet, quiet);
}

SettingsReadContext::Scope::~Scope() {
    Where& where = Current();
    where.file = std::move(file_);
    where.field = std::move(field_);
    where.quiet = quiet_;
}

const std::string& SettingsReadContext::File() { return Current().file; }

const std::string& SettingsReadContext::Field() { return Current().field; }

void SettingsReadContext::PushMember(std::string_view name) {
    std::string& field = Current().field;
    if (!field.empty()) {
        field += '.';
    }
    field += name;
}

void SettingsReadContext::PushIndex(std::size_t index) { fmt::format_to(std::back_inserter(Current().field), "[{}]", index); }

// The depth is a length in characters: 6 at "layers", and Truncate(6) turns "layers[2].order" back
// into "layers".
std::size_t SettingsReadContext::Depth() { return Current().field.size(); }

void SettingsReadContext::Truncate(std::size_t depth) {
    std::string& field = Current().field;
    if (depth < field.size()) {
        field.resize(depth);
    }
}

void SettingsReadContext::ReportHere(std::string_view problem) {
    const Where& where = Current();
    if (!where.quiet) {
        Report(where.file, where.field, problem);
    }
}

void SettingsReadContext::Report(std::string_view file, std::string_view field, std::string_view problem) {
    if (file.empty()) {
        Debug::LogError(fmt::format("Resources: settings record field '{}': {}", field, problem));
    } else {
        Debug::LogError(fmt::format("Resources: settings asset '{}' field '{}': {}", file, field, problem));
    }
}

}  // namespace Engine
