/*
 * Builds bomb visuals from scaled boxes and spheres, worked out anew each frame from the clock and
 * the mission's state; the only thing kept between frames is the bomb in `watched_`. The path
 * starts in draw, which remembers the live bomb, draws its light and code, then the blast of the
 * remembered bomb, and last the hands. Every shape goes through part, which places it in a given
 * frame. The world's view must already be set in the programs on entry, since the first two steps
 * draw with it; the hands swap in their own view and put the world's back.
 */
#include "app/BombDrawer.h"

#include <cmath>
#include <string_view>

#include "mechanics/PlantBomb.h"
#include "mechanics/PlantedBombBehaviour.h"
#include "mission/GameController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace app {

namespace {

using core::Mat4;
using core::Vec3;
using core::Vec4;

// Must stay below kDebrisSeconds: drawBlast returns once the debris time is over, which would cut
// a longer fireball short.
constexpr float kFireballSeconds = 0.7f;
constexpr float kDebrisSeconds = 1.6f;
constexpr int kPiecesPerHurdle = 10;

const Vec4 kBombSkin{0.78f, 0.6f, 0.47f, 1.f};
const Vec4 kBombSleeve{0.2f, 0.24f, 0.2f, 1.f};
const Vec4 kBombBody{0.17f, 0.17f, 0.17f, 1.f};
const Vec4 kKeypad{0.55f, 0.58f, 0.52f, 1.f};
const Vec4 kLedOn{1.f, 0.12f, 0.08f, 1.f};
const Vec4 kLedOff{0.3f, 0.05f, 0.04f, 1.f};
const Vec4 kLcd{0.03f, 0.06f, 0.04f, 1.f};
const Vec4 kDigitOn{0.35f, 1.f, 0.45f, 1.f};

// Squeezes clip-space depth into the slice lo to hi of a 0 to 1 depth range. Depth -1 becomes 2*lo
// - 1 and depth 1 becomes 2*hi - 1: with lo 0 and hi 0.1 that is -1 and -0.8. The offset sits in
// the column multiplied by w, so it still holds after the perspective divide.
Mat4 depthSlice(float lo, float hi) {
    Mat4 m(1.f);
    m[2][2] = hi - lo;
    m[3][2] = hi + lo - 1.f;
    return m;
}

// The scale applies first, then the pitch about the part's own origin, then the move to `at`
// within `frame`. `size` is therefore measured along the part's own axes, even when it is tilted.
void part(MeshPrograms& programs, const GpuMeshes& meshes, render::MeshShape shape, const Mat4& frame, const Vec3& at,
          const Vec3& size, const Vec4& color, bool unlit = false, float pitchDegrees = 0.f) {
    programs.use(false);  // per draw: a view change binds another variant
    Mat4 model = glm::translate(frame, at);
    if (pitchDegrees != 0.f) model = glm::rotate(model, glm::radians(pitchDegrees), Vec3(1.f, 0.f, 0.f));
    programs.setDraw(glm::scale(model, size), size, color, unlit);
    meshes.draw(shape);
}

// The bomb's code on a flat display facing up: the last digits as seven segments, lit green.
// `centre` is the display's middle on the bomb's top, in world units.
void digitDisplay(MeshPrograms& programs, const GpuMeshes& meshes, const Mat4& frame, const Vec3& centre,
                  std::string_view digits) {
    constexpr std::size_t kShown = 6;
    constexpr float kHeight = 0.034f, kWidth = 0.016f, kPitch = 0.021f, kStroke = 0.0045f;
    // Segments a..g: top, top right, bottom right, bottom, bottom left, top left, middle.
    constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // The backing is always wide enough for kShown digits, so it keeps its size when the code is
    // shorter.
    part(programs, meshes, render::MeshShape::Box, frame, centre, {kPitch * kShown + 0.01f, 0.003f, kHeight + 0.014f},
         kLcd);
    // Keeps the tail of a long code: "12345678" shows as 345678.
    if (digits.size() > kShown) digits = digits.substr(digits.size() - kShown);
    // Centres the row on the display: six digits start at -0.021 * 5 / 2 = -0.0525 and end at
    // +0.0525.
    const float first = -kPitch * (static_cast<float>(digits.size()) - 1.f) / 2.f;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A character that is no digit leaves a gap, because positions follow the index and not
        // the count drawn.
        if (digits[i] < '0' || digits[i] > '9') continue;
        const unsigned char on = kSegments[digits[i] - '0'];
        // The display reads with its top away from +z.
        const Vec3 c = centre + Vec3(first + kPitch * static_cast<float>(i), 0.003f, 0.f);
        const float h = kHeight / 2.f, w = kWidth / 2.f;
        const struct {
            Vec3 at, size;
        } segment[7] = {
            {{0.f, 0.f, -h}, {kWidth, 0.002f, kStroke}},  {{w, 0.f, -h / 2.f}, {kStroke, 0.002f, h}},
            {{w, 0.f, h / 2.f}, {kStroke, 0.002f, h}},    {{0.f, 0.f, h}, {kWidth, 0.002f, kStroke}},
            {{-w, 0.f, h / 2.f}, {kStroke, 0.002f, h}},   {{-w, 0.f, -h / 2.f}, {kStroke, 0.002f, h}},
            {{0.f, 0.f, 0.f}, {kWidth, 0.002f, kStroke}},
        };
        // Bit k of the mask switches segment[k], so the order of this table and the bits of
        // kSegments must change together.
        for (int k = 0; k < 7; ++k)
            if (on & (1u << k))
                part(programs, meshes, render::MeshShape::Box, frame, c + segment[k].at, segment[k].size, kDigitOn,
                     true);
    }
}

