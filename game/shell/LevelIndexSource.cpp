/*
 * Keeps one process-wide source of the level index in a function-local static, made on first use;
 * Install swaps it, and readers get its answer, or 0 while it is null.
 */
#include "game/shell/LevelIndexSource.h"

namespace Code {
namespace {

std::shared_ptr<const ILevelIndexSource>& Installed() {
    static std::shared_ptr<const ILevelIndexSource> source;
    return source;
}

}  // namespace

void LevelIndexSource::Install(std::shared_ptr<const ILevelIndexSource> source) { Installed() = std::move(source); }

std::shared_ptr<const ILevelIndexSource> LevelIndexSource::Current() { return Installed(); }

int LevelIndexSource::CurrentLevelIndex() {
    const std::shared_ptr<const ILevelIndexSource>& source = Installed();
    return source ? source->CurrentLevelIndex() : 0;
}

}  // namespace Code
