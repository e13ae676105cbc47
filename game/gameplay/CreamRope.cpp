/*
 * Simulates cream as chains of rings, each linked by index to an older and a newer neighbour.
 * UpdateSelf grows and collides the rings, drops finished ones, moves and turns the rest, and then
 * lets UpdateTimings lower the ring held at the nozzle and emit the next one when due. Turn runs
 * the same steps in a burst over the new rings alone, so a rope hangs at once. Ring handles are
 * recycled through a pool, and prevPart_ names the newest ring of the rope being emitted, or -1
 * when there is none. The step input is reachable through in_ only while a call is running.
 */
#include "game/gameplay/CreamRope.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace Code {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

// About one frame at 60 frames a second, the frame time at which FrameRateMeasure answers 1.
constexpr float kFrame = 0.0166666f;

}  // namespace

CreamRope::CreamRope() : CreamRope(Settings()) {}

// Starting with a default profile means InitRing can read skin_ even if no skin has been set.
CreamRope::CreamRope(Settings settings) : settings_(settings), skin_(std::make_shared<CreamSkinProfile>()) {
    candidates_.reserve(64);
}

void CreamRope::Reserve(int rings) {
    const auto n = static_cast<std::size_t>(std::max(rings, 0));
    rings_.reserve(n);
    partsPool_.reserve(n);
    allParts_.reserve(n);
    newCreatedParts_.reserve(n);
}

// Longer frames give smaller values: 1/60 s gives about 1, 1/30 s about 0.71 and 1/240 s about 2.
// The frame time has to be above 0, which UpdateSelf and Turn check first.
float CreamRope::FrameRateMeasure(float frameTime) { return std::sqrt(kFrame / frameTime); }

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. NaN gives 0, and the
// clamp keeps the result inside the range of int.
int CreamRope::RoundHalfEven(float x) {
    if (!(x == x)) return 0;
    x = std::clamp(x, -1.0e9f, 1.0e9f);
    const float f = std::floor(x);
    const float diff = x - f;
    auto i = static_cast<long long>(f);
    if (diff > 0.5f || (diff == 0.5f && (i & 1) != 0)) ++i;
    return static_cast<int>(i);
}

