/* Start-up time of a clock program, from exec to its first painted frame.
 *
 *   firstframe TIMEOUT_MS COMMAND [ARG...]
 *
 * Starts COMMAND and watches the X server every millisecond until a new top-level
 * window of a client is viewable and the 21 x 21 pixels around the centre of that
 * window hold more than one colour: the hands meet at the centre of every analog
 * face, while a window that is mapped but not yet painted shows one colour there
 * (its background, or the plain root behind it). Prints the milliseconds, then ends
 * the program with SIGTERM. The same test for every clock keeps the figures
 * comparable; polling in-process keeps the cost of looking out of the figure.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { Side = 21, MaxOld = 4096 };

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* Windows vanish between the query and the look while programs start and stop. */
static int ignore_errors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0;
}

static int has_wm_state(Display *d, Window w, Atom wm_state)
{
    Atom type;
    int format;
    unsigned long n, left;
    unsigned char *data = NULL;
    if (XGetWindowProperty(d, w, wm_state, 0, 0, False, AnyPropertyType, &type, &format, &n, &left, &data) != Success)
        return 0;
    if (data)
        XFree(data);
    return type != None;
}

/* The client window under a top-level one: the window itself without a window
 * manager, or the descendant with WM_STATE inside a window manager's frame. */
static Window client_of(Display *d, Window w, Atom wm_state, int depth)
{
    if (has_wm_state(d, w, wm_state))
        return w;
    if (depth == 0)
        return None;
    Window root, parent, *children = NULL, found = None;
    unsigned int n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return None;
    for (unsigned int i = 0; i < n && found == None; i++)
        found = client_of(d, children[i], wm_state, depth - 1);
    if (children)
        XFree(children);
    return found;
}

static int painted(Display *d, Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || a.width < Side || a.height < Side)
        return 0;
    XImage *image = XGetImage(d, w, a.width / 2 - Side / 2, a.height / 2 - Side / 2, Side, Side, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    int colours = 1;
    for (int y = 0; y < Side && colours == 1; y++)
        for (int x = 0; x < Side; x++)
            if (XGetPixel(image, x, y) != first) {
                colours = 2;
                break;
            }
    XDestroyImage(image);
    return colours > 1;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: firstframe TIMEOUT_MS COMMAND [ARG...]\n");
        return 2;
    }
    const double timeout = atof(argv[1]);
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "firstframe: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    const Window root = DefaultRootWindow(d);
    const Atom wm_state = XInternAtom(d, "WM_STATE", False);

    /* A plain root, so that a window not yet painted shows one colour. */
    XSetWindowBackground(d, root, BlackPixel(d, DefaultScreen(d)));
    XClearWindow(d, root);
    XSync(d, False);

    /* Top-level windows that were there before are not the new program's. */
    Window old[MaxOld];
    unsigned int old_count = 0;
    {
        Window r, p, *children = NULL;
        unsigned int n = 0;
        XQueryTree(d, root, &r, &p, &children, &n);
        for (unsigned int i = 0; i < n && old_count < MaxOld; i++)
            old[old_count++] = children[i];
        if (children)
            XFree(children);
    }

    const double start = now_ms();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(d));
        execvp(argv[2], argv + 2);
        perror(argv[2]);
        _exit(127);
    }

    int found = 0;
    double elapsed = 0;
    while (!found && (elapsed = now_ms() - start) < timeout) {
        Window r, p, *children = NULL;
        unsigned int n = 0;
        XQueryTree(d, root, &r, &p, &children, &n);
        for (unsigned int i = 0; i < n && !found; i++) {
            int is_old = 0;
            for (unsigned int k = 0; k < old_count && !is_old; k++)
                is_old = children[i] == old[k];
            if (is_old)
                continue;
            const Window client = client_of(d, children[i], wm_state, 3);
            found = client != None && painted(d, client);
        }
        if (children)
            XFree(children);
        if (!found && waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "firstframe: %s ended before it painted\n", argv[2]);
            return 1;
        }
        if (!found)
            nanosleep(&(struct timespec){0, 1000000}, NULL);
    }
    elapsed = now_ms() - start;
    kill(pid, SIGTERM);
    waitpid(pid, NULL, 0);
    XCloseDisplay(d);
    if (!found) {
        fprintf(stderr, "firstframe: no painted window of %s within %.0f ms\n", argv[2], timeout);
        return 1;
    }
    printf("%.1f\n", elapsed);
    return 0;
}
