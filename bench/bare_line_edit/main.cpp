// SPDX-License-Identifier: GPL-3.0-or-later
// The fair memory reference for one typed evaluation: a bare window of the program's size
// holding one edit field, into which the benchmark types the same keys as into the program.
// The title repeats the field's text, so that the benchmark sees when its keys have arrived.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    const QString title = QStringLiteral("Bare line edit window");
    window.setWindowTitle(title);
    window.resize(400, 274);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(92, 13, 293, 25);
    edit->setFocus();
    QObject::connect(edit, &QLineEdit::textChanged, &window,
                     [&window, &title](const QString& text) {
                         window.setWindowTitle(title + QLatin1Char(' ') + text);
                     });
    window.show();
    return QApplication::exec();
}