// The result is held between a and b, so a step outside 0 to 1 stops at an end: from 1 to 10 with
// step 1.5 gives 10 and not 14.5.
float CreamRope::LerpFloat(float a, float b, float step) {
    const float v = b * step + (1.0f - step) * a;
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

// Maps step from the range stepA to stepB onto the two values. The range may run downwards, as
// from 1 to 0.25 in this code, but its ends must differ.
float CreamRope::LerpFloat(float stepA, float valA, float stepB, float valB, float step) {
    return LerpFloat(valA, valB, (step - stepA) / (stepB - stepA));
}

// The full count applies from s 1 upwards and falls to 65% at s 0.25. With v 100 and s 0.5 the
// blend is two thirds of the way, about 76.7, so 77 steps. The first press uses the unimpressive
// count whatever was asked for.
int CreamRope::PreStepCount(float s, bool impressive, bool first) {
    const float v = static_cast<float>(impressive && !first ? IMPRESSIVE_PUSHING : UNIMPRESSIVE_PUSHING);
    return RoundHalfEven(LerpFloat(1.0f, v, 0.25f, 0.65f * v, s));
}

bool CreamRope::UpdateSelf(const StepInput& input) {
    // Written as a negated test so that NaN is refused along with 0 and negative times.
    if (!(input.frameTime > 0.0f)) return false;
    in_ = &input;
    const float s = FrameRateMeasure(input.frameTime);
    // Roughly the inverse cube root of s, so gravity per step grows gently with frame time: about
    // 1.12 at 30 frames a second.
    const float gravityScale = 1.0f / std::pow(s, 0.33334f);
    // Speed scale 1 gives 10 physics sub-steps; 0.05 or less rounds to none, while sizes and
    // timings still run.
    const int n = RoundHalfEven(input.speedScale * 10.0f);
    FixedStep(allParts_, n, true, gravityScale, s, input.tapeDelta, input.speedScale);
    const bool mesh = UpdateTimings(true, input.speedScale, NewLayerPeriodScale);
    in_ = nullptr;
    return mesh;
}

void CreamRope::Turn(bool on, bool impressivePushing, const StepInput& input) {
    if (turnedOn_ == on) return;
    if (!on) {
        // Only the flag changes. The rope is ended by CreateNewLayer the next time UpdateTimings
        // finds a layer due.
        turnedOn_ = false;
        return;
    }
    turnedOn_ = true;
    // While collectingNew_ is set, CreateNewLayer also lists its rings here, so the pre-steps move
    // the new rope and leave cream already on the tape where it is.
    newCreatedParts_.clear();
    collectingNew_ = true;
    const bool first = veryFirstValving_;
    veryFirstValving_ = false;
    lastPreStepCount_ = 0;
    if (input.frameTime > 0.0f) {
        in_ = &input;
        const float s = FrameRateMeasure(input.frameTime);
        // Stronger gravity makes the rope drop within the burst: 10 at s 1, about 7.5 at s 0.5 and
        // 40 at s 2.
        const float g0 = LerpFloat(1.0f, 10.0f * s * s, 0.25f, 10.0f, s);
        lastPreStepCount_ = PreStepCount(s, impressivePushing, first);
        for (int i = 0; i < lastPreStepCount_; ++i) {
            // Pre-steps run without collisions or tape movement, so no ring can stick or report a
            // contact during the burst.
            FixedStep(newCreatedParts_, 2, false, g0, s, Vector3(), 1.0f);
            UpdateTimings(false, 1.5f, NewLayerPeriodScale);
        }
        in_ = nullptr;
    }
    collectingNew_ = false;
    newCreatedParts_.clear();
}

void CreamRope::FixedStep(const std::vector<int>& list, int subSteps, bool collisions, float gravityScale, float s,
                          Vector3 tapeDelta, float speedScale) {
    // Growth per step rises with the speed scale and with frame time: at speed scale 1 and 30
    // frames a second f is about 1.41.
    const float f = speedScale / s;
    for (int ring : list) UpdateSize(ring, settings_.minCreamXPosition, collisions, f);
    // Freezing is decided in UpdateSize, so removal follows it. When list is allParts_ itself, the
    // loops below see the shortened list.
    TakeOut();
    if (subSteps >= 1) {
        const Vector3 d = tapeDelta / static_cast<float>(subSteps);
        for (int i = 0; i < subSteps; ++i) RefreshPhysics(list, gravityScale, d);
    }
    for (int ring : list) {
        CreamParticle& r = Ring(ring);
        if (r.IsFree) ApplyPositionAndRotation(r);
    }
}

// A frozen ring leaves once its newer neighbour is frozen or gone. The decision reads only the
// ring and its newer neighbour, and a removal clears only links of rings already visited (the
// older one) or not read by the test (the newer one's older link), so compacting in place
// decides as a walk over a copy would.
void CreamRope::TakeOut() {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < allParts_.size(); ++k) {
        const int idx = allParts_[k];
        CreamParticle& r = Ring(idx);
        bool out = false;
        if (r.IsFreezed) {
            const int newer = r.connectionToNextPart.ring;
            out = newer < 0 || Ring(newer).IsFreezed;
        }
        if (!out) {
            allParts_[kept++] = idx;
            continue;
        }
        // Both neighbours forget the ring, since its handle goes to the pool and could later name
        // a ring of another rope.
        if (r.connectionToNextPart.has()) Ring(r.connectionToNextPart.ring).connectionToPrevPart = {};
        if (r.connectionToPrevPart.has()) Ring(r.connectionToPrevPart.ring).connectionToNextPart = {};
        r.connectionToNextPart = {};
        r.connectionToPrevPart = {};
        // Without this the next emitted ring would link to a handle that may already be in use
        // again.
        if (prevPart_ == idx) prevPart_ = -1;
        partsPool_.push_back(idx);
    }
    allParts_.resize(kept);
}

