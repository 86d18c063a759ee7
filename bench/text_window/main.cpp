// SPDX-License-Identifier: GPL-3.0-or-later
// The floor for start-up: a window of the program's size with its four buttons and six labels
// at their places, in their fonts, and nothing behind them: no chart, no icon, no translations,
// no handlers. Every window that shows text pays for the font database and the glyphs; this
// one pays for nothing more.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

QFont sansSerif(int pixelSize) {
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

void addLabel(QWidget* window, const QString& text, const QRect& geometry, int pixelSize) {
    auto* label = new QLabel(text, window);
    label->setFont(sansSerif(pixelSize));
    label->setGeometry(geometry);
}

void addButton(QWidget* window, const QString& caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, window);
    button->setGeometry(geometry);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Text window"));
    window.setFont(sansSerif(11));
    window.resize(400, 274);
    addLabel(&window, QStringLiteral("Mittelwert"), QRect(6, 11, 68, 20), 16);
    addLabel(&window, QStringLiteral("Abweichung"), QRect(8, 73, 73, 16), 13);
    addLabel(&window, QStringLiteral("Anzahl"), QRect(8, 152, 49, 20), 16);
    for (const int top : {32, 96, 176}) {
        addLabel(&window, QString(), QRect(8, top, 73, 25), 19);
    }
    addButton(&window, QStringLiteral("Noten eingeben"), QRect(9, 239, 104, 25));
    addButton(&window, QStringLiteral("Quit"), QRect(313, 239, 75, 25));
    addButton(&window, QStringLiteral("Datei auswerten"), QRect(123, 237, 94, 25));
    addButton(&window, QStringLiteral("Clear"), QRect(227, 237, 75, 25));
    window.show();
    return QApplication::exec();
}
