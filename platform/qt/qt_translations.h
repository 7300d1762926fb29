// Qt's own texts (the buttons of its boxes, the file dialog) in the game's language, from Qt's
// translations (Debian's qt6-translations-l10n).
#pragma once

#include <QTranslator>
#include <memory>
#include <string_view>

namespace kubrix {

// Installs Qt's translation into the language with this code (ll or ll_CC) in the application
// and returns it; the translation stays in force while the object lives. nullptr, and Qt's
// English, when the system has none.
std::unique_ptr<QTranslator> InstallQtTranslation(std::string_view code);

}  // namespace kubrix
