#pragma once
// Self-running decorations of colour and texture: colours and alphas that pulse along a curve, raw
// images whose pattern scrolls, and materials whose texture slides (the sea's current). Each runs on
// its own object from its fields; layouts and level templates put them on (EffectReaders.h).
//
//   auto* shimmer = crown->Add<Orvane::AutoAnimateColor>();
//   shimmer->img = crown->Find<Engine::Image>();
//   shimmer->colors = {gold, paleGold};
//   shimmer->curve = Orvane::PulseCurve();   // 0 -> 1 -> 0 over two seconds, forever
//   shimmer->speed = 0.5f;

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvane
{

/// 0 at t = 0 up to 1 at t = 1 and back down by t = 2, smooth at both ends, repeated forever: the
/// default curve of the pulsing animators.
Engine::Curve PulseCurve();

/// Slides texture `textureName` of the object's renderer material by `uvAnimationRate` per second.
class AnimateMaterialUVs : public Engine::Component
{
public:
    /// Which material of the renderer; a renderer here has one, so only 0 moves anything.
    std::int32_t materialIndex = 0;
    Engine::Vector2 uvAnimationRate{1.0f, 0.0f};
    std::string textureName = "_MainTex";
    /// The offset reached so far.
    Engine::Vector2 uvOffset = Engine::Vector2::Zero();

protected:
    void OnLateFrame() override;

private:
    bool m_warned = false;
};

/// The image's colour between colors[0] and colors[1] by curve(t · speed).
class AutoAnimateColor : public Engine::Component
{
public:
    Engine::Ref<Engine::Image> img;
    std::vector<Engine::Color> colors;
    Engine::Curve curve = PulseCurve();
    float speed = 1.0f;

    /// Sets the image to colors[index] at once (an index outside the list does nothing); the pulse
    /// takes over again on the next frame.
    void SetValue(int index);

protected:
    void OnFrame() override;
};

/// AutoAnimateColor on a raw image.
class AutoAnimateRawImgColor : public Engine::Component
{
public:
    Engine::Ref<Engine::TextureImage> img;
    std::vector<Engine::Color> colors;
    Engine::Curve curve = PulseCurve();
    float speed = 1.0f;

protected:
    void OnFrame() override;
};

/// A text's colour between colors[0] and colors[1] by curve(t · speed).
class AutoAnimateTextColor : public Engine::Component
{
public:
    Engine::Ref<Engine::Text> text;
    std::vector<Engine::Color> colors;
    Engine::Curve curve = PulseCurve();
    float speed = 1.0f;

protected:
    void OnFrame() override;
};

/// A text's alpha between alphas[0] and alphas[1] by curve(t · speed), on the colour it had at its
/// first frame.
class AutoAnimateTextAlpha : public Engine::Component
{
public:
    Engine::Ref<Engine::Text> text;
    std::vector<float> alphas;
    Engine::Curve curve = PulseCurve();
    float speed = 1.0f;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Engine::Color m_color = Engine::Color::White();
};

/// Scrolls a raw image's picture: its uv rectangle starts at (real time · speed x, real time · speed y).
/// The picture should tile (GlCanvas::RegisterTexture).
class RawImgScroll : public Engine::Component
{
public:
    Engine::Ref<Engine::TextureImage> _img;
    float scroolSpeedX = 2.0f;
    float scroolSpeedY = 2.0f;

protected:
    void OnFrame() override;
};

} // namespace Orvane
