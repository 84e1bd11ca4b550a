#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThreadPool>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <simdjson.h>
#include <sys/resource.h>
#include <vector>

namespace erp::bench {

QByteArray studentsAnswer(int count) {
    const QByteArray folder = qgetenv("CAMPUSLINE_BENCH_ANSWERS");
    const QString path =
        QString::fromLocal8Bit(folder) + QStringLiteral("/students_%1.json").arg(count);
    QFile file(path);
    if (folder.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr,
                     "no captured answer %s: scripts/bench captures the demo service's answers "
                     "into $CAMPUSLINE_BENCH_ANSWERS\n",
                     qPrintable(path));
        std::exit(2);
    }
    // Held the way the service holds a reply: with room to spare after the bytes.
    QByteArray bytes;
    bytes.reserve(file.size() + 64);
    bytes.resize(file.size());
    if (file.read(bytes.data(), bytes.size()) != bytes.size())
        std::exit(2);
    return bytes;
}

double floorParseMs(const QByteArray& bytes, bool freshParser) {
    static simdjson::dom::parser reused;
    simdjson::dom::parser fresh;
    simdjson::dom::parser& parser = freshParser ? fresh : reused;
    const simdjson::padded_string padded(bytes.constData(), bytes.size());
    static volatile std::size_t sink = 0;
    return timeMs([&] {
        auto doc = parser.parse(padded);
        sink = sink + doc["data"].get_array().size();
    });
}

double numberFromChild(const QString& program, const char* mode, int count) {
    QProcess child;
    child.start(program, {QString::fromLatin1(mode), QString::number(count)});
    if (!child.waitForFinished(180000) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().split(' ').value(0).toDouble();
}

double medianMs(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

double peakResidentMb() {
    // The high-water mark of this program's own memory: Linux carries ru_maxrss over exec from
    // the parent, so a child started by a large benchmark would report the parent's size.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Runs the event loop until the pool threads are idle and it has run `quietMs` more.
void settle(qint64 quietMs) {
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < quietMs) {
        if (QThreadPool::globalInstance()->activeThreadCount() > 0)
            quiet.restart();
        QCoreApplication::processEvents();
    }
}

} // namespace erp::bench