void CreamRope::UpdateSize(int ring, float minX, bool collisions, float f) {
    {
        CreamParticle& r = Ring(ring);
        if (r.IsFree) {
            // The puff speed eases towards 0.07 * f. At f 1 a ring just released moves from the
            // held value 0.02 to 0.029, then to about 0.036.
            const float b = 0.82f - 0.2f * (f - 1.0f);
            r.puffSpeed = (1.0f - b) * 0.07f * f + b * r.puffSpeed;
        } else {
            r.puffSpeed = 0.02f;
        }
        if (!r.allPerimeterStops) {
            const float next = r.commonPerimeter * (1.0f - r.puffSpeed) + r.puffSpeed * r.targetScale;
            // Growth ends for good once a stuck ring gains less than 0.0004 in a step. A radius of
            // 0.25 with target 0.26 and puff speed 0.02 would gain 0.0002, so it stops. A target
            // below the current radius also stops it.
            if (next - r.commonPerimeter < 0.0004f && r.sticks()) r.allPerimeterStops = true;
            r.commonPerimeter = next;
            for (int i = 0; i < CreamParticle::perimeterSegs; ++i) {
                // A segment stopped by a contact keeps its own radius while the others go on
                // growing, which flattens the ring against the surface.
                if (r.perimeterStops[i]) continue;
                r.perimeter[i] = next;
                if (r.allPerimeterStops) r.perimeterStops[i] = true;
            }
        }
        // Refreshed even when growth has ended, because a stuck ring still travels with the tape.
        for (int i = 0; i < CreamParticle::perimeterSegs; ++i)
            r.perimeterPoints[i] = r._position + r.dirs[i] * r.perimeter[i];
    }
    if (collisions && !Ring(ring).allPerimeterStops && in_ && in_->colliders) {
        candidates_.clear();
        {
            const CreamParticle& r = Ring(ring);
            // A stuck ring is tested only against the collider it sticks to; others look up their
            // stored ids again, and an id no longer in the table is skipped.
            if (r.sticks()) {
                candidates_.push_back(r.touchedCollider.get());
            } else {
                for (int id : r.nearestColliderIDs) {
                    CollisionDetector* d = in_->colliders->Find(id);
                    if (d && d->IsNear(r._position.x, r._position.y, r.commonPerimeter)) candidates_.push_back(d);
                }
            }
        }
        for (int i = 0; i < CreamParticle::perimeterSegs; ++i) {
            {
                const CreamParticle& r = Ring(ring);
                // Only points facing down or almost level can hit something, so the top of the
                // ring keeps growing freely.
                if (r.perimeterStops[i] || !(r.dirs[i].y < 0.01f)) continue;
            }
            for (CollisionDetector* c : candidates_) {
                const Vector3 point = Ring(ring).perimeterPoints[i];
                if (!c->IsPointInside(point)) continue;
                Ring(ring).perimeterStops[i] = true;
                if (!Ring(ring).sticks()) {
                    // The shared owner is taken before the callback, so the detector outlives its
                    // removal from the table by that callback. Once the ring sticks, later
                    // contacts stop segments without another report.
                    std::shared_ptr<CollisionDetector> keep = in_->colliders->FindShared(c->ID);
                    if (onCollide_) onCollide_(*c, ring, point);
                    if (keep) TriggerEntered(ring, keep);
                }
                break;
            }
        }
    }
    CreamParticle& r = Ring(ring);
    r.age += in_ ? in_->frameTime : 0.0f;
    // A ring that never lands (below the floor, or too old without sticking) freezes too, so it
    // and the rings it holds back leave the rope.
    const bool lost = !r.sticks() && (r._position.y < settings_.lostFloorY || r.age > settings_.lostMaxAge);
    // Frozen here means ready to leave: TakeOut drops the ring once its newer neighbour is frozen
    // too or missing.
    if (r._position.x < minX || lost) r.IsFreezed = true;
}

// The first collider wins. The touched mark spreads to older rings and stops at one already
// marked, since the rings behind it were marked by an earlier walk.
void CreamRope::TriggerEntered(int ring, const std::shared_ptr<CollisionDetector>& detector) {
    CreamParticle& r = Ring(ring);
    if (r.sticks()) return;
    r.touchedCollider = detector;
    for (int k = ring; k >= 0 && !Ring(k).inTouchedRegion; k = Ring(k).connectionToPrevPart.ring)
        Ring(k).inTouchedRegion = true;
}

