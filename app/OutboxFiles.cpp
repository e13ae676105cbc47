/*
 * Creates a kit's outbox file, with its folders, when it is missing and leaves an existing one
 * untouched.
 */
#include "app/OutboxFiles.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "kits/common/Outbox.h"

namespace App {

void EnsureOutboxFile(std::string_view kit) {
    const std::filesystem::path file = Kits::Outbox::File(kit);
    std::error_code error;
    if (std::filesystem::exists(file, error)) return;
    std::filesystem::create_directories(file.parent_path(), error);
    // Append mode creates without truncating; a folder that could not be made shows here as a
    // failed open.
    std::ofstream made(file, std::ios::app);
    if (!made) Engine::Debug::LogError(fmt::format("creamline: cannot make the outbox file {}", file.string()));
}

}  // namespace App
