#pragma once
// The passes after the world is drawn: the world goes into an offscreen colour + depth target of the
// picture's size (made on first use, remade when the picture is resized), then full-screen passes
// read it back: the colour grade with its vignette, then the camera's image filters by shader name,
// the last pass writing into the framebuffer the frame is for. Needs a current GL context. The depth
// is the destination's own when it has one of the picture's size (nothing else draws with it during
// the world, and the passes after need none), else one of the post-process's.
//
//   post.BeginWorld(width, height);            // draw the world now
//   post.Finish(destination, full, rect, true, filters);

#include <string>
#include <vector>

namespace Engine
{

struct Material;

/// Offscreen world target and the full-screen passes over it.
class GlPostProcess
{
public:
    /// Shader name of the contrast debug filter.
    static constexpr const char* kContrastDebugger = "Hidden/ContrastDebugger";
    /// Shader name of the greyscale debug filter.
    static constexpr const char* kGrayscaleDebugger = "Hidden/GrayscaleDebugger";

    GlPostProcess() = default;
    ~GlPostProcess();
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;

    /// Compiles the pass shaders; false with `error` set on failure.
    bool Initialize(std::string& error);
    /// True for the image-filter shader names this renderer can run.
    static bool Knows(const std::string& shader);
    /// Binds the offscreen target (`width` x `height`, remade when the size changed), cleared to
    /// black, with the depth of the framebuffer bound now when it fits; false when GL refuses the
    /// target, in which case nothing is bound and the caller draws straight into its framebuffer.
    bool BeginWorld(int width, int height);
    /// Runs the grade (when `grade`) and then each filter in `filters` (known shader names only) over
    /// `rect`, the camera's pixels in the target, and writes the result into `destination` at the same
    /// place offset by `full`'s origin. Pixels outside `rect` in the destination are not touched.
    void Finish(unsigned destination, const int full[4], const int rect[4], bool grade,
                const std::vector<const Material*>& filters);

private:
    struct Target
    {
        unsigned framebuffer = 0, color = 0;
    };
    /// The world's target (with depth) at this size; the second target waits for AllocateTarget(1).
    bool Allocate(int width, int height);
    /// Makes target `index` at the current size if it is not made yet; false when GL refuses it.
    bool AllocateTarget(int index);
    /// Gives the world's target `borrowed` as its depth (0: a depth of its own, made when first
    /// needed); false when GL refuses the pair.
    bool AttachDepth(unsigned borrowed);
    /// The bound draw framebuffer's depth renderbuffer when it is `width` x `height` pixels of 24-bit
    /// depth, else 0.
    static unsigned BoundDepth(int width, int height);
    void Free();
    void RunPass(unsigned program, const Material* material, unsigned source, const int rect[4], bool last,
                 unsigned destination, const int full[4]);

    unsigned m_gradeProgram = 0, m_contrastProgram = 0, m_grayscaleProgram = 0;
    unsigned m_vao = 0;
    Target m_targets[2];
    unsigned m_depth = 0;         ///< a depth of our own, when the destination lent none
    unsigned m_attachedDepth = 0; ///< the depth the world's target has now
    int m_width = 0, m_height = 0;
    bool m_failed = false; // GL refused a target of this size: draw directly until the size changes
};

} // namespace Engine
