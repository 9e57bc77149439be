#pragma once
// The base of the suites that draw real pictures: one hidden GL context and renderer of the suite's
// size, made once (Mesa compiles shaders slowly), and a fresh runtime with an empty scene per test.
// Without GL (no driver at all) every test of the suite is skipped with the reason.
//
//   class MyPictureTest : public GlPictureTest<64, 64> {};
//   TEST_F(MyPictureTest, X) { ...; const auto picture = Draw(); EXPECT_GT(At(picture, 3, 4).r, 200); }

#include "engine/runtime/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlContext.h"
#include "engine/render/GlRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

/// One pixel of a read-back picture.
struct Pixel
{
    int r, g, b;
};

/// A suite drawing Width x Height pictures.
template <int Width, int Height> class GlPictureTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = Width;
    static constexpr int kHeight = Height;

    static void SetUpTestSuite()
    {
        if (!std::getenv("SDL_VIDEODRIVER"))
        {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        s_context = std::make_unique<Engine::GlContext>();
        s_renderer = std::make_unique<Engine::GlRenderer>();
        std::string error;
        if (!s_context->Create(kWidth, kHeight, error) || !s_renderer->Initialize(error))
        {
            s_error = error;
            s_renderer.reset();
            s_context.reset();
        }
    }
    static void TearDownTestSuite()
    {
        s_renderer.reset();
        s_context.reset();
    }

    /// Skips the test without GL; derived fixtures return early when IsSkipped() after calling it.
    void SetUp() override
    {
        if (!s_renderer)
        {
            GTEST_SKIP() << "no GL context: " << s_error;
        }
        runtime = std::make_unique<Engine::Runtime>();
        Engine::Screen::SetSize(kWidth, kHeight);
        runtime->RegisterScene("S", [](Engine::Scene&) {});
        runtime->LoadScene("S");
        runtime->FlushSceneLoad();
    }
    void TearDown() override { runtime.reset(); }

    /// Draws the runtime's scene through its main camera; the picture comes top row first.
    std::vector<std::uint8_t> Draw()
    {
        s_context->BindFramebuffer();
        s_renderer->Render(*runtime, Engine::GlRenderer::MainCamera(*runtime), 0.0f);
        return s_context->ReadPixels();
    }
    /// The pixel at screen coordinates with the origin bottom left, as cameras and the canvas place.
    static Pixel At(const std::vector<std::uint8_t>& picture, int x, int yFromBottom)
    {
        const std::size_t i =
            (static_cast<std::size_t>(kHeight - 1 - yFromBottom) * kWidth + static_cast<std::size_t>(x)) * 4u;
        return {picture[i], picture[i + 1], picture[i + 2]};
    }

    static inline std::unique_ptr<Engine::GlContext> s_context;
    static inline std::unique_ptr<Engine::GlRenderer> s_renderer;
    static inline std::string s_error;
    std::unique_ptr<Engine::Runtime> runtime;
};
