/*
 * Gets the balance data from the resource store and reports how complete it was. The store alone
 * decides success; the file on disk is read a second time just to count unread fields, and its
 * presence picks the error message when loading fails.
 */
#include "game/shell/BalanceDataLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/resources/Resources.h"

namespace Code {

BalanceDataLoad LoadBalanceData(std::string_view path) {
    BalanceDataLoad load;
    const std::filesystem::path file = Engine::Resources::ResourcesFolder() / (std::string(path) + ".json");
    load.file = file.string();
    std::error_code ec;
    // The error_code form reports a failed check as false instead of throwing.
    const bool onDisk = std::filesystem::is_regular_file(file, ec);

    if (std::shared_ptr<BalanceData> data = Engine::Resources::Load<BalanceData>(path)) {
        load.data = std::move(data);
        load.found = true;
        // Stays 0 when the store has the asset but there is no such file to count from.
        load.fieldsAtDefault = 0;
        if (onDisk) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // Parsing without exceptions turns bad text into a discarded value, which counts as
            // all 36 fields.
            load.fieldsAtDefault = CountFieldsAtDefault(nlohmann::json::parse(text.str(), nullptr, false));
        }
        return load;
    }
    // Here found stays false and fieldsAtDefault stays at 36, both from the struct's initial
    // values.
    load.data = std::make_shared<const BalanceData>();
    if (onDisk) {
        Engine::Debug::LogError(fmt::format(
            "BalanceData: the settings asset '{}' cannot be read; the defaults of a new asset are used", load.file));
    } else {
        Engine::Debug::LogError(
            fmt::format("BalanceData: the settings asset '{}' is missing; the defaults of a new asset are used",
                        load.file));
    }
    return load;
}

}  // namespace Code
