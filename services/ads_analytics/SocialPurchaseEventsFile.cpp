/*
 * Turns the impression buffer into one line of JSON and back. Save builds the line with Text and
 * replaces the file only after the new content is on the disk. Load accepts the whole array or
 * nothing: unreadable content goes through KeepAside, which moves the file away and logs the
 * reason.
 */
#include "services/ads_analytics/SocialPurchaseEventsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/app/Application.h"
#include "runtime/Number.h"

namespace Modules::Analytics {
namespace {

// Keeps a whole value recognisable as a floating-point number: 1 becomes "1.0", while "0.0125" or
// a text with an exponent is left as it is.
std::string RevenueText(double revenue) {
    std::string text = System::Number::ToString(revenue, "R");
    if (text.find_first_of(".eE") == std::string::npos) text += ".0";
    return text;
}

// A write may take fewer bytes than asked. If the first call takes 12 of 30 bytes, the next starts
// at offset 12 with 18 left. A call interrupted by a signal is repeated; any other error ends the
// attempt.
bool WriteFully(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// An earlier ".corrupt" file is replaced, so just the latest one is kept. The error code keeps a
// failed rename from throwing.
void KeepAside(const std::filesystem::path& path, const std::string& reason) {
    std::filesystem::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    Engine::Debug::LogError(fmt::format("[AdRevenue] the impression buffer '{}' cannot be read ({}); kept aside as '{}', "
                                        "the buffer starts empty",
                                        path.string(), reason, aside.filename().string()));
}

}  // namespace

std::filesystem::path SocialPurchaseEventsFile::DefaultPath() {
    return std::filesystem::path(Engine::Application::PersistentDataPath() + "/social.data");
}

std::string SocialPurchaseEventsFile::Text(const std::vector<SocialPurchaseEvent>& events) {
    std::string text = "[";
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i > 0) text += ",";
        text += "{\"revenue\":" + RevenueText(events[i].revenue) + "}";
    }
    return text + "]";
}

std::vector<SocialPurchaseEvent> SocialPurchaseEventsFile::Load(const std::filesystem::path& path) {
    std::vector<SocialPurchaseEvent> events;
    std::error_code ec;
    // With the error code, a failed lookup answers false instead of throwing and so counts as a
    // missing file.
    if (!std::filesystem::exists(path, ec)) return events;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
        // A file of zero bytes reaches the end without a line and counts as an empty buffer, not
        // as a corrupt one.
        if (in.is_open() && in.eof() && line.empty()) return events;
        KeepAside(path, "no line");
        return events;
    }
    in.close();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // With exceptions turned off, malformed text gives a discarded value, which the array test
    // below rejects.
    const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
    if (!json.is_array()) {
        KeepAside(path, "not a JSON array");
        return events;
    }
    for (const nlohmann::json& entry : json) {
        // A non-object yields end(), so the first test below stops before the iterator is
        // dereferenced. The number test must likewise come before get<double>().
        const auto revenue = entry.is_object() ? entry.find("revenue") : entry.end();
        if (revenue == entry.end() || !revenue->is_number() || !std::isfinite(revenue->get<double>()) ||
            revenue->get<double>() < 0.0) {
            KeepAside(path, "an entry without a revenue");
            // Drops the entries already read as well: 0.5 followed by -1 gives an empty buffer,
            // not one entry.
            return {};
        }
        events.push_back({revenue->get<double>()});
    }
    return events;
}

bool SocialPurchaseEventsFile::Save(const std::filesystem::path& path, const std::vector<SocialPurchaseEvent>& events) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const std::string text = Text(events) + "\n";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The chain stops at the first failure, so only a complete text is flushed and counted as
    // written.
    bool written = fd >= 0 && WriteFully(fd, text) && ::fsync(fd) == 0;
    // Closes the descriptor even after a failed write, and a failing close makes the save fail
    // too.
    if (fd >= 0 && ::close(fd) != 0) written = false;
    // The rename must come after the flush, or a crash could leave the new name on content that
    // never reached the disk.
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        Engine::Debug::LogError(fmt::format("[AdRevenue] the impression buffer '{}' could not be written: {}", path.string(),
                                            std::strerror(errno)));
        std::error_code ec;
        // The temporary file may not exist if open failed, so the error is ignored.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace Modules::Analytics
