// Kept apart from the tests: Xlib's macros (None, Bool, Status...) clash with engine names.

#include "tests/engine/backend/X11Capture.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace engine {

// What the X server holds for the window: its pixels read back through Xlib.
Image CaptureX11Window(SDL_Window* window, int w, int h)
{
    Image out;
    SDL_SysWMinfo info;
    // SDL checks the version the caller was built with, so it has to be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return out;
    void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (!lib) return out;
    using GetImageFn = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    using SyncFn = int (*)(Display*, Bool);
    auto getImage = reinterpret_cast<GetImageFn>(dlsym(lib, "XGetImage"));
    auto sync = reinterpret_cast<SyncFn>(dlsym(lib, "XSync"));
    if (getImage && sync) {
        // Waits until the server has handled all requests sent so far, so the capture sees the
        // last frame presented. False keeps queued events.
        sync(info.info.x11.display, False);
        XImage* img = getImage(info.info.x11.display, info.info.x11.window, 0, 0, w, h, ~0UL, ZPixmap);
        if (img) {
            // Shifts a channel down by the zero bits below its mask: mask 0xff0000 gives 16, so
            // pixel 0x336699 yields 0x33. Channels are taken as eight bits wide, and a zero mask
            // ends the loop at once.
            auto channel = [](unsigned long p, unsigned long mask) {
                int shift = 0;
                while (mask && !(mask & 1)) {
                    mask >>= 1;
                    ++shift;
                }
                return static_cast<uint8_t>((p >> shift) & 0xff);
            };
            out.Resize(w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    unsigned long p = img->f.get_pixel(img, x, y);
                    out.Set(x, y, Color32(channel(p, img->red_mask), channel(p, img->green_mask), channel(p, img->blue_mask), 255));
                }
            // Has to come before dlclose, because the function it calls lives in the library.
            img->f.destroy_image(img);
        }
    }
    dlclose(lib);
    return out;
}

} // namespace engine
