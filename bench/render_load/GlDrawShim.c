/* Counts draw calls where they reach the GL library: loaded with LD_PRELOAD, it stands in front of
 * the glDraw* entry points (and the framebuffer blit), counts each call and forwards it. Readers in
 * the same process find the totals with dlsym(RTLD_DEFAULT, "pg_gl_draw_calls"). With
 * PG_GL_DRAW_LOG=FILE set, every buffer swap (SDL_GL_SwapWindow) appends one line to FILE:
 * "<draws since the last swap> <blits since the last swap> <CLOCK_MONOTONIC seconds>". */
#define _GNU_SOURCE
#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static atomic_long drawCalls;
static atomic_long blits;
static long drawsAtSwap, blitsAtSwap;
static FILE* frameLog;

long pg_gl_draw_calls(void) { return atomic_load(&drawCalls); }
long pg_gl_blits(void) { return atomic_load(&blits); }

__attribute__((constructor)) static void OpenFrameLog(void) {
    const char* path = getenv("PG_GL_DRAW_LOG");
    if (path && *path) frameLog = fopen(path, "w");
}

void SDL_GL_SwapWindow(SDL_Window* window) {
    static void (*next)(SDL_Window*);
    if (!next) next = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    const long d = atomic_load(&drawCalls), b = atomic_load(&blits);
    if (frameLog) {
        struct timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double t = (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
        fprintf(frameLog, "%ld %ld %.4f\n", d - drawsAtSwap, b - blitsAtSwap, t);
        fflush(frameLog);
    }
    drawsAtSwap = d;
    blitsAtSwap = b;
    next(window);
}

#define NEXT(name) \
    static __typeof__(&name) next_##name; \
    if (!next_##name) next_##name = (__typeof__(&name))dlsym(RTLD_NEXT, #name)

GL_APICALL void GL_APIENTRY glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    NEXT(glDrawArrays);
    atomic_fetch_add(&drawCalls, 1);
    next_glDrawArrays(mode, first, count);
}

GL_APICALL void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    NEXT(glDrawElements);
    atomic_fetch_add(&drawCalls, 1);
    next_glDrawElements(mode, count, type, indices);
}

GL_APICALL void GL_APIENTRY glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                                                const void* indices) {
    NEXT(glDrawRangeElements);
    atomic_fetch_add(&drawCalls, 1);
    next_glDrawRangeElements(mode, start, end, count, type, indices);
}

GL_APICALL void GL_APIENTRY glDrawArraysInstanced(GLenum mode, GLint first, GLsizei count, GLsizei instances) {
    NEXT(glDrawArraysInstanced);
    atomic_fetch_add(&drawCalls, 1);
    next_glDrawArraysInstanced(mode, first, count, instances);
}

GL_APICALL void GL_APIENTRY glDrawElementsInstanced(GLenum mode, GLsizei count, GLenum type, const void* indices,
                                                    GLsizei instances) {
    NEXT(glDrawElementsInstanced);
    atomic_fetch_add(&drawCalls, 1);
    next_glDrawElementsInstanced(mode, count, type, indices, instances);
}

GL_APICALL void GL_APIENTRY glBlitFramebuffer(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0,
                                              GLint dx1, GLint dy1, GLbitfield mask, GLenum filter) {
    NEXT(glBlitFramebuffer);
    atomic_fetch_add(&blits, 1);
    next_glBlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
}
