// The calls into the page (page/kubrix_library.js, linked into the program by Emscripten). Texts
// are UTF-8; a returned text is malloc'ed by the page and freed by the caller.
#pragma once

#include <cstdint>

extern "C" {

// Events of the page, taken one at a time; kubrix_wait_event sleeps (ASYNCIFY) until one is due.
int kubrix_wait_event();
int kubrix_event_value(int index);
char* kubrix_event_text();
int kubrix_event_bytes_size();
void kubrix_event_bytes_copy(char* into);

// The main window.
// The page fills the screen; the game lays out whatever size it has.
void kubrix_window_open(const char* caption);
void kubrix_window_show();
void kubrix_window_close(int code);
void kubrix_window_rect(std::int32_t* rect);  // outer: left, top, right, bottom
void kubrix_client_size(std::int32_t* size);
void kubrix_window_icon(const std::uint32_t* pixels, int width);
// Position and size in dialog units of the window's template, until the game places the control.
void kubrix_control_add(int id, const char* text, int x, int y, int width, int height);
void kubrix_control_text_set(int id, const char* text);
void kubrix_control_show(int id, int visible);
void kubrix_control_place(int id, int x, int y, int width, int height);
void kubrix_focus_first_control();
// Presses the main window's focused button, if a button has the focus.
void kubrix_press_focused();
void kubrix_invalidate();
void kubrix_invalidate_rect(int left, int top, int right, int bottom);
void kubrix_timer_start(int intervalMs);
void kubrix_timer_stop();
void kubrix_menu_separator();
void kubrix_menu_item(int id, const char* text);
void kubrix_menu_check(int id, int checked);
// The page's live region: what a screen reader tells of the play screen.
void kubrix_live_set(const char* text);

// The canvas. A paint begins by filling frame with the canvas's width and height in its own
// pixels, their number to a game pixel, the part to draw (left, top, right, bottom, right and
// bottom exclusive) in them, and the background's red, green and blue.
inline constexpr int kPaintFrameValues = 10;
void kubrix_paint_begin(std::int32_t* frame);
// Puts parts of the whole canvas's pixels (R, G, B, A in memory, rows width apart) on the
// canvas: count rectangles of four ints (left, top, right, bottom) in canvas pixels.
void kubrix_paint_pixels(const std::uint32_t* pixels, int width, int height,
                         const std::int32_t* rects, int count);
void kubrix_paint_icon(int x, int y);  // the icon of kubrix_window_icon
// One line of text; (x, y) is the top-left corner of its line box, size the font's pixel size.
void kubrix_paint_text(int x, int y, int size, int red, int green, int blue, const char* text);
void kubrix_paint_end();

// Modal layers over the main window: dialogs and message boxes. Each returns its layer's number.
int kubrix_dialog_open(const char* caption, int width, int height, const char* fontFace,
                       int fontPoints);
void kubrix_dialog_item(int layer, int kind, int id, const char* text, int x, int y, int width,
                        int height, unsigned style);
void kubrix_dialog_list_item(int layer, int id, const char* text);
void kubrix_dialog_show(int layer);
void kubrix_dialog_caption(int layer, const char* text);
char* kubrix_dialog_text(int layer, int id);
void kubrix_dialog_text_set(int layer, int id, const char* text);
int kubrix_dialog_check(int layer, int id);
void kubrix_dialog_check_set(int layer, int id, int state);
int kubrix_dialog_selection(int layer, int id);
void kubrix_dialog_selection_set(int layer, int id, int index);
int kubrix_message_open(int icon, const char* caption, const char* text);
// A question with はい and いいえ; it closes as a message box does, with value 1 1 for はい.
int kubrix_question_open(const char* caption, const char* text);
void kubrix_layer_close(int layer);
// The progress window: the report as JSON (caption, notice, sets [finishedAt, s/box, level],
// levelUp, levelUpLabel, figures [label, value], exportText, exportName, texts); it closes as a
// message box does.
int kubrix_progress_open(const char* report);

// The language of the run, a code of the catalogue: the page's own texts follow it.
void kubrix_page_language(const char* code);

// The player's display settings, in the browser's local storage; "" when unset.
char* kubrix_setting_load(const char* key);
void kubrix_setting_store(const char* key, const char* value);

// Makes the records folder durable in IndexedDB; sleeps until done. 1 when it worked.
int kubrix_persist_files();
// A message box with text, why the last kubrix_persist_files failed and the record file to
// save; it closes as a message box does.
int kubrix_save_failed_open(const char* text);
}
