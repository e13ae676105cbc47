#include "app/OutboxSummary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/OutboxFiles.h"
#include "engine/app/Application.h"
#include "kits/common/Outbox.h"

namespace App {
namespace {

std::size_t LineCount(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return static_cast<std::size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

}  // namespace

void PrintOutboxSummary(std::ostream& out) {
    for (const char* kit : {"app_events", "social", "analytics_platform", "attribution"}) EnsureOutboxFile(kit);
    const std::filesystem::path folder = Kits::Outbox::File("app_events").parent_path();
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".jsonl") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    const std::filesystem::path buffer = std::filesystem::path(Engine::Application::PersistentDataPath()) / "social.data";
    if (std::filesystem::exists(buffer, error)) {
        std::ifstream in(buffer, std::ios::binary);
        std::string line;
        std::getline(in, line);
        out << fmt::format("creamline: ad-revenue buffer {}: {}\n", buffer.string(), line);
    } else {
        out << fmt::format("creamline: ad-revenue buffer {}: not written (no paid impression yet)\n", buffer.string());
    }
    for (const std::filesystem::path& file : files)
        out << fmt::format("creamline: outbox: {}: {} lines\n", file.string(), LineCount(file));
}

}  // namespace App