// Works in two passes: new positions are computed from the old ones and only then stored, so the
// order of the list does not affect the result. The ring still held at the nozzle is not free and
// is skipped.
void CreamRope::RefreshPhysics(const std::vector<int>& list, float g, Vector3 d) {
    for (int idx : list) {
        CreamParticle& r = Ring(idx);
        if (!r.IsFree) continue;
        // A stuck ring ignores gravity and its links and is simply carried by the tape.
        if (r.sticks()) {
            r.precalculatedPosition = r._position - d;
            continue;
        }
        if (r.IsFreezed) {
            r.precalculatedPosition = r._position;
            continue;
        }
        const Vector3 pos = r._position;
        // Where the ring would go if nothing held it, before the links pull it back.
        const Vector3 p = pos + r.additionalSpeedVector + r.additionalOrthoVector - Vector3(0.0f, settings_.gravity * g, 0.0f);
        Vector3 sum;
        int m = 0;
        for (const CreamLink* link : {&r.connectionToNextPart, &r.connectionToPrevPart}) {
            if (!link->has()) continue;
            const Vector3 nb = Ring(link->ring)._position;
            const Vector3 delta = pos - nb;
            // Each neighbour asks for the point at rest length from itself, along the present line
            // to this ring. The small addend avoids a division by zero when two rings coincide.
            sum = sum + (nb + delta * link->rest / (delta.magnitude() + 0.0001f));
            ++m;
        }
        if (m == 0) {
            r.precalculatedPosition = p;
        } else {
            const Vector3 mean = sum / static_cast<float>(m);
            // With one neighbour at y 0, rest 0.1, the ring at y -0.3, fall 0.1 and strFunction
            // 0.65, the link asks for -0.1 and the fall for -0.4, so the ring ends near -0.205.
            r.precalculatedPosition = mean * r.strFunction + p * (1.0f - r.strFunction);
        }
    }
    for (int idx : list) {
        CreamParticle& r = Ring(idx);
        if (r.IsFree) r._position = r.precalculatedPosition;
    }
}

void CreamRope::ApplyPositionAndRotation(CreamParticle& r) {
    if (!r.stillRotate) return;
    Vector3 up0, right0, forward0;
    // The old axes are kept to measure how far this step turns the ring.
    if (r.inTouchedRegion) {
        up0 = r.rotation * Vector3::up;
        right0 = r.rotation * Vector3::right;
        forward0 = r.rotation * Vector3::forward;
    }
    if (r.connectionToNextPart.has() && r.connectionToPrevPart.has()) {
        const Vector3 b = r._position - Ring(r.connectionToPrevPart.ring)._position;
        const Quaternion q1 = Quaternion::LookRotation(b, Vector3::Cross(Vector3::forward, b));
        const Vector3 a = Ring(r.connectionToNextPart.ring)._position - r._position;
        const Quaternion q2 = Quaternion::LookRotation(a, Vector3::Cross(Vector3::forward, a));
        // The target lies halfway between the directions to the two neighbours, and the ring turns
        // a fifth of the way per step, which smooths sudden bends. End rings lack a neighbour and
        // keep their rotation.
        r.rotation = Quaternion::Lerp(r.rotation, Quaternion::Lerp(q1, q2, 0.5f), 0.2f);
        CalculateDirs(r);
    }
    if (r.inTouchedRegion && r.sticks()) {
        const float turned = Vector3::Angle(up0, r.rotation * Vector3::up) +
                             Vector3::Angle(right0, r.rotation * Vector3::right) +
                             Vector3::Angle(forward0, r.rotation * Vector3::forward);
        // A stuck ring that has practically stopped turning is left out of later rotation work
        // until InitRing reuses it.
        if (turned < 0.01f) r.stillRotate = false;
    }
}

void CreamRope::CalculateDirs(CreamParticle& r) {
    const Vector3 right = r.rotation * Vector3::right;
    const Vector3 up = r.rotation * Vector3::up;
    // The tables already include the skin's amplitudes, so these directions carry the profile's
    // shape and need not have length 1.
    for (int i = 0; i < CreamParticle::perimeterSegs; ++i) r.dirs[i] = right * r.cos[i] + up * r.sin[i];
}

