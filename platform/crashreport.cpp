/*
 * Records fatal crashes in a log file through two paths that share the globals filled by
 * InstallCrashReporter. A fatal signal reaches SignalHandler, which writes the preset C buffers
 * and the raw backtrace with only open, write and close, then re-raises the signal. std::terminate
 * reaches TerminateHandler, which may allocate, and so builds the same fields through
 * CrashReportText with demangled frames from CurrentBacktrace. InstallCrashReporter must run
 * first: it fills the globals and only then installs both handlers.
 */
#include "platform/crashreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <typeinfo>
#include <unistd.h>

namespace platform {

namespace {

// Number of frames kept in a backtrace; a deeper stack loses its outermost frames.
constexpr int kMaxFrames = 64;
// The signals routed to SignalHandler; SIGABRT is among them, which is why TerminateHandler resets
// it before aborting.
constexpr std::array<int, 5> kSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Fixed buffers: the signal handler must not allocate.
char g_LogPath[4096];
// C copies of the program name and version, cut by CopyToBuffer at 255 and 63 bytes.
char g_Program[256];
char g_Version[64];
// Qt forms used outside signal context by TerminateHandler and CrashReportFile; g_VersionText
// keeps the version uncut.
QString g_LogFile;
QString g_VersionText;

// Copies at most size - 1 bytes and always ends with a NUL, so a long name is cut rather than
// overflowing; size must be at least 1.
void CopyToBuffer(const QByteArray &from, char *to, size_t size)
{
    const size_t n = std::min(static_cast<size_t>(from.size()), size - 1);
    std::memcpy(to, from.constData(), n);
    to[n] = '\0';
}

// --- async-signal-safe writing ---

void Put(int fd, const char *text)
{
    // write may take only part of the text, so the loop continues from where it stopped; an error
    // or a zero-byte write ends it silently.
    size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0)
            return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Digits of Value, at least Width of them.
void PutNumber(int fd, long long value, int width = 1)
{
    // 24 bytes hold the 20 digits of the largest unsigned long long, a sign and the NUL.
    char buf[24];
    int i = static_cast<int>(sizeof buf) - 1;
    buf[i] = '\0';
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps LLONG_MIN exact, where -value would overflow.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        buf[--i] = static_cast<char>('0' + v % 10);
        v /= 10;
        --width;
    } while ((v != 0 || width > 0) && i > 1);
    if (negative)
        buf[--i] = '-';
    Put(fd, buf + i);
}

// UTC time of Seconds since 1970 as "YYYY-MM-DDTHH:MM:SSZ" (days to civil date by the
// proleptic Gregorian calendar).
void PutTime(int fd, long long seconds)
{
    // Division truncates toward zero, so seconds = -1 gives days 0 and rest -1; the correction
    // below turns that into day -1 at 86399 s, 23:59:59.
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Traced for seconds = 0: days becomes 719468, era 4, doe 135080, yoe 369, doy 306, mp 10, so
    // d = 1, m = 1 and y = 369 + 1600 + 1 = 1970, giving 1970-01-01.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    // Each field is zero-padded to its width, giving the same UTC form as the Qt ISO date in
    // CrashReportText.
    PutNumber(fd, y, 4);
    Put(fd, "-");
    PutNumber(fd, m, 2);
    Put(fd, "-");
    PutNumber(fd, d, 2);
    Put(fd, "T");
    PutNumber(fd, rest / 3600, 2);
    Put(fd, ":");
    PutNumber(fd, rest / 60 % 60, 2);
    Put(fd, ":");
    PutNumber(fd, rest % 60, 2);
    Put(fd, "Z");
}

const char *SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic fault)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "fatal signal";
    }
}

// Runs in signal context, so it touches only the fixed buffers and async-signal-safe calls. The
// file is opened anew with O_APPEND, so reports from several crashes follow one another; if open
// fails, as with an empty path, nothing is written but the signal is still re-raised.
void SignalHandler(int sig)
{
    const int fd = ::open(g_LogPath, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd >= 0) {
        Put(fd, "==== crash report ====\r\nTime: ");
        PutTime(fd, static_cast<long long>(std::time(nullptr)));
        Put(fd, "\r\nProgram: ");
        Put(fd, g_Program);
        Put(fd, "\r\nVersion: ");
        Put(fd, g_Version);
        Put(fd, "\r\nReason: signal ");
        PutNumber(fd, sig);
        Put(fd, " ");
        Put(fd, SignalName(sig));
        Put(fd, "\r\nBacktrace:\r\n");
        void *frames[kMaxFrames];
        // backtrace_symbols_fd writes straight to the descriptor without allocating, which is why
        // these frames stay mangled.
        const int n = ::backtrace(frames, kMaxFrames);
        ::backtrace_symbols_fd(frames, n, fd);
        Put(fd, "\r\n");
        ::close(fd);
    }
    // The handler was installed with SA_RESETHAND: raising again ends the program as before.
    ::raise(sig);
}

