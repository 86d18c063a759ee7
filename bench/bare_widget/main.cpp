// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's lower bound for start-up: one empty top-level widget of the program's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Bare widget window");
    window.resize(400, 274);
    window.show();
    return application.exec();
}
