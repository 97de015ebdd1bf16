// The floor of start-up: the least a windowed run of the game must do before its first frame —
// open a GLFW window with a GL ES 2 context (as the game's window asks for one), clear it, read a
// pixel back and leave. scripts/bench.sh times it against the game's own first frame.
//   start_floor        open, clear, read one pixel, close; exit status 0 when all went well
#include <GLES2/gl2.h>
#include <GLFW/glfw3.h>

#include <cstdio>
#include <initializer_list>

int main() {
    if (!glfwInit()) {
        std::fprintf(stderr, "start_floor: no window can be opened (is there a display?)\n");
        return 1;
    }
    GLFWwindow* window = nullptr;
    for (int samples : {4, 0}) {
        for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
            glfwDefaultWindowHints();
            glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
            glfwWindowHint(GLFW_SAMPLES, samples);
            glfwWindowHint(GLFW_DEPTH_BITS, 24);
            window = glfwCreateWindow(540, 960, "start floor", nullptr, nullptr);
            if (window) break;
        }
        if (window) break;
    }
    if (!window) {
        std::fprintf(stderr, "start_floor: no window with a GL ES 2 context can be opened\n");
        glfwTerminate();
        return 1;
    }
    glfwMakeContextCurrent(window);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glfwSwapBuffers(window);
    glfwDestroyWindow(window);
    glfwTerminate();
    return pixel[3] == 255 ? 0 : 2;
}
