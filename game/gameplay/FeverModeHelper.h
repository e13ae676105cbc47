#pragma once

#include <string>

namespace Code {

class ShapesChunk;

// The fever zone's bookkeeping for one level: the first Start of a zone fixes its number of
// chunks, each judged fever chunk filled more than half counts, and Finish turns the count into
// the coin prize (one and a half times, truncated, when every chunk counted). A zone may start
// again after Finish. Made per level by the level controller; the shape generator starts the
// zone when it lays it, the controller reports the fever chunks. Main thread only.
class FeverModeHelper {
public:
    static constexpr float MIN_CHUNK_FILLING = 0.5f;

    virtual ~FeverModeHelper() = default;

    // A zone of `totalFeverShapesCount` chunks begins; false (nothing changes) while one is on.
    virtual bool Start(int totalFeverShapesCount);
    // shapeCaption: "good/total" when this chunk counted, else empty.
    void OnChunkFinished(const ShapesChunk* chunk, float filling, std::string& shapeCaption);
    // Ends the zone: prize and perfect as above; 0 and not perfect when no zone is on.
    void Finish(int& prizeCoinsCount, bool& isPerfect);

    bool IsActuallyEnabled() const { return isActuallyEnabled_; }
    int LastStartedCount() const { return totalFeverShapesCount_; }
    int GoodFillingCount() const { return goodFillingCount_; }
    // The prizes of every zone finished in this level, added up.
    int TotalPrize() const { return totalPrize_; }
    int FinishedZones() const { return finishedZones_; }

private:
    bool isActuallyEnabled_ = false;
    int totalFeverShapesCount_ = 0;
    int goodFillingCount_ = 0;
    int totalPrize_ = 0;
    int finishedZones_ = 0;
};

}  // namespace Code