// A cheap repeatable scatter, so each piece flies its own way every frame alike.
float scatter(int i, int salt) {
    const float x = std::sin(static_cast<float>(i * 12.9898f + salt * 78.233f)) * 43758.5453f;
    return x - std::floor(x);
}

}  // namespace

void BombDrawer::draw(MeshPrograms& programs, const GpuMeshes& meshes, const View& view) {
    const mission::GameController* gc = mission::GameController::Instance.get();
    if (!gc) return;
    if (const mechanics::PlantedBombBehaviour* live = gc->plantedBombBehaviour.get()) {
        // The cast is needed because the Ref holds a non-const bomb; the drawing only reads it. A
        // new live bomb replaces the old one here, which also ends the drawing of the old one's
        // blast.
        watched_ = const_cast<mechanics::PlantedBombBehaviour*>(live);
        drawLiveBomb(programs, meshes, *live);
    }
    if (const mechanics::PlantedBombBehaviour* gone = watched_.get(); gone && gone->hasBlasted())
        drawBlast(programs, meshes, *gone);
    drawHands(programs, meshes, view);
}

void BombDrawer::drawLiveBomb(MeshPrograms& programs, const GpuMeshes& meshes,
                              const mechanics::PlantedBombBehaviour& bomb) {
    if (!bomb.gameObject().activeInHierarchy()) return;
    // Once a second, four times a second in the last seconds; lit for a third of each period.
    const float period = bomb.isFastBeeping() ? 0.25f : 1.f;
    // Runs from 0 to 1 within each period. With a period of 0.25, time 10.1 gives 0.1 / 0.25 =
    // 0.4, so the light is off; with a period of 1 it gives 0.1 and the light is on.
    const float phase = std::fmod(static_cast<float>(core::Time::time()), period) / period;
    // Takes the position alone, so the keypad, light and digits stay aligned with the world's axes
    // however the bomb is turned.
    const Mat4 at = glm::translate(Mat4(1.f), bomb.transform().position());
    part(programs, meshes, render::MeshShape::Box, at, {0.f, 0.14f, 0.f}, {0.16f, 0.05f, 0.1f}, kKeypad);
    part(programs, meshes, render::MeshShape::Sphere, at, {0.12f, 0.16f, 0.f}, Vec3(phase < 0.33f ? 0.07f : 0.05f),
         phase < 0.33f ? kLedOn : kLedOff, true);
    if (!bomb.digits().empty()) digitDisplay(programs, meshes, at, {0.f, 0.166f, 0.f}, bomb.digits());
}