bool CreamRope::UpdateTimings(bool mesh, float speedScale, float periodScale) {
    const float dt = in_->frameTime;
    elapsed_ += dt * speedScale;
    // The held ring sinks at the flow speed, and that distance becomes the rest length of its link
    // when the next ring appears.
    if (prevPart_ >= 0) {
        CreamParticle& r = Ring(prevPart_);
        r._position = r._position + Vector3::down * (settings_.speed * dt * std::sqrt(speedScale));
    }
    float period = 1.0f;
    switch (settings_.currentCreamForm) {
        case CreamForm::Straight: period = settings_.newLayerPeriod * periodScale; break;
        case CreamForm::Sine: period = settings_.newLayerPeriod * 0.5f * periodScale; break;
        case CreamForm::None: period = 1.0f; break;
    }
    if (elapsed_ > period) {
        // The remainder is carried over, so emission keeps its average pace: with period 0.5 and
        // 0.52 elapsed, 0.02 remains. At most one layer is made per call.
        elapsed_ -= period;
        CreateNewLayer(*in_);
    }
    // One ring alone has nothing to be joined to, so no rebuild is asked for.
    return mesh && allParts_.size() > 1;
}

// Resets a new or recycled ring to the emitter's position and to the rope's current size,
// stiffness and skin. The caller sets the rotation first, because the directions computed at the
// end depend on it.
void CreamRope::InitRing(int ring) {
    CreamParticle& r = Ring(ring);
    r.Generation = generation_;
    r.targetScale = targetScale_;
    r.strFunction = str_;
    r.creamSkin = skin_;
    r.IsFree = false;
    r.IsFreezed = false;
    r.inTouchedRegion = false;
    r.stillRotate = true;
    r._position = emitterPosition_;
    r.connectionToNextPart = {};
    r.connectionToPrevPart = {};
    r.touchedCollider.reset();
    r.additionalSpeedVector = Vector3();
    r.additionalOrthoVector = Vector3();
    r.age = 0.0f;
    r.nearestColliderIDs.clear();
    if (in_ && in_->colliders) {
        const float x = r._position.x;
        for (const auto& d : in_->colliders->InOrder())
            if (d->Min.x - x <= 1.5f && x - d->Max.x <= 0.2f) r.nearestColliderIDs.push_back(d->ID);
    }
    const CreamSkinProfile& skin = *skin_;
    for (int i = 0; i < CreamParticle::perimeterSegs; ++i) {
        r.perimeter[i] = 0.0f;
        r.perimeterStops[i] = false;
        r.perimeterPoints[i] = r._position;
        // Points stand 30 degrees apart, and the whole profile is turned a little further for each
        // generation, which twists the rope.
        r.angle[i] = static_cast<float>(i) * Engine::Mathf::PI / 6.0f +
                     skin.MeshTwistingAngle * static_cast<float>(r.Generation);
        r.cos[i] = skin.amps[i] * std::cos(r.angle[i]);
        r.sin[i] = skin.amps[i] * std::sin(r.angle[i]);
    }
    r.commonPerimeter = 0.0f;
    r.allPerimeterStops = false;
    // Directions from the fresh tables, so the rope's end rings keep their profile.
    CalculateDirs(r);
}

