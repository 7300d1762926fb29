/*
 * Loads qtbase_ plus the language code from Qt's translations folder and installs it only if
 * found. QTranslator also tries shorter names: where qtbase_pt_BR is missing, qtbase_pt will do.
 */
#include "platform/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>

namespace kubrix {

std::unique_ptr<QTranslator> InstallQtTranslation(std::string_view code) {
  auto translator = std::make_unique<QTranslator>();
  const QString name = QStringLiteral("qtbase_") +
                       QString::fromUtf8(code.data(), static_cast<qsizetype>(code.size()));
  if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return nullptr;
  QCoreApplication::installTranslator(translator.get());
  return translator;
}

}  // namespace kubrix