void BombDrawer::drawBlast(MeshPrograms& programs, const GpuMeshes& meshes,
                           const mechanics::PlantedBombBehaviour& bomb) {
    const float age = static_cast<float>(core::Time::time()) - bomb.blastTime();
    // A negative blast time means there is nothing to draw, and an age below zero would run the
    // motion backwards.
    if (bomb.blastTime() < 0.f || age < 0.f || age > kDebrisSeconds) return;
    const Vec3 center = bomb.transform().position();
    if (age < kFireballSeconds) {
        const float t = age / kFireballSeconds;
        // The square root makes the ball grow fast and then slow down: a quarter of the way
        // through, at 0.175 s, it already has half its final size.
        const float radius = bomb.sphereRadiusForBlast * 0.7f * std::sqrt(t);
        const Vec4 hot = glm::mix(Vec4(1.f, 0.95f, 0.6f, 1.f), Vec4(0.85f, 0.25f, 0.05f, 1.f), t);
        part(programs, meshes, render::MeshShape::Sphere, glm::translate(Mat4(1.f), center), {0.f, radius * 0.5f, 0.f},
             Vec3(radius), hot, true);
    }
    // The hurdles' pieces fly out from the blast and fall.
    int salt = 0;
    // The salt differs per hurdle, so two hurdles broken by one blast do not scatter alike.
    for (const auto& hurdle : bomb.brokenHurdles()) {
        ++salt;
        Vec3 away = hurdle.center - center;
        away.y = 0.f;
        // A hurdle centred right above or on the bomb has no horizontal direction. Normalizing
        // that zero vector would give NaN positions, so +z stands in.
        away = glm::length(away) > 1e-3f ? glm::normalize(away) : Vec3(0.f, 0.f, 1.f);
        for (int i = 0; i < kPiecesPerHurdle; ++i) {
            // Spreads the starting points through the hurdle's box, up to half its size from the
            // centre on each axis.
            const Vec3 start =
                hurdle.center +
                (Vec3(scatter(i, salt), scatter(i, salt + 7), scatter(i, salt + 13)) - Vec3(0.5f)) * hurdle.size;
            // Outward speed is 4 to 9, upward speed 3 to 7, with up to 2 either way on x and z to
            // break up the fan.
            const Vec3 velocity = away * (4.f + 5.f * scatter(i, salt + 3)) +
                                  Vec3(0.f, 3.f + 4.f * scatter(i, salt + 5), 0.f) +
                                  Vec3(scatter(i, salt + 9) - 0.5f, 0.f, scatter(i, salt + 11) - 0.5f) * 4.f;
            // The position comes straight from the age, with 4.9 as half of gravity's 9.8, so the
            // path does not depend on the frame rate. A piece thrown up at 5 is back near its
            // starting height after one second.
            Vec3 p = start + velocity * age + Vec3(0.f, -4.9f * age * age, 0.f);
            // Stops the fall at world height 0.1; a piece that gets there keeps sliding outward
            // until the debris time ends.
            p.y = std::max(p.y, 0.1f);
            const float s = 0.15f + 0.25f * scatter(i, salt + 17);
            // Moving before rotating makes the piece turn about its own centre, at 3 to 9 radians
            // per second.
            const Mat4 spin = glm::rotate(glm::translate(Mat4(1.f), p), age * (3.f + 6.f * scatter(i, salt + 19)),
                                          glm::normalize(Vec3(1.f, scatter(i, salt + 21), 0.5f)));
            part(programs, meshes, render::MeshShape::Box, spin, Vec3(0.f), Vec3(s, s * 0.6f, s * 0.8f),
                 Vec4(0.45f, 0.33f, 0.2f, 1.f));
        }
    }
}

