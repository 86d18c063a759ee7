// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/german_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace noten {

bool installGermanTranslations(QCoreApplication& application) {
    // Parented to the application, so an installed translator lives as long as the application;
    // when loading or installing fails, it is deleted here instead.
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        return true;
    }
    delete translator;
    return false;
}

}  // namespace noten
