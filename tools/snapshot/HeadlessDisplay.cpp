/*
 * Replaces Xlib's process-wide protocol error handler with one that does nothing.
 */
#include "HeadlessDisplay.h"

#include <X11/Xlib.h>

void ignoreXErrorsOnBareDisplays()
{
    XSetErrorHandler ([] (Display*, XErrorEvent*)
                      { return 0; });
}
