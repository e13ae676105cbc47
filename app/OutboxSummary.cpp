/*
 * Reads back what the kits wrote during the run and prints totals from it. The kits' files are
 * made first and the folder is listed after that; then come the ad-revenue buffer, the attribution
 * figures and the line counts, in that order. The outbox files are read as one JSON object a line,
 * so a line count stands for a number of entries.
 */
#include "app/OutboxSummary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/OutboxFiles.h"
#include "engine/app/Application.h"
#include "kits/common/Outbox.h"

namespace App {
namespace {

// Counts line ends, so a last line without one is left out. A file that cannot be opened gives 0.
std::size_t LineCount(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return static_cast<std::size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// The calls named `call` in a kit's outbox file, each as its JSON object.
std::vector<nlohmann::json> Calls(const std::filesystem::path& file, const std::string& call) {
    std::vector<nlohmann::json> found;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Parsing without exceptions turns a broken or empty line into a discarded value, which is
        // no object and is skipped.
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("call", std::string()) == call) found.push_back(std::move(entry));
    }
    return found;
}

// The paid impressions the attribution kit was told of, and the milestones it was sent.
void PrintAttribution(std::ostream& out) {
    const std::filesystem::path file = Kits::Outbox::File("attribution");
    const std::size_t paid = Calls(file, "AdRevenue.LogAdRevenue").size();
    std::string milestones;
    for (const nlohmann::json& event : Calls(file, "SendInAppEvent"))
        milestones += (milestones.empty() ? "" : ", ") + event.value("name", std::string());
    out << fmt::format("creamline: paid impressions reported to attribution: {}\n", paid);
    out << fmt::format("creamline: attribution milestones sent: {}\n", milestones.empty() ? "none" : milestones);
}

}  // namespace

void PrintOutboxSummary(std::ostream& out) {
    // Has to come before the listing, or a kit the run did not use would be missing from it.
    for (const char* kit : {"app_events", "social", "analytics_platform", "attribution"}) EnsureOutboxFile(kit);
    const std::filesystem::path folder = Kits::Outbox::File("app_events").parent_path();
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code an unreadable folder gives an empty listing instead of an exception, and
    // the other lines still print.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".jsonl") files.push_back(entry.path());
    // A directory is listed in no set order; sorting keeps the output the same from run to run.
    std::sort(files.begin(), files.end());
    const std::filesystem::path buffer = std::filesystem::path(Engine::Application::PersistentDataPath()) / "social.data";
    if (std::filesystem::exists(buffer, error)) {
        std::ifstream in(buffer, std::ios::binary);
        std::string line;
        // One line of the buffer is shown, its first.
        std::getline(in, line);
        out << fmt::format("creamline: ad-revenue buffer {}: {}\n", buffer.string(), line);
    } else {
        out << fmt::format("creamline: ad-revenue buffer {}: not written (no paid impression yet)\n", buffer.string());
    }
    PrintAttribution(out);
    for (const std::filesystem::path& file : files)
        out << fmt::format("creamline: outbox: {}: {} lines\n", file.string(), LineCount(file));
}

}  // namespace App