void BombDrawer::drawHands(MeshPrograms& programs, const GpuMeshes& meshes, const View& view) {
    const mission::GameController* gc = mission::GameController::Instance.get();
    const mechanics::PlantBomb* planter = gc ? gc->plantBomb.get() : nullptr;
    const core::GameObject* hands = planter ? planter->animatedBombWitghHands.get() : nullptr;
    // Leaves before the view is touched, so hidden hands need no restoring.
    if (!hands || !hands->activeInHierarchy()) return;
    float typing = 0.f, thrown = 0.f;
    if (const auto* animator = hands->getComponent<anim::Animator>()) {
        const anim::AnimatorStateInfo state = animator->getCurrentStateInfo(0);
        if (state.isName("Typing")) typing = state.normalizedTime;
        // Held at 1, so the hands stay at the end of the swing if the state plays on.
        if (state.isName("Throw")) thrown = std::min(state.normalizedTime, 1.f);
    }
    const bool bombInHand = planter->BombwithInAnimatedHands && planter->BombwithInAnimatedHands->activeSelf();

    // In the camera's own frame, with a fixed field of view and the front of the depth range, as
    // the gun in hand is drawn.
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1.f), view.cameraPosition) * Mat4(Vec4(view.cameraRight, 0.f), Vec4(view.cameraUp, 0.f),
                                                              Vec4(view.cameraForward, 0.f), Vec4(0.f, 0.f, 0.f, 1.f));
    const Mat4 projection = glm::perspective(glm::radians(55.f), view.aspect, 0.02f, 10.f);
    // The slice from 0 to handDepth puts the hands in front of world geometry drawn behind it, so
    // walls do not cut into them. Fog is off for them.
    programs.setView(depthSlice(0.f, view.handDepth) * projection * view.view, 0.f);

    // The throw swings both hands forward and down out of view.
    const Vec3 swing{0.f, -0.03f - 0.35f * thrown, 0.18f + 0.25f * std::sin(thrown * 3.14159f)};
    // Two keys a play: the right index finger goes down twice per typing loop.
    const float press = typing > 0.f ? std::pow(std::abs(std::sin(typing * 2.f * 3.14159f)), 4.f) : 0.f;
    const Vec3 bombAt = Vec3(0.f, -0.11f, 0.6f) + swing;
    // Left hand holds the bomb from below; the right hovers over its keypad, index finger out.
    part(programs, meshes, render::MeshShape::Box, cameraToWorld, Vec3(-0.17f, -0.26f, 0.5f) + swing,
         {0.07f, 0.07f, 0.3f}, kBombSleeve, false, -30.f);
    part(programs, meshes, render::MeshShape::Box, cameraToWorld, Vec3(-0.05f, -0.16f, 0.6f) + swing,
         {0.11f, 0.04f, 0.12f}, kBombSkin);
    part(programs, meshes, render::MeshShape::Box, cameraToWorld, Vec3(0.19f, -0.2f, 0.48f) + swing,
         {0.07f, 0.07f, 0.3f}, kBombSleeve, false, -40.f);
    part(programs, meshes, render::MeshShape::Box, cameraToWorld, Vec3(0.1f, -0.06f - 0.02f * press, 0.6f) + swing,
         {0.07f, 0.035f, 0.08f}, kBombSkin);
    // The finger travels a little further than the hand, 0.025 against 0.02, so it seems to push
    // the key.
    part(programs, meshes, render::MeshShape::Box, cameraToWorld, Vec3(0.05f, -0.075f - 0.025f * press, 0.62f) + swing,
         {0.018f, 0.018f, 0.06f}, kBombSkin);
    // The hands stay visible without the bomb, as when its object is switched off before they are
    // hidden.
    if (bombInHand) {
        part(programs, meshes, render::MeshShape::Box, cameraToWorld, bombAt, {0.16f, 0.07f, 0.11f}, kBombBody);
        part(programs, meshes, render::MeshShape::Box, cameraToWorld, bombAt + Vec3(0.01f, 0.04f, 0.f),
             {0.09f, 0.01f, 0.07f}, kKeypad);
        const bool lit = std::fmod(static_cast<float>(core::Time::time()), 0.5f) < 0.25f;
        part(programs, meshes, render::MeshShape::Sphere, cameraToWorld, bombAt + Vec3(-0.06f, 0.045f, 0.03f),
             Vec3(0.014f), lit ? kLedOn : kLedOff, true);
    }
    // Later draws with these programs would otherwise use the hands' projection and lack fog.
    programs.setView(view.viewProj, view.fogDensity);
}

}  // namespace app
