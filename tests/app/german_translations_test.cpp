// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts, such as an edit field's context menu, read in German.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include "app/german_translations.h"

// The single slot checks the same "&Undo" lookup before and after the German translations are
// installed, then opens a real line edit's context menu and reads its entries.
class GermanTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void installedInGerman() {
        // The baseline before installation: the lookup returns its source text unchanged, so the
        // German text checked afterwards can only come from the installed translations.
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
        QVERIFY(noten::installGermanTranslations(*qApp));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Rückgängig"));
        QLineEdit edit;
        edit.show();
        // The edit must be exposed on screen before the context menu request; the menu is then
        // expected as the active popup.
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTest::keyClicks(&edit, QStringLiteral("2,5"));
        QTest::mouseClick(&edit, Qt::LeftButton);

        const QPoint inside(5, 5);
        // The event is sent synchronously, so the popup is looked for right after sendEvent
        // returns.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, inside, edit.mapToGlobal(inside));
        QCoreApplication::sendEvent(&edit, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts.append(action->text());
        }
        // The menu is closed before the checks, so a failing check does not leave the popup open.
        menu->close();
        // startsWith, because an action's text can carry more after its label; on failure, all
        // entries are printed joined by '|'.
        QVERIFY2(texts.value(0).startsWith(QStringLiteral("&Rückgängig")),
                 qPrintable(texts.join(QLatin1Char('|'))));
        QVERIFY2(texts.join(QLatin1Char('|')).contains(QStringLiteral("Alles auswählen")),
                 qPrintable(texts.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(GermanTranslationsTest)
#include "german_translations_test.moc"
