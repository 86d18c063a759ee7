// SPDX-License-Identifier: GPL-3.0-or-later
// The fair memory reference for one typed evaluation: a bare window of the program's size
// holding one edit field, into which the benchmark types the same keys as into the program.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare line edit window");
    window.resize(400, 274);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(92, 13, 293, 25);
    edit->setFocus();
    window.show();
    return application.exec();
}
