// The main window's size, position and maximised state, kept between runs in the user's
// configuration folder (QSettings "kubrix", group "window").
#pragma once

class QWidget;

namespace kubrix {

// Puts a window that is not yet shown where it was when it last closed, moved and shrunk into
// the available area of a screen of today, so that it is never off-screen after the monitors
// changed. A window never kept, or kept with values that are no window, keeps its template size;
// a window kept maximised comes back maximised whatever its normal place.
void RestoreWindowPlace(QWidget& window);
void SaveWindowPlace(const QWidget& window);

}  // namespace kubrix
