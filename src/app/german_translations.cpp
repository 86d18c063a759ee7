// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/german_translations.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTranslator>

namespace noten {

namespace {

// Watches every event of the application until the first context menu event, which it lets
// through once the translations are installed.
class TranslationsBeforeContextMenu : public QObject {
public:
    explicit TranslationsBeforeContextMenu(QCoreApplication& application)
        : QObject(&application), application_(application) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ContextMenu) {
            application_.removeEventFilter(this);
            installGermanTranslations(application_);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QCoreApplication& application_;
};

}  // namespace

bool installGermanTranslations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator)) {
        return true;
    }
    delete translator;
    return false;
}

void installGermanTranslationsBeforeFirstContextMenu(QCoreApplication& application) {
    application.installEventFilter(new TranslationsBeforeContextMenu(application));
}

}  // namespace noten