// While on, adds a ring at the emitter and links it to the previous one; while off, ends the rope
// and resets the values for the next. in_ is saved and restored because the call comes both from
// within a step and from outside one.
void CreamRope::CreateNewLayer(const StepInput& input) {
    const StepInput* saved = in_;
    in_ = &input;
    if (turnedOn_) {
        int idx;
        if (!partsPool_.empty()) {
            idx = partsPool_.back();
            partsPool_.pop_back();
        } else {
            rings_.emplace_back();
            idx = static_cast<int>(rings_.size()) - 1;
        }
        Ring(idx).rotation = Quaternion::LookRotation(Vector3::up, Vector3::left);
        InitRing(idx);
        if (prevPart_ >= 0) {
            // References are taken only after the pool or rings_ has supplied the ring, since
            // growing rings_ can move its elements.
            CreamParticle& r = Ring(idx);
            CreamParticle& old = Ring(prevPart_);
            // The sideways sway begins only once the rope rests on something.
            if (IsTouchGround(prevPart_))
                r.additionalOrthoVector = Vector3::forward * sineAmp_ * std::sin(10.0f * input.realTime);
            const float rest = Vector3::Distance(old._position, r._position);
            old.connectionToNextPart = {idx, rest};
            r.connectionToPrevPart = {prevPart_, rest};
            // Only now does physics take over the previous ring; until then it was held at the
            // nozzle.
            old.IsFree = true;
        }
        allParts_.push_back(idx);
        if (collectingNew_) newCreatedParts_.push_back(idx);
        lastFamilyLength_ += 1;
        prevPart_ = idx;
        generation_ += 1;
        // Approaches 0.26, so a rope starts thin: after a reset to 0.01 the rings get 0.01, 0.11,
        // 0.17 and so on.
        targetScale_ = targetScale_ * 0.6f + 0.104f;
        // Settles at 0.65, whatever strFunction the rope started with.
        str_ = str_ * 0.75f + 0.1625f;
        if (settings_.currentCreamForm == CreamForm::Sine) sineAmp_ = sineAmp_ * 0.95f + 0.001f;
        else if (settings_.currentCreamForm == CreamForm::Straight) sineAmp_ = 0.0f;
    } else {
        if (prevPart_ >= 0) {
            const int tail = prevPart_;
            Ring(tail).IsFree = true;
            SetTargetScaleWithFade(tail, 0.0f);
            SetStrFunction(tail, settings_.strFunction);
            const float c1 = input.conveyorStopped ? 1.1f : 1.0f;
            const float c2 = input.conveyorStopped ? 0.5f : 0.0f;
            // At 60 frames a second a is about 1, or 1.1 with the conveyor stopped; at 15 it drops
            // to 0 or 0.5, and at 30 it is about 0.33 or 0.7.
            const float a = LerpFloat(1.0f, c1, 0.25f, c2, kFrame / input.frameTime);
            ResetAdditionalOrthoVector(tail);
            // A hanging rope gets a push that changes sign along its length: with a 1 and 10
            // rings, 0.005 at the tail down to -0.004 at the tenth. The division holds because a
            // set prevPart_ means at least one ring was counted.
            if (IsTouchGround(tail))
                SetAdditionalSpeedVectorWithGradient(tail, a * 0.0075f, 0.0f);
            else
                SetAdditionalSpeedVectorWithGradient(tail, a * 0.005f,
                                                     a * -0.01f / static_cast<float>(lastFamilyLength_));
        }
        lastFamilyLength_ = 0;
        prevPart_ = -1;
        str_ = settings_.strFunction;
        targetScale_ = 0.01f;
        sineAmp_ = 0.0f;
    }
    in_ = saved;
}

// Links are left as they are, since InitRing clears them before a handle is used again.
void CreamRope::ReleaseAll() {
    for (int idx : allParts_) partsPool_.push_back(idx);
    allParts_.clear();
    prevPart_ = -1;
}

bool CreamRope::IsTouchGround(int ring) const {
    for (int k = ring; k >= 0; k = Ring(k).connectionToPrevPart.ring)
        if (Ring(k).sticks()) return true;
    return false;
}

// Tapers the end of the rope. With targets of 0.26 and scale 0, the rings from the tail backwards
// get 0, 0.13, 0.195 and so on, each halving the gap, until the change falls below 0.0125.
void CreamRope::SetTargetScaleWithFade(int ring, float scale) {
    for (int k = ring; k >= 0; k = Ring(k).connectionToPrevPart.ring) {
        CreamParticle& r = Ring(k);
        if (std::fabs(r.targetScale - scale) < 0.0125f) return;
        const float older = scale * 0.5f + r.targetScale * 0.5f;
        r.targetScale = scale;
        scale = older;
    }
}

void CreamRope::SetStrFunction(int ring, float value) {
    for (int k = ring; k >= 0; k = Ring(k).connectionToPrevPart.ring) Ring(k).strFunction = value;
}

// Halves the sway of the hanging part only; the walk ends at the first stuck ring.
void CreamRope::ResetAdditionalOrthoVector(int ring) {
    for (int k = ring; k >= 0 && !Ring(k).sticks(); k = Ring(k).connectionToPrevPart.ring)
        Ring(k).additionalOrthoVector = Ring(k).additionalOrthoVector * 0.5f;
}

// Sets the push along x from the tail towards older rings, changing it by delta at each one, and
// stops at the first stuck ring because those move with the tape alone.
void CreamRope::SetAdditionalSpeedVectorWithGradient(int ring, float v, float delta) {
    for (int k = ring; k >= 0 && !Ring(k).sticks(); k = Ring(k).connectionToPrevPart.ring) {
        Ring(k).additionalSpeedVector = Vector3::right * v;
        v += delta;
    }
}

}  // namespace Code
