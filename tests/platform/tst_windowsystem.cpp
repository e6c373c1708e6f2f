/*
 * Checks two functions and one object that serve the start of the program. One function picks a
 * platform from the user's choice and the X display, the other tells from a platform's name
 * whether windows place themselves, and both are driven by tables of inputs. The object sets
 * environment variables and later gives back what was there, which is tried on the real
 * environment of the process.
 */
#include "platform/desktop/WindowSystem.h"

#include <QTest>

class TestWindowSystem : public QObject
{
    Q_OBJECT

private slots:
    void platformToAskFor_data()
    {
        QTest::addColumn<QByteArray>("chosen");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("platform");
        QTest::newRow("Wayland with an X server beside it") << QByteArray() << QByteArray(":0") << QByteArray("xcb");
        QTest::newRow("empty choice is no choice") << QByteArray("") << QByteArray(":1") << QByteArray("xcb");
        // An empty result asks for no platform. "xcb" comes out only when the user chose nothing
        // and a display is named.
        QTest::newRow("Wayland alone") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("user chose Wayland") << QByteArray("wayland") << QByteArray(":0") << QByteArray();
        QTest::newRow("user chose offscreen") << QByteArray("offscreen") << QByteArray(":0") << QByteArray();
        QTest::newRow("user chose X11 without a display") << QByteArray("xcb") << QByteArray() << QByteArray();
    }

    void platformToAskFor()
    {
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, platform);
        QCOMPARE(PlatformToAskFor(chosen, display), platform);
    }

    void placesItself_data()
    {
        QTest::addColumn<QString>("platformName");
        QTest::addColumn<bool>("placesItself");
        QTest::newRow("X11") << "xcb" << true;
        QTest::newRow("offscreen") << "offscreen" << true;
        QTest::newRow("Wayland") << "wayland" << false;
        QTest::newRow("Wayland over EGL") << "wayland-egl" << false;
    }

    void placesItself()
    {
        QFETCH(QString, platformName);
        QFETCH(bool, placesItself);
        QCOMPARE(WindowsPlaceThemselves(platformName), placesItself);
    }

    void startEnvironmentIsGivenBack()
    {
        // The starting states differ on purpose: unset, set but empty, and set to a text.
        qunsetenv("TIKOTRON_UNSET");
        qputenv("TIKOTRON_EMPTY", "");
        qputenv("TIKOTRON_CHOSEN", "user's");
        StartEnvironment forQt;
        forQt.Set("TIKOTRON_UNSET", "1");
        forQt.Set("TIKOTRON_EMPTY", "xcb");
        forQt.Set("TIKOTRON_CHOSEN", "ours");
        forQt.Set("TIKOTRON_NOTHING", "");
        QCOMPARE(qgetenv("TIKOTRON_UNSET"), QByteArray("1"));
        QCOMPARE(qgetenv("TIKOTRON_EMPTY"), QByteArray("xcb"));
        QCOMPARE(qgetenv("TIKOTRON_CHOSEN"), QByteArray("ours"));
        // Set with an empty value creates no variable, unlike qputenv above.
        QVERIFY(!qEnvironmentVariableIsSet("TIKOTRON_NOTHING"));

        forQt.Restore();
        QVERIFY(!qEnvironmentVariableIsSet("TIKOTRON_UNSET"));
        // qgetenv gives empty bytes for an unset variable too, so only this check tells an empty
        // one from a lost one.
        QVERIFY(qEnvironmentVariableIsSet("TIKOTRON_EMPTY"));
        QCOMPARE(qgetenv("TIKOTRON_EMPTY"), QByteArray());
        QCOMPARE(qgetenv("TIKOTRON_CHOSEN"), QByteArray("user's"));
    }
};

QTEST_APPLESS_MAIN(TestWindowSystem)
#include "tst_windowsystem.moc"
