// The built program in a real window: a copy of the binary runs on an Xvfb display through the xcb platform,
// with a config.ini beside it that names a small game folder, and the window is looked for from outside with
// xdotool, the way a window manager would see it.

#include "test_util.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A private X server for the length of one test. It picks a free display number itself and reports it on
// standard output (-displayfd), so tests running side by side never race for one.
class XvfbDisplay
{
public:
    ~XvfbDisplay()
    {
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            if (!m_server.waitForFinished(5000))
                m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // The display name (":N"), or an empty text with the reason in `error` when no server could be started.
    QString start(QString* error)
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            *error = QStringLiteral("Xvfb is not installed");
            return QString();
        }
        m_server.setProgram(xvfb);
        m_server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                               QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp")});
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start();
        if (!m_server.waitForStarted(10000)) {
            *error = QStringLiteral("Xvfb did not start: ") + m_server.errorString();
            return QString();
        }
        QByteArray out;
        while (!out.contains('\n') && m_server.state() == QProcess::Running && m_server.waitForReadyRead(30000))
            out += m_server.readAllStandardOutput();
        bool ok = false;
        const int number = out.trimmed().toInt(&ok);
        if (!ok) {
            *error = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
            return QString();
        }
        return QStringLiteral(":%1").arg(number);
    }

private:
    QProcess m_server;
};

struct CommandResult
{
    int exit_code = -1;
    QString output;
};

CommandResult run_command(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    CommandResult result;
    if (!process.waitForFinished(10000))
        return result;
    result.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    return result;
}

} // namespace

class TestE2e : public QObject
{
    Q_OBJECT

private slots:
    void window_shows_on_a_real_display();
};

void TestE2e::window_shows_on_a_real_display()
{
    XvfbDisplay display;
    QString error;
    const QString display_name = display.start(&error);
    if (display_name.isEmpty())
        QSKIP(qPrintable(QStringLiteral("no X display server could be started, so no real window: ") + error));

    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!xdotool.isEmpty(), "xdotool is missing; tools/test installs it");

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString game = root.filePath(QStringLiteral("Game Folder"));
    QVERIFY(test_util::write_file(game + "/chars/knight/knight.def", "[Info]\r\ndisplayname = \"Knight\"\r\n"));
    QVERIFY(test_util::write_file(game + "/stages/arena.def", "[Info]\r\nname = \"Arena\"\r\n"));
    QVERIFY(test_util::write_file(game + "/data/select.def", "[Characters]\r\n"));

    // A copy, so that the config.ini beside it is the test's own and the build's binary keeps none.
    const QString app = root.filePath(QStringLiteral("app/varnholt"));
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("app"))));
    QVERIFY(QFile::copy(QStringLiteral(VARNHOLT_BINARY), app));
    QVERIFY(test_util::write_file(root.filePath(QStringLiteral("app/config.ini")),
                                  "[Folder]\r\npath = " + game.toLocal8Bit() + "\r\n\r\n"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(root.path());
    program.start(app, {});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    // Generous: a sanitizer build on a busy machine starts many times slower than a plain one. A program that has
    // died is not waited for.
    const QByteArray out = test_util::read_output_until(program, "Application started.\n", 120000);
    QByteArray errors = program.readAllStandardError();
    QVERIFY2(out.contains("Application started.\n"), (out + errors).constData());
    QVERIFY(out.startsWith("Starting application...\n"));

    CommandResult search;
    QTRY_VERIFY_WITH_TIMEOUT(
        (search = run_command(xdotool,
                              {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Varnholt$")}, env))
                .exit_code == 0,
        30000);
    const QString window_id = search.output.split(QLatin1Char('\n')).first();
    const CommandResult name = run_command(xdotool, {QStringLiteral("getwindowname"), window_id}, env);
    QCOMPARE(name.output, QStringLiteral("Varnholt"));
    const CommandResult geometry =
        run_command(xdotool, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window_id}, env);
    QVERIFY2(geometry.output.contains(QLatin1String("WIDTH=800")) &&
                 geometry.output.contains(QLatin1String("HEIGHT=600")),
             qPrintable(geometry.output));

    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        QVERIFY(program.waitForFinished(10000));
    }
    // A sanitizer build reports what it found on standard error, which would otherwise go unseen here.
    errors += program.readAllStandardError();
    QVERIFY2(!errors.contains("ERROR: ") && !errors.contains("runtime error:"), errors.constData());
}

QTEST_GUILESS_MAIN(TestE2e)
#include "tst_e2e.moc"
