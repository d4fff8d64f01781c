/* wlinput: a pointer and a keyboard for a wlroots compositor that has no
 * input devices of its own, driven by commands on standard input.
 *
 *     wlinput WIDTH HEIGHT
 *
 * WIDTH and HEIGHT are the extent of the coordinates that "move" takes:
 * with the output's size in pixels, "move X Y" puts the pointer on pixel
 * (X, Y) at any output scale. Commands, one a line:
 *
 *     move X Y          absolute motion
 *     down BUTTON       BUTTON is left, middle, right, or 1, 2, 3
 *     up BUTTON
 *     scroll N          N wheel clicks, down when positive
 *     keydown KEYSYM    KEYSYM is an xkb name: Alt_L, Return, a, F4...
 *     keyup KEYSYM
 *     type KEYSYM       press and release, with Shift when the keysym needs it
 *     char CODEPOINT    the same for the key that types a character
 *     sync              only the acknowledgement
 *
 * Each command is answered with "ok" once the compositor has handled it (a
 * round trip), or with "error: ..." on a line of its own. Both devices live
 * until standard input ends. */

#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

enum { KEYMAP_FORMAT_XKB_V1 = 1, KEY_RELEASED = 0, KEY_PRESSED = 1 };

struct input {
	struct wl_display *display;
	struct wl_seat *seat;
	struct zwlr_virtual_pointer_manager_v1 *pointer_manager;
	struct zwp_virtual_keyboard_manager_v1 *keyboard_manager;
	struct zwlr_virtual_pointer_v1 *pointer;
	struct zwp_virtual_keyboard_v1 *keyboard;
	struct xkb_context *xkb;
	struct xkb_keymap *keymap;
	struct xkb_state *state;
	uint32_t width, height;
};

static void on_global(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
		      uint32_t version)
{
	struct input *in = data;
	(void)version;
	if (strcmp(interface, wl_seat_interface.name) == 0 && in->seat == NULL)
		in->seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
	else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
		in->pointer_manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
	else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
		in->keyboard_manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
}

