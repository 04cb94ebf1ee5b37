// The shader builder both drawing devices use, in a real OpenGL 2.1 context
// under Xvfb: what the driver is asked to bind before linking is bound, and
// a refusal says which step failed and what the driver said. The desktop
// falls back on plain filtering when refused; the browser stops and shows
// the message, so it has to carry the driver's log.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>
#include <string>

#include "devices/gl/gl_shaders.h"
#include "lib/platform_error.h"

namespace {

const char* const vertexShader = R"(#version 110
attribute vec2 position;
attribute vec2 corner;
varying vec2 point;
void main() {
    point = corner;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

const char* const fragmentShader = R"(
varying vec2 point;
void main() {
    gl_FragColor = vec4(point, 0.0, 1.0);
}
)";

class ShaderBuilder : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        ASSERT_TRUE(lookUpShaderCalls(SDL_GL_GetProcAddress));
        getAttribLocation = reinterpret_cast<PFNGLGETATTRIBLOCATIONPROC>(
            SDL_GL_GetProcAddress("glGetAttribLocation"));
        ASSERT_NE(getAttribLocation, nullptr);
    }
    static void TearDownTestSuite() {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // The message of the PlatformError building `sources` throws; empty if it builds.
    static std::string refusal(const ShaderSources& sources) {
        try {
            buildShaderProgram(sources);
        } catch (const PlatformError& error) {
            return error.what();
        }
        return "";
    }

    static inline SDL_Window* window = nullptr;
    static inline SDL_GLContext context = nullptr;
    static inline PFNGLGETATTRIBLOCATIONPROC getAttribLocation = nullptr;
};

} // namespace

TEST_F(ShaderBuilder, BindsEachAttributeToItsSlotBeforeLinking) {
    // Slots the driver would not pick itself: a bind after the link is ignored.
    constexpr ShaderAttribute attributes[] = {{5, "position"}, {3, "corner"}};
    GLuint program = buildShaderProgram({.vertex = vertexShader,
                                         .fragmentOpening = "#version 110\n",
                                         .fragment = fragmentShader,
                                         .attributes = attributes});
    ASSERT_NE(program, 0u);
    EXPECT_EQ(getAttribLocation(program, "position"), 5);
    EXPECT_EQ(getAttribLocation(program, "corner"), 3);
}

TEST_F(ShaderBuilder, ARefusalNamesWhoRefusedTheStepAndTheDriversLog) {
    struct Case {
        const char* what;
        ShaderSources sources;
        std::string step;
    };
    const Case cases[] = {
        {"a vertex shader that does not compile",
         {.vertex = "#version 110\nvoid main() { gl_Position = nothing; }\n",
          .fragmentOpening = "#version 110\n",
          .fragment = fragmentShader,
          .refusedBy = "This driver"},
         "This driver refused a shader: "},
        {"a fragment shader that does not compile",
         {.vertex = vertexShader,
          .fragmentOpening = "#version 110\n",
          .fragment = "void main() { gl_FragColor = vec3(1.0); }\n",
          .refusedBy = "This driver"},
         "This driver refused a shader: "},
        {"shaders that compile but do not link: no main in the fragment shader",
         {.vertex = vertexShader,
          .fragmentOpening = "#version 110\n",
          .fragment = "varying vec2 point;\nvec4 shade() { return vec4(point, 0.0, 1.0); }\n",
          .refusedBy = "This driver"},
         "This driver refused to link a shader program: "},
    };
    for (const Case& c : cases) {
        std::string message = refusal(c.sources);
        ASSERT_EQ(message.substr(0, c.step.size()), c.step) << c.what << ": " << message;
        EXPECT_GT(message.size(), c.step.size()) << c.what << ": the driver's log is missing";
    }
}
