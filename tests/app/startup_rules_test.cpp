// SPDX-License-Identifier: GPL-3.0-or-later
// The rules that act before the window exists: the application title, the registration
// switches that end the program at once, and the program icon.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <string>

#include "ui/application_title.h"
#include "app/program_icon.h"
#include "app/registration_switch.h"

// The Qt for Windows built here has no SVG support (the archive does not serve Qt Svg's
// sources): the pictures are compared with the drawing in the Linux build.
#ifdef Q_OS_WIN
#define SKIP_WITHOUT_SVG()                                                        \
    if (!QImageReader::supportedImageFormats().contains("svg")) {                 \
        QSKIP("this Qt draws no SVG; the drawing is checked in the Linux build"); \
    }
#else
#define SKIP_WITHOUT_SVG()
#endif

class StartupRulesTest : public QObject {
    Q_OBJECT

private slots:
    void titleFromFileName_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("cut before the first period") << "ABC.DEF.EXE"
                                                     << "Abc";
        QTest::newRow("two periods, upper case") << "ABC.DEF"
                                                 << "Abc";
        QTest::newRow("first character keeps its case") << "notenstatistik"
                                                        << "notenstatistik";
        QTest::newRow("rest lower-cased") << "NotenSTATISTIK"
                                          << "Notenstatistik";
        QTest::newRow("all upper") << "NOTEN"
                                   << "Noten";
        QTest::newRow("umlauts lower-cased") << "ÜBERSICHT.EXE"
                                             << "Übersicht";
        QTest::newRow("single character") << "X.EXE"
                                          << "X";
        QTest::newRow("leading period gives no title") << ".hidden"
                                                       << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("digits and signs unchanged") << "P2-Q_R.x"
                                                    << "P2-q_r";
        QTest::newRow("character outside the basic plane kept whole") << QString::fromUtf8(
                                                                             "\xF0\x9D\x90\x80"
                                                                             "ABC")
                                                                      << QString::fromUtf8(
                                                                             "\xF0\x9D\x90\x80"
                                                                             "abc");
    }
    void titleFromFileName() {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QCOMPARE(noten::applicationTitleFor(fileName), title);
    }

    void titleOfThisProgram() {
        // The test executable's own name is all lower case without a period.
        QCOMPARE(noten::applicationTitle(), QStringLiteral("startup_rules_test"));
    }

    void registrationSwitch_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("ends");
        QTest::newRow("/regserver") << "/regserver" << true;
        QTest::newRow("-UNREGSERVER") << "-UNREGSERVER" << true;
        QTest::newRow("/RegServer") << "/RegServer" << true;
        QTest::newRow("-unRegServer") << "-unRegServer" << true;
        QTest::newRow("--regserver") << "--regserver" << false;
        QTest::newRow("/regserverx") << "/regserverx" << false;
        QTest::newRow("regserver without sign") << "regserver" << false;
        QTest::newRow("/un") << "/un" << false;
        QTest::newRow("sign only") << "/" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blank after") << "/regserver " << false;
        QTest::newRow("+regserver") << "+regserver" << false;
        QTest::newRow("\\regserver") << "\\regserver" << false;
    }
    void registrationSwitch() {
        QFETCH(QString, argument);
        QFETCH(bool, ends);
        QCOMPARE(noten::isRegistrationSwitch(argument.toStdString()), ends);
    }

    void registrationSwitchAnywhereButTheProgramName() {
        const char* const programNamedLikeSwitch[] = {"/regserver", "file.txt"};
        QVERIFY(!noten::hasRegistrationSwitch(2, programNamedLikeSwitch));
        const char* const third[] = {"notenstatistik", "a", "-UnRegServer"};
        QVERIFY(noten::hasRegistrationSwitch(3, third));
        const char* const none[] = {"notenstatistik", "--regserver", "/regserverx"};
        QVERIFY(!noten::hasRegistrationSwitch(3, none));
        QVERIFY(!noten::hasRegistrationSwitch(0, nullptr));
    }

    // The program ends with 0 before it builds any window: with no display at all it
    // still succeeds and says nothing.
    void programEndsAtOnceOnRegistrationSwitch_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("/regserver") << QStringList{QStringLiteral("/regserver")};
        QTest::newRow("-UNREGSERVER after others")
            << QStringList{QStringLiteral("x"), QStringLiteral("-UNREGSERVER")};
    }
    void programEndsAtOnceOnRegistrationSwitch() {
        QFETCH(QStringList, arguments);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A platform that cannot start: any attempt to open a window would fail loudly.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":999"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(NOTEN_APP_PATH), arguments);
        QVERIFY(program.waitForStarted());
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }

    void iconIsDrawn() {
        SKIP_WITHOUT_SVG();
        const QIcon icon(QStringLiteral(NOTEN_ICON_FILE));
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(32, 32).toImage();
        QCOMPARE(image.size(), QSize(32, 32));
        // Not a blank square: the drawing has several colours.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                colours.insert(image.pixel(x, y));
            }
        }
        QVERIFY2(colours.size() >= 4, qPrintable(QString::number(colours.size())));
    }

    // The built-in pictures are the drawing at their sizes, whichever renderer drew them; they
    // must not drift apart.
    void iconPicturesAreTheDrawing() {
        SKIP_WITHOUT_SVG();
        const QIcon drawing(QStringLiteral(NOTEN_ICON_FILE));
        for (const int size : builtInSizes()) {
            const QString picture = QStringLiteral(":/icons/buildings-%1.png").arg(size);
            const QImage rendered = drawing.pixmap(size, size).toImage();
            const QString difference = differenceBeyondRendering(QImage(picture), rendered);
            if (!difference.isEmpty()) {
                const QString fresh =
                    QDir::temp().filePath(QStringLiteral("buildings-%1.png").arg(size));
                rendered.save(fresh);
                QFAIL(qPrintable(picture + ": " + difference + "; Qt's rendering is " + fresh));
            }
        }
    }

    // The comparison above lets two renderers differ, yet still sees a changed picture.
    void renderingDifferencesAreToleratedChangesAreNot_data() {
        QTest::addColumn<QImage>("changed");
        QTest::addColumn<bool>("sameDrawing");
        const QImage picture = builtInPicture(32);
        QTest::newRow("identical") << picture << true;
        QImage rounded = picture;
        for (int y = 0; y < rounded.height(); ++y) {
            for (int x = 0; x < rounded.width(); ++x) {
                const QRgb pixel = rounded.pixel(x, y);
                rounded.setPixel(x, y,
                                 qRgb(qMax(0, qRed(pixel) - 2), qMin(255, qGreen(pixel) + 2),
                                      qMax(0, qBlue(pixel) - 1)));
            }
        }
        QTest::newRow("rounded a level or two everywhere") << rounded << true;
        // Ten corners of the towers' outlines covered a quarter more.
        QImage corners = picture;
        for (const QPoint corner :
             {QPoint(1, 9), QPoint(10, 9), QPoint(10, 2), QPoint(21, 2), QPoint(21, 13),
              QPoint(30, 13), QPoint(1, 30), QPoint(10, 30), QPoint(21, 30), QPoint(30, 30)}) {
            const QRgb pixel = corners.pixel(corner);
            corners.setPixel(corner,
                             qRgb(qMin(255, qRed(pixel) + 64), qMin(255, qGreen(pixel) + 64),
                                  qMin(255, qBlue(pixel) + 64)));
        }
        QTest::newRow("edge pixels covered differently") << corners << true;
        QImage window = picture;
        QPainter(&window).fillRect(13, 5, 2, 2, QColor(0xc0, 0xc0, 0xc0));
        QTest::newRow("one window gone") << window << false;
        QImage recoloured = picture;
        for (int y = 0; y < recoloured.height(); ++y) {
            for (int x = 0; x < recoloured.width(); ++x) {
                if (recoloured.pixel(x, y) == qRgb(0x80, 0x80, 0x80)) {
                    recoloured.setPixel(x, y, qRgb(0xa0, 0xa0, 0xa0));
                }
            }
        }
        QTest::newRow("left tower a shade lighter") << recoloured << false;
        QTest::newRow("moved by one pixel") << picture.copy(1, 0, 32, 32) << false;
        QTest::newRow("mirrored") << picture.mirrored(true, false) << false;
        QTest::newRow("other size") << picture.scaled(31, 31) << false;
    }
    void renderingDifferencesAreToleratedChangesAreNot() {
        QFETCH(QImage, changed);
        QFETCH(bool, sameDrawing);
        const QString difference = differenceBeyondRendering(changed, builtInPicture(32));
        QVERIFY2(difference.isEmpty() == sameDrawing, qPrintable(difference));
    }

    // The program's own icon: its pictures at their sizes, and the largest reduced for the
    // sizes between, sharp at every size a desktop asks for.
    void programIconAtEverySize() {
        const QIcon icon = noten::programIcon();
        QVERIFY(!icon.isNull());
        QList<QSize> sizes;
        for (const int size : builtInSizes()) {
            sizes << QSize(size, size);
        }
        QList<QSize> available = icon.availableSizes();
        std::sort(available.begin(), available.end(),
                  [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
        QCOMPARE(available, sizes);
        QCOMPARE(sizes.first(), QSize(16, 16));
        QCOMPARE(sizes.last(), QSize(256, 256));
        SKIP_WITHOUT_SVG();
        const QIcon drawing(QStringLiteral(NOTEN_ICON_FILE));
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            const QImage image = icon.pixmap(size, size).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            const QString difference =
                differenceBeyondRendering(image, drawing.pixmap(size, size).toImage());
            QVERIFY2(difference.isEmpty(), qPrintable(QString::number(size) + ": " + difference));
        }
    }

    // The window's icon is the program's own, even where the desktop's icon theme has an icon
    // of the program's name: no theme is searched for it.
    void programIconIgnoresTheIconTheme() {
        QTemporaryDir themes;
        QVERIFY(themes.isValid());
        const QDir theme(themes.filePath(QStringLiteral("noten-test")));
        QVERIFY(theme.mkpath(QStringLiteral("32x32/apps")));
        QFile index(theme.filePath(QStringLiteral("index.theme")));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=noten-test\nDirectories=32x32/apps\n\n"
            "[32x32/apps]\nSize=32\nType=Fixed\n");
        index.close();
        QImage red(32, 32, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(
            theme.filePath(QStringLiteral("32x32/apps/%1.png").arg(noten::kApplicationId))));

        const QStringList searchPaths = QIcon::themeSearchPaths();
        const QString themeName = QIcon::themeName();
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName(QStringLiteral("noten-test"));
        const QImage themed = QIcon::fromTheme(noten::kApplicationId).pixmap(32, 32).toImage();
        const QImage own = noten::programIcon().pixmap(32, 32).toImage();
        QIcon::setThemeName(themeName);
        QIcon::setThemeSearchPaths(searchPaths);

        // The theme serves its red square, so a lookup would have found it.
        QCOMPARE(themed.convertToFormat(QImage::Format_RGB32), red);
        QCOMPARE(own.convertToFormat(QImage::Format_RGB32), builtInPicture(32));
    }