static void on_global_remove(void *data, struct wl_registry *registry, uint32_t name)
{
	(void)data;
	(void)registry;
	(void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

static uint32_t now_ms(void)
{
	struct timespec t;
	clock_gettime(CLOCK_MONOTONIC, &t);
	return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

/* The keymap goes to the compositor as a sealed memory file. */
static bool hand_over_keymap(struct input *in)
{
	char *text = xkb_keymap_get_as_string(in->keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
	if (text == NULL)
		return false;
	size_t size = strlen(text) + 1;
	int fd = memfd_create("wlinput-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
	bool done = false;
	if (fd >= 0) {
		size_t written = 0;
		while (written < size) {
			ssize_t n = write(fd, text + written, size - written);
			if (n < 0 && errno == EINTR)
				continue;
			if (n <= 0)
				break;
			written += (size_t)n;
		}
		if (written == size) {
			fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
			zwp_virtual_keyboard_v1_keymap(in->keyboard, KEYMAP_FORMAT_XKB_V1, fd, (uint32_t)size);
			done = true;
		}
		close(fd);
	}
	free(text);
	return done;
}

static const char *connect_devices(struct input *in)
{
	in->display = wl_display_connect(NULL);
	if (in->display == NULL)
		return "cannot connect to the Wayland display";
	struct wl_registry *registry = wl_display_get_registry(in->display);
	wl_registry_add_listener(registry, &registry_listener, in);
	if (wl_display_roundtrip(in->display) < 0)
		return "the display closed the connection";
	if (in->seat == NULL)
		return "the compositor has no seat";
	if (in->pointer_manager == NULL)
		return "the compositor offers no zwlr_virtual_pointer_manager_v1";
	if (in->keyboard_manager == NULL)
		return "the compositor offers no zwp_virtual_keyboard_manager_v1";

	in->xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
	struct xkb_rule_names names = {0};
	in->keymap = in->xkb ? xkb_keymap_new_from_names(in->xkb, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : NULL;
	if (in->keymap == NULL)
		return "libxkbcommon could not compile the default keymap";
	in->state = xkb_state_new(in->keymap);

	in->pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(in->pointer_manager, in->seat);
	in->keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(in->keyboard_manager, in->seat);
	if (!hand_over_keymap(in))
		return "could not hand the keymap over";
	if (wl_display_roundtrip(in->display) < 0)
		return "the compositor refused the devices";
	return NULL;
}

static bool parse_button(const char *word, uint32_t *code)
{
	static const struct {
		const char *name, *number;
		uint32_t code;
	} buttons[] = {{"left", "1", BTN_LEFT}, {"middle", "2", BTN_MIDDLE}, {"right", "3", BTN_RIGHT}};
	for (size_t i = 0; i < sizeof buttons / sizeof buttons[0]; i++) {
		if (strcmp(word, buttons[i].name) == 0 || strcmp(word, buttons[i].number) == 0) {
			*code = buttons[i].code;
			return true;
		}
	}
	return false;
}

/* The key and shift level that give `sym` in the first layout; the lowest
 * level wins. */
static bool find_key(struct input *in, xkb_keysym_t sym, xkb_keycode_t *found, xkb_level_index_t *level)
{
	xkb_keycode_t min = xkb_keymap_min_keycode(in->keymap), max = xkb_keymap_max_keycode(in->keymap);
	for (xkb_level_index_t l = 0; l < 2; l++) {
		for (xkb_keycode_t key = min; key <= max; key++) {
			const xkb_keysym_t *syms;
			if (l < xkb_keymap_num_levels_for_key(in->keymap, key, 0) &&
			    xkb_keymap_key_get_syms_by_level(in->keymap, key, 0, l, &syms) == 1 && syms[0] == sym) {
				*found = key;
				*level = l;
				return true;
			}
		}
	}
	return false;
}

/* One key event, and the modifier state that follows from it. */
static void send_key(struct input *in, xkb_keycode_t key, bool pressed)
{
	zwp_virtual_keyboard_v1_key(in->keyboard, now_ms(), key - 8, pressed ? KEY_PRESSED : KEY_RELEASED);
	xkb_state_update_key(in->state, key, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
	zwp_virtual_keyboard_v1_modifiers(in->keyboard, xkb_state_serialize_mods(in->state, XKB_STATE_MODS_DEPRESSED),
					  xkb_state_serialize_mods(in->state, XKB_STATE_MODS_LATCHED),
					  xkb_state_serialize_mods(in->state, XKB_STATE_MODS_LOCKED),
					  xkb_state_serialize_layout(in->state, XKB_STATE_LAYOUT_EFFECTIVE));
}

static const char *key_command(struct input *in, const char *verb, xkb_keysym_t sym)
{
	xkb_keycode_t key, shift;
	xkb_level_index_t level, shift_level;
	if (sym == XKB_KEY_NoSymbol || !find_key(in, sym, &key, &level))
		return "no key in the keymap gives that keysym";
	if (strcmp(verb, "keydown") == 0) {
		send_key(in, key, true);
	} else if (strcmp(verb, "keyup") == 0) {
		send_key(in, key, false);
	} else {
		bool shifted = level == 1;
		if (shifted && !find_key(in, XKB_KEY_Shift_L, &shift, &shift_level))
			return "the keymap has no Shift";
		if (shifted)
			send_key(in, shift, true);
		send_key(in, key, true);
		send_key(in, key, false);
		if (shifted)
			send_key(in, shift, false);
	}
	return NULL;
}

/* Carries out one command line; NULL when it was understood. */
static const char *run_command(struct input *in, char *line)
{
	char verb[16], arg[64];
	long x, y;
	uint32_t button;
	int count;
	if (sscanf(line, "move %ld %ld", &x, &y) == 2) {
		if (x < 0 || y < 0 || x > (long)in->width || y > (long)in->height)
			return "the point is outside the extent";
		zwlr_virtual_pointer_v1_motion_absolute(in->pointer, now_ms(), (uint32_t)x, (uint32_t)y, in->width,
							in->height);
		zwlr_virtual_pointer_v1_frame(in->pointer);
	} else if (sscanf(line, "%15s %63s", verb, arg) == 2 && (strcmp(verb, "down") == 0 || strcmp(verb, "up") == 0)) {
		if (!parse_button(arg, &button))
			return "no such button";
		zwlr_virtual_pointer_v1_button(in->pointer, now_ms(), button,
					       strcmp(verb, "down") == 0 ? WL_POINTER_BUTTON_STATE_PRESSED
									 : WL_POINTER_BUTTON_STATE_RELEASED);
		zwlr_virtual_pointer_v1_frame(in->pointer);
	} else if (sscanf(line, "scroll %d", &count) == 1) {
		zwlr_virtual_pointer_v1_axis_source(in->pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
		zwlr_virtual_pointer_v1_axis_discrete(in->pointer, now_ms(), WL_POINTER_AXIS_VERTICAL_SCROLL,
						      wl_fixed_from_int(15 * count), count);
		zwlr_virtual_pointer_v1_frame(in->pointer);
	} else if (sscanf(line, "%15s %63s", verb, arg) == 2 &&
		   (strcmp(verb, "keydown") == 0 || strcmp(verb, "keyup") == 0 || strcmp(verb, "type") == 0)) {
		xkb_keysym_t sym = xkb_keysym_from_name(arg, XKB_KEYSYM_NO_FLAGS);
		if (sym == XKB_KEY_NoSymbol)
			sym = xkb_keysym_from_name(arg, XKB_KEYSYM_CASE_INSENSITIVE);
		const char *error = key_command(in, verb, sym);
		if (error != NULL)
			return error;
	} else if (sscanf(line, "char %ld", &x) == 1) {
		const char *error = key_command(in, "type", x > 0 ? xkb_utf32_to_keysym((uint32_t)x) : XKB_KEY_NoSymbol);
		if (error != NULL)
			return error;
	} else if (strncmp(line, "sync", 4) != 0) {
		return "unknown command";
	}
	return NULL;
}

int main(int argc, char **argv)
{
	struct input in = {0};
	char *end1 = NULL, *end2 = NULL;
	if (argc == 3) {
		in.width = (uint32_t)strtoul(argv[1], &end1, 10);
		in.height = (uint32_t)strtoul(argv[2], &end2, 10);
	}
	if (argc != 3 || *end1 != '\0' || *end2 != '\0' || in.width == 0 || in.height == 0) {
		fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
		return 2;
	}
	const char *error = connect_devices(&in);
	if (error != NULL) {
		fprintf(stderr, "wlinput: %s\n", error);
		return 1;
	}
	setvbuf(stdout, NULL, _IOLBF, 0);
	char *line = NULL;
	size_t capacity = 0;
	while (getline(&line, &capacity, stdin) > 0) {
		error = run_command(&in, line);
		if (wl_display_roundtrip(in.display) < 0) {
			fprintf(stderr, "wlinput: the compositor closed the connection\n");
			printf("error: the compositor closed the connection\n");
			return 1;
		}
		if (error != NULL)
			printf("error: %s\n", error);
		else
			printf("ok\n");
	}
	free(line);
	zwlr_virtual_pointer_v1_destroy(in.pointer);
	zwp_virtual_keyboard_v1_destroy(in.keyboard);
	wl_display_roundtrip(in.display);
	xkb_state_unref(in.state);
	xkb_keymap_unref(in.keymap);
	xkb_context_unref(in.xkb);
	wl_display_disconnect(in.display);
	return 0;
}