// Not in signal context, so Qt strings and QFile may be used. Rethrowing the current exception is
// how its type and message are learnt; with no current exception the reason stays "std::terminate
// called".
void TerminateHandler()
{
    QString reason = QStringLiteral("std::terminate called");
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &e) {
            reason = QStringLiteral("Unhandled exception ") + QString::fromLatin1(typeid(e).name()) + QStringLiteral(": ")
                     + QString::fromLocal8Bit(e.what());
        } catch (...) {
            reason = QStringLiteral("Unhandled exception of unknown type");
        }
    }
    // Opened by name each time, like the signal path; an empty or unwritable file skips the report
    // but the program still aborts.
    QFile file(g_LogFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // The program name comes from the truncated local 8-bit buffer, while the version comes
        // from the full g_VersionText.
        const QString text = CrashReportText(reason, QDateTime::currentDateTimeUtc(), QString::fromLocal8Bit(g_Program),
                                             g_VersionText, CurrentBacktrace());
        file.write(text.toUtf8());
        file.close();
    }
    // The abort below is reported already.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// "module(mangled+0x1f) [0x...]" from backtrace_symbols with the name demangled; a frame
// without a C++ name is kept as it is.
QString DemangledFrame(const char *frame)
{
    const QString text = QString::fromLocal8Bit(frame);
    // For "prog(_ZN3fooEv+0x1f) [0x4005]" the text between "(" and "+" is demangled, giving
    // "prog(foo()+0x1f) [0x4005]"; "prog(+0x1f)" has nothing between them and comes back
    // unchanged, as does any name __cxa_demangle rejects.
    const qsizetype open = text.indexOf(u'(');
    const qsizetype plus = text.indexOf(u'+', open + 1);
    if (open < 0 || plus <= open + 1)
        return text;
    const QByteArray mangled = text.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    char *name = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
    if (status != 0 || !name)
        return text;
    const QString demangled = QString::fromLocal8Bit(name);
    std::free(name); // NOLINT: allocated by __cxa_demangle
    return text.left(open + 1) + demangled + text.mid(plus);
}

} // namespace

QString CrashReportText(const QString &reason, const QDateTime &when, const QString &program, const QString &version,
                        const QStringList &frames)
{
    // Every line ends in CR LF and an empty line closes the report, so reports appended to one
    // file are separated by a blank line.
    const QString br = QStringLiteral("\r\n");
    QString text = QStringLiteral("==== crash report ====") + br;
    text += QStringLiteral("Time: ") + when.toUTC().toString(Qt::ISODate) + br;
    text += QStringLiteral("Program: ") + program + br;
    text += QStringLiteral("Version: ") + version + br;
    text += QStringLiteral("Reason: ") + reason + br;
    text += QStringLiteral("Backtrace:") + br;
    for (const QString &frame : frames)
        text += frame + br;
    return text + br;
}

QStringList CurrentBacktrace()
{
    void *frames[kMaxFrames];
    const int n = ::backtrace(frames, kMaxFrames);
    QStringList list;
    // backtrace_symbols allocates one block holding all the strings, freed once below; when it
    // fails the list is empty.
    if (char **symbols = ::backtrace_symbols(frames, n)) {
        for (int i = 0; i < n; ++i)
            list.append(DemangledFrame(symbols[i]));
        std::free(symbols); // NOLINT: allocated by backtrace_symbols
    }
    return list;
}

void InstallCrashReporter(const QString &logFile, const QString &program, const QString &version)
{
    // The globals are filled before sigaction runs, so an installed handler never finds empty
    // buffers; QFile::encodeName gives the path in the bytes open() expects.
    g_LogFile = logFile;
    g_VersionText = version;
    CopyToBuffer(QFile::encodeName(logFile), g_LogPath, sizeof g_LogPath);
    CopyToBuffer(program.toLocal8Bit(), g_Program, sizeof g_Program);
    CopyToBuffer(version.toLocal8Bit(), g_Version, sizeof g_Version);
    // An empty logFile creates no folder, and reports are then lost because both open and QFile
    // fail on an empty name.
    if (!logFile.isEmpty())
        QDir().mkpath(QFileInfo(logFile).absolutePath());

    // The first backtrace call loads the unwinder; do it now, not inside a signal handler.
    void *frame[1];
    ::backtrace(frame, 1);

    struct sigaction action {};
    action.sa_handler = SignalHandler;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action on entry and SA_NODEFER leaves the signal
    // unblocked, so the raise at the end of SignalHandler ends the program at once; the empty mask
    // blocks no other signal meanwhile.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : kSignals)
        ::sigaction(sig, &action, nullptr);
    std::set_terminate(TerminateHandler);
}

QString CrashReportFile() { return g_LogFile; }

} // namespace platform
