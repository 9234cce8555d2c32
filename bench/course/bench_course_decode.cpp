// Decoding and splitting a 100,000-line course list, beside the iconv command
// converting the same file to UTF-8. Ours and iconv take turns, round after
// round, which of them goes first alternating: a load right after another
// load finds its memory in the caches, one after iconv does not. Each round
// gives the ratio of iconv's time to ours, and the bench reports the median
// ratio with its quartiles and extremes, by wall time and by processor time;
// the target is judged on the medians, both of them. The best run of each
// side, compared, passed or failed by chance on a shared machine.
// Also the page faults of a round (median): memory the system has to hand over
// afresh, which on virtual machines can cost more than the decoding itself.
#include "course/CourseText.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iconv.h>
#include <string>
#include <sys/resource.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int lineCount = 100000;
constexpr int rounds = 101;
constexpr double target = 1.0; // iconv's time over ours, at least

// Meanings of the kind a course holds: kana and kanji with some ASCII.
QString wordList()
{
    const QStringList parts{u"りんご"_s,   u"走る"_s, u"美しい"_s, u"図書館"_s, u"ゆっくりと"_s,
                            u"約束する"_s, u"天気"_s, u"（名）"_s, u"ｶﾀｶﾅ"_s,   u"重要な"_s};
    QString text;
    for (int i = 0; i < lineCount; ++i) {
        text += parts.at(i % parts.size()) + u"、"_s + parts.at((i / 10) % parts.size()) + u' ' +
                QString::number(i) + u"\r\n"_s;
    }
    return text;
}

QByteArray encode(const QString& text, const char* encoding)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open(encoding, "UTF-8");
    QByteArray out(utf8.size() * 2, Qt::Uninitialized);
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = size_t(utf8.size());
    char* dst = out.data();
    size_t outLeft = size_t(out.size());
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == size_t(-1))
        qFatal("cannot encode the word list as %s", encoding);
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

struct Usage
{
    double cpu; // processor seconds, user and system
    long faults;
};

Usage usage(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_minflt + usage.ru_majflt};
}

struct Run
{
    double wall;
    double cpu;
    double faults;
};

// One run of work; who says whose processor time counts (the bench's own or
// its finished children's).
Run measure(int who, const std::function<void()>& work)
{
    const Usage before = usage(who);
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const Usage after = usage(who);
    return {took.count(), after.cpu - before.cpu, double(after.faults - before.faults)};
}

// The p-quantile of the values, interpolated between the two nearest.
double quantile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const double at = p * double(values.size() - 1);
    const auto below = std::size_t(at);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (at - double(below)) * (values[above] - values[below]);
}

struct Spread
{
    double median, lowerQuartile, upperQuartile, min, max;
};

Spread spread(const std::vector<double>& values)
{
    return {quantile(values, 0.5), quantile(values, 0.25), quantile(values, 0.75),
            quantile(values, 0.0), quantile(values, 1.0)};
}

std::vector<double> ratios(const std::vector<Run>& ours, const std::vector<Run>& theirs,
                           double Run::*figure)
{
    std::vector<double> out;
    for (std::size_t i = 0; i < ours.size(); ++i)
        out.push_back(theirs[i].*figure / ours[i].*figure);
    return out;
}

std::vector<double> figures(const std::vector<Run>& runs, double Run::*figure)
{
    std::vector<double> out;
    for (const Run& run : runs)
        out.push_back(run.*figure);
    return out;
}

void printLoad(const char* when)
{
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average %s: %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

struct Format
{
    const char* name;
    const char* iconvName; // as the iconv command is told the file's encoding
    QByteArray mark;
};

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString text = wordList();
    const Format formats[] = {
        {"CP932", "CP932", {}},
        {"UTF-16LE BOM", "UTF-16", "\xFF\xFE"},
        {"UTF-8 BOM", "UTF-8", "\xEF\xBB\xBF"},
    };

    std::printf("%d rounds a format, ours and iconv in turn; ratio: iconv's time over ours, "
                "median (quartiles; min to max)\n",
                rounds);
    printLoad("before");
    std::printf("%-12s %5s %7s %8s  %-30s  %-30s %13s\n", "", "", "", "", "", "", "page faults");
    std::printf("%-12s %5s %7s %8s  %-30s  %-30s %6s %6s\n", "format", "MB", "ours ms", "iconv ms",
                "wall ratio", "processor ratio", "ours", "iconv");
    bool met = true;
    for (const Format& format : formats) {
        const QByteArray encoding = format.mark.isEmpty()     ? QByteArray(format.name)
                                    : format.mark.size() == 2 ? "UTF-16LE"_ba
                                                              : "UTF-8"_ba;
        const QByteArray bytes = format.mark + encode(text, encoding.constData());
        const QString path = dir.filePath(QString::fromLatin1(format.name).replace(u' ', u'_'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        file.close();

        const auto decodeOurs = [&] {
            return measure(RUSAGE_SELF, [&] {
                const qsizetype lines = vocarin::readCourseText(path).lines.size();
                if (lines != lineCount)
                    qFatal("%s gave %lld lines", format.name, static_cast<long long>(lines));
            });
        };
        const auto decodeIconv = [&] {
            return measure(RUSAGE_CHILDREN, [&] {
                QProcess iconvCommand;
                iconvCommand.setStandardOutputFile(QProcess::nullDevice());
                iconvCommand.start(u"iconv"_s, {u"-f"_s, QString::fromLatin1(format.iconvName),
                                                u"-t"_s, u"UTF-8"_s, path});
                if (!iconvCommand.waitForFinished() || iconvCommand.exitCode() != 0)
                    qFatal("iconv failed on %s", qPrintable(path));
            });
        };
        // One round of each, unmeasured: the file read into the page cache,
        // the CP932 table made, iconv's program and libraries loaded.
        decodeOurs();
        decodeIconv();
        std::vector<Run> ours;
        std::vector<Run> theirs;
        for (int round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                ours.push_back(decodeOurs());
                theirs.push_back(decodeIconv());
            } else {
                theirs.push_back(decodeIconv());
                ours.push_back(decodeOurs());
            }
        }

        const auto shown = [](const Spread& s) {
            char text[64];
            std::snprintf(text, sizeof text, "%.2fx (%.2f-%.2f; %.2f-%.2f)", s.median,
                          s.lowerQuartile, s.upperQuartile, s.min, s.max);
            return std::string(text);
        };
        const Spread wall = spread(ratios(ours, theirs, &Run::wall));
        const Spread cpu = spread(ratios(ours, theirs, &Run::cpu));
        std::printf("%-12s %5.2f %7.2f %8.2f  %-30s  %-30s %6.0f %6.0f\n", format.name,
                    double(bytes.size()) / 1e6, spread(figures(ours, &Run::wall)).median * 1e3,
                    spread(figures(theirs, &Run::wall)).median * 1e3, shown(wall).c_str(),
                    shown(cpu).c_str(), spread(figures(ours, &Run::faults)).median,
                    spread(figures(theirs, &Run::faults)).median);
        met = met && wall.median >= target && cpu.median >= target;
    }
    printLoad("after");
    std::printf("both medians of every format at least %.1fx: %s\n", target,
                met ? "met" : "missed");
    return 0;
}
