#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/shell/BalanceData.h"

namespace Code {

// What reading the balance asset gave: always some data (the defaults of a new asset when the
// asset is missing or broken), the file it came from, and how many fields were left at their
// defaults.
struct BalanceDataLoad {
    std::shared_ptr<const BalanceData> data;
    std::string file;
    bool found = false;
    int fieldsAtDefault = BalanceData::kFieldCount;
};

// Loads the balance asset from the resource store. A missing or unreadable asset is logged as an
// error naming the file and answers the defaults, so play goes on; a field that cannot be read is
// logged with the file and the field and keeps its default.
BalanceDataLoad LoadBalanceData(std::string_view path = BalanceData::kResourcePath);

}  // namespace Code