private:
    // The sizes of the pictures built into the program, from their names, smallest first.
    static QList<int> builtInSizes() {
        QList<int> sizes;
        const QStringList names = QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
        for (const QString& name : names) {
            static const QRegularExpression picture(QStringLiteral("^buildings-(\\d+)\\.png$"));
            const QRegularExpressionMatch match = picture.match(name);
            if (match.hasMatch()) {
                sizes << match.captured(1).toInt();
            }
        }
        std::sort(sizes.begin(), sizes.end());
        return sizes;
    }

    static QImage builtInPicture(int size) {
        return QImage(QStringLiteral(":/icons/buildings-%1.png").arg(size))
            .convertToFormat(QImage::Format_RGB32);
    }

    // Two renderers of one drawing differ where a shape's edge covers a pixel partly, each
    // rounding the coverage its own way (at a corner of an outline up to a quarter of the
    // contrast), and by a level or two anywhere. A changed drawing (a window gone, a colour,
    // a shape moved) changes more pixels, or changes them more. Returns what is beyond the
    // renderer's part, or nothing.
    static QString differenceBeyondRendering(const QImage& picture, const QImage& rendering) {
        constexpr int kSameLevels = 16;      // of 255, in each colour channel
        constexpr int kEdgeLevels = 96;      // a partly covered pixel
        constexpr double kEdgeShare = 0.02;  // of all pixels
        if (picture.size() != rendering.size()) {
            return QStringLiteral("%1x%2 pixels, the drawing %3x%4")
                .arg(picture.width())
                .arg(picture.height())
                .arg(rendering.width())
                .arg(rendering.height());
        }
        const QImage a = picture.convertToFormat(QImage::Format_RGB32);
        const QImage b = rendering.convertToFormat(QImage::Format_RGB32);
        int edgePixels = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                const int levels = qMax(qAbs(qRed(p) - qRed(q)), qMax(qAbs(qGreen(p) - qGreen(q)),
                                                                      qAbs(qBlue(p) - qBlue(q))));
                if (levels > kEdgeLevels) {
                    return QStringLiteral("pixel %1,%2 is %3, the drawing's %4")
                        .arg(x)
                        .arg(y)
                        .arg(p, 6, 16, QLatin1Char('0'))
                        .arg(q, 6, 16, QLatin1Char('0'));
                }
                edgePixels += levels > kSameLevels ? 1 : 0;
            }
        }
        const int pixels = a.width() * a.height();
        if (edgePixels > kEdgeShare * pixels) {
            return QStringLiteral("%1 of %2 pixels differ by more than %3 levels")
                .arg(edgePixels)
                .arg(pixels)
                .arg(kSameLevels);
        }
        return {};
    }
};

QTEST_MAIN(StartupRulesTest)
#include "startup_rules_test.moc"
